#pragma once

#include "exchange/CsvLineHandler.h"

#include "journal/split/SplitVoucherLines.h"

#include "platform/core/Money.h"
#include "platform/db/Statement.h"
#include "posting/Poster.h"

#include <QDate>
#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace books {
class Context;
class TKonto;
}

namespace exchange {

inline const QString kBookingDefaultAccount = QStringLiteral("9000");
inline const QString kNichtGefundenText = QStringLiteral(" wurde im Kontenrahmen nicht gefunden!");
inline const QString kKeinVorangehendesSollText = QStringLiteral("Für Konto 0 fehlt ein vorangehendes Sollkonto!");
inline const QString kKeinVorangehendesHabenText = QStringLiteral("Für Konto 0 fehlt ein vorangehendes Habenkonto!");

// The fields of the booking import, in the order of its mapping combos.
enum BookingField { Belegdatum, Buchungsdatum, Beleg, Text, Sollkonto, Habenkonto, Betrag, MwStCode, Buchungsbeleg, Basisbetrag, Kurs };

// The lines of a booking file, posted through a poster of their own as the bookkeeper would enter
// them. Empty values take defaults and mark the text ("*Betrag eingefügt* "); an account 0 takes
// the last non-zero account of its side read before; a payment (a debtor credited or a creditor
// debited) names the open item it settles by the file's voucher, a refund (a debtor debited or a
// creditor credited against a money account) the credit item it pays back (posting::ItemReference);
// either keeps its own voucher from "Buchungsbeleg" unless the books hold that number already, else
// it gets a new number from "Gen_Beleg_Nr" that neither the books nor the file use. A payment
// settles its item by its amount alone (`posting::Booking::SettlesAsBooked`): the file holds a
// discount or a shortfall written off as a line of its own, which settles the item as well. The
// amount is the foreign amount where the accounts take one: converted at "Kurs" where it is given
// (foreign units per base unit, as the journal keeps it, from 0.00000001 to 100000000; the converted amount
// must fit the books and be a cent at least), else standing with "Basisbetrag" where that is given
// (a foreign amount 0 books the base amount alone), else converted at the table rate. The amount
// is entered as the export writes it (`enteredAmount`). An empty VAT code keeps the accounts'
// proposal, "e" books without VAT. After the file the generator stands past its numbers.
// Lines whose "Buchungsbeleg" repeats their voucher (never a payment or a refund) are the lines of
// a split voucher, as the export writes them: consecutive such lines of one voucher that share an
// account on one side are posted as one split voucher against it, merged as the batch merges one.
class BookingImportLines final : public CsvLineHandler {
public:
    explicit BookingImportLines(books::Context& context);

    bool prepare() override;
    void check(const CsvLine& line, CsvProblems& problems) override;
    int lineCount() const override { return static_cast<int>(bookings_.size()); }
    std::optional<QString> write(int index) override;
    void writeStart() override;
    void writeEnd() override;
    void end() override;

private:
    // A line of a split voucher: its place among the voucher's lines and the sum account's side.
    struct SplitPlace {
        bool first = false;
        bool last = false;
        bool debitLines = true;   // the lines debit their accounts, the sum account is credited
    };
    // One checked line: what the poster gets.
    struct Booking {
        QDate BelegDatum;
        QDate BuchungsDatum;
        QString Text;
        QString Beleg;
        int SollNr = 0;
        int HabenNr = 0;
        bool namesItem = false;            // a payment or a refund (posting::ItemReference)
        bool splitMarked = false;          // "Buchungsbeleg" repeats the voucher
        std::optional<SplitPlace> split;   // posted as a line of a split voucher
        std::optional<QString> ownBeleg;   // a payment's or a refund's own voucher, free in the books
        platform::Money Betrag;
        std::optional<platform::Money> BasisBetrag;
        std::optional<double> Kurs;
        std::optional<QString> MwSt_Code;
    };
    // An account side as read: the number's text and value, and the cell it came from.
    struct Side {
        QString text;
        int number = 0;
        int column = 0;
    };

    void replaceZero(Side& side, const QString& last, const QString& missing, int line, CsvProblems& problems);
    // Why a foreign amount cannot be converted at the line's rate: too large for the books, or
    // less than a cent; none when it can.
    std::optional<QString> conversionRefusal(const QString& amountText, platform::Money amount, const QString& kursText,
                                             double kurs) const;
    // Whether the poster books on the account.
    bool bookable(const books::TKonto* konto);
    // What the poster gets for a checked line; `paymentBeleg` is the own voucher of a payment or a
    // refund, whose voucher in the file names the item.
    posting::Booking valueOf(const Booking& booking, const QString& paymentBeleg);
    std::optional<QString> vatCode(const CsvLine& line, CsvProblems& problems);
    bool booksHold(const QString& beleg);
    // A voucher number from "Gen_Beleg_Nr" that neither the books nor the file use.
    QString freeVoucher();
    // Places the marked lines in their split vouchers.
    void markSplitVouchers();
    // Whether the lines [from, to) debit their accounts against a common credit account (true) or
    // credit them against a common debit account (false); nullopt when they share no account.
    std::optional<bool> sumSide(std::size_t from, std::size_t to) const;
    // The first line's accounts are chosen: the voucher's info from its sum account.
    void beginSplitVoucher(const Booking& first);
    std::optional<QString> mergeSplitVoucher();

    books::Context& context_;
    posting::Poster poster_;
    std::vector<Booking> bookings_;
    QString lastSoll_;
    QString lastHaben_;
    std::set<QString> fileVouchers_;
    std::optional<platform::db::Statement> qryBelegUsed_;
    std::optional<journal::split::SplitVoucherLines> splitLines_;
    journal::split::SBookingInfoRow splitInfo_;
};

}  // namespace exchange

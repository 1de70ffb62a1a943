#pragma once

#include "posting/EngineState.h"
#include "posting/PostingInput.h"

#include <QString>

#include <optional>

namespace books {
class Context;
struct BookkeepingState;
struct TKonto;
}

namespace posting {

// Why two personal accounts, or a partner and a collective account, are not booked against each
// other: each names the accounts and says how such a booking is made instead.
inline const QString kDebitorGegenKreditorText = QStringLiteral(
    "Diese Buchung ist nicht möglich: ein Debitor (%1) und ein Kreditor (%2) können nicht gegeneinander gebucht "
    "werden.\nBuchen Sie beide je in einer eigenen Buchung gegen ein Verrechnungskonto.");
inline const QString kZweiDebitorenText = QStringLiteral(
    "Diese Buchung ist nicht möglich: zwei Debitoren (%1, %2) können nicht gegeneinander gebucht werden.\n"
    "Buchen Sie beide je in einer eigenen Buchung gegen ein Verrechnungskonto.");
inline const QString kZweiKreditorenText = QStringLiteral(
    "Diese Buchung ist nicht möglich: zwei Kreditoren (%1, %2) können nicht gegeneinander gebucht werden.\n"
    "Buchen Sie beide je in einer eigenen Buchung gegen ein Verrechnungskonto.");
inline const QString kGegenSammelkontoText = QStringLiteral(
    "Diese Buchung ist nicht möglich: das Sammelkonto %1 wird mit jeder Buchung von %2 mitgebucht.\n"
    "Buchen Sie %2 gegen ein anderes Konto.");
inline const QString kSollKontoFehltText = QStringLiteral("Bitte wählen Sie ein Soll-Konto!");
inline const QString kHabenKontoFehltText = QStringLiteral("Bitte wählen Sie ein Haben-Konto!");
inline const QString kNichtUmgerechnetText = QStringLiteral("Der Fremdwährungsbetrag wurde nicht umgerechnet!");
inline const QString kZweiFremdwaehrungenText =
    QStringLiteral("Zwei Konten mit verschiedenen Fremdwährungen nicht buchbar!");
inline const QString kGleichesKontoText = QStringLiteral("Soll- und Haben-Konto dürfen nicht dasselbe Konto sein!");
// An amount whose booking, VAT parts or resulting balances leave the range of the books.
inline const QString kBetragZuGrossText = QStringLiteral("Der Betrag %1 ist zu gross für die Buchhaltung.");

// The input of a booking a refusal is about: a window puts the focus there, an import names the
// field of its line.
enum class BookingField { None, Amount, Soll, Haben, VoucherDate, Voucher, OpenItem, VatCode };

struct BookingRefusal {
    QString message;
    BookingField field = BookingField::None;
};

// The partner and foreign-currency sides of two accounts, as the engine works them out for every
// booking: 1020 Bank / 100001 Muster AG is a debtor booking with the debtor credited.
EngineState BookingSides(const books::TKonto& soll, const books::TKonto& haben, const QString& baseCurrency);

// What the posting engine refuses of a booking by its accounts, amounts and VAT code, before it
// writes anything: a missing or unreadable input, the same account twice, currencies that do not
// go together, a VAT code whose rate is not the rate line of the account's VAT figure
// (`FigureRateRefusal`), a VAT combination that no rule splits (naming the code that does,
// `FittingVatCode`), two partners or a partner against a collective account. The engine asks it
// first; a writer that keeps a booking to post it later asks it where the booking is entered (the
// batch window's "Speichern", the CSV import's check of its lines), so that what the posting would
// refuse is refused there, with the same message. A staged booking (`Stage`) is not refused for a
// foreign amount without a rate: it is valued when it is posted.
//
//     BookingCheck check(context);
//     check.refusal(creditNoteWithU81)  // "In dieser Kombination … Für diese Konten passt der Code SK81."
// Why two accounts cannot be booked against each other as partners: a debtor and a creditor, two
// debtors or two creditors, or a partner against a collective account (which stands for the
// partners on the general ledger: the partner's own account would move while it did not). None
// when they can.
//
//     PartnerConflict(debtor 100001, creditor 200001, state)
//         == "Diese Buchung ist nicht möglich: ein Debitor (100001 Alpen AG) und ein Kreditor (200001 …) …"
std::optional<QString> PartnerConflict(const books::TKonto& soll, const books::TKonto& haben,
                                       const books::BookkeepingState& state);

class BookingCheck {
public:
    explicit BookingCheck(books::Context& context);

    // Reads the chart's VAT codes for the refusal of a VAT combination: throws DbError.
    std::optional<BookingRefusal> refusal(const PostingInput& input) const;

private:
    std::optional<BookingRefusal> inputRefusal(const PostingInput& input) const;
    std::optional<BookingRefusal> vatCombinationRefusal(const PostingInput& input, const EngineState& sides) const;

    books::Context& context_;
};

}  // namespace posting

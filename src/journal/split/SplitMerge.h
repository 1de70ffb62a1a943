#pragma once

#include "books/datamodule/StatusIcons.h"
#include "books/generators/Generators.h"
#include "platform/core/Money.h"
#include "platform/core/NumberRuns.h"
#include "platform/db/Statement.h"
#include "posting/BookingRowWriter.h"
#include "posting/ItemSettlements.h"
#include "posting/JournalWriter.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace books {
class Context;
struct TKonto;
}

namespace journal::split {

inline const QString kSechsMwStKontenText =
    QStringLiteral("Eine Split-Buchung darf höchstens sechs verschiedene MwSt-Konten enthalten!");

// The info row of a split voucher (`SBookingInfo`): its sum account, the side the sum account
// takes ("H" for a split of debit lines, "S" for one of credit lines) and its kind.
struct SBookingInfoRow {
    int ID = 0;
    QString Beleg;
    QString ContoType;          // "D" debtor, "K" creditor, "S" chart account
    int SumConto = 0;
    int FW = 0;
    QString SollHaben;
    QDate BuchungsDatum;
    QDate BelegDatum;
    QString SumContoName;
    int SumContoSpalte = 0;
};

// The info row of a voucher whose lines are booked against the sum account `sum`: debit lines
// ("Soll ") put it in credit ("H"), credit lines in debit ("S"); `FW` is 1 where it keeps a
// currency other than the base currency (partners carry the base currency's code). The voucher,
// the dates and the ID are the caller's.
SBookingInfoRow SplitInfoOf(const books::TKonto& sum, bool debitLines, const QString& baseCurrency);

// One posted line of a split voucher, read from its journal row.
struct TSBooking {
    int Buchung_Nr = 0;
    QDate BuchungsDatum;
    QDate BelegDatum;
    int SollKonto_Nr = 0;
    int HabenKonto_Nr = 0;
    QString SollKonto;
    QString HabenKonto;
    QString Text1;
    platform::Money BasisBetrag;
    QString MwSt_Code;
    QString Fremdwaehrung;
    platform::Money Betrag;
    platform::Money Netto;
    platform::Money MwSt;
};

// One VAT share of a merged open item: the VAT account, the VAT part of the item's discount, the
// share's rate and its gross in base currency.
struct TS_OPMerged {
    int MwSt_Konto_Nr = 0;
    QString MwStKonto_Name;
    platform::Money Betrag;
    double MwSt_Prozent = 0.0;
    platform::Money Brutto;
};

// The voucher cannot be merged (its message for the bookkeeper); nothing may be kept of it.
class SplitRefused : public std::runtime_error {
public:
    explicit SplitRefused(QString message) : std::runtime_error(message.toStdString()), message_(std::move(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The VAT shares of a merged item: items in table order, each with a VAT rate filling the next
// of six slots with its rate, its open base amount as gross and d × p / (100 + p), d the gross ×
// the discount rate / 100 (both kept to four decimals); beyond the sixth an item adds to the first
// slot of its VAT account and rate, and a seventh is refused. Credits without a rate among the
// items shrink every slot by the share of the rated items they take off.
//
//     two items of 108.00 at 8 %, discount 2 %: slots (2200, 0.16, 8 %, 108.00) twice
//     the same with a credit item of −108.00: slots (2200, 0.08, 8 %, 54.00) twice
struct MergeItem {
    platform::Money OffenerBasisBetrag;
    int MwSt_Konto_Nr = 0;
    QString MwStKonto_Name;
    double MwSt_Prozent = 0.0;
};
std::array<TS_OPMerged, 6> MergedSlots(const std::vector<MergeItem>& items, double skontoSatz);

// Turns the posted lines of one split voucher into one journal booking "Split-Buchung" with a
// position per line, one ledger row on the sum account and one on the collective account, and,
// for a debtor or creditor sum account, one open item carrying the lines' VAT shares in its six
// slots. Runs in the caller's transaction and touches only the given lines (their journal rows
// and ledger rows) and the sum account partner's items of the voucher; throws `SplitRefused` or
// DbError, so the caller rolls the whole voucher back.
class SplitMerge {
public:
    explicit SplitMerge(books::Context& context);

    // Merges the voucher's split rows but those numbered in `before` (there before its lines were
    // posted); fewer than two are left as they are. Returns the merged booking's number (0 when
    // nothing was merged).
    int merge(const SBookingInfoRow& info, const std::vector<int>& before);
    // What the merges since the last call wrote, for the report after the commit.
    books::BooksChange takeWritten() { return journal_.takeWritten(); }

private:
    std::vector<TSBooking> readLines(const QString& beleg, const std::vector<int>& before);
    std::optional<int> replaceItems(const SBookingInfoRow& info, const std::vector<TSBooking>& lines,
                                    platform::Money& openForeign);
    // What the merged item holds of each line at its rate (parked under the cash basis).
    void holdLines(const SBookingInfoRow& info, const std::vector<TSBooking>& lines, int opNr);
    void writeMergedBooking(const SBookingInfoRow& info, const std::vector<TSBooking>& lines, platform::Money sum,
                            std::optional<int> opNr, std::optional<platform::Money> openForeign);
    // The merged booking takes the first line's number.
    void replaceLedgerRows(const SBookingInfoRow& info, const std::vector<TSBooking>& lines,
                           const std::vector<platform::NumberRun>& runs);
    double rateOf(const QString& currency);

    // The reads and the delete of one partner kind's items of a voucher.
    struct ItemStatements {
        ItemStatements(platform::db::Connection& connection, const QString& items, const QString& partner);
        platform::db::Statement read;
        platform::db::Statement remove;
    };

    books::Context& context_;
    posting::JournalWriter journal_;
    books::StatusIcons icons_;
    books::GeneratorDraw positionIds_;
    books::GeneratorDraw debtorItemNr_;
    books::GeneratorDraw creditorItemNr_;
    ItemStatements debtorItems_;
    ItemStatements creditorItems_;
    platform::db::Statement QryLines;
    platform::db::Statement QryDelLines;
    platform::db::Statement QryInsertBooking;
    platform::db::Statement QryInsertPosition;
    platform::db::Statement QryLedgerSums;
    platform::db::Statement QryDelLedgerRows;
    platform::db::Statement QryRenumberLedger;
    posting::BookingRowWriter rowWriter_;
    posting::ItemSettlements settlements_;
};

}  // namespace journal::split

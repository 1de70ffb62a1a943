#pragma once

#include "journal/BatchSeams.h"

#include "platform/core/Money.h"
#include "platform/ui/AmountEdit.h"
#include "platform/db/Statement.h"

#include <QString>

#include <utility>

namespace books {
struct TKonto;
}

namespace journal::split {

inline const QString kGesamtbetragFehltText = QStringLiteral("Bitte setzen Sie den Gesamtbetrag der Splitbuchung!");
inline const QString kBetragGroesserNullText = QStringLiteral("Bitte Betrag grösser Null setzen!");
inline const QString kUebersteigtText = QStringLiteral("Der Betrag übersteigt Gesamtbetrag der Splitbuchung!");
// Under it: the currency of the total, and both sums in it.
inline const QString kUebersteigtSummenText = QStringLiteral("Die Zeilen ergeben %1 %2, der Gesamtbetrag ist %1 %3.");
// "Gesamtbetrag" with the currency it is typed in: the sum account's.
inline const QString kGesamtbetragCaption = QStringLiteral("Gesamtbetrag %1");
// Asked when a box is unchecked, or the other kind chosen, before the lines reach the total; the
// sum and the total fill in.
inline const QString kSplitBeendenText = QStringLiteral(
    "Die Split-Buchung ist nicht vollständig: Betrag %1 von Gesamtbetrag %2. Wollen Sie sie trotzdem beenden? "
    "Die gespeicherten Zeilen bleiben im Stapel.");

// The split group of the batch window: one voucher entered as several lines against one sum
// account. "Soll " splits debit lines (expense accounts) against a money account or a creditor,
// "Haben " credit lines (revenue accounts) against a money account or a debtor. While it is on the
// voucher number is fixed and read-only, "Buchung ändern" is off and the pickers hold only the
// split's accounts; each saved line is a pending row with `Split` = 1, the first one records the
// voucher in `SBookingInfo`, and the entry ends when the lines reach "Gesamtbetrag ". A box
// unchecked before that (a key typed into it, or the other kind chosen) asks first, so that
// no voucher is left half entered unawares.
//
//     entry.ceTotalSplitBetrag.setValue(1000);  entry.cSollSplit = true;  entry.cSollSplitClick(stapel);
//     ... stapel.OKBtnClick() with 400.00, then 600.00  ->  the entry ends by itself
class SplitEntry : public SplitEntrySeam {
public:
    explicit SplitEntry(platform::db::Connection& connection);

    // --- Controls of the group "Split" --------------------------------------------------------
    bool cSollSplit = false;                  // "Soll "
    bool cHabenSplit = false;                 // "Haben "
    platform::AmountEdit ceTotalSplitBetrag;  // "Gesamtbetrag ", in the currency of `totalCaption`
    platform::Money ceCurrentSplitBetrag;     // "Betrag", read-only
    bool eBeleg_NrReadOnly = false;
    bool cbSollTabStop = true;                // the sum account's picker leaves the tab order
    bool cbHabenTabStop = true;

    // The box changed (by the bookkeeper or the code).
    void cSollSplitClick(TBookingStapel& stapel);
    void cHabenSplitClick(TBookingStapel& stapel);
    // "Abbrechen": the entry ends; lines saved so far stay pending with their info row.
    void bExitSplitClick(TBookingStapel& stapel);
    // `Init` of the window ends an entry without touching the pickers it refills itself.
    void reset();
    // The currency the total and the lines' sum are in: the sum account's (a euro debtor's lines
    // add up their euro amounts), the base currency while none is chosen.
    QString totalCurrency(const TBookingStapel& stapel) const;
    // "Gesamtbetrag EUR": the field's caption names that currency.
    QString totalCaption(const TBookingStapel& stapel) const;

    // --- Seam of the save -----------------------------------------------------------------------
    bool active(const TBookingStapel&) const override { return cSollSplit || cHabenSplit; }
    std::optional<QString> refusal(const TBookingStapel& stapel) const override;
    void writeInfoRow(TBookingStapel& stapel) override;
    void saved(TBookingStapel& stapel) override;
    void removed(TBookingStapel& stapel, const books::CBuchungRow& row) override;

private:
    void boxChanged(TBookingStapel& stapel, bool soll);
    // False when lines of the voucher are saved short of the total and the bookkeeper keeps on.
    bool mayLeaveVoucher(TBookingStapel& stapel);
    // The voucher's saved lines: how many, and their sum in the sum account's currency.
    std::pair<int, platform::Money> savedLines(TBookingStapel& stapel);
    void start(TBookingStapel& stapel, bool soll);
    void end(TBookingStapel& stapel);
    const books::TKonto* sumAccount(const TBookingStapel& stapel) const;
    bool foreignSum(const TBookingStapel& stapel) const;

    platform::db::Connection& connection_;
    bool foreign_ = false;                    // the sum account keeps a foreign currency
    platform::db::Statement QryInfoExists;
    platform::db::Statement QryInsertInfo;
    platform::db::Statement QryS_Sum;
    platform::db::Statement QryS_SumFW;
};

}  // namespace journal::split

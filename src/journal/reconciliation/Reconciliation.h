#pragma once

#include "journal/reconciliation/RunningBalance.h"

#include "books/collection/TKonto.h"
#include "platform/core/Money.h"
#include "platform/ui/AmountEdit.h"
#include "posting/BookingInputs.h"

#include <QString>

#include <optional>

namespace journal {

class TBookingStapel;

inline const QString kStartBuchungText = QStringLiteral("Bitte wählen Sie die Start-Buchung!");

// The reconciliation account of the batch window ("Abstimmkonto", F6): the bookkeeper picks an
// account, its posted balance becomes the start amount (which may be overwritten, for instance
// with a bank statement's balance) at the pending row focused then, and every row selected
// afterwards shows in "Abstimmsumme" the start amount moved by the pending rows between the
// start row and the selected one. Nothing of it is stored.
//
//     stapel.setFocusedRow(start);
//     reconciliation.cbAbstimmkonto.selectText("1020 Bank");   // balance 1'000.00 from Konto
//     stapel.setFocusedRow(next);                              // "Abstimmsumme" 1'150.00
class Reconciliation {
public:
    explicit Reconciliation(TBookingStapel& stapel);

    // --- Controls ------------------------------------------------------------------------
    posting::Picker<books::TKonto> cbAbstimmkonto;
    platform::AmountEdit ceAbstimmSumme;                   // "Abstimmsumme"

    // --- State ---------------------------------------------------------------------------
    QString AktPS;                                         // "S", "D" or "K"
    QString AktAbstimmKonto;
    int AktAbstimmBookingBegin_ID = 0;
    platform::Money AktAbstimmKonto_StartBetrag;
    int AktAbstimmBooking_ID = 0;
    platform::Money AbstimmRangeSumBetrag;

    // The window's initialisation: the picker refilled from the six account lists (without
    // the VAT accounts), no reconciliation account.
    void Init();
    // The collection's lists were read again: the picker offers what they now hold, the account
    // chosen stays (a reconciliation account gone ends the reconciliation).
    void collectionReloaded();
    void cbAbstimmkontoPropertiesEditValueChanged();
    // Leaving "Abstimmsumme": a changed value is the new start amount.
    void ceAbstimmSummeExit();
    void cbAbstimmkontoExit() {}
    // Why a number typed into the picker names an account the picker leaves out (a VAT account);
    // empty when it names none.
    QString leftOutReason(const QString& typed) const;
    void bResetClick();                                    // "Reset"
    // The selection event's part: the running balance at the selected row, when it touches
    // the reconciliation account.
    void rowSelected(const books::CBuchungRow* row);
    bool active() const { return nature_.has_value(); }

private:
    void show(platform::Money sum);

    TBookingStapel& stapel_;
    std::optional<AccountNature> nature_;
    platform::Money shown_;                                // what "Abstimmsumme" was set to last
};

}  // namespace journal

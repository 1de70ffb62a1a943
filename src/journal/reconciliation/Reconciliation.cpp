/*
 * Runs the batch window's reconciliation panel. Choosing an account records its number on the
 * batch, takes the focused pending row as the start and the account's posted balance as the start
 * amount. Later row selections show that start moved by the pending rows from the start row to the
 * selected one. The picker's change handler is detached around changes made in code, so that Init
 * and Reset do not start a reconciliation.
 */
#include "journal/reconciliation/Reconciliation.h"

#include "journal/AccountPickerLists.h"
#include "journal/TBookingStapel.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace journal {
namespace {

// An account that is both a debtor and a creditor counts as a debtor, because the debtor test
// comes first.
QString kindOf(const books::TKonto& konto)
{
    if (konto.isDebtor())
        return QStringLiteral("D");
    if (konto.isCreditor())
        return QStringLiteral("K");
    return QStringLiteral("S");
}

// Debtors, assets and expense accounts grow on the debit side; creditors and every other column
// grow on the credit side.
AccountNature natureOf(const books::TKonto& konto)
{
    if (konto.isDebtor())
        return AccountNature::Debit;
    if (konto.isCreditor())
        return AccountNature::Credit;
    return konto.Spalte == books::ColumnClass::Assets || konto.Spalte == books::ColumnClass::Expense ? AccountNature::Debit
                                                                                                     : AccountNature::Credit;
}

}  // namespace

Reconciliation::Reconciliation(TBookingStapel& stapel)
    : stapel_(stapel)
{
    cbAbstimmkonto.onChange([this] { cbAbstimmkontoPropertiesEditValueChanged(); });
}

void Reconciliation::Init()
{
    // Detached while the picker is refilled, so that clearing and adding items does not run the
    // change handler.
    cbAbstimmkonto.onChange({});
    cbAbstimmkonto.clear();
    if (const auto& collection = stapel_.context().ContoCollection())
        cbAbstimmkonto.addItems(AccountItems(AccountList::Reconciliation, *collection, stapel_.context().State()));
    cbAbstimmkonto.onChange([this] { cbAbstimmkontoPropertiesEditValueChanged(); });
    nature_.reset();
    show(platform::Money());
    // Init sets -1 here, while bResetClick sets 0; in both cases nature_ is empty, so rowSelected
    // does nothing.
    stapel_.Stapel_AbstimmKonto_Nr = -1;
}

void Reconciliation::collectionReloaded()
{
    if (const auto& collection = stapel_.context().ContoCollection())
        RefillKeepingChoice(cbAbstimmkonto, AccountList::Reconciliation, *collection, stapel_.context().State());
}

QString Reconciliation::leftOutReason(const QString& typed) const
{
    const auto& collection = stapel_.context().ContoCollection();
    return collection ? LeftOutReason(AccountList::Reconciliation, typed, cbAbstimmkonto, *collection,
                                      stapel_.context().State())
                      : QString();
}

void Reconciliation::show(platform::Money sum)
{
    ceAbstimmSumme.setValue(sum);
    shown_ = sum;
}

void Reconciliation::cbAbstimmkontoPropertiesEditValueChanged()
{
    const books::TKonto* konto = cbAbstimmkonto.current();
    if (!konto) {
        // A cleared picker ends the reconciliation in the same way as Reset.
        bResetClick();
        return;
    }
    stapel_.Stapel_AbstimmKonto_Nr = konto->Konto_Nr;
    AktPS = kindOf(*konto);
    const books::CBuchungRow* start = stapel_.focusedRow();
    // Without a focused row there is no start row, so the choice is undone.
    if (!start) {
        stapel_.context().prompts().message(kStartBuchungText, platform::MessageKind::Warning);
        bResetClick();
        return;
    }
    AktAbstimmKonto = cbAbstimmkonto.Text();
    AktAbstimmBookingBegin_ID = start->CBuchung_Nr;
    nature_ = natureOf(*konto);
    try {
        // An account without a row keeps the amount shown as start amount.
        if (const std::optional<platform::Money> saldo = stapel_.context().DataModule1().GetKontoBetrag(konto->Konto_Nr))
            show(*saldo);
    } catch (const platform::db::DbError& error) {
        stapel_.context().prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // Read back from the field, so after a failed read, or for an account without a row, the start
    // is whatever the field showed before.
    AktAbstimmKonto_StartBetrag = ceAbstimmSumme.Value();
    stapel_.cxGrid1DBTableView1SelectionChanged();
    stapel_.FocusRequest = TBookingStapel::Focus::Reconciliation;
}

void Reconciliation::ceAbstimmSummeExit()
{
    // Only a value the bookkeeper typed is a new start amount; leaving the shown sum as it is
    // keeps the start.
    if (ceAbstimmSumme.isValid() && ceAbstimmSumme.Value() != shown_)
        AktAbstimmKonto_StartBetrag = ceAbstimmSumme.Value();
    stapel_.cxGrid1DBTableView1SelectionChanged();
    stapel_.FocusRequest = TBookingStapel::Focus::Reconciliation;
}

void Reconciliation::bResetClick()
{
    cbAbstimmkonto.onChange({});
    cbAbstimmkonto.setItemIndex(-1);
    cbAbstimmkonto.onChange([this] { cbAbstimmkontoPropertiesEditValueChanged(); });
    nature_.reset();
    stapel_.Stapel_AbstimmKonto_Nr = 0;
    show(platform::Money());
}

void Reconciliation::rowSelected(const books::CBuchungRow* row)
{
    // A row that does not touch the account leaves the last shown sum in place.
    if (!nature_ || !row)
        return;
    const int kontoNr = stapel_.Stapel_AbstimmKonto_Nr;
    if (row->SollKonto_Nr != kontoNr && row->HabenKonto_Nr != kontoNr)
        return;
    AktAbstimmBooking_ID = row->CBuchung_Nr;
    // For example, with a start of 1'000.00 and pending rows from the start row to this one that
    // move the account by +150.00, the field shows 1'150.00.
    AbstimmRangeSumBetrag =
        ReconciliationMovement(stapel_.PendingRows, kontoNr, *nature_, AktAbstimmBookingBegin_ID, AktAbstimmBooking_ID);
    show(AktAbstimmKonto_StartBetrag + AbstimmRangeSumBetrag);
}

}  // namespace journal

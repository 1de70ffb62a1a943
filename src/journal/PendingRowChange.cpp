/*
 * Changes and deletes rows of the batch window's pending list. cxButton2Click copies the focused
 * row into the entry fields and switches to change mode. bResetUndoClick leaves that mode and
 * proposes the next voucher number again. bDelClick deletes the focused row in a transaction, then
 * updates the list, focus and split state, and restarts the window once the list is empty.
 */
#include "journal/PendingRowChange.h"

#include "journal/PendingRowRemoval.h"
#include "journal/TBookingStapel.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

#include <algorithm>

namespace journal {

void PendingRowChange::cxButton2Click()
{
    books::Context& context = stapel_.context();
    if (stapel_.StapelBuchung_Reversed) {
        context.prompts().message(kAendernOffenText, platform::MessageKind::Warning);
        return;
    }
    const books::CBuchungRow* focusedRow = stapel_.focusedRow();
    if (!focusedRow) {
        context.prompts().message(kBuchungWaehlenText, platform::MessageKind::Warning);
        return;
    }
    const books::CBuchungRow row = *focusedRow;
    stapel_.AktCBuchung_Nr = row.CBuchung_Nr;
    stapel_.Stapel_KostenBuchung_Nr = row.KostenBuchung_Nr;
    stapel_.cxDateEdit1 = row.BelegDatum;
    stapel_.cxDateEdit2 = row.BuchungsDatum;
    if (!row.Text1.isEmpty())
        stapel_.cbStammText.Text = row.Text1;
    stapel_.eOPBeleg_Nr.Text = QString();
    // Each picker is reset to -1 before the row's account text is selected, and the resulting
    // index is saved for the side.
    stapel_.cbSoll.setItemIndex(-1);
    stapel_.cbSoll.selectText(row.Soll);
    stapel_.cbSollItemIndex = stapel_.cbSoll.ItemIndex();
    stapel_.cbHaben.setItemIndex(-1);
    stapel_.cbHaben.selectText(row.Haben);
    stapel_.cbHabenItemIndex = stapel_.cbHaben.ItemIndex();
    // The row's reference, while its partner has items it can name.
    if (row.OPBeleg_Nr != QStringLiteral("0") && stapel_.eOPBeleg_Nr.Enabled)
        stapel_.eOPBeleg_Nr.Text = row.OPBeleg_Nr;
    // The stored base amount comes along, so that a row changed only in its text saves as it was.
    stapel_.eBasisBetrag.setValue(row.BasisBetrag);
    // A row with a foreign amount brings back that amount and its rate. A base-only row, while a
    // currency is shown, puts its base amount into the foreign field.
    if (!row.Betrag.isZero()) {
        stapel_.eFWBetrag.setValue(row.Betrag);
        stapel_.Engine().Kurs = row.Kurs;
    } else if (!stapel_.eWaehrung.isEmpty()) {
        stapel_.eFWBetrag.setValue(row.BasisBetrag);
    }
    stapel_.CBasisBetrag = row.BasisBetrag;
    stapel_.cbMwSt.setItemIndex(-1);
    if (!row.MwSt_Code.isEmpty())
        stapel_.cbMwSt.selectText(row.MwSt_Code);
    if (!row.Beleg_Nr.isEmpty())
        stapel_.eBeleg_Nr = row.Beleg_Nr;
    stapel_.setChangeMode(true);
}

void PendingRowChange::bResetUndoClick()
{
    stapel_.setChangeMode(false);
    stapel_.proposeNextBelegNr();
    stapel_.followPaymentPartner();
}

void PendingRowChange::bDelClick()
{
    if (stapel_.StapelBuchung_Reversed)
        return;
    const books::CBuchungRow* focusedRow = stapel_.focusedRow();
    if (!focusedRow)
        return;
    const books::CBuchungRow row = *focusedRow;
    books::Context& context = stapel_.context();
    if (!context.prompts().question(kBuchungLoeschenText))
        return;
    stapel_.openItemSeam().clearPanel();
    try {
        platform::db::TransactionGuard transaction(context.UniDBConnection1());
        PendingRowRemoval(context.UniDBConnection1()).remove(row);
        transaction.commit();
    } catch (const platform::db::DbError&) {
        context.prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
        return;
    }
    // SelChange stays false while the list, focus and revision change.
    stapel_.SelChange = false;
    // The row is found by its CBuchung_Nr.
    std::erase_if(stapel_.PendingRows, [&](const auto& pending) { return pending.CBuchung_Nr == row.CBuchung_Nr; });
    // Focus is clamped to the new last index: with 3 rows left and focus 3 it becomes 2, and with
    // none left it becomes -1.
    stapel_.FocusedRow = std::min(stapel_.FocusedRow, static_cast<int>(stapel_.PendingRows.size()) - 1);
    ++stapel_.RowsRevision;
    stapel_.SelChange = true;
    stapel_.splitSeam().removed(stapel_, row);
    if (stapel_.PendingRows.empty()) {
        // The last row is gone: a new series starts.
        stapel_.FormClose();
        stapel_.Init();
        stapel_.FormShow();
        stapel_.b1Buchung = false;
    } else {
        stapel_.cxGrid1DBTableView1SelectionChanged();
    }
}

}  // namespace journal

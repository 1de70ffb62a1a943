// "Buchung ändern", "Reset" and "Löschen" on the pending rows.

#include "support/BatchBookkeepingOn.h"

#include "books/Messages.h"
#include "journal/TBookingStapel.h"

#include <gtest/gtest.h>

namespace {

using journal::SaveResult;
using testsupport::m;

// Every test starts from a batch bookkeeping over a bare context; saveOne gives it a single
// pending row that can be taken back, reset or deleted.
class ChangeAndDelete : public testsupport::BareBatchBookkeeping, public testing::Test {
protected:
    // One saved row, focused.
    int saveOne(int soll = 4000, int haben = 1020, const char* amount = "107.70")
    {
        // With the defaults the row debits 4000 and credits 1020 with 107.70 on 10 March 2025.
        enter(QDate(2025, 3, 10), soll, haben, amount);
        // No change is open, so OK writes a new row and reports Saved, not Updated.
        EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
        // The new row is the last pending one, and its number lets a test recognise the same row
        // after an update.
        return stapel().PendingRows.back().CBuchung_Nr;
    }
};

TEST_F(ChangeAndDelete, ChangingOnlyTheTextKeepsNumberAmountAndCostBooking)
{
    // A cost account with a distribution key: no hand distribution.
    execute(QStringLiteral("update Konto set EKostenStelle = 1, KostenVerteilungs_Nr = 3 where Konto_Nr = 4000"));
    // Key 3 has total 1 and one line of 1 for centre 10, so the whole amount falls on Werkstatt.
    execute(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name) values (10, 'Werkstatt')"));
    execute(QStringLiteral("insert into KostenVerteilung (KostenVerteilungs_Nr, GesamtMenge) values (3, 1)"));
    execute(QStringLiteral("insert into KostenVerteilung_Lists (ID, KostenVerteilungs_Nr, KostenStelle_Nr, Menge) values (1, 3, 10, 1)"));
    // The account's cost settings are written to the table only, so the collection is reloaded and
    // the window initialised again before anything is entered.
    ASSERT_TRUE(reloadCollection());
    ASSERT_TRUE(stapel().Init());
    const int nr = saveOne();
    // Both values go straight into the table; reloadRows brings them into the window's rows, and
    // the test then checks that changing the text keeps them.
    execute(QStringLiteral("update CBuchung set KostenBuchung_Nr = 7, Text2 = 'bleibt'"));
    stapel().reloadRows();
    // Taking the focused row back fills the entry fields with its accounts and amount.
    stapel().cxButton2Click();
    EXPECT_EQ(stapel().cbSoll.Text(), label(4000));
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("107.70"));
    // While the change is open, taking back again, deleting and the grid are all switched off.
    EXPECT_FALSE(stapel().bBuchungUndo);
    EXPECT_FALSE(stapel().bDel);
    EXPECT_FALSE(stapel().cxGrid1);
    stapel().cbStammText.Text = QStringLiteral("Neuer Text");
    // Saving an open change rewrites the same row and reports Updated.
    EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Updated);
    const auto rows = pendingRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].CBuchung_Nr, nr);
    EXPECT_EQ(rows[0].Text1, QStringLiteral("Neuer Text"));
    EXPECT_EQ(rows[0].BasisBetrag, m("107.70"));
    EXPECT_EQ(rows[0].KostenBuchung_Nr, 7);
    EXPECT_EQ(rows[0].Text2, QStringLiteral("bleibt"));
    // The window's own copy of the row changes along with the table.
    EXPECT_EQ(stapel().PendingRows.at(0).Text1, QStringLiteral("Neuer Text"));
    // After the update, taking back is possible again.
    EXPECT_TRUE(stapel().bBuchungUndo);
    EXPECT_FALSE(stapel().StapelBuchung_Reversed);
}

// Account 4000 carries no costs here, so cost booking 7 has no cost account.
TEST_F(ChangeAndDelete, AChangedAmountGetsItsVatPartsAgainAndACostBookingWithoutCostAccountGoes)
{
    saveOne();
    execute(QStringLiteral("update CBuchung set KostenBuchung_Nr = 7"));
    execute(QStringLiteral("insert into KostenBuchung (KBuchung_Nr) values (7)"));
    stapel().reloadRows();
    stapel().cxButton2Click();
    // 215.40 is split at the same rate as 107.70: 200.00 net and 15.40 VAT, which is 7.7 %.
    stapel().eBasisBetrag.setValue(m("215.40"));
    EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Updated);
    const auto rows = pendingRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].BasisBetrag, m("215.40"));
    EXPECT_EQ(rows[0].NettoBetrag, m("200.00"));
    EXPECT_EQ(rows[0].MwStBetrag, m("15.40"));
    // The row's link becomes 0, and the header row in KostenBuchung is removed as well.
    EXPECT_EQ(rows[0].KostenBuchung_Nr, 0);
    EXPECT_EQ(this->rows("KostenBuchung"), 0);
}

TEST_F(ChangeAndDelete, ResetAbandonsTheChangeAndLeavesTheRow)
{
    saveOne();
    stapel().cxButton2Click();
    stapel().cbStammText.Text = QStringLiteral("verworfen");
    // Reset drops the edited fields and returns to plain entry without writing anything.
    stapel().bResetUndoClick();
    EXPECT_FALSE(stapel().StapelBuchung_Reversed);
    EXPECT_TRUE(stapel().bBuchungUndo);
    EXPECT_TRUE(stapel().cxGrid1);
    // The stored row keeps its text from saveOne.
    EXPECT_EQ(pendingRows().at(0).Text1, QStringLiteral("Testbuchung"));
    // The next save is a new row.
    EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    EXPECT_EQ(pendingRows().size(), 2u);
}

TEST_F(ChangeAndDelete, ARemovedReferenceIsStoredEmpty)
{
    // Invoice R-17 over 80.00 is booked against account 100001, and the payment below credits that
    // account.
    invoice(100001, QStringLiteral("R-17"), "80.00");
    enter(QDate(2025, 3, 10), 1020, 100001, "80.00");
    stapel().eOPBeleg_Nr.Text = QStringLiteral("R-17");
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    stapel().cxButton2Click();
    // Taking the row back shows its stored reference.
    EXPECT_EQ(stapel().eOPBeleg_Nr.Text(), QStringLiteral("R-17"));
    stapel().eOPBeleg_Nr.Text = QString();
    EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Updated);
    // The cleared reference is written as an empty string, not left at R-17.
    EXPECT_EQ(pendingRows().at(0).OPBeleg_Nr, QString());
}

TEST_F(ChangeAndDelete, ARowGoneMeanwhileIsSaidAndNotWrittenAgain)
{
    saveOne();
    stapel().cxButton2Click();
    // The row disappears from the table while its change is still open.
    execute(QStringLiteral("delete from CBuchung"));
    // Without a row to update, OK refuses, shows the message and does not insert the row again.
    EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Refused);
    EXPECT_EQ(prompts().lastMessage(), journal::kNichtMehrImStapelText);
    EXPECT_TRUE(pendingRows().empty());
}

TEST_F(ChangeAndDelete, TakingBackNeedsAFocusedRowAndNoOpenChange)
{
    // With no row to focus, taking back only asks for a row to be chosen.
    stapel().cxButton2Click();
    EXPECT_EQ(prompts().lastMessage(), journal::kBuchungWaehlenText);
    saveOne();
    stapel().cxButton2Click();
    // A second take-back while the first change is open is refused with its own message.
    stapel().cxButton2Click();
    EXPECT_EQ(prompts().lastMessage(), journal::kAendernOffenText);
    // Ctrl+R only while "Buchung ändern" is enabled.
    prompts().clearMessages();
    // The change is still open, so the shortcut does nothing and shows no message.
    stapel().FormKeyDown(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(prompts().messages().isEmpty());
}

TEST_F(ChangeAndDelete, ASplitLineIsNotTakenBack)
{
    saveOne();
    // Split lines are marked in the table and loaded again; focusing one leaves taking back
    // switched off.
    execute(QStringLiteral("update CBuchung set Split = 1"));
    stapel().reloadRows();
    stapel().setFocusedRow(0);
    EXPECT_FALSE(stapel().bBuchungUndo);
}

TEST_F(ChangeAndDelete, DeletingRemovesTheRowWithItsWholeCostBooking)
{
    saveOne();
    // The second row, debiting 1000 with 5.00, has no cost booking and must survive the deletion.
    const int kept = saveOne(1000, 1020, "5.00");
    // Cost booking 7 goes only on the first row.
    execute(QStringLiteral("update CBuchung set KostenBuchung_Nr = 7 where CBuchung_Nr <> %1").arg(kept));
    // Header, line and posting of booking 7 all exist before the deletion.
    execute(QStringLiteral("insert into KostenBuchung (KBuchung_Nr) values (7)"));
    execute(QStringLiteral("insert into KostenBuchung_Positionen (ID, KBuchung_Nr) values (1, 7)"));
    execute(QStringLiteral("insert into Kosten_ST_Positionen (ID, KBuchung_Nr) values (1, 7)"));
    stapel().reloadRows();
    stapel().setFocusedRow(0);
    // The first answer is "Nein", and nothing is deleted.
    prompts().expectQuestion(false, journal::kBuchungLoeschenText);
    stapel().bDelClick();
    EXPECT_EQ(pendingRows().size(), 2u) << "\"Nein\" keeps the row";
    prompts().expectQuestion(true, journal::kBuchungLoeschenText);
    stapel().bDelClick();
    const auto stored = pendingRows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].CBuchung_Nr, kept);
    // Deleting the row also removes the header, lines and postings of its cost booking.
    EXPECT_EQ(rows("KostenBuchung"), 0);
    EXPECT_EQ(rows("KostenBuchung_Positionen"), 0);
    EXPECT_EQ(rows("Kosten_ST_Positionen"), 0);
    // The window's list also shrinks to the kept row.
    EXPECT_EQ(stapel().PendingRows.size(), 1u);
}

TEST_F(ChangeAndDelete, DeletingTheLastRowStartsANewSeries)
{
    // With automatic voucher numbers, a new booking proposes the next free number.
    session().State().AutoBelegNr = true;
    stapel().Button_NeueBuchung_Click();
    saveOne();
    // After the save, the field already proposes the next number.
    const int next = stapel().eBeleg_Nr.toInt();
    prompts().expectQuestion(true, journal::kBuchungLoeschenText);
    stapel().bDelClick();
    EXPECT_TRUE(pendingRows().empty());
    // Deleting the only row keeps the window open and starts a new series of entries.
    EXPECT_TRUE(stapel().Showing);
    EXPECT_EQ(stapel().eBeleg_Nr.toInt(), next) << "the number no row carries yet is proposed again";
    EXPECT_EQ(stapel().cbSoll.Text(), QString());
    // The date field shows 2025-03-15, not the deleted row's 10 March.
    EXPECT_EQ(stapel().cxDateEdit1, QDate(2025, 3, 15));
}

}  // namespace

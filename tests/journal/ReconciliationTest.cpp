// The reconciliation account: the running balance as a pure function of the pending rows, and
// the batch window's selection showing it, with the start row, the start amount and "Reset".

#include "support/BatchBookkeepingOn.h"

#include "journal/TBookingStapel.h"
#include "journal/reconciliation/Reconciliation.h"
#include "journal/reconciliation/RunningBalance.h"

#include <gtest/gtest.h>

namespace {

using journal::AccountNature;
using journal::ReconciliationMovement;
using journal::SaveResult;
using platform::Money;
using testsupport::m;

// Builds a pending row with only the fields a movement reads: its number, debit account, credit
// account and base amount. Every other field keeps its default.
books::CBuchungRow pending(int nr, int soll, int haben, const char* amount)
{
    books::CBuchungRow row;
    row.CBuchung_Nr = nr;
    row.SollKonto_Nr = soll;
    row.HabenKonto_Nr = haben;
    row.BasisBetrag = m(amount);
    return row;
}

// One movement case: the account, the nature that sets the sign, the start and selected row
// numbers (CBuchung_Nr, not positions in the vector), and the expected movement as text.
struct MovementCase {
    const char* name;
    int konto;
    AccountNature nature;
    int start, selected;
    const char* movement;
};

class Movement : public testing::TestWithParam<MovementCase> {};

// Bank 1020 (assets), supplier 200001 (creditor); the rows as stored, not in number order.
TEST_P(Movement, FollowsTheRowsByNumberBetweenStartAndSelection)
{
    // For 1020 with debit nature, row 8 adds 30, 9 subtracts 20, 10 adds 200 and 11 subtracts 50.
    // Row 12 touches neither account. Row 13 credits 200001 by 70, and 14 debits it by 25 and
    // credits 1020 by 25.
    const std::vector<books::CBuchungRow> rows{
        pending(12, 4000, 3200, "999.00"), pending(8, 1020, 3200, "30.00"),   pending(10, 1020, 3200, "200.00"),
        pending(9, 4000, 1020, "20.00"),   pending(11, 4000, 1020, "50.00"),  pending(13, 4000, 200001, "70.00"),
        pending(14, 200001, 1020, "25.00"),
    };
    const MovementCase& c = GetParam();
    EXPECT_EQ(ReconciliationMovement(rows, c.konto, c.nature, c.start, c.selected), m(c.movement));
}

// Forward, the start row and each row up to and including the selected one count: 10 to 11 gives
// 200 − 50 = 150. Backward, the selected row and those before the start are taken back: 10 to 8
// gives −(30 − 20) = −10, and 10 to 9 gives −(−20) = 20. Credit nature flips each sign, so 200001
// from 13 to 14 gives 70 − 25 = 45.
INSTANTIATE_TEST_SUITE_P(
    Rows, Movement,
    testing::Values(MovementCase{"StartRowItself", 1020, AccountNature::Debit, 10, 10, "200.00"},
                    MovementCase{"Forward", 1020, AccountNature::Debit, 10, 11, "150.00"},
                    MovementCase{"ForwardPastOtherAccounts", 1020, AccountNature::Debit, 10, 12, "150.00"},
                    MovementCase{"BackwardFromTheFirst", 1020, AccountNature::Debit, 10, 8, "-10.00"},
                    MovementCase{"BackwardFromTheSecond", 1020, AccountNature::Debit, 10, 9, "20.00"},
                    MovementCase{"CreditNatured", 1020, AccountNature::Credit, 10, 11, "-150.00"},
                    MovementCase{"CreditorCreditAdds", 200001, AccountNature::Credit, 13, 14, "45.00"},
                    MovementCase{"CreditorBackward", 200001, AccountNature::Credit, 14, 13, "-70.00"}),
    [](const auto& info) { return info.param.name; });

class ReconciliationWindow : public testsupport::BareBatchBookkeeping, public testing::Test {
protected:
    journal::Reconciliation& abstimmung() { return stapel().Abstimmung(); }
    // Saves a row and returns its index in the window's rows.
    int save(int soll, int haben, const char* amount, const QDate& date = QDate(2025, 3, 10))
    {
        enter(date, soll, haben, amount, QStringLiteral("-"));
        // Each save must succeed; FocusedRow is then the saved row's index, which the later
        // setFocusedRow calls rely on.
        EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
        return stapel().FocusedRow;
    }
    // The pick goes through the combo box by the account's label text, as a user would choose it.
    void pick(int kontoNr) { abstimmung().cbAbstimmkonto.selectText(label(kontoNr)); }
    Money shown() { return abstimmung().ceAbstimmSumme.Value(); }
};

TEST_F(ReconciliationWindow, SelectedRowsShowTheStartAmountMovedByTheBankRows)
{
    // The stored Saldo of 1020 becomes the start amount, and marking 2200 as a VAT account keeps
    // it out of the picker. The collection is reloaded and the window reinitialised so both
    // changes are seen.
    execute(QStringLiteral("update Konto set Saldo = 1000 where Konto_Nr = 1020"));
    execute(QStringLiteral("update Konto set MwSt_Konto = 'M' where Konto_Nr = 2200"));
    ASSERT_TRUE(reloadCollection());
    ASSERT_TRUE(stapel().Init());
    const int r8 = save(1020, 3200, "30.00");
    const int r9 = save(4000, 1020, "20.00");
    // Entered in another voucher-date order: the rows still count by number.
    const int r10 = save(1020, 3200, "200.00", QDate(2025, 3, 1));
    const int r11 = save(4000, 1020, "50.00");
    const int r12 = save(4000, 3200, "10.00");
    EXPECT_FALSE(abstimmung().cbAbstimmkonto.texts().contains(label(2200))) << "no VAT accounts";
    EXPECT_TRUE(abstimmung().cbAbstimmkonto.texts().contains(label(200001)));

    // r10 is the start row: 1000 + 200 = 1200. At r8, rows 8 and 9 are taken back: 1000 − 30 + 20
    // = 990.
    stapel().setFocusedRow(r10);
    pick(1020);
    EXPECT_EQ(stapel().Stapel_AbstimmKonto_Nr, 1020);
    EXPECT_EQ(abstimmung().AktPS, QStringLiteral("S"));
    EXPECT_EQ(abstimmung().AktAbstimmKonto_StartBetrag, m("1000.00"));
    EXPECT_EQ(shown(), m("1200.00"));
    stapel().setFocusedRow(r11);
    EXPECT_EQ(shown(), m("1150.00"));
    stapel().setFocusedRow(r12);
    EXPECT_EQ(shown(), m("1150.00")) << "a row without the account leaves the sum";
    stapel().setFocusedRow(r8);
    EXPECT_EQ(shown(), m("990.00"));
    stapel().setFocusedRow(r9);
    EXPECT_EQ(shown(), m("1020.00"));

    // Tabbing through "Abstimmsumme" keeps the start; a typed amount is the new start.
    abstimmung().ceAbstimmSummeExit();
    abstimmung().ceAbstimmSummeExit();
    EXPECT_EQ(abstimmung().AktAbstimmKonto_StartBetrag, m("1000.00"));
    EXPECT_EQ(shown(), m("1020.00"));
    abstimmung().ceAbstimmSumme.setValue(m("5000.00"));
    abstimmung().ceAbstimmSummeExit();
    EXPECT_EQ(abstimmung().AktAbstimmKonto_StartBetrag, m("5000.00"));
    stapel().setFocusedRow(r11);
    EXPECT_EQ(shown(), m("5150.00"));

    // "Reset" clears the account on the window and in the combo. The shown sum is then empty at
    // any row, and no message appears along the way.
    abstimmung().bResetClick();
    EXPECT_EQ(stapel().Stapel_AbstimmKonto_Nr, 0);
    EXPECT_EQ(abstimmung().cbAbstimmkonto.ItemIndex(), -1);
    stapel().setFocusedRow(r10);
    EXPECT_EQ(shown(), Money());
    EXPECT_EQ(prompts().messages(), QStringList());
}

TEST_F(ReconciliationWindow, WithoutAFocusedRowThePickAsksForTheStartAndResets)
{
    // With no row focused there is no start row, so the pick shows kStartBuchungText and undoes
    // itself.
    stapel().FocusedRow = -1;
    pick(1020);
    EXPECT_EQ(prompts().messages(), QStringList{journal::kStartBuchungText});
    EXPECT_EQ(stapel().Stapel_AbstimmKonto_Nr, 0);
    EXPECT_EQ(abstimmung().cbAbstimmkonto.ItemIndex(), -1);
    EXPECT_FALSE(abstimmung().active());
}

TEST_F(ReconciliationWindow, AnAccountWithoutItsRowKeepsTheAmountShownAsStart)
{
    const int row = save(1020, 3200, "30.00");
    abstimmung().ceAbstimmSumme.setValue(m("700.00"));
    // With the account's record gone there is no stored balance. The amount already in the field,
    // 700, is taken as the start, and the row's 30 is added to it.
    execute(QStringLiteral("delete from Konto where Konto_Nr = 1020"));
    stapel().setFocusedRow(row);
    pick(1020);
    EXPECT_EQ(abstimmung().AktAbstimmKonto_StartBetrag, m("700.00"));
    EXPECT_EQ(shown(), m("730.00"));
}

struct KindCase {
    const char* name;
    int konto;
    const char* ps;
    const char* shown;
};

class ReconciliationKinds : public ReconciliationWindow, public testing::WithParamInterface<KindCase> {};

// A debit of 100.00 on the account at the start row, from a balance of 0.
TEST_P(ReconciliationKinds, ADebitMovesTheSumByTheAccountsKind)
{
    const KindCase& c = GetParam();
    // The saved row debits the chosen account by 100 and is both the start and the selected row.
    stapel().setFocusedRow(save(c.konto, 1020, "100.00"));
    pick(c.konto);
    EXPECT_EQ(abstimmung().AktPS, QString::fromLatin1(c.ps));
    EXPECT_EQ(shown(), m(c.shown));
}

// The PS kind and the sign follow the account. Debtor and expense add the debit; creditor and
// revenue subtract it, although revenue shares "S" with expense.
INSTANTIATE_TEST_SUITE_P(Accounts, ReconciliationKinds,
                         testing::Values(KindCase{"Debtor", 100001, "D", "100.00"}, KindCase{"Creditor", 200001, "K", "-100.00"},
                                         KindCase{"Expense", 4000, "S", "100.00"}, KindCase{"Revenue", 3200, "S", "-100.00"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ReconciliationWindow, TheSelectedRowShowsWhatIsBookedAndPendingOnItsVoucher)
{
    invoice(100001, QStringLiteral("R-1"), "500.00");
    enter(QDate(2025, 3, 12), 1020, 100001, "200.00", QStringLiteral("-"), QStringLiteral("Teilzahlung"));
    ASSERT_TRUE(stapel().eOPBeleg_Nr.Enabled);
    stapel().eOPBeleg_Nr.Text = QStringLiteral("R-1");
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    // The entry line still pays the debtor: the panel lists the voucher of the selected row.
    stapel().setFocusedRow(0);
    const auto& panel = stapel().gOPView();
    ASSERT_EQ(panel.size(), 2u);
    EXPECT_EQ(panel[0].Betrag, m("500.00"));
    EXPECT_EQ(panel[1].Betrag, m("-200.00"));
    EXPECT_EQ(panel[1].Text, QStringLiteral("Teilzahlung"));
}

TEST_F(ReconciliationWindow, ASplitRowCannotBeOpenedForChange)
{
    save(4000, 1020, "10.00");
    const int split = save(4000, 1020, "20.00");
    // The split flag is written straight into the table, and reloadRows makes the window see it.
    execute(QStringLiteral("update CBuchung set Split = 1 where CBuchung_Nr = %1").arg(stapel().PendingRows[split].CBuchung_Nr));
    stapel().reloadRows();
    stapel().setFocusedRow(split);
    // bBuchungUndo is off while the split row is focused and back on for the ordinary row at index
    // 0.
    EXPECT_FALSE(stapel().bBuchungUndo);
    stapel().setFocusedRow(0);
    EXPECT_TRUE(stapel().bBuchungUndo);
}

}  // namespace

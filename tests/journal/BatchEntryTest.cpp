// The entry line of the batch window: its pickers, the VAT preview, the voucher date check and
// the window's keys.

#include "support/BatchBookkeepingOn.h"

#include "journal/AccountPickerLists.h"
#include "journal/TBookingStapel.h"
#include "journal/VoucherDateCheck.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Money;
using testsupport::m;

class BatchEntry : public testsupport::BareBatchBookkeeping, public testing::Test {};

TEST_F(BatchEntry, PickersHoldEveryAccountButPlaceholdersAndTheCollectiveAccounts)
{
    // Account 0, whose name is only a letter and a space, must not reach the pickers; the loop
    // below checks that no text starts with "0 ".
    execute(QStringLiteral("insert into Konto (Konto_Nr, Name, Spalten_Nr, StructAB_Nr, StructA_Nr) values (0, 'e ', 1, 10, 0)"));
    ASSERT_TRUE(reloadCollection());
    // Init runs after the reload, so the pickers are built from the collection with account 0.
    ASSERT_TRUE(stapel().Init());
    for (const auto* picker : {&stapel().cbSoll, &stapel().cbHaben}) {
        const QStringList texts = picker->texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("0045 Kleinkunde")));
        EXPECT_TRUE(texts.contains(QStringLiteral("100001 Muster AG")));
        EXPECT_TRUE(texts.contains(QStringLiteral("200001 Lieferant AG")));
        EXPECT_TRUE(texts.contains(QStringLiteral("9000 Eröffnungsbilanz")));
        // 1100 and 2000 are the collective accounts of debtors and creditors, left out of both
        // pickers.
        EXPECT_FALSE(texts.contains(label(1100)));
        EXPECT_FALSE(texts.contains(label(2000)));
        for (const QString& text : texts)
            EXPECT_FALSE(text.startsWith(QStringLiteral("0 "))) << text.toStdString();
    }
    // The VAT picker offers code "0", used by the preview case that empties the field.
    EXPECT_EQ(stapel().cbMwSt.IndexOf(QStringLiteral("0")) >= 0, true);
    // A collective account typed is refused with its reason; a listed account or a number the
    // chart lacks has none.
    const struct {
        const char* typed;
        QString reason;
    } typedNumbers[] = {
        {"1100", journal::kSammelkontoDebitorenText.arg(label(1100))},
        {"2000", journal::kSammelkontoKreditorenText.arg(label(2000))},
        {"4000", {}},
        {"45", {}},
        {"9999", {}},
        {"Kasse", {}},
    };
    // Each typed text is checked on both sides; an empty reason means the text is not refused.
    for (const auto& typed : typedNumbers)
        for (const auto* picker : {&stapel().cbSoll, &stapel().cbHaben})
            EXPECT_EQ(stapel().leftOutReason(*picker, QString::fromLatin1(typed.typed)), typed.reason) << typed.typed;

    // The money accounts of the split entry: assets of category 124.
    posting::Picker<books::TKonto> money;
    stapel().LoadCBMoneyAccounts(money);
    EXPECT_EQ(money.texts(), (QStringList{label(1020), label(1025)}));
    // The reconciliation accounts: no VAT accounts.
    execute(QStringLiteral("update Konto set MwSt_Konto = 'V' where Konto_Nr = 1170"));
    ASSERT_TRUE(reloadCollection());
    posting::Picker<books::TKonto> reconciliation;
    journal::TBookingStapel::LoadKontos(reconciliation, session().ContoCollection()->Aktiven_KList);
    EXPECT_FALSE(reconciliation.texts().contains(label(1170)));
    EXPECT_TRUE(reconciliation.texts().contains(label(1000)));
}

TEST_F(BatchEntry, InitDrawsAVoucherNumberAndShowingDatesToday)
{
    // With automatic voucher numbers on, opening the window draws a number.
    session().State().AutoBelegNr = true;
    // Closed first, so the click below opens the window instead of restarting its entry line.
    stapel().closeWindow();
    stapel().Button_NeueBuchung_Click();
    const int first = stapel().eBeleg_Nr.toInt();
    EXPECT_GT(first, 0);
    // The session's today is 15.03.2025.
    EXPECT_EQ(stapel().cxDateEdit1, QDate(2025, 3, 15));
    EXPECT_TRUE(stapel().cxCheckBox1);
    EXPECT_FALSE(stapel().b1Buchung);
    // Open already: the entry line starts again, with the number no row carries yet.
    stapel().Button_NeueBuchung_Click();
    EXPECT_EQ(stapel().eBeleg_Nr.toInt(), first);
    EXPECT_FALSE(stapel().cxDateEdit1.isValid());
}

// amount is the text typed; vat and netto are what the preview computes; shownCode is the VAT
// picker's text afterwards, empty where the field is cleared.
struct PreviewCase {
    const char* name;
    int soll, haben;
    const char* amount;
    QString code;
    Money vat, netto;
    QString shownCode;
};

class VatPreview : public BatchEntry, public testing::WithParamInterface<PreviewCase> {};

TEST_P(VatPreview, ShowsTheVatOfTheCodeAndAmount)
{
    const PreviewCase& c = GetParam();
    // Gross 107.70 with E77 splits into 100.00 net and 7.70 VAT; E77N reads 100.00 as net and adds
    // the same 7.70.
    enter(QDate(2025, 3, 10), c.soll, c.haben, c.amount, c.code);
    EXPECT_EQ(stapel().ceMwStBetrag, c.vat);
    EXPECT_EQ(stapel().Engine().Netto_Amount, c.netto);
    EXPECT_EQ(stapel().Engine().MwSt_Amount, c.vat);
    EXPECT_EQ(stapel().cbMwSt.Text(), c.shownCode);
}

// Each case is named by its name field in the test output.
INSTANTIATE_TEST_SUITE_P(
    Cases, VatPreview,
    testing::Values(PreviewCase{"gross", 4000, 1020, "107.70", QStringLiteral("E77"), m("7.70"), m("100.00"), QStringLiteral("E77")},
                    PreviewCase{"net", 4000, 1020, "100.00", QStringLiteral("E77N"), m("7.70"), m("100.00"), QStringLiteral("E77N")},
                    PreviewCase{"zero_empties_the_field", 4000, 1020, "107.70", QStringLiteral("0"), Money(), Money(), QString()},
                    PreviewCase{"no_code", 1000, 1020, "50.00", QStringLiteral("-"), Money(), Money(), QString()}),
    [](const testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });

TEST_F(BatchEntry, ChoosingAccountsShowsTheirBalancesAndProposesTheirCode)
{
    execute(QStringLiteral("update Konto set Saldo = 250 where Konto_Nr = 1020"));
    // Debtor 100001 gets one open item of 80.
    execute(QStringLiteral("insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, OffenerBetrag) values (1, 100001, 'R1', 80)"));
    enter(QDate(2025, 3, 10), 100001, 1020, "10.00");
    // A debtor's balance comes from its open items (80), the bank's from the account's Saldo
    // (250).
    EXPECT_EQ(stapel().ceSaldoSollKonto, std::optional<Money>(m("80.00")));
    EXPECT_EQ(stapel().ceSaldoHabenKonto, std::optional<Money>(m("250.00")));
    // A debtor and the bank: nothing proposed, the field stays empty.
    EXPECT_EQ(stapel().cbMwSt.Text(), QString());
    // Expense 4000 against the bank proposes E77.
    enter(QDate(2025, 3, 10), 4000, 1020, "10.00");
    EXPECT_EQ(stapel().cbMwSt.Text(), QStringLiteral("E77"));
}

TEST_F(BatchEntry, UStFreiNeverProposesACode)
{
    session().State().UStFrei = true;
    enter(QDate(2025, 3, 10), 4000, 1020, "10.00");
    EXPECT_EQ(stapel().cbMwSt.Text(), QString());
    // VAT-exempt: the VAT fields are hidden and the foreign amount stays visible.
    EXPECT_FALSE(stapel().vatShown());
    EXPECT_TRUE(stapel().foreignAmountShown());
}

TEST_F(BatchEntry, LeavingTheVoucherDateChecksPeriodAndLock)
{
    // The lock date counts as locked: 31.01.2025 is refused, 01.02.2025 accepted.
    session().State().DatumSperre = QStringLiteral("31.01.2025");
    stapel().cxDateEdit1 = QDate(2025, 1, 31);
    EXPECT_FALSE(stapel().cxDateEdit1Exit());
    EXPECT_EQ(prompts().lastMessage(), journal::kInSperreText);
    // A refused date sends focus back to the voucher date.
    EXPECT_EQ(stapel().FocusRequest, journal::TBookingStapel::Focus::VoucherDate);
    stapel().cxDateEdit1 = QDate(2025, 2, 1);
    EXPECT_TRUE(stapel().cxDateEdit1Exit());
    // 2026 lies outside the bookkeeping's period, which has its own message.
    stapel().cxDateEdit1 = QDate(2026, 1, 1);
    EXPECT_FALSE(stapel().cxDateEdit1Exit());
    EXPECT_EQ(prompts().lastMessage(), journal::kAusserhalbPeriodeText);
}

TEST_F(BatchEntry, ForeignAmountIsConvertedAtTheTablesRate)
{
    enter(QDate(2025, 3, 10), 1025, 3200, "0");
    EXPECT_TRUE(stapel().eFWBetrag.Enabled);
    EXPECT_EQ(stapel().eWaehrung, QStringLiteral("EUR"));
    // 100.00 EUR becomes 108.00 CHF, so the table's EUR rate for that day is 1.08.
    stapel().eFWBetrag.setValue(m("100.00"));
    EXPECT_TRUE(stapel().eFWBetragExit());
    EXPECT_EQ(stapel().eBasisBetrag.Value().roundedToCents(), m("108.00"));
    // Debtor 100003 opens the foreign amount too, but has no rate in the table, so leaving the
    // field is refused.
    enter(QDate(2025, 3, 10), 100003, 3200, "0");
    stapel().eFWBetrag.setValue(m("100.00"));
    EXPECT_FALSE(stapel().eFWBetragExit());
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Wechselkurs ist nicht in Tabelle enthalten!"));
}

// A euro partner opens the foreign amount whatever the line before left in the pickers: a debtor
// debited after its payment (the debtor chosen while the credit side still names it), a creditor
// credited after a payment to it, its account chosen first.
TEST_F(BatchEntry, AEuroPartnerOpensTheForeignAmountWhateverTheLineBefore)
{
    struct Case {
        const char* name;
        int lastSoll, lastHaben;
        int soll, haben;
        bool habenFirst;
    };
    // Each case first books the line before (lastSoll, lastHaben), then picks the new accounts.
    for (const Case& c : {Case{"debtor_invoiced_after_its_payment", 1025, 100002, 100002, 3200, false},
                          Case{"creditor_invoiced_after_a_payment_to_it", 200003, 1025, 4000, 200003, true}}) {
        SCOPED_TRACE(c.name);
        enter(QDate(2025, 3, 10), c.lastSoll, c.lastHaben, "0");
        ASSERT_EQ(stapel().eWaehrung, QStringLiteral("EUR"));
        journal::TBookingStapel& s = stapel();
        // habenFirst decides which side is chosen first, as a bookkeeper would pick them.
        for (const bool haben : {c.habenFirst, !c.habenFirst}) {
            posting::Picker<books::TKonto>& picker = haben ? s.cbHaben : s.cbSoll;
            // Clearing the picker first makes selecting the label a real change, even when it
            // already showed that account.
            picker.setItemIndex(-1);
            picker.selectText(label(haben ? c.haben : c.soll));
        }
        EXPECT_TRUE(s.eFWBetrag.Enabled);
        EXPECT_EQ(s.eWaehrung, QStringLiteral("EUR"));
    }
}

TEST_F(BatchEntry, CtrlXSwapsTheAccountsOnlyWhenBothAreChosen)
{
    stapel().cbSoll.selectText(label(4000));
    // The key counts as handled but swaps nothing while the credit side is empty.
    EXPECT_TRUE(stapel().FormKeyDown(Qt::Key_X, Qt::ControlModifier));
    EXPECT_EQ(stapel().cbSoll.Text(), label(4000));
    EXPECT_EQ(stapel().cbHaben.Text(), QString());
    stapel().cbHaben.selectText(label(1020));
    stapel().FormKeyDown(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(stapel().cbSoll.Text(), label(1020));
    EXPECT_EQ(stapel().cbHaben.Text(), label(4000));
    // Ctrl with Shift is not Ctrl.
    EXPECT_FALSE(stapel().FormKeyDown(Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier));
}

TEST_F(BatchEntry, FunctionKeysSwitchTheTabOrder)
{
    // F6 lets Tab leave the entry line; F5 restricts it to the line again and puts focus back on
    // the voucher date.
    stapel().FormKeyDown(Qt::Key_F6, Qt::NoModifier);
    EXPECT_FALSE(stapel().TabWalksEntryLineOnly);
    stapel().FormKeyDown(Qt::Key_F5, Qt::NoModifier);
    EXPECT_TRUE(stapel().TabWalksEntryLineOnly);
    EXPECT_EQ(stapel().FocusRequest, journal::TBookingStapel::Focus::VoucherDate);
}

}  // namespace

// "Speichern": every refusal writes nothing; a saved row carries the entry line column by column
// and is shown without reading the table again.

#include "support/BatchBookkeepingOn.h"

#include "books/Messages.h"
#include "books/datamodule/PendingBookingStore.h"
#include "journal/SaveChecks.h"
#include "journal/TBookingStapel.h"
#include "journal/VoucherDateCheck.h"
#include "posting/AccountReactions.h"
#include "posting/FittingVatCode.h"
#include "posting/InvoiceItems.h"
#include "posting/VatFigureRate.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using journal::SaveResult;
using testsupport::Money;
using testsupport::m;

class PendingSave : public testsupport::BareBatchBookkeeping, public testing::Test {
public:
    const QDate date{2025, 3, 10};
};

using Focus = journal::TBookingStapel::Focus;

// The name becomes the test-name suffix, fill brings the entry line into the refused state, and
// message and focus are what the save must leave behind.
struct RefusalCase {
    const char* name;
    std::function<void(PendingSave&)> fill;
    QString message;
    Focus focus;   // the field the message is about
};

class SaveRefusal : public PendingSave, public testing::WithParamInterface<RefusalCase> {};

TEST_P(SaveRefusal, ShowsItsMessageAndWritesNothing)
{
    // Fill runs before the messages are cleared, because entering can already prompt, as with two
    // foreign accounts. Only the save's own message is checked.
    GetParam().fill(*this);
    prompts().clearMessages();
    EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Refused);
    EXPECT_EQ(prompts().lastMessage(), GetParam().message);
    EXPECT_EQ(stapel().FocusRequest, GetParam().focus);
    // A refusal must leave the table and the in-memory grid empty and must not leave a transaction
    // open.
    EXPECT_TRUE(pendingRows().empty());
    EXPECT_TRUE(stapel().PendingRows.empty());
    EXPECT_FALSE(connection().inTransaction());
}

// The last lambda turns each case's name into its test name, so the names must be unique and valid
// as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRefusal,
    testing::Values(
        RefusalCase{"empty_entry_line", [](PendingSave&) {},
                    journal::IncompleteInputText({"Soll", "Haben", "Basisbetrag"}), Focus::Soll},
        // In the EFirma chart the expense account's own code counts.
        RefusalCase{"net_code_of_an_expense_account_against_a_debtor",
                    [](PendingSave& t) {
                        // The changed account code is read only after the collection and the
                        // batch's pickers are reloaded.
                        t.execute(QStringLiteral("update Konto set MwSt_Satz = 'E77N' where Konto_Nr = 4000"));
                        t.reloadCollection();
                        t.stapel().Init();
                        t.enter(t.date, 4000, 100001, "100.00");
                    },
                    journal::kBruttoVStText, Focus::VatCode},
        RefusalCase{"zero_amount", [](PendingSave& t) { t.enter(t.date, 1000, 1020, "0"); },
                    journal::IncompleteInputText({"Basisbetrag"}), Focus::BaseAmount},
        RefusalCase{"no_credit_account_and_no_foreign_amount",
                    [](PendingSave& t) {
                        // Clearing the credit picker after entering leaves a foreign account with
                        // neither a credit account nor a foreign amount, so both fields are named.
                        t.enter(t.date, 1025, 3200, "0");
                        t.stapel().cbHaben.setItemIndex(-1);
                    },
                    journal::IncompleteInputText({"Haben", "FW Betrag"}), Focus::Haben},
        RefusalCase{"unreadable_amount", [](PendingSave& t) { t.enter(t.date, 1000, 1020, "12,3,4"); },
                    QStringLiteral("Ungültiger Betrag!"), Focus::BaseAmount},
        RefusalCase{"date_in_the_lock",
                    [](PendingSave& t) {
                        // The lock is set in State directly. As in the lock test, a voucher dated
                        // on the lock day itself is refused.
                        t.session().State().DatumSperre = QStringLiteral("31.03.2025");
                        t.enter(QDate(2025, 3, 31), 1000, 1020, "10.00");
                    },
                    journal::kInSperreText, Focus::VoucherDate},
        RefusalCase{"date_outside_the_period", [](PendingSave& t) { t.enter(QDate(2024, 12, 31), 1000, 1020, "10.00"); },
                    journal::kAusserhalbPeriodeText, Focus::VoucherDate},
        RefusalCase{"same_account", [](PendingSave& t) { t.enter(t.date, 1020, 1020, "10.00"); }, journal::kGleicheKontenText,
                    Focus::Haben},
        RefusalCase{"foreign_amount_missing", [](PendingSave& t) { t.enter(t.date, 1025, 3200, "10.00"); },
                    journal::kFWBetragFehltText, Focus::ForeignAmount},
        RefusalCase{"foreign_amount_zero",
                    [](PendingSave& t) {
                        // Unlike the missing case, the foreign amount is set here, but to zero,
                        // and that gets its own message.
                        t.enter(t.date, 1025, 3200, "10.00");
                        t.stapel().eFWBetrag.setValue(Money());
                    },
                    journal::kFWBetragNullText, Focus::ForeignAmount},
        RefusalCase{"revenue_code_on_a_debited_revenue_account",
                    [](PendingSave& t) { t.enter(t.date, 3200, 1020, "10.00", QStringLiteral("V8")); },
                    journal::kNichtErlaubtText, Focus::VatCode},
        RefusalCase{"foreign_account_against_a_partner_of_another_currency",
                    [](PendingSave& t) {
                        // 100003 is a partner whose currency differs from the foreign account's,
                        // and the booking is refused with the focus on Soll.
                        t.enter(t.date, 1025, 100003, "10.00");
                        t.stapel().eFWBetrag.setValue(m("10.00"));
                    },
                    journal::kBasiswaehrungText, Focus::Soll},
        RefusalCase{"two_foreign_ledger_accounts",
                    [](PendingSave& t) {
                        t.enter(t.date, 1025, 2030, "10.00");
                        t.stapel().eFWBetrag.setValue(m("10.00"));
                    },
                    journal::kInBasiswaehrungText, Focus::Soll},
        RefusalCase{"debtor_and_creditor", [](PendingSave& t) { t.enter(t.date, 200001, 100001, "10.00"); },
                    posting::kDebitorGegenKreditorText.arg(QStringLiteral("100001 Muster AG"), QStringLiteral("200001 Lieferant AG")), Focus::Soll},
        RefusalCase{"negative_payment", [](PendingSave& t) { t.enter(t.date, 1020, 100001, "-50.00"); },
                    journal::kImPlusText, Focus::BaseAmount},
        // What "Stapel buchen" would refuse is refused here, by the posting's rules and words.
        RefusalCase{"code_of_another_rate_than_the_accounts_figure",
                    [](PendingSave& t) {
                        // With the revenue accounts used here, account 3200 carries the 8.1
                        // figure, so code U26 at 2.6 is refused. A second line, after a newline,
                        // proposes account 3210 for that rate.
                        t.useKmuRevenueAccounts();
                        t.stapel().Init();
                        t.enter(t.date, 1020, 3200, "1026.00", QStringLiteral("U26"));
                    },
                    posting::kCodeZifferText.arg(QStringLiteral("U26"), QStringLiteral("2.6"), QStringLiteral("303"),
                                                 QStringLiteral("8.1"), QStringLiteral("3200 Handelserlöse"))
                        + QLatin1Char('\n')
                        + posting::kKontoPasstText.arg(QStringLiteral("2.6"), QStringLiteral("3210 Handelserlöse reduzierter Satz")),
                    Focus::VatCode},
        RefusalCase{"credit_note_whose_code_splits_nothing",
                    [](PendingSave& t) {
                        // Debiting 3210 against a debtor makes a credit note. The refusal names
                        // SK26 as the code of the combination.
                        t.useKmuRevenueAccounts();
                        t.stapel().Init();
                        t.enter(t.date, 3210, 100001, "102.60", QStringLiteral("U26"));
                    },
                    posting::VatCombinationRefusal(QStringLiteral("SK26")), Focus::VatCode},
        RefusalCase{"negative_invoice_naming_no_item", [](PendingSave& t) { t.enter(t.date, 100001, 3200, "-50.00"); },
                    posting::kMinusbetragOhneOPText, Focus::BaseAmount}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The warning comes as soon as the accounts are entered. After the save is attempted with a
// foreign amount, both pickers are empty.
TEST_F(PendingSave, TwoForeignLedgerAccountsAreEmptiedFromThePickers)
{
    enter(date, 1025, 2030, "10.00");
    EXPECT_EQ(prompts().lastMessage(), posting::kZweiSachkontenText);
    stapel().eFWBetrag.setValue(m("10.00"));
    stapel().OKBtnClick();
    EXPECT_EQ(stapel().cbSoll.Text(), QString());
    EXPECT_EQ(stapel().cbHaben.Text(), QString());
}

// The number and both dates are filled into expected at run time from the stored row and the
// fixture.
struct SavedCase {
    const char* name;
    std::function<void(PendingSave&)> fill;
    books::CBuchungRow expected;   // without number and dates
};

// Text1 and Beleg_Nr are fixed: "B-1" matches the voucher each SavedRow case sets first, and
// "Testbuchung" is the entry line's text.
books::CBuchungRow row(int soll, const char* sollText, int haben, const char* habenText, const char* basis,
                       const char* code = "", const char* netto = "0", const char* mwst = "0")
{
    books::CBuchungRow r;
    r.SollKonto_Nr = soll;
    r.Soll = QString::fromUtf8(sollText);
    r.HabenKonto_Nr = haben;
    r.Haben = QString::fromUtf8(habenText);
    r.BasisBetrag = m(basis);
    r.MwSt_Code = QString::fromLatin1(code);
    r.NettoBetrag = m(netto);
    r.MwStBetrag = m(mwst);
    r.Text1 = QStringLiteral("Testbuchung");
    r.Beleg_Nr = QStringLiteral("B-1");
    return r;
}

// A foreign amount converted by the window at the row EUR -> CHF 1.08 keeps that rate.
books::CBuchungRow withForeign(books::CBuchungRow r, const char* betrag)
{
    r.Betrag = m(betrag);
    r.FremdWaehrung = QStringLiteral("EUR");
    // The rate is stored inverted: 100.00 EUR converts to 108.00 CHF in the foreign cases, and
    // Kurs holds 1/1.08, about 0.9259.
    r.Kurs = 1.0 / 1.08;
    return r;
}

books::CBuchungRow withOPBeleg(books::CBuchungRow r, const char* beleg)
{
    r.OPBeleg_Nr = QString::fromLatin1(beleg);
    return r;
}

class SavedRow : public PendingSave, public testing::WithParamInterface<SavedCase> {};

TEST_P(SavedRow, CarriesTheEntryLineColumnByColumn)
{
    stapel().eBeleg_Nr = QStringLiteral("B-1");
    GetParam().fill(*this);
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved) << prompts().lastMessage().toStdString();
    const auto stored = pendingRows();
    ASSERT_EQ(stored.size(), 1u);
    books::CBuchungRow expected = GetParam().expected;
    // The number is assigned on insert, so it is copied from the stored row rather than predicted.
    expected.CBuchung_Nr = stored[0].CBuchung_Nr;
    expected.BelegDatum = date;
    expected.BuchungsDatum = QDate(2025, 3, 15);
    // Comparing each column's written form covers every column, including those row() leaves at
    // their defaults.
    const auto columns = books::CBuchungColumns().columns();
    for (const auto& column : columns)
        EXPECT_EQ(column.write(stored[0]), column.write(expected)) << column.name.toStdString();
    // The grid shows the stored row, focused, without reading the table again.
    ASSERT_EQ(stapel().PendingRows.size(), 1u);
    for (const auto& column : columns)
        EXPECT_EQ(column.write(stapel().PendingRows[0]), column.write(stored[0])) << column.name.toStdString();
    EXPECT_EQ(stapel().FocusedRow, 0);
    // After a save the base amount is cleared, so the next line starts without one.
    EXPECT_TRUE(stapel().eBasisBetrag.Value().isZero());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedRow,
    testing::Values(
        SavedCase{"plain", [](PendingSave& t) { t.enter(t.date, 1000, 1020, "50.00", QStringLiteral("-")); },
                  row(1000, "1000 Kasse", 1020, "1020 Bank", "50.00")},
        SavedCase{"gross_code_proposed", [](PendingSave& t) { t.enter(t.date, 4000, 1020, "107.70"); },
                  row(4000, "4000 Materialaufwand", 1020, "1020 Bank", "107.70", "E77", "100.00", "7.70")},
        SavedCase{"net_code_keeps_the_net", [](PendingSave& t) { t.enter(t.date, 4000, 1020, "100.00", QStringLiteral("E77N")); },
                  row(4000, "4000 Materialaufwand", 1020, "1020 Bank", "100.00", "E77N", "100.00", "7.70")},
        SavedCase{"foreign",
                  [](PendingSave& t) {
                      // The base is left at 0, and leaving the foreign field converts 100.00 EUR
                      // into the base amount of 108.00.
                      t.enter(t.date, 1025, 3200, "0", QStringLiteral("-"));
                      t.stapel().eFWBetrag.setValue(m("100.00"));
                      t.stapel().eFWBetragExit();
                  },
                  withForeign(row(1025, "1025 Bank EUR", 3200, "3200 Warenertrag", "108.00"), "100.00")},
        SavedCase{"negative_foreign_keeps_amount_and_currency",
                  [](PendingSave& t) {
                      // A negative foreign amount keeps its sign and its currency: -100.00 EUR is
                      // stored as -108.00.
                      t.enter(t.date, 1025, 3200, "0", QStringLiteral("-"));
                      t.stapel().eFWBetrag.setValue(m("-100.00"));
                      t.stapel().eFWBetragExit();
                  },
                  withForeign(row(1025, "1025 Bank EUR", 3200, "3200 Warenertrag", "-108.00"), "-100.00")},
        SavedCase{"payment_names_the_open_item",
                  [](PendingSave& t) {
                      t.reload();   // the poster takes the partner 45 added after it started
                      t.invoice(45, QStringLiteral("R-17"), "80.00");
                      t.enter(t.date, 1020, 45, "80.00", QStringLiteral("-"));
                      t.stapel().eOPBeleg_Nr.Text = QStringLiteral("R-17");
                  },
                  withOPBeleg(row(1020, "1020 Bank", 45, "0045 Kleinkunde", "80.00"), "R-17")}),
    [](const testing::TestParamInfo<SavedCase>& info) { return std::string(info.param.name); });

TEST_F(PendingSave, NextBookingKeepsDateAccountsTextAndCodeAndGetsTheNextVoucher)
{
    // With automatic numbering, starting a new booking proposes a voucher number, and each save
    // moves on to the next one.
    session().State().AutoBelegNr = true;
    stapel().Button_NeueBuchung_Click();
    const int beleg = stapel().eBeleg_Nr.toInt();
    enter(date, 4000, 1020, "107.70");
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    // LastBeleg_Nr keeps the number just saved, while the field already shows that number plus
    // one.
    EXPECT_EQ(stapel().LastBeleg_Nr, QString::number(beleg));
    EXPECT_EQ(stapel().eBeleg_Nr.toInt(), beleg + 1);
    EXPECT_EQ(stapel().cxDateEdit1, date);
    EXPECT_EQ(stapel().cbSoll.Text(), label(4000));
    EXPECT_EQ(stapel().cbHaben.Text(), label(1020));
    EXPECT_EQ(stapel().cbMwSt.Text(), QStringLiteral("E77"));
    EXPECT_EQ(stapel().cbStammText.Text(), QStringLiteral("Testbuchung"));
    // Date, accounts, code and text carry over, so only the amount is needed for the second save.
    stapel().eBasisBetrag.setValue(m("10.00"));
    ASSERT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    EXPECT_EQ(pendingRows().size(), 2u);
    // The new row is the focused one.
    EXPECT_GT(stapel().PendingRows[1].CBuchung_Nr, stapel().PendingRows[0].CBuchung_Nr);
    EXPECT_EQ(stapel().FocusedRow, 1);
}

TEST_F(PendingSave, ADatabaseErrorRollsBackAndKeepsTheEntry)
{
    // The trigger raises the exception on every insert into CBuchung, so the save's insert fails
    // inside its transaction.
    execute(QStringLiteral("create exception TEST_FEHLER 'Testfehler'"));
    execute(QStringLiteral("create trigger TEST_CBUCHUNG for CBuchung before insert as begin exception TEST_FEHLER; end"));
    enter(date, 1000, 1020, "50.00");
    EXPECT_EQ(stapel().OKBtnClick(), SaveResult::DatabaseError);
    EXPECT_EQ(prompts().lastMessage(), books::messages::kDbErrorRollback);
    // After the rollback no transaction stays open, the typed amount remains for another try, and
    // the grid gets no row.
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_EQ(stapel().eBasisBetrag.Value(), m("50.00"));
    EXPECT_TRUE(stapel().PendingRows.empty());
}

// A split entry plugged in: its refusal comes first, its info row is written in the save's
// transaction, and the row is marked as a split line.
class ActiveSplit : public journal::SplitEntrySeam {
public:
    // Always active, so every save in the test goes through the split checks.
    bool active(const journal::TBookingStapel&) const override { return true; }
    std::optional<QString> refusal(const journal::TBookingStapel&) const override { return refusalText; }
    // Records whether the save's connection is inside a transaction at the moment the info row is
    // written.
    void writeInfoRow(journal::TBookingStapel& stapel) override { inTransaction = stapel.context().UniDBConnection1().inTransaction(); }
    // Counts successful saves, so the test can check it is called exactly once.
    void saved(journal::TBookingStapel&) override { ++savedCount; }

    std::optional<QString> refusalText;
    bool inTransaction = false;
    int savedCount = 0;
};

TEST_F(PendingSave, ASplitEntryRefusesBothTaxCodesAndMarksItsLines)
{
    ActiveSplit split;
    stapel().setSplitEntry(split);
    // B77 is refused with kSplitCodeText at entry, yet it stays selected in the picker.
    enter(date, 4000, 1020, "107.70", QStringLiteral("B77"));
    EXPECT_EQ(prompts().lastMessage(), journal::kSplitCodeText);
    // The code stays chosen; the preview is not updated.
    EXPECT_EQ(stapel().cbMwSt.Text(), QStringLiteral("B77"));
    // The code is switched to E77 in the picker, so the next save is not refused for the code.
    stapel().cbMwSt.selectText(QStringLiteral("E77"));
    // The split's refusal is set before the save, and its text must be the message shown while
    // nothing is written.
    split.refusalText = QStringLiteral("Bitte setzen Sie den Gesamtbetrag der Splitbuchung!");
    EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Refused);
    EXPECT_EQ(prompts().lastMessage(), *split.refusalText);
    EXPECT_TRUE(pendingRows().empty());
    // Once the refusal is cleared, the same entry line saves.
    split.refusalText.reset();
    EXPECT_EQ(stapel().OKBtnClick(), SaveResult::Saved);
    EXPECT_TRUE(split.inTransaction);
    EXPECT_EQ(split.savedCount, 1);
    // The stored row is marked as a split line with Split = 1.
    EXPECT_EQ(pendingRows().at(0).Split, 1);
    stapel().setFocusedRow(0);
    // Once the saved split row is focused, bBuchungUndo is false.
    EXPECT_FALSE(stapel().bBuchungUndo);
}

}  // namespace

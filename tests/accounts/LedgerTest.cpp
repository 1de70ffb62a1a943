// The account ledger's lists, search, report and budgets on a posted bookkeeping.

#include "LedgerBook.h"

#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace accountstest {
namespace {

using accounts::TKontoPositionen;
using platform::db::Statement;
using testsupport::m;

// Adds readers for the ledger's current account list and the rows of one account, both taken from
// the data the window holds.
class LedgerTest : public testing::Test, public LedgerBook {
public:
    std::vector<int> accountNumbers()
    {
        std::vector<int> result;
        const auto& data = *ledger().Accounts();
        for (int row = 0; row < data.rowCount(); ++row)
            result.push_back(static_cast<int>(std::get<std::int64_t>(data.value(row, QStringLiteral("KONTO_NR")))));
        return result;
    }
    std::vector<int> journalNumbersOf(int kontoNr)
    {
        const auto rows = ledger().rowsOf(std::int64_t{kontoNr});
        std::vector<int> result;
        for (int row = 0; row < rows->rowCount(); ++row)
            result.push_back(static_cast<int>(std::get<std::int64_t>(rows->value(row, QStringLiteral("BUCHUNG_NR")))));
        return result;
    }
    static bool contains(const std::vector<int>& list, int value)
    {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
};

// For each account except 0, the SHBASIS rows must add up to Saldo and the SH rows to FW_Saldo.
// Requiring 1025 to be non-zero makes sure the foreign-currency sums are really tested.
TEST_F(LedgerTest, RowsOfEveryAccountAddUpToItsBalances)
{
    // Loads the account list before the rows are read.
    ledger().sbKontoClick();
    const auto saldo = balances(QStringLiteral("Saldo"));
    const auto fwSaldo = balances(QStringLiteral("FW_Saldo"));
    for (const auto& [kontoNr, balance] : saldo) {
        const auto rows = ledger().rowsOf(std::int64_t{kontoNr});
        platform::Money sh, shFw;
        for (int row = 0; row < rows->rowCount(); ++row) {
            sh += std::get<platform::Money>(rows->value(row, QStringLiteral("SHBASIS")));
            shFw += std::get<platform::Money>(rows->value(row, QStringLiteral("SH")));
        }
        EXPECT_EQ(sh, balance) << kontoNr;
        EXPECT_EQ(shFw, fwSaldo.at(kontoNr)) << kontoNr;
    }
    EXPECT_NE(fwSaldo.at(1025), platform::Money());
}

// 1500 has no rows, so the filter drops it, while every account that stays must have at least one
// row. Switching the filter off brings 1500 back.
TEST_F(LedgerTest, FilterKeepsOnlyAccountsWithRows)
{
    ledger().sbKontoClick();
    ASSERT_TRUE(contains(accountNumbers(), 1500));
    ledger().cFilter = true;
    ledger().cFilterPropertiesChange();
    const auto filtered = accountNumbers();
    EXPECT_FALSE(contains(filtered, 1500));
    EXPECT_TRUE(contains(filtered, 1020));
    for (int kontoNr : filtered)
        EXPECT_FALSE(journalNumbersOf(kontoNr).empty()) << kontoNr;
    ledger().cFilter = false;
    ledger().cFilterPropertiesChange();
    EXPECT_TRUE(contains(accountNumbers(), 1500));
}

// Searching for series[2] switches the source to BookingNr and shows only its two accounts, 1000
// and 1020. Invalid input gives a message and leaves that view as it was until reset.
TEST_F(LedgerTest, SearchShowsTheAccountsOfOneBookingUntilReset)
{
    ledger().sbKontoClick();
    const int cashBooking = series[2];
    ledger().eSearchBookingNr = QString::number(cashBooking);
    ledger().bSearchBookingNrClick();
    EXPECT_EQ(ledger().source(), TKontoPositionen::Source::BookingNr);
    EXPECT_EQ(accountNumbers(), (std::vector<int>{1000, 1020}));
    EXPECT_EQ(journalNumbersOf(1020), std::vector<int>{cashBooking});

    ledger().eSearchBookingNr = QStringLiteral("x");
    ledger().bSearchBookingNrClick();
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("'x' ist kein gültiger Integerwert."));
    EXPECT_EQ(accountNumbers(), (std::vector<int>{1000, 1020}));

    ledger().bResetClick();
    EXPECT_TRUE(contains(accountNumbers(), 1500));
    EXPECT_GT(journalNumbersOf(1020).size(), 1u);
}

// An account range and a date range, then the expected accounts in Konto_Report and the expected
// row count in KontoPosition_Report.
struct ReportCase {
    const char* name;
    int von;
    int bis;
    QDate vonDatum;
    QDate bisDatum;
    std::vector<int> accounts;
    int rows;
};

class LedgerReportTest : public LedgerTest, public testing::WithParamInterface<ReportCase> {
public:
    // Picks the combo items by account number. A number with no item, such as 0, leaves the picker
    // untouched.
    void choose(int von, int bis)
    {
        auto& range = ledger().KontoPositionenRange();
        const auto pick = [](posting::Picker<books::TKonto>& picker, int kontoNr) {
            for (int i = 0; i < picker.count(); ++i) {
                if (picker.item(i).object.Konto_Nr == kontoNr)
                    picker.setItemIndex(i);
            }
        };
        pick(range.cxComboBox1, von);
        pick(range.cxComboBox2, bis);
    }
    std::vector<int> reportAccounts() { return numbers(QStringLiteral("select Konto_Nr from Konto_Report order by Konto_Nr")); }
    // count(*) always returns one row, so front() reads it.
    int reportRows() { return numbers(QStringLiteral("select count(*) from KontoPosition_Report")).front(); }
};

// A valid range fills both scratch tables, shows exactly one preview and closes the dialog.
TEST_P(LedgerReportTest, FillsTheScratchTablesAndShowsTheTemplate)
{
    const ReportCase& c = GetParam();
    auto& range = ledger().KontoPositionenRange();
    range.FormShow();
    choose(c.von, c.bis);
    range.cxDateEdit1 = c.vonDatum;
    range.cxDateEdit2 = c.bisDatum;
    range.cxButton1Click();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(reportAccounts(), c.accounts);
    EXPECT_EQ(reportRows(), c.rows);
    EXPECT_EQ(previews.size(), 1u);
    EXPECT_TRUE(range.Closed);
}

// Example: on 10 March, 1020 has two rows, from the bookings against 4000 and 1000. Accounts in
// range without rows in the period are still listed, and a von above bis lists nothing.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LedgerReportTest,
    testing::Values(
        // 1000 Kasse, 1020 Bank, 1025 Bank EUR have rows; 1100 Debitoren by the partner; 1500 none.
        ReportCase{"all_of_march", 1000, 1500, QDate(2025, 3, 1), QDate(2025, 3, 31), {1000, 1020, 1025, 1100}, 7},
        ReportCase{"inclusive_bounds", 1020, 1020, QDate(2025, 3, 10), QDate(2025, 3, 10), {1020}, 2},
        ReportCase{"period_without_rows_lists_the_accounts", 1000, 1025, QDate(2025, 1, 1), QDate(2025, 1, 31),
                   {1000, 1020, 1025}, 0},
        ReportCase{"von_above_bis_is_empty", 1020, 1000, QDate(2025, 1, 1), QDate(2025, 12, 31), {}, 0}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// One successful report is made first, so the test can show that each refusal leaves Konto_Report
// untouched, keeps the dialog open and adds no second preview.
TEST_F(LedgerReportTest, RefusesMissingAccountOrDateAndWritesNothing)
{
    auto& range = ledger().KontoPositionenRange();
    range.FormShow();
    choose(1000, 1500);
    range.cxDateEdit1 = QDate(2025, 3, 1);
    range.cxDateEdit2 = QDate(2025, 3, 31);
    range.cxButton1Click();
    const auto before = reportAccounts();
    ASSERT_FALSE(before.empty());

    struct Refusal {
        int von;
        QDate bisDatum;
        QString message;
    };
    for (const Refusal& r : {Refusal{0, QDate(2025, 3, 31), QStringLiteral("Bitte wählen Sie ein Konto!")},
                             Refusal{1020, QDate(), QStringLiteral("Bitte geben Sie ein Datum ein!")}}) {
        range.FormShow();
        choose(r.von, 1020);
        range.cxDateEdit1 = QDate(2025, 4, 1);
        range.cxDateEdit2 = r.bisDatum;
        range.cxButton1Click();
        EXPECT_EQ(prompts().lastMessage(), r.message);
        EXPECT_FALSE(range.Closed);
        EXPECT_EQ(reportAccounts(), before);
    }
    EXPECT_EQ(previews.size(), 1u);
}

TEST_F(LedgerReportTest, OffersTheChartAccountsWithPaddedNumbers)
{
    // One statement is rebound and executed once per inserted account.
    Statement insert(connection(), QStringLiteral("insert into Konto (Konto_Nr, Name, Spalten_Nr) values (:K, :N, :S)"));
    for (const auto& [nr, name, spalte] : {std::tuple{7, "Sieben", 1}, std::tuple{10, "Zehn", 1},
                                          std::tuple{100, "Hundert", 3}, std::tuple{20000, "Gross", 4}})
        insert.setInt(QStringLiteral("K"), nr).setString(QStringLiteral("N"), QString::fromLatin1(name))
            .setInt(QStringLiteral("S"), spalte).execute();
    // reload is needed so the dialog sees the inserted accounts.
    ASSERT_TRUE(reload());
    auto& range = ledger().KontoPositionenRange();
    range.FormShow();
    const QStringList texts = range.cxComboBox1.texts();
    // 10 and 100 are shown padded to four digits as 0010 and 0100, while 7 and 20000 keep their
    // own length.
    for (const char* label : {"7 Sieben", "0010 Zehn", "0100 Hundert", "1000 Kasse", "20000 Gross"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(label))) << label;
    // Debtors and opening accounts are no choice here.
    for (const QString& text : texts) {
        EXPECT_FALSE(text.startsWith(QStringLiteral("100001"))) << text.toStdString();
        EXPECT_FALSE(text.startsWith(QStringLiteral("9000"))) << text.toStdString();
    }
    EXPECT_EQ(range.cxComboBox2.texts(), texts);
}

class BudgetTest : public LedgerTest {
public:
    // Plays the budget dialog: year and months, then "Speichern" or "Abbrechen".
    void playBudget(const QString& jahr, const char* january, bool save)
    {
        // Captures by value, so the year and amount outlive this call. The amount is set on all
        // twelve months, not only January; Speichern is cxButton1 and Abbrechen is cxButton2.
        session().dialogs().bind(ledger().SollWerte(), [=](accounts::TSollWerte& dialog) {
            dialog.FormShow();
            dialog.cxTextEdit1 = jahr;
            for (auto& month : dialog.Months)
                month.setValue(m(january));
            if (save)
                dialog.cxButton1Click();
            else
                dialog.cxButton2Click();
        });
    }
    std::vector<int> marked() { return numbers(QStringLiteral("select Konto_Nr from Konto where Budget_Setted = 1")); }
    // Money columns are rendered with toString and other columns as trimmed strings. Columns are
    // joined with '|' and rows with ';', and the result is empty when there is no row.
    QString sollwerte(int kontoNr, const QString& columns)
    {
        Statement query(connection(), QStringLiteral("select ") + columns + QStringLiteral(" from Sollwerte where Konto_Nr = :K"));
        query.setInt(QStringLiteral("K"), kontoNr).execute();
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int c = 0; c < query.columnCount(); ++c) {
                const platform::db::Value value = query.value(c);
                const auto* amount = std::get_if<platform::Money>(&value);
                values << (amount ? amount->toString() : query.getString(c).trimmed());
            }
            rows << values.join(QLatin1Char('|'));
        }
        query.close();
        return rows.join(QLatin1Char(';'));
    }
};

// Saving 2026 replaces the 2025 budget in the single row. JanuarIst 5 and the name Materialaufwand
// survive, although the account was focused as "Anderer Name".
TEST_F(BudgetTest, SaveMarksTheAccountAndAnotherYearReplacesTheBudget)
{
    focus(4000, QStringLiteral("Materialaufwand"));
    playBudget(QStringLiteral("2025"), "100.00", true);
    ledger().bBudgetClick();
    EXPECT_EQ(ledger().SollWerte().Caption, QStringLiteral("4000 Materialaufwand"));
    EXPECT_EQ(marked(), std::vector<int>{4000});
    EXPECT_EQ(sollwerte(4000, QStringLiteral("Konto_Name, Jahr, Januar, Dezember")),
              QStringLiteral("Materialaufwand|2025|100.00|100.00"));

    Statement actual(connection(), QStringLiteral("update Sollwerte set JanuarIst = 5 where Konto_Nr = 4000"));
    actual.execute();
    focus(4000, QStringLiteral("Anderer Name"));
    playBudget(QStringLiteral("2026"), "200.00", true);
    ledger().bBudgetClick();
    EXPECT_EQ(sollwerte(4000, QStringLiteral("Konto_Name, Jahr, Januar, JanuarIst")),
              QStringLiteral("Materialaufwand|2026|200.00|5.00"));
}

TEST_F(BudgetTest, RefusalsAndCancelWriteNothing)
{
    ledger().Focused.reset();
    ledger().bBudgetClick();
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Bitte wählen Sie ein Konto!"));
    focus(0, QStringLiteral("Gruppe"));
    // Pointers to member functions let one loop check that all three handlers refuse group row 0.
    for (auto handler : {&TKontoPositionen::bBudgetClick, &TKontoPositionen::bSollIstClick,
                         &TKontoPositionen::BudgetResetClick}) {
        prompts().clearMessages();
        (ledger().*handler)();
        EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Bitte wählen Sie ein Konto!"));
    }

    focus(4000);
    // An empty year, a two-digit year and a five-digit year are each refused.
    for (const QString& jahr : {QString(), QStringLiteral("25"), QStringLiteral("20255")}) {
        prompts().clearMessages();
        playBudget(jahr, "100.00", true);
        ledger().bBudgetClick();
        EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Bitte geben Sie das Jahr an!"));
    }
    // Cancelled after a confirmed development.
    session().dialogs().bind(ledger().Entwicklung(), [](accounts::TEntwicklung& e) {
        e.FormShow();
        e.cxCurrencyEdit1.setValue(m("1000.00"));
        e.cxCurrencyEdit2.setValue(m("2000.00"));
        e.cxButton1Click();
    });
    session().dialogs().bind(ledger().SollWerte(), [](accounts::TSollWerte& dialog) {
        dialog.FormShow();
        dialog.cxTextEdit1 = QStringLiteral("2025");
        dialog.cxButton3Click();
        dialog.cxButton2Click();
    });
    ledger().bBudgetClick();
    // The confirmed development did fill the months (December 2000.01), but Abbrechen wrote no
    // budget and marked no account.
    EXPECT_EQ(ledger().SollWerte().Months[11].Value(), m("2000.01"));
    EXPECT_TRUE(marked().empty());
    EXPECT_TRUE(sollwerte(4000, QStringLiteral("Jahr")).isEmpty());
}

// A cancelled development (cxButton2) changes no month. A confirmed one is refused once without a
// start value and then fills January with 1000.00 and December with 2000.01.
TEST_F(BudgetTest, DevelopmentFillsTheMonthsOnlyWhenConfirmed)
{
    auto& dialog = ledger().SollWerte();
    dialog.FormShow();
    dialog.Months[0].setValue(m("7.00"));
    session().dialogs().bind(ledger().Entwicklung(), [](accounts::TEntwicklung& e) {
        e.FormShow();
        e.cxCurrencyEdit1.setValue(m("1000.00"));
        e.cxRadioButton1Click();
        e.cxCurrencyEdit3.setValue(m("10"));
        e.cxButton2Click();
    });
    dialog.cxButton3Click();
    EXPECT_EQ(dialog.Months[0].Value(), m("7.00"));
    EXPECT_EQ(dialog.Months[1].Value(), platform::Money());

    session().dialogs().bind(ledger().Entwicklung(), [](accounts::TEntwicklung& e) {
        e.FormShow();
        e.cxCurrencyEdit2.setValue(m("2000.00"));
        e.cxButton1Click();  // no start value: refused, stays open
        e.cxCurrencyEdit1.setValue(m("1000.00"));
        e.cxButton1Click();
    });
    dialog.cxButton3Click();
    EXPECT_EQ(prompts().messages(), QStringList{QStringLiteral("Bitte beide Werte eingeben!")});
    EXPECT_EQ(dialog.Months[0].Value(), m("1000.00"));
    EXPECT_EQ(dialog.Months[11].Value(), m("2000.01"));
}

// No budget means no evaluation. Once 2024 is set, the rows are summed by calendar month: February
// gets 1.00 + 2.00 = 3.00, April 0.00, and the 1 January 2025 row stays out of 2024.
TEST_F(BudgetTest, EvaluationSumsCalendarMonthsAndFillsTheReportTable)
{
    // 2024 is a leap year: 29 February belongs to February.
    writeLedgerRow(6510, QDate(2024, 1, 31), "10.00");
    writeLedgerRow(6510, QDate(2024, 2, 1), "1.00");
    writeLedgerRow(6510, QDate(2024, 2, 29), "2.00");
    writeLedgerRow(6510, QDate(2024, 3, 1), "4.00");
    writeLedgerRow(6510, QDate(2024, 12, 31), "-8.00");
    writeLedgerRow(6510, QDate(2025, 1, 1), "100.00");
    focus(6510, QStringLiteral("Nicht abziehbare Vorsteuer"));
    ledger().bSollIstClick();
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Die Sollwerte dieses Kontos wurden noch nicht gesetzt!"));

    playBudget(QStringLiteral("2024"), "50.00", true);
    ledger().bBudgetClick();
    // A leftover SWREPORT row for account 1 must be gone afterwards: the table is expected to hold
    // only 6510.
    Statement other(connection(), QStringLiteral("insert into SWREPORT (Konto_Nr) values (1)"));
    other.execute();
    prompts().clearMessages();
    ledger().bSollIstClick();
    EXPECT_TRUE(prompts().messages().isEmpty());
    EXPECT_EQ(ledger().Budget().AktJahr, QStringLiteral("2024"));
    EXPECT_EQ(sollwerte(6510, QStringLiteral("JanuarIst, FebruarIst, MaerzIst, AprilIst, DezemberIst, Januar")),
              QStringLiteral("10.00|3.00|4.00|0.00|-8.00|50.00"));
    EXPECT_EQ(numbers(QStringLiteral("select Konto_Nr from SWREPORT")), std::vector<int>{6510});
    EXPECT_EQ(previews.size(), 1u);

    // 2025 is none: February ends on the 28th.
    EXPECT_EQ(ledger().monthlyActuals(6510, 2025)[0], m("100.00"));
    writeLedgerRow(6510, QDate(2023, 2, 28), "3.00");
    EXPECT_EQ(ledger().monthlyActuals(6510, 2023)[1], m("3.00"));
}

// Reset removes both the mark and the budget row without asking any question.
TEST_F(BudgetTest, ResetDeletesTheBudgetWithoutAsking)
{
    focus(4000);
    playBudget(QStringLiteral("2025"), "100.00", true);
    ledger().bBudgetClick();
    ASSERT_EQ(marked(), std::vector<int>{4000});
    ledger().BudgetResetClick();
    EXPECT_TRUE(marked().empty());
    EXPECT_TRUE(sollwerte(4000, QStringLiteral("Jahr")).isEmpty());
    EXPECT_TRUE(prompts().questionsAsked().isEmpty());
}

}  // namespace
}  // namespace accountstest

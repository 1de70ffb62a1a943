// The ledger window, the budget dialog and the development dialog on the offscreen platform.

#include "LedgerBook.h"

#include "accounts/ui/BudgetDialogs.h"
#include "accounts/ui/LedgerDialogs.h"
#include "accounts/ui/KontoPositionenWindow.h"
#include "app/TForm1.h"
#include "books/ShellHooks.h"
#include "platform/grid/MasterDetailGrid.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace accountstest {
namespace {

using accounts::KontoPositionenWindow;
using testsupport::m;

// Fixture whose constructor binds the ledger dialogs to the test book and looks for a
// KontoPositionenWindow among the top-level widgets. It then runs the same command that Ctrl+K
// runs, so every test starts with the window open on the LedgerBook data and reaches its master
// and detail grids through the helpers below.
class LedgerWindowTest : public testing::Test, public LedgerBook {
public:
    LedgerWindowTest()
    {
        // The last argument is passed as nullptr. The search for the window only starts after this
        // binding.
        accounts::bindLedgerDialogs(session(), ledger(), session().Form1().Layouts(), session().Form1().cxLocalizer1,
                                    nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Only the first matching window is kept; any later match is ignored because window is
            // already set.
            if (auto* found = dynamic_cast<KontoPositionenWindow*>(widget); found && !window)
                window = found;
        }
        // If no window was found, construction throws and the test body never runs.
        if (!window)
            throw std::runtime_error("no ledger window");
        // Ctrl+K and "Konten" run this command.
        session().Form1().run(books::Command::sbKontoClick);
    }
    // The fixture deletes the window it found, once per test.
    ~LedgerWindowTest() override { delete window; }

    platform::grid::GridView& master() { return window->grid().master(); }
    platform::grid::GridView& detail() { return window->grid().detail(); }
    // Looks up the master row whose KONTO_NR holds kontoNr as a 64-bit integer. An empty optional
    // means the account is not displayed. Callers dereference the result directly, so each test
    // relies on the account being present in the book.
    std::optional<int> rowOf(int kontoNr) { return master().findRow(QStringLiteral("KONTO_NR"), std::int64_t{kontoNr}); }

    KontoPositionenWindow* window = nullptr;
};

// For every displayed account with a non-zero number, focusing its row must make the detail
// footers add up to the account's SALDO and FW_SALDO.
TEST_F(LedgerWindowTest, FooterSumsOfEveryAccountEqualItsBalances)
{
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage(),
              QStringLiteral("F7=Filterreihe F2=Suche mit Wildcards Ctrl-End/Home=Ende/Anfang der Tabelle  "));
    int accountsWithRows = 0;
    // The row list is taken once into a vector before the loop starts moving the focused row.
    for (int row : std::vector<int>(master().displayedRows())) {
        const auto* kontoNr = std::get_if<std::int64_t>(&master().value(row, QStringLiteral("KONTO_NR")));
        // Rows whose KONTO_NR is not an integer, or is 0, are skipped.
        if (!kontoNr || *kontoNr == 0)
            continue;
        ASSERT_TRUE(master().setFocusedRow(row));
        const auto saldo = std::get<platform::Money>(master().value(row, QStringLiteral("SALDO")));
        const auto fwSaldo = std::get<platform::Money>(master().value(row, QStringLiteral("FW_SALDO")));
        // An empty footer counts as zero Money, so an account without detail rows must show a zero
        // balance. The account number is streamed into any failure message.
        EXPECT_EQ(detail().footerSum(QStringLiteral("SHBasis")).value_or(platform::Money()), saldo) << *kontoNr;
        EXPECT_EQ(detail().footerSum(QStringLiteral("SH")).value_or(platform::Money()), fwSaldo) << *kontoNr;
        accountsWithRows += detail().displayedRowCount() > 0 ? 1 : 0;
    }
    // At least 8 accounts must have detail rows, so the footer checks are not all made on empty
    // details.
    EXPECT_GE(accountsWithRows, 8);
}

TEST_F(LedgerWindowTest, F7FocusesTheAccountFilterRowThenTheRowsOfTheFocusedAccount)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Account 1020 is focused first, so the second F7 has an account whose rows it can show.
    ASSERT_TRUE(master().setFocusedRow(*rowOf(1020)));
    QTest::keyClick(window, Qt::Key_F7);
    // The first F7 turns ledger().MasterDetail on and moves focus inside the master grid.
    EXPECT_TRUE(ledger().MasterDetail);
    EXPECT_TRUE(master().isAncestorOf(QApplication::focusWidget()));
    // The second F7 is sent to whatever widget holds focus. It turns MasterDetail off and moves
    // focus into the detail grid, which must show more than one row of account 1020.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_FALSE(ledger().MasterDetail);
    EXPECT_TRUE(detail().isAncestorOf(QApplication::focusWidget()));
    EXPECT_GT(detail().displayedRowCount(), 1);

    // With the account list filtered, the second F7 stays where it is.
    master().setFilterText(QStringLiteral("KONTO_NR"), QStringLiteral("1020"));
    // The first of these two presses moves focus out of the detail grid. The second, sent from
    // wherever focus then is, must not bring it back into the detail grid while the KONTO_NR
    // filter is set.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QWidget* before = QApplication::focusWidget();
    QTest::keyClick(before, Qt::Key_F7);
    EXPECT_FALSE(detail().isAncestorOf(QApplication::focusWidget()));
}

// Applying a budget through the SollWerte dialog colours the budgeted account. Switching KPandFW
// off removes the foreign-currency columns from both grids.
TEST_F(LedgerWindowTest, BudgetRowsAreGreenAndForeignColumnsFollowTheBookkeeping)
{
    ASSERT_TRUE(master().setFocusedRow(*rowOf(4000)));
    ASSERT_EQ(ledger().Focused->Konto_Nr, 4000);
    // Handler for the SollWerte dialog: when bBudgetClick shows the dialog, this handler fills in
    // the year and presses its first button, so no user input is needed.
    session().dialogs().bind(ledger().SollWerte(), [](accounts::TSollWerte& dialog) {
        dialog.FormShow();
        dialog.cxTextEdit1 = QStringLiteral("2025");
        dialog.cxButton1Click();
    });
    ledger().bBudgetClick();
    QTreeView& tree = master().treeView();
    // Scans column 0 of the master tree's model for the account number as text and returns the
    // background of column 1 in that row. It returns an invalid QColor when the number is absent,
    // so the NE check for 1020 also passes if 1020 is not listed.
    const auto colourOf = [&tree](const QString& kontoNr) {
        for (int r = 0; r < tree.model()->rowCount(); ++r) {
            const QModelIndex index = tree.model()->index(r, 0);
            if (index.data().toString() == kontoNr)
                return tree.model()->index(r, 1).data(Qt::BackgroundRole).value<QColor>();
        }
        return QColor();
    };
    // Account 4000, focused when the budget was applied, gets the budget colour; account 1020 does
    // not.
    EXPECT_EQ(colourOf(QStringLiteral("4000")), QColor(208, 253, 200));
    EXPECT_NE(colourOf(QStringLiteral("1020")), QColor(208, 253, 200));

    EXPECT_TRUE(detail().visibleColumnKeys().contains(QStringLiteral("SOLL")));
    // With KPandFW off, rerunning sbKontoClick rebuilds the columns. The four listed detail
    // columns and the master's FW_SALDO must be hidden, while MWSTID stays visible.
    session().State().KPandFW = false;
    ledger().sbKontoClick();
    for (const char* key : {"FREMDWAEHRUNG", "SOLL", "HABEN", "SH"})
        EXPECT_FALSE(detail().visibleColumnKeys().contains(QString::fromLatin1(key))) << key;
    EXPECT_FALSE(master().visibleColumnKeys().contains(QStringLiteral("FW_SALDO")));
    EXPECT_TRUE(detail().visibleColumnKeys().contains(QStringLiteral("MWSTID")));
}

TEST_F(LedgerWindowTest, ReportEntryPrintsTheLedgerAndNeuLadenShowsNewBookings)
{
    int mainPrints = 0;
    int ledgerReports = 0;
    // The main print command and the report-range dialog are replaced by counters. The test can
    // then see that Kontopositionen2Click reaches the ledger report once and the main print not at
    // all.
    session().Form1().setCommand(books::Command::PrintClick, [&mainPrints] { ++mainPrints; });
    session().dialogs().bind(ledger().KontoPositionenRange(), [&](accounts::TKontoPositionenRange&) { ++ledgerReports; });
    // The window is closed first, so the isVisible check shows that the command reopens it.
    window->close();
    session().Form1().run(books::Command::Kontopositionen2Click);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ledgerReports, 1);
    EXPECT_EQ(mainPrints, 0);

    ASSERT_TRUE(master().setFocusedRow(*rowOf(1000)));
    // Account 1000's detail rows are counted before a booking from 1000 to 3200 is posted behind
    // the window's back.
    const int before = detail().displayedRowCount();
    post(1000, 3200, "20.00", QDate(2025, 5, 2));
    // After cxButton1Click, the row is focused again before counting, because the detail grid
    // shows only the focused account's rows. The count must grow by exactly one.
    ledger().cxButton1Click();
    master().setFocusedRow(*rowOf(1000));
    EXPECT_EQ(detail().displayedRowCount(), before + 1);
}

TEST_F(LedgerWindowTest, SearchShowsTheBookingsRowsAndResetAllRowsAgain)
{
    ASSERT_TRUE(master().setFocusedRow(*rowOf(1020)));
    const int all = detail().displayedRowCount();
    // Searching for the booking number series[2] narrows the master grid to 2 rows and account
    // 1020's detail to 1 row. bResetClick must then restore the count saved in all.
    ledger().eSearchBookingNr = QString::number(series[2]);
    ledger().bSearchBookingNrClick();
    ASSERT_TRUE(master().setFocusedRow(*rowOf(1020)));
    EXPECT_EQ(master().displayedRowCount(), 2);
    EXPECT_EQ(detail().displayedRowCount(), 1);
    ledger().bResetClick();
    ASSERT_TRUE(master().setFocusedRow(*rowOf(1020)));
    EXPECT_EQ(detail().displayedRowCount(), all);
}

TEST_F(LedgerWindowTest, HtmlExportWritesEveryAccountWithItsRows)
{
    // All accounts are collapsed first, so the export must still write the rows of collapsed
    // accounts.
    window->grid().collapseAll();
    // The name carries the process id, so runs sharing the temp folder do not collide. The save
    // prompt is answered with this path, and the exporter appends .html to it.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("brevalo-ledger-export-%1").arg(QCoreApplication::applicationPid()));
    prompts().expectSaveFile(path);
    window->bExcelExportClick();
    QFile file(path + QStringLiteral(".html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The file is removed as soon as it has been read, before the content checks run.
    file.remove();
    EXPECT_TRUE(html.contains(QStringLiteral("Journal-Nr")));
    // The header must appear at least 8 times, not just once for the whole file.
    EXPECT_GE(html.count(QStringLiteral("Journal-Nr")), 8);
}

TEST(BudgetDialogs, MonthEditsReachTheirMonthsAndTheRadioButtonsSwitchTheInputs)
{
    LedgerBook book;
    accounts::SollWerteDialog sollWerte(book.ledger().SollWerte());
    // Each pair is an edit's object name and its index into Months. The names do not follow month
    // order: cxCurrencyEdit5 writes Months[2] and cxCurrencyEdit6 writes Months[11], so each pair
    // is checked on its own.
    const std::pair<const char*, std::size_t> edits[] = {{"cxCurrencyEdit5", 2}, {"cxCurrencyEdit12", 8},
                                                         {"cxCurrencyEdit6", 11}};
    for (const auto& [name, month] : edits) {
        auto* edit = sollWerte.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("12.50"));
        // keyClicks types no Return, so editingFinished is emitted by hand to commit the text to
        // the month.
        emit edit->editingFinished();
        EXPECT_EQ(book.ledger().SollWerte().Months[month].Value(), m("12.50")) << name;
    }

    accounts::EntwicklungDialog entwicklung(book.ledger().Entwicklung());
    auto* endValue = entwicklung.findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit2"));
    auto* percent = entwicklung.findChild<QLineEdit*>(QStringLiteral("cxCurrencyEdit3"));
    auto* exponential = entwicklung.findChild<QCheckBox*>(QStringLiteral("cxCheckBox1"));
    // At first only the end-value edit is enabled. cxRadioButton1 switches to percent input and
    // also enables the checkbox; cxRadioButton2 switches back and disables both again.
    EXPECT_TRUE(endValue->isEnabled());
    EXPECT_FALSE(percent->isEnabled());
    EXPECT_FALSE(exponential->isEnabled());
    entwicklung.findChild<QRadioButton*>(QStringLiteral("cxRadioButton1"))->click();
    EXPECT_FALSE(endValue->isEnabled());
    EXPECT_TRUE(percent->isEnabled());
    EXPECT_TRUE(exponential->isEnabled());
    entwicklung.findChild<QRadioButton*>(QStringLiteral("cxRadioButton2"))->click();
    EXPECT_TRUE(endValue->isEnabled());
    EXPECT_FALSE(exponential->isEnabled());
}

}  // namespace
}  // namespace accountstest

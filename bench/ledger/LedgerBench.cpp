// The account ledger over 100,000 ledger rows on about 300 accounts, one of them holding a third:
// showing the window and focusing that account against bare prepared reads of the same rows, the
// filter, the search, the twelve monthly sums of the budget evaluation and the report of a year;
// each the median of five rounds after a warm-up.

#include "accounts/ledger/TKontoPositionen.h"
#include "accounts/ui/KontoPositionenWindow.h"
#include "accounts/ui/LedgerDialogs.h"
#include "app/TForm1.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/TimedStep.h"

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace platform;

namespace {

// Number of ledger rows written by fillLedger. The bank check below expects kRows / 3 + 1 of them
// on kBigAccount.
constexpr benchsupport::Sized kRows{100000, 1000};
constexpr int kAccounts = 300;
// Receives every row whose index is a multiple of 3. With 100,000 rows that is indices 0, 3, …,
// 99,999, so 33,334 rows, which equals kRows / 3 + 1.
constexpr int kBigAccount = 1020;

using testsupport::timed;

// Accounts 5000 … 5299 beside the fixture's chart, and ledger rows of the posting engine's shape:
// every third row on the bank, the others spread over the new accounts.
void fillLedger(db::Connection& connection)
{
    db::TransactionGuard transaction(connection);
    // Adds accounts 5000 … 5299, all with Spalten_Nr 3.
    db::Statement account(connection, QStringLiteral(
        "insert into Konto (Konto_Nr, Name, Spalten_Nr) values (:K, :N, 3)"));
    for (int i = 0; i < kAccounts; ++i)
        account.setInt(QStringLiteral("K"), 5000 + i).setString(QStringLiteral("N"), QStringLiteral("Aufwand %1").arg(i)).execute();
    db::Statement row(connection, QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, Konto_Name, Gegenkonto_Nr, GegenKonto_Name, Beleg_Nr, "
        "BelegDatum, BuchungsDatum, Text1, SollBasis, HabenBasis, SHBasis, MwStID) "
        "values (:B, :K, 'Konto', :G, 'Gegenkonto', :Beleg, :D, :D, 'Miete Büro', :S, :H, :SH, 'e')"));
    for (int i = 0; i < kRows; ++i) {
        // Rows whose index is not a multiple of 3 go to 5000 + i % 300, so i = 4 lands on 5004.
        // Since 300 is divisible by 3, accounts 5000, 5003, … 5297 never receive a row, and 200 of
        // the 300 new accounts hold rows.
        const int konto = i % 3 == 0 ? kBigAccount : 5000 + (i % kAccounts);
        // Amounts range from 5 to 100,004 cents.
        const Money amount = Money::fromCents((i * 7919) % 100000 + 5);
        const bool debit = i % 2 == 0;
        // Two consecutive rows share a booking number (i / 2 + 1), so rows 0 and 1 both belong to
        // booking 1. Every row has 3200 as its counter-account.
        row.setInt(QStringLiteral("B"), i / 2 + 1).setInt(QStringLiteral("K"), konto).setInt(QStringLiteral("G"), 3200);
        row.setString(QStringLiteral("Beleg"), QString::number(100000 + i));
        row.setDate(QStringLiteral("D"), QDate(2025, 1, 1).addDays(i % 365));
        // Even rows are debits and odd rows are credits. SHBasis holds the signed amount, negative
        // on credits.
        row.setMoney(QStringLiteral("S"), debit ? amount : Money()).setMoney(QStringLiteral("H"), debit ? Money() : amount);
        row.setMoney(QStringLiteral("SH"), debit ? amount : -amount);
        row.execute();
    }
    transaction.commit();
}

// Reads every column of every row into a vector so that the values are actually fetched, and
// returns rows times columns. It closes the statement so that the same prepared statement can run
// again next round.
std::size_t bareRead(db::Statement& statement)
{
    statement.execute();
    std::vector<db::Value> values;
    while (statement.next()) {
        for (int c = 0; c < statement.columnCount(); ++c)
            values.push_back(statement.value(c));
    }
    statement.close();
    return values.size();
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    testsupport::InSession<testsupport::PostingBookkeeping> book;
    timed("insert 100,000 ledger rows on 300 accounts (setup)", [&] { fillLedger(book.connection()); });
    auto& session = book.session();
    auto& ledger = session.KontoPositionen();
    int previews = 0;
    // Counts each report preview shown, so the year report can be checked below.
    session.dialogs().bind(session.Reports().Preview(), [&previews](report::ReportPreview&) { ++previews; });
    accounts::bindLedgerDialogs(session, ledger, session.Form1().Layouts(), session.Form1().cxLocalizer1, nullptr);
    accounts::KontoPositionenWindow* window = nullptr;
    // If several ledger windows exist among the top-level widgets, the last one found is used.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = dynamic_cast<accounts::KontoPositionenWindow*>(widget))
            window = found;
    }
    auto& master = window->grid().master();

    // Both bare statements are prepared once, outside the rounds, so no round's bare read pays for
    // preparation.
    db::Statement bareAccounts(book.connection(), QStringLiteral("Select * from Konto order by Konto_Nr"));
    db::Statement bareRows(book.connection(),
                           QStringLiteral("Select * from KontoPosition where Konto_Nr = :K order by Buchung_Nr"));
    auto& range = ledger.KontoPositionenRange();
    benchsupport::Rounds rounds;
    int bankRows = 0;
    rounds.run([&](int) {
        // Closing the window each round makes sbKontoClick open it again, so the timed step
        // includes reading the rows.
        ledger.closeWindow();
        const double bare = rounds.time("bare prepared reads: accounts + rows of the bank", [&] {
            bareRead(bareAccounts);
            bareRead(bareRows.setInt(QStringLiteral("K"), kBigAccount));
        });
        std::optional<Money> sum;
        const double shown = rounds.time("sbKontoClick + focus the bank (rows read, footer sums)", [&] {
            ledger.sbKontoClick();
            master.setFocusedRow(*master.findRow(QStringLiteral("KONTO_NR"), std::int64_t{kBigAccount}));
            sum = window->grid().detail().footerSum(QStringLiteral("SHBasis"));
        });
        bankRows = window->grid().detail().displayedRowCount();
        // Expects 33,334 rows with 100,000 ledger rows, and a footer sum that has a value.
        rounds.check(sum.has_value() && bankRows == kRows / 3 + 1, "the bank's rows shown with their sum");
        rounds.record("shown / bare reads", shown / bare);

        // The filter is switched off untimed, so the timed step is always a switch from off to on.
        ledger.cFilter = false;
        ledger.cFilterPropertiesChange();
        rounds.time("filter: accounts with rows", [&] {
            ledger.cFilter = true;
            ledger.cFilterPropertiesChange();
        });
        rounds.time("search by journal number", [&] {
            // Searches for booking 25,000, which rows 49,998 and 49,999 carry.
            ledger.eSearchBookingNr = QString::number(kRows / 4);
            ledger.bSearchBookingNrClick();
        });
        ledger.bResetClick();
        rounds.time("evaluation: twelve monthly sums of the bank", [&] { ledger.monthlyActuals(kBigAccount, 2025); });

        // The range runs from the first entry of the first combo box to the last entry of the
        // second, over the whole year in which the fill placed all of its dates.
        range.FormShow();
        range.cxComboBox1.setItemIndex(0);
        range.cxComboBox2.setItemIndex(range.cxComboBox2.count() - 1);
        range.cxDateEdit1 = QDate(2025, 1, 1);
        range.cxDateEdit2 = QDate(2025, 12, 31);
        // Taken just before the click so the check below sees exactly one new preview.
        const int previewsBefore = previews;
        rounds.time("report of the year, all accounts (fill + lay out)", [&] { range.cxButton1Click(); });
        rounds.check(previews == previewsBefore + 1, "the report of the year is shown");
    });
    benchsupport::Rounds::printOnce("rows of the bank", bankRows);
    for (const std::string& figure : rounds.figures())
        if (figure != "shown / bare reads")
            rounds.print(figure, benchsupport::Aim::none(), "ms");
    rounds.print("shown / bare reads", benchsupport::Aim::none());
    delete window;
    return rounds.exitCode();
}

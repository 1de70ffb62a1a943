// Loads 100,000 ledger rows from an embedded Firebird database into a grid and prints how long
// each step takes, the median of five rounds after a warm-up: the load, the first display,
// sorting, filtering, grouping, the find panel, the footer sum and the Excel export.

#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridFiles.h"
#include "platform/grid/GridView.h"
#include "support/TempDatabase.h"
#include "support/TimedStep.h"

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::grid;

namespace {

constexpr benchsupport::Sized kRows{100000, 1000};

using testsupport::timed;

// Creates the ledger table and fills it with kRows rows in one transaction; the table must exist
// before the statement below is prepared against it.
void fillLedger(db::Connection& connection)
{
    connection.execute(
        "create table KontoPosition (Buchung_Nr integer not null, Konto_Nr integer, BelegDatum date, "
        "Beleg_Nr varchar(20), MwStID varchar(10), Text1 varchar(60), Text2 varchar(60), SollBasis numeric(18,4), "
        "HabenBasis numeric(18,4), SHBasis numeric(18,4), FremdWaehrung varchar(3), GegenKonto_Nr integer, "
        "GegenKonto_Name varchar(50))");
    const char* texts[] = {"Miete Büro", "Zahlung Müller AG", "Bankspesen", "Warenverkauf", "Lohn März", "Zins"};
    // Every insert runs inside this one transaction, which is committed only once, after the last
    // row.
    db::TransactionGuard transaction(connection);
    // Prepared once and reused for every row; each pass rebinds all named parameters before
    // executing.
    db::Statement insert(connection,
                         "insert into KontoPosition values (:Nr, :Konto, :Datum, :Beleg, :MwSt, :Text1, :Text2, "
                         ":Soll, :Haben, :SH, :FW, :Gegen, :GegenName)");
    for (int i = 0; i < kRows; ++i) {
        // Amounts spread over about minus 2,500 to plus 7,500 in whole units: i = 1 gives 7919 -
        // 250000 = -242081 cents, and i = 40 gives 316760 - 250000 = 66760 cents.
        const Money amount = Money::fromCents((i * 7919) % 1000000 - 250000);
        // Accounts cycle through 40 numbers, 1000 to 1780 in steps of 20, and the day offset
        // cycles through 365 values, so sorting and grouping meet many equal keys.
        insert.setInt("Nr", i + 1).setInt("Konto", 1000 + (i % 40) * 20).setDate("Datum", QDate(2026, 1, 1).addDays(i % 365));
        insert.setString("Beleg", QString::number(100000 + i)).setString("MwSt", i % 3 ? "UN81" : "e");
        insert.setString("Text1", QString::fromUtf8(texts[i % 6])).setString("Text2", "e");
        // A negative amount goes to Haben as its absolute value and leaves Soll at an empty Money;
        // a positive one goes to Soll only; SH keeps the signed amount.
        insert.setMoney("Soll", amount.isNegative() ? Money() : amount).setMoney("Haben", amount.isNegative() ? -amount : Money());
        insert.setMoney("SH", amount).setString("FW", "e").setInt("Gegen", 3200).setString("GegenName", "Warenertrag");
        insert.execute();
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    testsupport::TempDatabase database;
    // The setup runs once, outside the rounds, so it is reported apart and never enters the
    // medians.
    timed("insert 100,000 ledger rows (setup)", [&] { fillLedger(database.connection()); });

    QTemporaryDir folder;
    benchsupport::Rounds rounds;
    // Both values are overwritten in every round, so what is printed after the run comes from the
    // last round.
    int shown = 0;
    QString footer;
    rounds.run([&](int) {
        const auto step = [&](const char* name, const std::function<void()>& work) { rounds.time(name, work); };
        // A new view each round, so no sorting, filter or grouping from an earlier round is
        // carried into the timings.
        GridView view;
        // The three money columns carry footerSum, which the footerSum("SHBasis") read further
        // down depends on.
        view.setColumns({{.key = "Konto_Nr", .caption = "KONTO NR", .format = CellFormat::Integer},
                         {.key = "BelegDatum", .caption = "BELEGDATUM", .format = CellFormat::Date},
                         {.key = "Beleg_Nr", .caption = "BELEG NR"},
                         {.key = "MwStID", .caption = "MWST CODE"},
                         {.key = "Text1", .caption = "TEXT"},
                         {.key = "SollBasis", .caption = "SOLL", .format = CellFormat::Money, .footerSum = true},
                         {.key = "HabenBasis", .caption = "HABEN", .format = CellFormat::Money, .footerSum = true},
                         {.key = "SHBasis", .caption = "SALDO", .format = CellFormat::Money, .footerSum = true},
                         {.key = "GegenKonto_Nr", .caption = "GEGENKONTO NR", .format = CellFormat::Integer},
                         {.key = "Buchung_Nr", .caption = "JOURNAL NR", .format = CellFormat::Integer}});
        view.resize(1400, 900);
        view.setFooterVisible(true);
        view.show();

        // Shared between the load step and the display step that follows it.
        std::shared_ptr<GridData> data;
        step("read 100,000 rows from the statement", [&] {
            db::Statement rows(database.connection(), "select * from KontoPosition");
            data = GridData::fromStatement(rows);
        });
        step("set the data into the view and paint", [&] {
            view.setData(data);
            // The repaint is called inside the step, so the time includes painting the visible
            // rows, not only handing the data to the view.
            view.treeView().viewport()->repaint();
        });
        // Read between steps, so the footer text is not part of any timing.
        footer = view.footerSum("SHBasis")->toDisplayString();
        step("sort by text, then journal number desc", [&] {
            view.setSorting({{"Text1", SortDirection::Ascending}, {"Buchung_Nr", SortDirection::Descending}});
        });
        step("sort by date", [&] { view.setSorting({{"BelegDatum", SortDirection::Ascending}}); });
        step("filter row: amount >= 1000", [&] { view.setFilterText("SHBasis", ">=1000"); });
        // Set on top of the amount filter; the count taken next is labelled as the rows shown by
        // both filters.
        step("filter row: text begins with \"zahl\"", [&] { view.setFilterText("Text1", "zahl"); });
        shown = view.displayedRowCount();
        step("clear the filter", [&] { view.clearFilter(); });
        step("find panel: \"+müller -spesen\"", [&] { view.setFindText(QString::fromUtf8("+müller -spesen")); });
        // Reset outside the timing so that grouping starts from the unfiltered rows.
        view.clearFilter();
        step("group by account and open all groups", [&] {
            view.setGrouping({"Konto_Nr"});
            view.expandAllGroups();
        });
        // Grouping is removed untimed, so the export works on the plain sorted rows.
        view.setGrouping({});
        step("write the grid as displayed to .xlsx", [&] {
            GridFiles::writeXlsx(view.snapshot(DetailRows::Omitted), QDir(folder.path()).filePath("Ledger.xlsx"));
        });
    });
    std::printf("%-52s %9s\n", "footer sum SALDO", qPrintable(footer));
    benchsupport::Rounds::printOnce("rows shown by both filters", shown);
    for (const std::string& name : rounds.figures())
        rounds.print(name, benchsupport::Aim::none(), "ms");
    rounds.check(!footer.isEmpty() && shown > 0, "the footer sums and the filters show rows");
    return rounds.exitCode();
}

// A journal of 100,000 rows (every tenth a merged split booking with two positions) shown on the
// journal page: showing it, a two-column re-sort, a filter-row condition and a value list, each
// beside a bare read of the statement the page reads (the re-sort's in its new order; the re-sort
// and its bare read take turns at going first). Prints the times and the re-sort's ratio, each the
// median of five rounds after a warm-up.

#include "JournalFill.h"
#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"
#include "support/BatchBookkeeping.h"

#include "journal/TJournalList.h"
#include "journal/ui/JournalListPage.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/MasterDetailGrid.h"

#include <QApplication>

#include <cstdio>

using namespace testsupport;

namespace {

// The milliseconds of a bare prepared read of `sql`.
double bareRead(BatchBookkeeping& books, const QString& sql)
{
    return benchsupport::msOf([&] {
        platform::db::Statement s(books.connection(), sql);
        for (s.execute(); s.next();)
            s.value(0);
    });
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : benchsupport::Sized{100000, 1000};
    BatchBookkeeping books;
    fillJournal(books, n);
    auto& form = books.session().Form1();
    journal::JournalListPage page(books.session().JournalList(), books.stapel(), [&](books::Command c) { form.run(c); },
                                  form.Layouts(), form.cxLocalizer1);
    platform::grid::GridView& master = page.grid().master();
    journal::TJournalList& list = books.session().JournalList();
    const platform::grid::SortKeys twoColumns = {
        {QStringLiteral("BelegDatum"), platform::grid::SortDirection::Ascending},
        {QStringLiteral("Buchung_Nr"), platform::grid::SortDirection::Descending}};
    // The statements the page reads: shown in its first order, and re-sorted by two columns.
    form.run(books::Command::sbBuchungClick);
    const QString shownSql = list.SQL();
    master.setSorting(twoColumns);
    const QString sortedSql = list.SQL();
    benchsupport::Rounds rounds;
    std::size_t values = 0;
    int shown = 0;
    rounds.run([&](int round) {
        master.clearFilter();
        master.setSorting({});
        rounds.time("show page", [&] { form.run(books::Command::sbBuchungClick); });
        rounds.record("show page, bare read", bareRead(books, shownSql));
        double resort = 0;
        double resortBare = 0;
        benchsupport::bothInTurn(
            round, [&] { resort = rounds.time("re-sort 2 cols", [&] { master.setSorting(twoColumns); }); },
            [&] { resortBare = bareRead(books, sortedSql); });
        rounds.check(list.SQL() == sortedSql, "the bare side reads the statement of the re-sorted page");
        rounds.record("re-sort 2 cols, bare read", resortBare);
        rounds.record("re-sort / bare read", resort / resortBare);
        rounds.time("filter row", [&] { master.setFilterText(QStringLiteral("Beleg_Nr"), QStringLiteral("42")); });
        shown = master.displayedRowCount();
        rounds.time("value list", [&] {
            values = books.session().JournalList().tvDataControllerFilterGetValueList(QStringLiteral("OPBELEG_NR")).size();
        });
        rounds.record("value list, bare read",
                      bareRead(books, QStringLiteral("Select DISTINCT OPBELEG_NR From Buchung order by OPBELEG_NR")));
        rounds.check(shown > 0 && values > 0, "the filter shows rows and the value list has values");
    });
    std::printf("journal rows:     %d (%d shown after the filter, %zu values in the list)\n", n, shown, values);
    for (const std::string& figure : rounds.figures())
        if (figure != "re-sort / bare read")
            rounds.print(figure, benchsupport::Aim::none(), "ms");
    rounds.print("re-sort / bare read", benchsupport::Aim::atMost(1.2));
    return rounds.exitCode();
}

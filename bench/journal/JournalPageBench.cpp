// A journal of 100,000 rows (every tenth a merged split booking with two positions) shown on the
// journal page: showing it, a two-column re-sort, a filter-row condition and a value list, each
// beside a bare read of the same statement. Prints the times and the re-sort's ratio.

#include "JournalFill.h"
#include "support/BatchBookkeeping.h"

#include "journal/TJournalList.h"
#include "journal/ui/JournalListPage.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/MasterDetailGrid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace testsupport;

namespace {

double bareRead(BatchBookkeeping& books, const QString& sql)
{
    QElapsedTimer clock;
    clock.start();
    platform::db::Statement s(books.connection(), sql);
    for (s.execute(); s.next();)
        s.value(0);
    return clock.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    BatchBookkeeping books;
    fillJournal(books, n);
    auto& form = books.session().Form1();
    journal::JournalListPage page(books.session().JournalList(), books.stapel(), [&](books::Command c) { form.run(c); },
                                  form.Layouts(), form.cxLocalizer1);
    QElapsedTimer clock;
    clock.start();
    form.run(books::Command::sbBuchungClick);
    const double show = clock.elapsed() / 1000.0;
    const double showBare = bareRead(books, books.session().JournalList().SQL());

    platform::grid::GridView& master = page.grid().master();
    clock.restart();
    master.setSorting({{QStringLiteral("BelegDatum"), platform::grid::SortDirection::Ascending},
                       {QStringLiteral("Buchung_Nr"), platform::grid::SortDirection::Descending}});
    const double resort = clock.elapsed() / 1000.0;
    const double resortBare = bareRead(books, books.session().JournalList().SQL());

    clock.restart();
    master.setFilterText(QStringLiteral("Beleg_Nr"), QStringLiteral("42"));
    const double filter = clock.elapsed() / 1000.0;

    clock.restart();
    const auto values = books.session().JournalList().tvDataControllerFilterGetValueList(QStringLiteral("OPBELEG_NR"));
    const double valueList = clock.elapsed() / 1000.0;
    const double valueListBare = bareRead(books, QStringLiteral("Select DISTINCT OPBELEG_NR From Buchung order by OPBELEG_NR"));

    std::printf("journal rows:     %d (%d shown after the filter)\n", n, master.displayedRowCount());
    std::printf("show page:        %.3f s   bare read %.3f s\n", show, showBare);
    std::printf("re-sort 2 cols:   %.3f s   bare read %.3f s   ratio %.2f (aim <= 1.2)\n", resort, resortBare,
                resort / resortBare);
    std::printf("filter row:       %.3f s\n", filter);
    std::printf("value list:       %.3f s   bare read %.3f s   (%zu values)\n", valueList, valueListBare, values.size());
    return 0;
}

// A journal of 100,000 rows (every tenth a merged split booking with two positions) shown on the
// journal page: showing it, a two-column re-sort, a filter-row condition and a value list, each
// beside a bare read of the same statement. Prints the times and the re-sort's ratio.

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

void fillJournal(BatchBookkeeping& books, int n)
{
    platform::db::TransactionGuard transaction(books.connection());
    platform::db::Statement journal(
        books.connection(),
        QStringLiteral("insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, BuchungsDatum, Text1, SollKonto_Nr, "
                       "HabenKonto_Nr, Soll, Haben, BasisBetrag, OPBeleg_Nr, Split) values (:Nr, :Beleg, :Datum, :Datum, "
                       ":Text, 1000, 1020, '1000 Kasse', '1020 Bank', :Betrag, :OP, :Split)"));
    platform::db::Statement position(
        books.connection(),
        QStringLiteral("insert into BookingPositions (ID, Booking_Nr, GegenKonto_Nr, GegenKonto, BasisBetrag, Text) "
                       "values (:ID, :Nr, 1020, '1020 Bank', :Betrag, 'Teil')"));
    int id = 0;
    for (int i = 1; i <= n; ++i) {
        const bool split = i % 10 == 0;
        journal.setInt(QStringLiteral("Nr"), i)
            .setString(QStringLiteral("Beleg"), QString::number(i % 5000))
            .setDate(QStringLiteral("Datum"), QDate(2025, 1, 1).addDays(i % 365))
            .setString(QStringLiteral("Text"), QStringLiteral("Buchung %1").arg(i))
            .setMoney(QStringLiteral("Betrag"), Money::fromCents(100 + i % 100000))
            .setString(QStringLiteral("OP"), i % 7 == 0 ? QStringLiteral("R%1").arg(i % 900) : QString())
            .setInt(QStringLiteral("Split"), split ? 1 : 0)
            .execute();
        for (int p = 0; split && p < 2; ++p)
            position.setInt(QStringLiteral("ID"), ++id).setInt(QStringLiteral("Nr"), i)
                .setMoney(QStringLiteral("Betrag"), Money::fromCents(50)).execute();
    }
    transaction.commit();
}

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

// The program's heaviest ledger and statement queries over a year of 100,000 bookings (about 300,000
// ledger rows on the Swiss SME chart and 300 debtors), in two copies of one book: as posting left
// it, with the index statistics of the template (0 for the journal and the ledger), and after every
// index's statistics were recomputed. For each query its plan and its page fetches (the pages the
// engine reads from its cache, or from the disk first) in both books, and its time in each, the
// two taking turns at going first; then the time of the recomputation and of the check at opening.
// Each time is the median of five rounds after a warm-up. Aims: never more page fetches with the
// statistics, and the join in half its time.

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include "app/create/KPInKonto.h"
#include "books/ChartType.h"
#include "platform/db/IndexStatistics.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "support/TempDatabase.h"
#include "support/TimedStep.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <cstdio>
#include <functional>
#include <vector>

using platform::Money;
using platform::db::Connection;
using platform::db::Statement;

namespace {

constexpr benchsupport::Sized kBookings{100000, 2000};
constexpr int kDebtors = 300;
constexpr int kFirstDebtor = 100001;

// The accounts the bookings use: a few carry most rows, as in a real book.
constexpr int kExpenses[] = {4000, 4200, 5000, 5700, 6000, 6100, 6200, 6300, 6400, 6500, 6570, 6600, 6700, 6800};

// A year of bookings as the posting engine stores them, written straight into the journal and the
// ledger: four in ten are invoices to a debtor with 8.1 % VAT (the debtor's own row, the collective
// account, revenue, VAT), two in ten their payments, three in ten expenses with input tax paid
// from the bank, one in ten a cash withdrawal.
void fill(Connection& connection)
{
    app::KPInKonto(connection, books::ChartType(3), false);
    platform::db::TransactionGuard transaction(connection);
    Statement debtor(connection, QStringLiteral(
        "insert into Konto (Spalten_Nr, Spalten_Name, Konto_Nr, Name) values (6, 'Debitoren', :K, :N)"));
    for (int i = 0; i < kDebtors; ++i)
        debtor.setInt("K", kFirstDebtor + i).setString("N", QStringLiteral("Kunde %1").arg(i)).execute();
    Statement journal(connection, QStringLiteral(
        "insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, BuchungsDatum, Text1, SollKonto_Nr, HabenKonto_Nr, "
        "BasisBetrag, Betrag) values (:B, :Beleg, :D, :D, :Text, :Soll, :Haben, :Betrag, :Betrag)"));
    Statement row(connection, QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, Gegenkonto_Nr, Beleg_Nr, BelegDatum, BuchungsDatum, Text1, "
        "SollBasis, HabenBasis, SHBasis, SH) values (:B, :K, :G, :Beleg, :D, :D, :Text, :Soll, :Haben, :SH, :SH)"));
    for (int i = 0; i < kBookings; ++i) {
        const int nr = i + 1;
        const QDate date = QDate(2025, 1, 1).addDays(i * 365 / kBookings);
        const QString beleg = QString::number(nr);
        const Money gross = Money::fromCents(5000 + (i * 7919) % 500000);
        const Money tax = gross.scaled(81, 1081).roundedToCents();
        const int debtorNr = kFirstDebtor + (i * 37) % kDebtors;
        const auto line = [&](int konto, int gegen, Money amount, const QString& text) {
            row.setInt("B", nr).setInt("K", konto).setInt("G", gegen).setString("Beleg", beleg).setDate("D", date)
                .setString("Text", text).setMoney("Soll", amount.isNegative() ? Money() : amount)
                .setMoney("Haben", amount.isNegative() ? -amount : Money()).setMoney("SH", amount).execute();
        };
        int soll = 0;
        int haben = 0;
        QString text;
        switch (i % 10) {
        case 0: case 1: case 2: case 3:
            soll = 1100, haben = 3200, text = QStringLiteral("Rechnung");
            line(debtorNr, 3200, gross, text);
            line(1100, 3200, gross, text);
            line(3200, 1100, -(gross - tax), text);
            line(2200, 1100, -tax, text);
            break;
        case 4: case 5:
            soll = 1020, haben = 1100, text = QStringLiteral("Zahlung");
            line(1020, 1100, gross, text);
            line(1100, 1020, -gross, text);
            line(debtorNr, 1020, -gross, text);
            break;
        case 6: case 7: case 8: {
            const int expense = kExpenses[(i * 13) % std::size(kExpenses)];
            soll = expense, haben = 1020, text = QStringLiteral("Aufwand");
            line(expense, 1020, gross - tax, text);
            line(1170, 1020, tax, text);
            line(1020, expense, -gross, text);
            break;
        }
        default:
            soll = 1000, haben = 1020, text = QStringLiteral("Bargeldbezug");
            line(1000, 1020, gross, text);
            line(1020, 1000, -gross, text);
        }
        journal.setInt("B", nr).setString("Beleg", beleg).setDate("D", date).setString("Text", text).setInt("Soll", soll)
            .setInt("Haben", haben).setMoney("Betrag", gross).execute();
    }
    transaction.commit();
}

struct Query {
    const char* name;   // short, for the figures
    const char* what;
    QString sql;
    std::function<void(Statement&)> bind;
};

const QDate kYearStart(2025, 1, 1);
const QDate kYearEnd(2025, 12, 31);

void year(Statement& s)
{
    s.setDate("Von", kYearStart).setDate("Bis", kYearEnd);
}

void quarter(Statement& s)
{
    s.setDate("Von", QDate(2025, 4, 1)).setDate("Bis", QDate(2025, 6, 30));
}

// The statements as the program runs them (the class named after each), and the join with which
// the optimiser's fault was found.
std::vector<Query> queries()
{
    return {
        {"join by class", "the ledger of the classes 1 to 5 joined to the chart, a year", QStringLiteral(
             "Select Sum(p.SollBasis), Sum(p.HabenBasis) from Konto k join KontoPosition p on p.Konto_Nr = k.Konto_Nr "
             "where k.Spalten_Nr <= 5 and p.BelegDatum between :Von and :Bis"), year},
        {"LedgerSums", "statements: the period sums by account, a year", QStringLiteral(
             "Select Konto_Nr, coalesce(sum(SollBasis), 0) as SummeSoll, coalesce(sum(HabenBasis), 0) as SummeHaben,"
             " coalesce(sum(SHBasis), 0) as SummeBasis, coalesce(sum(SH), 0) as SummeFW"
             " from KontoPosition where BelegDatum >= :Von and BelegDatum <= :Bis group by Konto_Nr"), year},
        {"RoundingCompensation", "rounding compensation: the months of the classes 1 to 5", QStringLiteral(
             "select x.Monat, sum(x.SummeSoll) as SummeSoll, sum(x.SummeHaben) as SummeHaben from "
             "(select p.Konto_Nr, extract(month from p.BelegDatum) as Monat, sum(p.SollBasis) as SummeSoll, "
             "sum(p.HabenBasis) as SummeHaben from KontoPosition p where p.BelegDatum between :Von and :Bis "
             "group by p.Konto_Nr, extract(month from p.BelegDatum)) x "
             "where exists (select 1 from Konto k where k.Konto_Nr = x.Konto_Nr and k.Spalten_Nr <= 5) "
             "group by x.Monat order by x.Monat"), year},
        {"PriorYearValues", "prior-year values: the months by account", QStringLiteral(
             "select Konto_Nr, extract(month from BelegDatum), sum(SHBasis) from KontoPosition "
             "where BelegDatum between :Von and :Bis group by Konto_Nr, extract(month from BelegDatum)"), year},
        {"VAT sums", "VAT return: the sums by account of a quarter", QStringLiteral(
             "Select Konto_Nr, sum(SHBasis) as Summe, sum(iif(Text1 = :Eroeffnung, SHBasis, 0)) as SummeEroeffnung,"
             " count(*) as Zeilen, sum(iif(Text1 = :Eroeffnung, 1, 0)) as ZeilenEroeffnung from KontoPosition"
             " where BelegDatum >= :Von and BelegDatum <= :Bis group by Konto_Nr"),
         [](Statement& s) { quarter(s); s.setString("Eroeffnung", QStringLiteral("Eröffnung")); }},
        {"VAT rows of 2200", "VAT return: the rows of 2200 in a quarter", QStringLiteral(
             "Select Buchung_Nr, Beleg_Nr, SHBasis, Text1 from KontoPosition"
             " where Konto_Nr = :K and BelegDatum + 0 >= :Von and BelegDatum + 0 <= :Bis"),
         [](Statement& s) { quarter(s); s.setInt("K", 2200); }},
        {"ledger of 1020", "ledger window: the rows of 1020", QStringLiteral(
             "Select * from KontoPosition where Konto_Nr = :Konto_Nr order by Buchung_Nr"),
         [](Statement& s) { s.setInt("Konto_Nr", 1020); }},
        {"accounts with rows", "ledger window: the accounts with ledger rows", QStringLiteral(
             "Select * from Konto k where exists (Select 1 from KontoPosition p where p.Konto_Nr = k.Konto_Nr) "
             "order by k.Konto_Nr"), [](Statement&) {}},
        {"a month of 1100", "ledger window's budget evaluation: a month's sum of 1100", QStringLiteral(
             "Select Sum(SHBasis) as Summe from KontoPosition "
             "where (Konto_Nr = :K_Nr) and (BelegDatum >= :Von) and (BelegDatum <= :Bis)"),
         [](Statement& s) { s.setInt("K_Nr", 1100).setDate("Von", QDate(2025, 3, 1)).setDate("Bis", QDate(2025, 3, 31)); }},
    };
}

// The pages this attachment has fetched from the engine's page cache so far, and of them those
// it had to read from the file first.
struct PageCount {
    std::int64_t fetches = 0;
    std::int64_t reads = 0;
    PageCount operator-(const PageCount& other) const { return {fetches - other.fetches, reads - other.reads}; }
};

PageCount pages(Connection& connection)
{
    Statement count(connection, QStringLiteral(
        "select i.MON$PAGE_FETCHES, i.MON$PAGE_READS from MON$ATTACHMENTS a join MON$IO_STATS i on i.MON$STAT_ID = a.MON$STAT_ID "
        "where a.MON$ATTACHMENT_ID = current_connection"));
    count.execute();
    count.next();
    const PageCount counted{count.getInt(0), count.getInt(1)};
    count.close();
    return counted;
}

// Runs the query and reads every row.
void readAll(Connection& connection, const Query& query)
{
    Statement statement(connection, query.sql);
    query.bind(statement);
    for (statement.execute(); statement.next();)
        statement.value(0);
}

// The pages of one run of the query, less those of reading the count itself.
PageCount pagesOf(Connection& connection, const Query& query)
{
    const PageCount probe = pages(connection);
    const PageCount own = pages(connection) - probe;
    const PageCount before = pages(connection);
    readAll(connection, query);
    return pages(connection) - before - own;
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QCoreApplication application(argc, argv);
    testsupport::TemplateCopy stale;
    testsupport::timed("a year of 100,000 bookings (setup)", [&] { fill(stale.connection()); });
    // The second book is a copy of the file, taken while nobody is attached to it.
    stale.connection().detach();
    const QString freshPath = stale.folder() + QStringLiteral("/FRESH.FDB");
    QFile::copy(stale.path(), freshPath);
    stale.connection().attach(stale.params());
    Connection fresh;
    fresh.attach(testsupport::embeddedParams(freshPath));
    testsupport::timed("every index's statistics computed in the second book", [&] {
        platform::db::recomputeIndexStatistics(fresh);
    });

    benchsupport::Rounds rounds;
    const std::vector<Query> all = queries();
    std::printf("\n");
    for (const Query& query : all) {
        readAll(stale.connection(), query);
        readAll(fresh, query);
        // A plan of several lines (a subquery's first) is indented as one.
        const auto plan = [](Connection& connection, const Query& query) {
            return platform::db::queryPlan(connection, query.sql).replace(u'\n', QStringLiteral("\n%1").arg(QString(31, u' ')));
        };
        std::printf("%s (%s)\n  plan, template's statistics: %s\n  plan, statistics recomputed: %s\n", query.name,
                    query.what, qPrintable(plan(stale.connection(), query)), qPrintable(plan(fresh, query)));
        const PageCount before = pagesOf(stale.connection(), query);
        const PageCount after = pagesOf(fresh, query);
        // The fetches do not vary between runs; real statistics must never raise them. The reads
        // are the fetches the engine's page cache could not serve: they depend on what the cache
        // held, and each costs a call to the operating system.
        const double ratio = static_cast<double>(after.fetches) / static_cast<double>(before.fetches);
        std::printf("  page fetches %lld -> %lld, ratio %.2f  %s; page reads %lld -> %lld\n",
                    static_cast<long long>(before.fetches), static_cast<long long>(after.fetches), ratio,
                    benchsupport::Aim::atMost(1.0).describe(ratio, 2).c_str(), static_cast<long long>(before.reads),
                    static_cast<long long>(after.reads));
    }
    std::fflush(stdout);

    rounds.run([&](int round) {
        for (const Query& query : all) {
            const std::string name = query.name;
            double before = 0;
            double after = 0;
            double cpuBefore = 0;
            double cpuAfter = 0;
            benchsupport::bothInTurn(
                round,
                [&] { before = benchsupport::msOf([&] { cpuBefore = benchsupport::cpuMsOf([&] { readAll(stale.connection(), query); }); }); },
                [&] { after = benchsupport::msOf([&] { cpuAfter = benchsupport::cpuMsOf([&] { readAll(fresh, query); }); }); });
            rounds.record(name + ": template's statistics", before);
            rounds.record(name + ": recomputed", after);
            rounds.record(name + ": recomputed / template's", after / before);
            rounds.record(name + ": recomputed / template's, processor time", cpuAfter / cpuBefore);
        }
        rounds.time("recompute every index's statistics", [&] { platform::db::recomputeIndexStatistics(fresh); });
        rounds.time("check at opening (a count of the journal)", [&] {
            rounds.check(!platform::db::recomputeIndexStatisticsIfGrown(fresh, QStringLiteral("Buchung")),
                         "a book whose statistics saw its journal is not recomputed at opening");
        });
    });

    std::printf("\n");
    for (const Query& query : all) {
        const std::string name = query.name;
        rounds.print(name + ": template's statistics", benchsupport::Aim::none(), "ms");
        rounds.print(name + ": recomputed", benchsupport::Aim::none(), "ms");
        // The join is where the fault was found (1.11 s against 0.51 s). The others' page fetches
        // above carry their aim: a time over the same pages differs only by the machine's noise.
        rounds.print(name + ": recomputed / template's",
                     &query == &all.front() ? benchsupport::Aim::atMost(0.5) : benchsupport::Aim::none());
        rounds.print(name + ": recomputed / template's, processor time", benchsupport::Aim::none());
    }
    rounds.print("recompute every index's statistics", benchsupport::Aim::atMost(1000), "ms");
    rounds.print("check at opening (a count of the journal)", benchsupport::Aim::atMost(100), "ms");
    return rounds.exitCode();
}

// Fills a bookkeeping with 1,000 cost instances (800 centres, 200 objects), 100,000 cost postings
// over 30 cost types and the twelve months of 2025 (a tenth of them pending), 50,000 cost-booking
// lines and a cost plan holding every instance under 20 top elements and 100 groups. Times the
// cost plan's load against a bare read of its rows, the sheet's dataset against a bare grouped read
// and its layout and PDF, the opening of the cost list and an instance's delete check, and prints
// each figure and ratio as the median of five rounds after a warm-up. The books must keep the book
// invariants.

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/TimedStep.h"

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include "accounts/costs/CostAccounting.h"
#include "app/Session.h"
#include "books/costs/CostInstanceWriter.h"
#include "platform/db/Statement.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportEngine.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace testsupport;
using platform::db::Statement;

namespace {

constexpr benchsupport::Sized kInstances{1000, 100};
constexpr benchsupport::Sized kCentres{800, 80};
constexpr benchsupport::Sized kPostings{100000, 2000};
constexpr benchsupport::Sized kBookingLines{50000, 1000};
constexpr int kCostTypes = 30;
constexpr int kTops = 20;
constexpr int kGroupsPerTop = 5;

int costType(int i)
{
    return 6000 + 10 * (i % kCostTypes);
}

// The numbers 0 … count - 1 as a derived table "n (i)", for set-based fills (a recursion stays
// below Firebird's depth of 1024 by crossing two of them).
QString numbers(int count)
{
    return QStringLiteral(
        "(with recursive hi as (select 0 as h from rdb$database union all select h + 1 from hi where h < %1), "
        "lo as (select 0 as l from rdb$database union all select l + 1 from lo where l < 999) "
        "select h * 1000 + l as i from hi cross join lo where h * 1000 + l < %2) n")
        .arg((count - 1) / 1000).arg(count);
}

void fill(PostingBookkeeping& books)
{
    for (int t = 0; t < kCostTypes; ++t)
        books.addKonto(costType(t), QStringLiteral("Kostenart %1").arg(t + 1), 3);
    const auto run = [&books](const QString& sql) { books.execute(sql); };
    run(QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) select i + 1, 'Kosteninstanz ' || (i + 1), "
                       "iif(i < %1, 0, 1) from ").arg(kCentres) + numbers(kInstances));
    // Instance, cost type and month spread over the postings; a tenth pending.
    run(QStringLiteral("insert into Kosten_ST_Positionen (ID, Kosten_ST_Nr, KBuchung_Nr, KostenArt_Nr, Betrag, BelegDatum, "
                       "Monat, Jahr, Stapel) select i + 1, 1 + mod(i * 7919, %1), 1 + i / 2, 6000 + 10 * mod(i / 7, %2), "
                       "(100 + mod(i * 104729, 500000)) / 100.00, dateadd(mod(i, 28) day to dateadd(mod(i, 12) month to "
                       "date '2025-01-01')), 1 + mod(i, 12), 2025, iif(mod(i, 10) = 0, 1, 0) from ")
            .arg(kInstances).arg(kCostTypes) + numbers(kPostings));
    run(QStringLiteral("insert into KostenBuchung_Positionen (ID, KBuchung_Nr, KostenStelle_Nr, KostenTraeger_Nr, Betrag) "
                       "select i + 1, 1 + i, 1 + mod(i * 7919, %1), iif(mod(i, 3) = 0, %1 + 1 + mod(i, %2), 0), 0 from ")
            .arg(kCentres).arg(kInstances - kCentres) + numbers(kBookingLines));
    // Every instance in the plan: groups of equal size, five to a top element.
    const int perGroup = kInstances / (kTops * kGroupsPerTop);
    run(QStringLiteral("insert into KS_Tree (StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, KS_Nr, KS_Name, Reihenfolge) "
                       "select 1 + i / %1, 'Bereich ' || (1 + i / %1), 100 + i / %2, 'Gruppe ' || (i / %2), i + 1, "
                       "'Kosteninstanz ' || (i + 1), i + 1 from ")
            .arg(perGroup * kGroupsPerTop).arg(perGroup) + numbers(kInstances));
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    testsupport::InSession<testsupport::PostingBookkeeping> books;
    app::Session& session = books.session();
    accounts::CostAccounting& costs = session.Costs();

    timed("fill 1,000 instances, 100,000 postings, plan (setup)", [&] { fill(books); });
    books.reloadCollection();

    using benchsupport::Aim;
    benchsupport::Rounds rounds;
    std::size_t sheetRows = 0;
    std::size_t pages = 0;
    QTemporaryDir folder;
    books::CostInstanceWriter writer(books.connection());
    constexpr int kChecks = 100;
    rounds.run([&](int) {
        const double bareTree = rounds.time("bare read of the KS_Tree rows", [&] {
            Statement rows(books.connection(), QStringLiteral("select * from KS_Tree order by Reihenfolge"));
            rows.execute();
            int n = 0;
            while (rows.next())
                n += rows.getString(5).size() > 0;
            (void)n;
        });
        const double loadTree = rounds.time("LoadInTree", [&] { costs.KostenPlan().LoadInTree(); });
        rounds.record("LoadInTree / bare read", loadTree / bareTree);

        const double bareSheet = rounds.time("bare grouped read, SUM by instance/type/year/month", [&] {
            Statement rows(books.connection(), QStringLiteral(
                "select Kosten_ST_Nr, KostenArt_Nr, Jahr, Monat, sum(Betrag) from Kosten_ST_Positionen "
                "group by Kosten_ST_Nr, KostenArt_Nr, Jahr, Monat"));
            rows.execute();
            while (rows.next())
                rows.getMoney(4);
        });
        const double dataset = rounds.time("BABDataSet", [&] {
            sheetRows = session.Reports().DataSets().open(QStringLiteral("BABDataSet")).rowCount();
        });
        rounds.record("BABDataSet / bare grouped read", dataset / bareSheet);
        platform::report::PreparedReport report;
        rounds.time("mBABClick to pages (dataset and layout)", [&] {
            session.Reports().loadFromFile(QStringLiteral("BABReport"), session.Reports().standardPath(QStringLiteral("BAB.fr3")));
            report = session.Reports().prepare(QStringLiteral("BABReport"));
        });
        pages = report.pages.size();
        rounds.check(sheetRows > 0 && pages > 0, "the sheet has rows and pages");
        rounds.time("sheet to PDF", [&] { platform::report::writePdf(report, folder.filePath(QStringLiteral("bab.pdf"))); });
        rounds.time("opening the cost list", [&] { costs.KostenSTVerwaltung().FormShow(); });
        rounds.record("one delete check", rounds.time("100 delete checks of unused instances", [&] {
            for (int i = 0; i < kChecks; ++i)
                writer.useOf(2000 + i);
        }) / kChecks);
    });
    std::printf("sheet: %zu rows, %zu pages\n", sheetRows, pages);
    for (const char* step : {"bare read of the KS_Tree rows", "LoadInTree", "bare grouped read, SUM by instance/type/year/month",
                             "BABDataSet", "mBABClick to pages (dataset and layout)", "sheet to PDF"})
        rounds.print(step, Aim::none(), "ms");
    rounds.print("LoadInTree / bare read", Aim::atMost(2.0));
    rounds.print("BABDataSet / bare grouped read", Aim::atMost(1.5));
    rounds.print("opening the cost list", Aim::atMost(500), "ms");
    rounds.print("one delete check", Aim::atMost(20), "ms");

    const QStringList violations = books.bookViolations();
    rounds.check(violations.isEmpty(), "the books are sound: " + violations.join('\n').toStdString());
    return rounds.exitCode();
}

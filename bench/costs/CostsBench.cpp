// Fills a bookkeeping with 1,000 cost instances (800 centres, 200 objects), 100,000 cost postings
// over 30 cost types and the twelve months of 2025 (a tenth of them pending), 50,000 cost-booking
// lines and a cost plan holding every instance under 20 top elements and 100 groups. Times the
// cost plan's load against a bare read of its rows, the sheet's dataset against a bare grouped read
// and its layout and PDF, the opening of the cost list and an instance's delete check, and prints
// each figure and ratio. The books must keep the book invariants.

#include "support/PostingBookkeeping.h"
#include "support/TimedStep.h"

#include "accounts/costs/CostAccounting.h"
#include "app/Session.h"
#include "books/costs/CostInstanceWriter.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportEngine.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace testsupport;
using platform::db::Statement;

namespace {

constexpr int kInstances = 1000;
constexpr int kCentres = 800;
constexpr int kPostings = 100000;
constexpr int kBookingLines = 50000;
constexpr int kCostTypes = 30;
constexpr int kTops = 20;
constexpr int kGroupsPerTop = 5;

int costType(int i)
{
    return 6000 + 10 * (i % kCostTypes);
}

void fill(PostingBookkeeping& books)
{
    platform::db::Connection& connection = books.connection();
    for (int t = 0; t < kCostTypes; ++t)
        books.addKonto(costType(t), QStringLiteral("Kostenart %1").arg(t + 1), 3);
    platform::db::TransactionGuard transaction(connection);
    Statement instance(connection, QStringLiteral("insert into Kosten_ST (KS_Nr, KS_Name, ST) values (:Nr, :Name, :ST)"));
    for (int nr = 1; nr <= kInstances; ++nr)
        instance.setInt(QStringLiteral("Nr"), nr).setString(QStringLiteral("Name"), QStringLiteral("Kosteninstanz %1").arg(nr))
            .setInt(QStringLiteral("ST"), nr <= kCentres ? 0 : 1).execute();
    Statement posting(connection, QStringLiteral(
        "insert into Kosten_ST_Positionen (ID, Kosten_ST_Nr, KBuchung_Nr, KostenArt_Nr, Betrag, BelegDatum, Monat, Jahr, Stapel) "
        "values (:ID, :KS, :KB, :Art, :Betrag, :Datum, :Monat, 2025, :Stapel)"));
    for (int i = 0; i < kPostings; ++i) {
        const int month = 1 + i % 12;
        posting.setInt(QStringLiteral("ID"), i + 1)
            .setInt(QStringLiteral("KS"), 1 + (i * 7919) % kInstances)
            .setInt(QStringLiteral("KB"), 1 + i / 2)
            .setInt(QStringLiteral("Art"), costType(i / 7))
            .setMoney(QStringLiteral("Betrag"), platform::Money::fromCents(100 + (i * 104729) % 500000))
            .setDate(QStringLiteral("Datum"), QDate(2025, month, 1 + i % 28))
            .setInt(QStringLiteral("Monat"), month)
            .setInt(QStringLiteral("Stapel"), i % 10 == 0 ? 1 : 0)
            .execute();
    }
    Statement line(connection, QStringLiteral(
        "insert into KostenBuchung_Positionen (ID, KBuchung_Nr, KostenStelle_Nr, KostenTraeger_Nr, Betrag) "
        "values (:ID, :KB, :KS, :KT, 0)"));
    for (int i = 0; i < kBookingLines; ++i)
        line.setInt(QStringLiteral("ID"), i + 1).setInt(QStringLiteral("KB"), 1 + i)
            .setInt(QStringLiteral("KS"), 1 + (i * 7919) % kCentres)
            .setInt(QStringLiteral("KT"), i % 3 == 0 ? kCentres + 1 + i % (kInstances - kCentres) : 0).execute();
    Statement tree(connection, QStringLiteral(
        "insert into KS_Tree (StructA_Nr, StructA_Name, StructAB_Nr, StructAB_Name, KS_Nr, KS_Name, Reihenfolge) "
        "values (:A, :AName, :AB, :ABName, :KS, :KSName, :R)"));
    const int perGroup = kInstances / (kTops * kGroupsPerTop);
    int order = 0;
    for (int nr = 1; nr <= kInstances; ++nr) {
        const int group = (nr - 1) / perGroup;
        const int top = group / kGroupsPerTop;
        tree.setInt(QStringLiteral("A"), top + 1).setString(QStringLiteral("AName"), QStringLiteral("Bereich %1").arg(top + 1))
            .setInt(QStringLiteral("AB"), 100 + group).setString(QStringLiteral("ABName"), QStringLiteral("Gruppe %1").arg(group))
            .setInt(QStringLiteral("KS"), nr).setString(QStringLiteral("KSName"), QStringLiteral("Kosteninstanz %1").arg(nr))
            .setInt(QStringLiteral("R"), ++order).execute();
    }
    transaction.commit();
}

void ratio(const char* what, qint64 measured, qint64 baseline, const char* aim)
{
    std::printf("%-56s %8.2f   (aim %s)\n", what, baseline > 0 ? double(measured) / double(baseline) : double(measured), aim);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    PostingBookkeeping books;
    app::Session& session = books.session();
    accounts::CostAccounting& costs = session.Costs();

    timed("fill 1,000 instances, 100,000 postings, plan (setup)", [&] { fill(books); });
    books.reloadCollection();

    const qint64 bareTree = timed("bare read of the KS_Tree rows", [&] {
        Statement rows(books.connection(), QStringLiteral("select * from KS_Tree order by Reihenfolge"));
        rows.execute();
        int n = 0;
        while (rows.next())
            n += rows.getString(5).size() > 0;
        (void)n;
    });
    const qint64 loadTree = timed("LoadInTree", [&] { costs.KostenPlan().LoadInTree(); });
    ratio("LoadInTree / bare read", loadTree, bareTree, "2");

    const qint64 bareSheet = timed("bare grouped read (SUM by instance, type, year, month)", [&] {
        Statement rows(books.connection(), QStringLiteral(
            "select Kosten_ST_Nr, KostenArt_Nr, Jahr, Monat, sum(Betrag) from Kosten_ST_Positionen "
            "group by Kosten_ST_Nr, KostenArt_Nr, Jahr, Monat"));
        rows.execute();
        while (rows.next())
            rows.getMoney(4);
    });
    std::size_t sheetRows = 0;
    const qint64 dataset = timed("BABDataSet", [&] {
        sheetRows = session.Reports().DataSets().open(QStringLiteral("BABDataSet")).rowCount();
    });
    std::printf("%-56s %8zu rows\n", "sheet", sheetRows);
    ratio("BABDataSet / bare grouped read", dataset, bareSheet, "1.5");
    platform::report::PreparedReport report;
    timed("mBABClick to pages (dataset and layout)", [&] {
        session.Reports().loadFromFile(QStringLiteral("BABReport"), session.Reports().standardPath(QStringLiteral("BAB.fr3")));
        report = session.Reports().prepare(QStringLiteral("BABReport"));
    });
    std::printf("%-56s %8d pages\n", "sheet", static_cast<int>(report.pages.size()));
    QTemporaryDir folder;
    timed("sheet to PDF", [&] { platform::report::writePdf(report, folder.filePath(QStringLiteral("bab.pdf"))); });

    timed("opening the cost list (aim 500 ms)", [&] { costs.KostenSTVerwaltung().FormShow(); });
    books::CostInstanceWriter writer(books.connection());
    constexpr int kChecks = 100;
    const qint64 checks = timed("100 delete checks of unused instances", [&] {
        for (int i = 0; i < kChecks; ++i)
            writer.useOf(2000 + i);
    });
    std::printf("%-56s %8.2f ms   (aim 20 ms)\n", "one delete check", double(checks) / kChecks);

    const QStringList violations = books.bookViolations();
    for (const QString& violation : violations)
        std::printf("books: %s\n", qPrintable(violation));
    return violations.isEmpty() ? 0 : 1;
}

// The journal report of 100,000 bookings laid out and written to PDF, against the grid's .xlsx
// export of the same rows in the same run: prints both times, their ratio, and the layout alone
// per 10,000 rows.

#include "books/datamodule/ReportTables.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/GridFiles.h"
#include "platform/grid/GridView.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportDataSet.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplateFile.h"
#include "support/TempDatabase.h"
#include "support/TimedStep.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace platform;

namespace {

constexpr int kBookings = 100000;

using testsupport::timed;

void fillJournal(db::Connection& connection)
{
    const char* texts[] = {"Miete Büro", "Zahlung Müller AG", "Bankspesen", "Warenverkauf", "Lohn März", "Zins"};
    db::TransactionGuard transaction(connection);
    db::Statement insert(connection, QStringLiteral(
        "insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag, MwSt_Code) "
        "values (:Nr, :Beleg, :Datum, :Text, :Soll, :Haben, :Betrag, :MwSt)"));
    for (int i = 0; i < kBookings; ++i) {
        insert.setInt(QStringLiteral("Nr"), i + 1).setString(QStringLiteral("Beleg"), QString::number(100000 + i));
        insert.setDate(QStringLiteral("Datum"), QDate(2026, 1, 1).addDays(i % 365));
        insert.setString(QStringLiteral("Text"), QString::fromUtf8(texts[i % 6]));
        insert.setInt(QStringLiteral("Soll"), 1000 + (i % 40) * 20).setInt(QStringLiteral("Haben"), 3200);
        insert.setMoney(QStringLiteral("Betrag"), Money::fromCents((i * 7919) % 1000000 + 5));
        insert.setString(QStringLiteral("MwSt"), i % 3 ? QStringLiteral("UN81") : QStringLiteral("e"));
        insert.execute();
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testsupport::TemplateCopy database;
    timed("insert 100,000 journal rows (setup)", [&] { fillJournal(database.connection()); });
    QTemporaryDir folder;

    books::ReportTables tables(database.connection());
    tables.setJournalSource(books::ReportTables::JournalSource::AllBookings);
    report::ReportDataSets dataSets;
    tables.registerDataSets(dataSets);
    const report::ReportTemplate journal =
        report::readTemplateFile(QDir(testsupport::programDir()).filePath(QStringLiteral("BuchungenReport.fr3")));
    report::PreparedReport prepared;
    qint64 layoutOnly = 0;
    const qint64 reportTime = timed("report: read, lay out, write PDF", [&] {
        report::ReportDataSet rows;
        timed("  read the journal into the dataset", [&] { rows = dataSets.open(QStringLiteral("BuchungsDataSet")); });
        report::ReportDataSets fixed;
        fixed.add(std::move(rows));
        fixed.add(QStringLiteral("BH"), [&] { return dataSets.open(QStringLiteral("BH")); });
        layoutOnly = timed("  lay out into pages", [&] {
            prepared = report::ReportLayout(fixed, testsupport::programDir(), QDateTime::currentDateTime()).layOut(journal);
        });
        timed("  write the PDF", [&] { report::writePdf(prepared, QDir(folder.path()).filePath(QStringLiteral("Journal.pdf"))); });
    });
    std::printf("%-48s %8zu\n", "pages", prepared.pages.size());
    std::printf("%-48s %8lld KB\n", "PDF size",
                static_cast<long long>(QFileInfo(QDir(folder.path()).filePath(QStringLiteral("Journal.pdf"))).size() / 1024));

    grid::GridView view;
    view.setColumns({{.key = "Buchung_Nr", .caption = "NR", .format = grid::CellFormat::Integer},
                     {.key = "BelegDatum", .caption = "DATUM", .format = grid::CellFormat::Date},
                     {.key = "Beleg_Nr", .caption = "BELEG"},
                     {.key = "Text1", .caption = "TEXT"},
                     {.key = "SollKonto_Nr", .caption = "SOLL", .format = grid::CellFormat::Integer},
                     {.key = "HabenKonto_Nr", .caption = "HABEN", .format = grid::CellFormat::Integer},
                     {.key = "MwSt_Code", .caption = "MWST"},
                     {.key = "Fremdwaehrung", .caption = "WHG"},
                     {.key = "Betrag", .caption = "BETRAG FW", .format = grid::CellFormat::Money},
                     {.key = "BasisBetrag", .caption = "BETRAG CHF", .format = grid::CellFormat::Money, .footerSum = true}});
    const qint64 exportTime = timed("grid: read, show, write .xlsx", [&] {
        db::Statement rows(database.connection(), QStringLiteral(
            "select Buchung_Nr, BelegDatum, Beleg_Nr, Text1, SollKonto_Nr, HabenKonto_Nr, MwSt_Code, Fremdwaehrung, Betrag, "
            "BasisBetrag from Buchung order by Buchung_Nr"));
        view.setData(grid::GridData::fromStatement(rows));
        grid::GridFiles::writeXlsx(view.snapshot(grid::DetailRows::Omitted), QDir(folder.path()).filePath(QStringLiteral("Journal.xlsx")));
    });
    std::printf("%-48s %8.2f (aim: at most 1.5)\n", "report / export", static_cast<double>(reportTime) / static_cast<double>(exportTime));
    std::printf("%-48s %8.1f ms (aim: well under 1000)\n", "layout per 10,000 rows", layoutOnly / (kBookings / 10000.0));
    return 0;
}

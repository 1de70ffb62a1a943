// The journal report of 100,000 bookings laid out and written to PDF, against the grid's .xlsx
// export of the same rows in the same round: prints both times, their ratio, and the layout alone
// per 10,000 rows, each the median of five rounds after a warm-up.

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

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace platform;

namespace {

constexpr benchsupport::Sized kBookings{100000, 1000};

using testsupport::timed;

void fillJournal(db::Connection& connection)
{
    // Six texts, picked in turn by i % 6, so each one appears on every sixth row.
    const char* texts[] = {"Miete Büro", "Zahlung Müller AG", "Bankspesen", "Warenverkauf", "Lohn März", "Zins"};
    // All rows go in one transaction, committed once after the loop, rather than one commit per
    // row.
    db::TransactionGuard transaction(connection);
    // One prepared statement serves every row: only its parameters are set again on each pass.
    db::Statement insert(connection, QStringLiteral(
        "insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag, MwSt_Code) "
        "values (:Nr, :Beleg, :Datum, :Text, :Soll, :Haben, :Betrag, :MwSt)"));
    // Numbers run from 1 to kBookings, and each voucher is 100000 + i, so the first row gets
    // "100000".
    for (int i = 0; i < kBookings; ++i) {
        insert.setInt(QStringLiteral("Nr"), i + 1).setString(QStringLiteral("Beleg"), QString::number(100000 + i));
        // The dates go round 2026 from 1 January: i = 365 is 1 January again.
        insert.setDate(QStringLiteral("Datum"), QDate(2026, 1, 1).addDays(i % 365));
        insert.setString(QStringLiteral("Text"), QString::fromUtf8(texts[i % 6]));
        // Debit accounts step by 20 over 40 values, from 1000 (i = 0) to 1780 (i = 39). The credit
        // account is always 3200.
        insert.setInt(QStringLiteral("Soll"), 1000 + (i % 40) * 20).setInt(QStringLiteral("Haben"), 3200);
        // i = 1 gives 7919 + 5 = 7924 cents. Amounts range from 5 to 1,000,004 cents, and the + 5
        // keeps every amount above zero. i * 7919 stays below 800 million, so it fits in an int.
        insert.setMoney(QStringLiteral("Betrag"), Money::fromCents((i * 7919) % 1000000 + 5));
        // Rows with i % 3 == 0 (i = 0, 3, 6, …) get "e", and the other two in three get "UN81".
        insert.setString(QStringLiteral("MwSt"), i % 3 ? QStringLiteral("UN81") : QStringLiteral("e"));
        insert.execute();
    }
    transaction.commit();
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    testsupport::TemplateCopy database;
    // Filling the journal is timed once, outside the rounds, so the rounds measure only the report
    // and the export.
    timed("insert 100,000 journal rows (setup)", [&] { fillJournal(database.connection()); });
    QTemporaryDir folder;

    books::ReportTables tables(database.connection());
    tables.setJournalSource(books::ReportTables::JournalSource::AllBookings);
    report::ReportDataSets dataSets;
    tables.registerDataSets(dataSets);
    const report::ReportTemplate journal =
        report::readTemplateFile(QDir(testsupport::programDir()).filePath(QStringLiteral("BuchungenReport.fr3")));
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
    // The PDF path is the same every round; removing the file first means the check after each
    // round sees only that round's PDF.
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("Journal.pdf"));
    // Kept outside the rounds, so the page count printed at the end comes from the last round's
    // layout.
    report::PreparedReport prepared;
    benchsupport::Rounds rounds;
    rounds.run([&](int round) {
        QFile::remove(pdf);
        double layoutOnly = 0;
        double reportTime = 0;
        double exportTime = 0;
        const auto journalReport = [&] {
            reportTime = rounds.time("report: read, lay out, write PDF", [&] {
                report::ReportDataSet rows;
                // The journal is read into its own dataset and moved into `fixed`. The layout then
                // gets rows already read, so its time leaves out the reading.
                rounds.time("  read the journal into the dataset", [&] { rows = dataSets.open(QStringLiteral("BuchungsDataSet")); });
                report::ReportDataSets fixed;
                fixed.add(std::move(rows));
                // "BH" is added as a function that opens it from the registered datasets.
                fixed.add(QStringLiteral("BH"), [&] { return dataSets.open(QStringLiteral("BH")); });
                // Kept apart as well as timed by name, because it feeds the per-10,000-rows
                // figure.
                layoutOnly = rounds.time("  lay out into pages", [&] {
                    prepared = report::ReportLayout(fixed, testsupport::programDir(), QDateTime::currentDateTime()).layOut(journal);
                });
                rounds.time("  write the PDF", [&] { report::writePdf(prepared, pdf); });
            });
        };
        const auto gridExport = [&] {
            exportTime = rounds.time("grid: read, show, write .xlsx", [&] {
                // The selected columns match the keys set on the view above.
                db::Statement rows(database.connection(), QStringLiteral(
                    "select Buchung_Nr, BelegDatum, Beleg_Nr, Text1, SollKonto_Nr, HabenKonto_Nr, MwSt_Code, Fremdwaehrung, "
                    "Betrag, BasisBetrag from Buchung order by Buchung_Nr"));
                view.setData(grid::GridData::fromStatement(rows));
                grid::GridFiles::writeXlsx(view.snapshot(grid::DetailRows::Omitted),
                                           QDir(folder.path()).filePath(QStringLiteral("Journal.xlsx")));
            });
        };
        // The report and the export swap which goes first according to the round index.
        benchsupport::bothInTurn(round, journalReport, gridExport);
        rounds.check(!prepared.pages.empty() && QFileInfo(pdf).size() > 0, "the report has pages and its PDF was written");
        // With the aim at most 1.5 below, a 300 ms report against a 250 ms export (ratio 1.2)
        // passes.
        rounds.record("report / export", reportTime / exportTime);
        // With 100,000 rows the divisor is 10, so 4000 ms of layout gives 400 ms per 10,000 rows.
        rounds.record("layout per 10,000 rows, ms", layoutOnly / (kBookings / 10000.0));
    });
    // These labels must match those given to rounds.time exactly, including the two leading spaces
    // of the sub-steps.
    for (const char* step : {"report: read, lay out, write PDF", "  read the journal into the dataset", "  lay out into pages",
                             "  write the PDF", "grid: read, show, write .xlsx"})
        rounds.print(step, benchsupport::Aim::none(), "ms");
    benchsupport::Rounds::printOnce("pages", static_cast<double>(prepared.pages.size()));
    // The size is divided by 1024 in integers before conversion, so it is whole KB: 2,500,000
    // bytes prints as 2441.
    benchsupport::Rounds::printOnce("PDF size", static_cast<double>(QFileInfo(pdf).size() / 1024), "KB");
    rounds.print("report / export", benchsupport::Aim::atMost(1.5));
    rounds.print("layout per 10,000 rows, ms", benchsupport::Aim::atMost(1000), "ms");
    return rounds.exitCode();
}

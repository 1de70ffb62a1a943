/*
 * Exercises export of grid views to Excel and HTML files and printing to PDF, checking the written
 * files rather than the calls. Each fixture owns a temporary folder, a GridView filled with the
 * shared ledger columns and rows, and ScriptedPrompts. The prompts answer the save dialog in
 * advance and record every message shown. A workbook is read back by piping its XML parts out of
 * the archive with the unzip tool and rebuilding rows of cell texts. The expected values are
 * therefore what a user would see on opening the file.
 */
#include "GridTestData.h"

#include "platform/grid/GridExport.h"
#include "platform/grid/GridPrinter.h"
#include "platform/grid/GridView.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace platform::grid;
using namespace gridtest;

namespace {

// Returns an empty array when unzip fails to finish within 30 seconds or exits non-zero, for
// example for a member the archive lacks. The XML readers then find no elements and return
// nothing.
QByteArray unzipMember(const QString& archive, const QString& member)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", archive, member});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The cells of the first sheet of a workbook, row by row, as texts (shared strings resolved).
std::vector<QStringList> readSheet(const QString& path)
{
    // Shared strings are kept in index order, because a cell of type s stores its position in this
    // list instead of its text.
    QStringList shared;
    QXmlStreamReader strings(unzipMember(path, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si"))
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);
    }

    std::vector<QStringList> rows;
    QXmlStreamReader sheet(unzipMember(path, "xl/worksheets/sheet1.xml"));
    int column = 0;
    bool sharedCell = false;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("row")) {
            rows.emplace_back();
        } else if (sheet.name() == QLatin1String("c")) {
            const QString reference = sheet.attributes().value("r").toString();
            // Only the first letter of the cell reference is used, so columns A to Z map to 0 to
            // 25; r="C7" gives 2. That covers the sheets written in these tests.
            column = reference.front().unicode() - 'A';
            sharedCell = sheet.attributes().value("t") == QLatin1String("s");
        } else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            QStringList& row = rows.back();
            // Cells missing from a row are padded with empty texts so each value lands at its
            // column index. A group row that only fills column A stays one entry long.
            while (row.size() <= column)
                row << QString();
            // QStringList::value returns an empty string for an index out of range instead of
            // failing.
            row[column] = sharedCell ? shared.value(value.toInt()) : value;
        }
    }
    return rows;
}

class GridExportTest : public ::testing::Test {
protected:
    GridExportTest()
    {
        journal.setColumns(ledgerColumns());
        journal.setData(ledgerRows());
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
    GridView journal;
    platform::ScriptedPrompts prompts;
};

TEST_F(GridExportTest, ExcelFileHoldsTheRowsAsDisplayed)
{
    // Each setting below changes what the view shows, and the expected sheet follows all of them.
    // It has no Kurs column, rows in descending Buchung_Nr, only accounts matching 10*, and a last
    // row holding the footer sum.
    journal.setColumnVisible("Kurs", false);
    journal.setSorting({{"Buchung_Nr", SortDirection::Descending}});
    journal.setFilterText("Konto_Nr", "10*");
    journal.setFooterVisible(true);

    // The dialog answer has no extension. The export appends .xlsx, which is why the file checked
    // below is Journal.xlsx.
    prompts.expectSaveFile(path("Journal"));
    EXPECT_TRUE(ExcelExport(prompts, journal));
    // A successful export shows no message at all.
    EXPECT_TRUE(prompts.messages().isEmpty());
    ASSERT_TRUE(QFile::exists(path("Journal.xlsx")));

    EXPECT_EQ(readSheet(path("Journal.xlsx")),
              (std::vector<QStringList>{{"Journal Nr", "Konto Nr", "Belegdatum", "Text", "Betrag"},
                                        {"6", "1020", "05.03.2026", "Zins", "0.00"},
                                        {"3", "1020", "01.04.2026", "bankspesen", "15.25"},
                                        {"2", "1000", "31.03.2026", "Kasse", "-0.02"},
                                        {"1", "1020", "05.03.2026", "Bank Miete", "1'234.50"},
                                        {"", "", "", "", "1'249.74"}}));
}

TEST_F(GridExportTest, ExcelFileWritesGroupRowsAndOnlyTheRowsOfOpenGroups)
{
    // Group rows are written as one cell holding the group caption and the group's sum of the
    // footer column.
    journal.setColumns({{.key = "Text1", .caption = "Text"},
                        {.key = "Konto_Nr", .caption = "Konto", .format = CellFormat::Integer},
                        {.key = "BasisBetrag", .caption = "Betrag", .format = CellFormat::Money, .footerSum = true}});
    journal.setGrouping({"Konto_Nr"});
    journal.setFilterText("Konto_Nr", ">=1000");
    journal.expandAllGroups();
    journal.setFilterText("Text1", "<>Zins");
    auto& tree = journal.treeView();
    // Tree row 1 is the group of account 1020. Once it is collapsed, the sheet keeps its group row
    // with its sum but none of its ledger rows.
    tree.collapse(tree.model()->index(1, 0));  // 1020

    // The dialog answers with .xls, and the export writes the file with .xlsx instead.
    prompts.expectSaveFile(path("Gruppen.xls"));
    ASSERT_TRUE(ExcelExport(prompts, journal));
    EXPECT_EQ(readSheet(path("Gruppen.xlsx")),
              (std::vector<QStringList>{{"Text", "Konto", "Betrag"},
                                        {"Konto: 1000  (Betrag: -0.02)"},
                                        {"Kasse", "1000", "-0.02"},
                                        {"Konto: 1020  (Betrag: 1'249.75)"},
                                        {"Konto: 3200  (Betrag: 1'000'000.00)"},
                                        {QString::fromUtf8("Ärzte"), "3200", "1'000'000.00"}}));
}

TEST_F(GridExportTest, CancellingTheFileChoiceWritesNothing)
{
    // Cancelling the dialog makes each export return false.
    prompts.expectSaveFile(std::nullopt);
    EXPECT_FALSE(ExcelExport(prompts, journal));
    prompts.expectSaveFile(std::nullopt);
    EXPECT_FALSE(HtmlExport(prompts, journal));

    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(prompts.messages().isEmpty());
    // Empty unexpected() shows that no prompt was raised beyond the two scripted save dialogs.
    EXPECT_TRUE(prompts.unexpected().isEmpty());
}

TEST_F(GridExportTest, AFileThatCannotBeWrittenIsReportedNotConfirmed)
{
    // A folder under the target name makes the write fail even though the dialog succeeds.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Journal.xlsx"));
    prompts.expectSaveFile(path("Journal.xlsx"));
    EXPECT_FALSE(ExcelExport(prompts, journal));
    // Exactly one message, the error: a failed export must not also confirm success.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith("Die Datei"));

    ASSERT_TRUE(QDir(folder.path()).mkdir("Konten.html"));
    prompts.expectSaveFile(path("Konten.html"));
    EXPECT_FALSE(HtmlExport(prompts, journal));
    // The HTML export reports its failure the same way, adding the second message.
    EXPECT_EQ(prompts.messages().size(), 2);
}

TEST(GridExportNames, ExportGetsItsExtension)
{
    // An extension is appended when there is none. An uppercase XLSX is kept as it is.
    EXPECT_EQ(withExtension("/tmp/Bilanz", "xlsx"), "/tmp/Bilanz.xlsx");
    // .xls becomes .xlsx, and .htm below becomes .html.
    EXPECT_EQ(withExtension("/tmp/Bilanz.xls", "xlsx"), "/tmp/Bilanz.xlsx");
    EXPECT_EQ(withExtension("/tmp/Bilanz.XLSX", "xlsx"), "/tmp/Bilanz.XLSX");
    // An unknown suffix such as .2026 is kept and the extension is appended after it.
    EXPECT_EQ(withExtension("/tmp/Bilanz.2026", "xlsx"), "/tmp/Bilanz.2026.xlsx");
    EXPECT_EQ(withExtension("/tmp/Konten.htm", "html"), "/tmp/Konten.html");
}

TEST_F(GridExportTest, HtmlFileOfAMasterDetailGridHoldsEveryMasterWithItsRows)
{
    // The master data's column names are upper-case while the view's keys are mixed case, so keys
    // match data columns regardless of case.
    auto partners = std::make_shared<GridData>(QStringList{"KONTO_NR", "NAME"});
    partners->appendRow({std::int64_t{1000}, QString("Kasse <bar>")});
    partners->appendRow({std::int64_t{1020}, QString("Bank")});
    MasterDetailGrid items;
    items.master().setColumns({{.key = "Konto_Nr", .caption = "Konto Nr", .format = CellFormat::Integer},
                               {.key = "Name", .caption = "Name"}});
    items.detail().setColumns({{.key = "Text1", .caption = "Text"},
                               {.key = "BasisBetrag", .caption = "Offener Betrag", .format = CellFormat::Money}});
    // Detail rows belong to the master row whose Konto_Nr equals theirs.
    items.setLink("Konto_Nr", "Konto_Nr");
    items.master().setData(partners);
    items.setDetailData(ledgerRows());

    prompts.expectSaveFile(path("Debitoren"));
    ASSERT_TRUE(HtmlExport(prompts, items));
    QFile file(path("Debitoren.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());

    // Master texts are HTML-escaped.
    EXPECT_TRUE(html.contains("<td>Kasse &lt;bar&gt;</td>"));
    // Each master row is followed by a table of its own rows, in the detail view's order.
    const qsizetype bank = html.indexOf("<td>Bank</td>");
    ASSERT_GT(bank, html.indexOf("<td>Kasse"));
    // The exact cell Kasse is the text of a ledger row of account 1000, so it must come before the
    // Bank master.
    EXPECT_LT(html.indexOf("<td>Kasse</td>"), bank);
    // Bank Miete is a row of account 1020, so it follows the Bank master. Money cells are
    // right-aligned and grouped with apostrophes.
    EXPECT_GT(html.indexOf("<td>Bank Miete</td>"), bank);
    EXPECT_GT(html.indexOf("<td align=\"right\">1'234.50</td>"), bank);
    // Each master gets its own detail table, so the detail header appears once per master.
    EXPECT_EQ(html.count("<th bgcolor=\"#efefef\" align=\"left\">Offener Betrag</th>"), 2);
}

TEST_F(GridExportTest, PrintPutsAllRowsOnNumberedPages)
{
    // 300 rows of 1.01 more each, enough to need more than two pages.
    auto many = std::make_shared<GridData>(QStringList{"BUCHUNG_NR", "BASISBETRAG"});
    for (int i = 0; i < 300; ++i)
        many->appendRow({std::int64_t{i}, Money::fromCents(i * 101)});
    journal.setColumns({{.key = "Buchung_Nr", .caption = "Journal Nr", .format = CellFormat::Integer},
                        {.key = "BasisBetrag", .caption = "Betrag", .format = CellFormat::Money}});
    journal.setData(many);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("Journal.pdf"));
    PrintSetup setup;
    setup.title = "Journal";
    // The printer receives a snapshot of the view, with detail rows included, rather than the view
    // itself.
    GridPrinter(journal.snapshot(DetailRows::Included), setup, GridTexts()).print(printer);

    QFile pdf(path("Journal.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    // Counts page objects in the PDF. /Page must be followed by a character other than s, so the
    // /Pages tree nodes are not counted.
    const qsizetype pages = QString::fromLatin1(content).count(QRegularExpression("/Type\\s*/Page[^s]"));
    EXPECT_GE(pages, 3);
}

}  // namespace

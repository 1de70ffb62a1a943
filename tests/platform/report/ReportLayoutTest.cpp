/*
 * Lays out report templates against data sets built in memory and checks the texts, positions and
 * pages that result. The templates are XML parsed by parseTemplate or readTemplateFile, and
 * ReportLayout turns them into pages of placed items. Cases cover groups, linked detail bands,
 * conditions, page breaks and bands kept together, growing texts and images. Other cases check
 * that faulty templates, expressions and files are refused with a German message. Some tests write
 * a PDF with writePdf and read its text back through the pdftotext tool.
 */
#include "platform/core/Money.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplateFile.h"
#include "platform/report/PdfOutput.h"
#include "support/QtPrinters.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

using platform::Money;
using namespace platform::report;

namespace {

// A fixed print time makes [Date] come out as 31.03.2026 in every run.
const QDateTime kPrintedAt(QDate(2026, 3, 31), QTime(14, 5));

// Runs pdftotext with -layout and "-" as the output, so the text arrives on standard output; a
// page above 0 limits it to that single page with -f and -l, and 0 extracts the whole file.
QString pdfText(const QString& path, int page = 0)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Parses a decimal amount such as "-200.25" into Money for the literal balances below.
Money chf(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// Accounts in two column classes, and ledger rows under two of them.
ReportDataSets bookDataSets()
{
    ReportDataSets dataSets;
    ReportDataSet bh(QStringLiteral("BH"), {QStringLiteral("FIRMA"), QStringLiteral("ERFILTERTITLE")});
    bh.addRow({QStringLiteral("Muster AG"), QStringLiteral("01.01.2026 - 31.03.2026")});
    dataSets.add(bh);
    // Four accounts, two in each column class: class 1 sums to 1234.50 - 200.25 = 1034.25, class 2
    // to 0 + 5000 = 5000.00, and all four to 6034.25.
    ReportDataSet konten(QStringLiteral("KontoDataSet"),
                         {QStringLiteral("SPALTEN_NR"), QStringLiteral("KONTO_NR"), QStringLiteral("NAME"), QStringLiteral("SALDO")});
    konten.addRow({std::int64_t{1}, std::int64_t{1000}, QStringLiteral("Kasse"), chf("1234.50")});
    konten.addRow({std::int64_t{1}, std::int64_t{1020}, QStringLiteral("Bank"), chf("-200.25")});
    konten.addRow({std::int64_t{2}, std::int64_t{2000}, QStringLiteral("Kreditoren"), chf("0")});
    konten.addRow({std::int64_t{2}, std::int64_t{2800}, QStringLiteral("Eigenkapital"), chf("5000")});
    dataSets.add(konten);
    // The ledger rows are not sorted by account: the row of 2800 lies between the two rows of
    // 1000, so a linked band must pick its rows by key.
    ReportDataSet positionen(QStringLiteral("Positionen"), {QStringLiteral("KONTO_NR"), QStringLiteral("TEXT"), QStringLiteral("DATUM")});
    positionen.addRow({std::int64_t{1000}, QStringLiteral("Bareinlage"), QDate(2026, 1, 5)});
    positionen.addRow({std::int64_t{2800}, QStringLiteral("Gründung"), QDate(2026, 1, 2)});
    positionen.addRow({std::int64_t{1000}, QStringLiteral("Kassenbezug"), QDate(2026, 2, 7)});
    dataSets.add(positionen);
    // The single receipt is linked by TEXT to the ledger row "Bareinlage" only.
    ReportDataSet belege(QStringLiteral("Belege"), {QStringLiteral("TEXT"), QStringLiteral("BELEG")});
    belege.addRow({QStringLiteral("Bareinlage"), QStringLiteral("Quittung 1")});
    dataSets.add(belege);
    return dataSets;
}

// The page element comes before the bands and defaults to A4 with 10 mm margins at top and bottom;
// the rects checked below show content starting 15 mm from the left edge.
ReportTemplate templateOf(const QString& bands, const QString& page = QStringLiteral("<page width='210' height='297' top='10' bottom='10'/>"))
{
    return parseTemplate(QStringLiteral("<report name='Test'>%1%2</report>").arg(page, bands).toUtf8(), QStringLiteral("Test.fr3"));
}

PreparedReport layOut(const ReportTemplate& report, const ReportDataSets& dataSets)
{
    // Image files are looked up relative to the working directory, and the print time is fixed.
    return ReportLayout(dataSets, QDir::currentPath(), kPrintedAt).layOut(report);
}

QStringList textsOf(const QString& bands)
{
    return layOut(templateOf(bands), bookDataSets()).texts();
}

// The field names are written in mixed case yet match the upper-case columns. hideZero leaves
// account 2000, whose balance is 0, with an empty amount, so no text follows its number.
const QString kKontoRow = QStringLiteral(
    "<band kind='masterData' name='Konten' dataset='KontoDataSet' height='5'>"
    "<text width='20'>[KontoDataSet.\"Konto_Nr\"]</text>"
    "<text x='100' width='30' align='right' format='money' hideZero='true'>[KontoDataSet.\"Saldo\"]</text></band>");

}  // namespace

// The name becomes the gtest parameter name, so it may hold only letters, digits and underscores.
struct LayoutCase {
    const char* name;
    QString bands;
    QStringList expected;
};

class ReportLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ReportLayoutCases, LaysOutTheTextsInOrder)
{
    EXPECT_EQ(textsOf(GetParam().bands), GetParam().expected);
}

// The first case sums all four balances to 6'034.25, with an apostrophe between thousands. The
// second restarts SUM at each class change (1'034.25, then 5'000.00), while SUM over band Konten
// covers every row. The third lists the ledger rows of each account in data order, and the receipt
// under its ledger row. The fourth keeps only class 2 and hides the percent when a balance is
// zero, so 5000 / 5000 x 100 prints as 100.00 %. Its sum exceeds 1000, so IIF yields 'gross'.
INSTANTIATE_TEST_SUITE_P(Bands, ReportLayoutCases, ::testing::Values(
    LayoutCase{"TitleRowsAndTotal_MoneyFormatHideZeroAndNegative",
        QStringLiteral("<band kind='reportTitle' height='10'><text width='100'>[BH.\"Firma\"], [BH.\"ERFilterTitle\"]</text></band>")
            + kKontoRow
            + QStringLiteral("<band kind='summary' height='6'><text format='money'>Total [SUM(KontoDataSet.\"Saldo\")]</text></band>"),
        {QStringLiteral("Muster AG, 01.01.2026 - 31.03.2026"), QStringLiteral("1000"), QStringLiteral("1'234.50"),
         QStringLiteral("1020"), QStringLiteral("-200.25"), QStringLiteral("2000"), QStringLiteral("2800"),
         QStringLiteral("5'000.00"), QStringLiteral("Total 6'034.25")}},
    LayoutCase{"GroupsWithHeaderAndSumPerGroup",
        QStringLiteral("<band kind='groupHeader' name='Klasse' group='KontoDataSet.\"Spalten_Nr\"' height='6'>"
                       "<text>Klasse [KontoDataSet.\"Spalten_Nr\"]</text></band>")
            + QStringLiteral("<band kind='masterData' name='Konten' dataset='KontoDataSet' height='5'><text>[KontoDataSet.\"Name\"]</text></band>"
                             "<band kind='groupFooter' height='6'><text format='money'>Summe [KontoDataSet.\"Spalten_Nr\"]: [SUM(KontoDataSet.\"Saldo\")]</text></band>"
                             "<band kind='summary' height='6'><text format='money'>[SUM(KontoDataSet.\"Saldo\", Konten)]</text></band>"),
        {QStringLiteral("Klasse 1"), QStringLiteral("Kasse"), QStringLiteral("Bank"), QStringLiteral("Summe 1: 1'034.25"),
         QStringLiteral("Klasse 2"), QStringLiteral("Kreditoren"), QStringLiteral("Eigenkapital"),
         QStringLiteral("Summe 2: 5'000.00"), QStringLiteral("6'034.25")}},
    LayoutCase{"MasterWithLinkedDetailRowsAndDates",
        QStringLiteral("<band kind='masterData' name='Konten' dataset='KontoDataSet' height='5'><text>[KontoDataSet.\"Name\"]</text></band>"
                       "<band kind='detailData' name='Pos' dataset='Positionen' masterField='Konto_Nr' linkField='Konto_Nr' height='5'>"
                       "<text>[Positionen.\"Datum\"] [Positionen.\"Text\"]</text></band>"
                       "<band kind='detailData' name='Belege' dataset='Belege' master='Pos' masterField='Text' linkField='Text' height='5'>"
                       "<text>[Belege.\"Beleg\"]</text></band>"),
        {QStringLiteral("Kasse"), QStringLiteral("05.01.2026 Bareinlage"), QStringLiteral("Quittung 1"), QStringLiteral("07.02.2026 Kassenbezug"),
         QStringLiteral("Bank"), QStringLiteral("Kreditoren"), QStringLiteral("Eigenkapital"), QStringLiteral("02.01.2026 Gründung")}},
    LayoutCase{"ConditionsOnBandAndObject_ArithmeticAndPercent",
        QStringLiteral("<band kind='masterData' name='Konten' dataset='KontoDataSet' height='5' condition='KontoDataSet.\"Spalten_Nr\" = 2'>"
                       "<text>[KontoDataSet.\"Name\"]</text>"
                       "<text condition='KontoDataSet.\"Saldo\" &gt; 0' format='percent'>[KontoDataSet.\"Saldo\" / 5000 * 100]</text></band>"
                       "<band kind='summary' height='5'><text>[Date] [IIF(SUM(KontoDataSet.\"Saldo\") &gt; 1000, 'gross', 'klein')]</text></band>"),
        {QStringLiteral("Kreditoren"), QStringLiteral("Eigenkapital"), QStringLiteral("100.00 %"), QStringLiteral("31.03.2026 gross")}}
), [](const auto& info) { return std::string(info.param.name); });

TEST(ReportLayout, BreaksPagesRepeatsHeadersAndCountsPages)
{
    ReportDataSets dataSets;
    ReportDataSet rows(QStringLiteral("Zeilen"), {QStringLiteral("NR"), QStringLiteral("BETRAG")});
    // One hundred rows whose amounts are 1 to 100.
    for (int nr = 1; nr <= 100; ++nr)
        rows.addRow({std::int64_t{nr}, Money::fromWhole(nr)});
    dataSets.add(rows);
    // 297 - 2 x 10 margin - 10 header - 10 footer = 257 mm, 25 rows of 10 mm per page: 4 pages.
    const ReportTemplate report = templateOf(QStringLiteral(
        "<band kind='pageHeader' height='10'><text>Nr</text></band>"
        "<band kind='masterData' name='Z' dataset='Zeilen' height='10'><text>[Zeilen.\"Nr\"]</text></band>"
        "<band kind='pageFooter' height='10'><text format='money'>Seite [Page] von [Pages], Seitensumme [SUM(Zeilen.\"Betrag\", Z)]</text></band>"));
    const PreparedReport prepared = layOut(report, dataSets);

    ASSERT_EQ(prepared.pages.size(), 4u);
    // Each page repeats the header "Nr" first, and its first row is page x 25 + 1.
    for (std::size_t page = 0; page < prepared.pages.size(); ++page) {
        const auto& items = prepared.pages[page].items;
        EXPECT_EQ(items.front().text, QStringLiteral("Nr"));
        EXPECT_EQ(items[1].text, QString::number(page * 25 + 1));
        // The footer is the last item and sits at the page's foot: 297 - 10 margin - 10 height =
        // 277.
        EXPECT_DOUBLE_EQ(items.back().rect.top(), 297 - 10 - 10);
    }
    // The page sum over band Z covers only that page's rows: 1 to 25 gives 325, and 76 to 100
    // gives (76 + 100) x 25 / 2 = 2200.
    EXPECT_EQ(prepared.pages[0].items.back().text, QStringLiteral("Seite 1 von 4, Seitensumme 325.00"));
    EXPECT_EQ(prepared.pages[3].items.back().text, QStringLiteral("Seite 4 von 4, Seitensumme 2'200.00"));
}

// Bands that belong together move to the next page together: the texts ending the first page
// and starting the second.
TEST(ReportLayout, KeepsBandsWithWhatTheyBelongToAcrossAPageBreak)
{
    // The texts that end the first page and start and end the second, which show where the break
    // fell.
    struct Case {
        const char* name;
        QString bands;
        QString lastOnFirst, firstOnSecond, lastOnSecond;
    };
    // The header height is left open (%1) so each case can choose it.
    const QString header = QStringLiteral(
        "<band kind='groupHeader' name='K' group='KontoDataSet.\"Spalten_Nr\"' height='%1'><text>Klasse [KontoDataSet.\"Spalten_Nr\"]</text></band>");
    // A group's total of 7 mm, and the summary of 10 mm.
    const QString totals = QStringLiteral(
        "<band kind='groupFooter' name='KT' height='7'><text format='money'>Total [SUM(KontoDataSet.\"Saldo\")]</text></band>"
        "<band kind='summary' height='10'><text format='money'>Ergebnis [SUM(KontoDataSet.\"Saldo\", Konten)]</text></band>");
    const Case cases[] = {
        // Header 20 mm, rows 120 mm: the second group's header would fit below the first group
        // but its first row would not.
        {"a group header with its first row",
         header.arg(20) + QStringLiteral(
             "<band kind='masterData' name='Konten' dataset='KontoDataSet' height='120' condition='KontoDataSet.\"Konto_Nr\" &lt;&gt; 1020 and KontoDataSet.\"Konto_Nr\" &lt;&gt; 2800'>"
             "<text>[KontoDataSet.\"Name\"]</text></band>"),
         QStringLiteral("Kasse"), QStringLiteral("Klasse 2"), QStringLiteral("Kreditoren")},
        // 277 mm per page: headers and rows reach 267 mm, the second class footer of 7 mm fits
        // below them but the summary of 10 mm does not: the group's last row goes with them.
        {"the last row with the last totals and the summary",
         header.arg(10) + QStringLiteral(
             "<band kind='masterData' name='Konten' dataset='KontoDataSet' height='60'><text>[KontoDataSet.\"Name\"]</text></band>") + totals,
         QStringLiteral("Kreditoren"), QStringLiteral("Eigenkapital"), QStringLiteral("Ergebnis 6'034.25")},
        // Class 2 holds one account: header 10, row 80, total 7 and summary 10 do not fit below
        // class 1 (10 + 2 x 80 + 7 mm), header and row alone would. The whole class moves.
        {"a group's only row with its header, its total and the summary",
         header.arg(10) + QStringLiteral(
             "<band kind='masterData' name='Konten' dataset='KontoDataSet' height='80' condition='KontoDataSet.\"Konto_Nr\" &lt;&gt; 2000'>"
             "<text>[KontoDataSet.\"Name\"]</text></band>") + totals,
         QStringLiteral("Total 1'034.25"), QStringLiteral("Klasse 2"), QStringLiteral("Ergebnis 6'034.25")},
        // Rows of 45 mm with their ledger rows of 20 mm: "Gründung" under "Eigenkapital" ends at
        // 277 mm, total and summary would not fit after it. The last ledger row goes with them.
        {"a group's last detail row with the totals",
         header.arg(10) + QStringLiteral(
             "<band kind='masterData' name='Konten' dataset='KontoDataSet' height='45'><text>[KontoDataSet.\"Name\"]</text></band>"
             "<band kind='detailData' name='Pos' dataset='Positionen' masterField='Konto_Nr' linkField='Konto_Nr' height='20'>"
             "<text>[Positionen.\"Datum\"] [Positionen.\"Text\"]</text></band>") + totals,
         QStringLiteral("Eigenkapital"), QStringLiteral("02.01.2026 Gründung"), QStringLiteral("Ergebnis 6'034.25")},
    };
    // Every case must break into exactly two pages, and its name is attached to each failure.
    for (const Case& c : cases) {
        const PreparedReport prepared = layOut(templateOf(c.bands), bookDataSets());
        ASSERT_EQ(prepared.pages.size(), 2u) << c.name;
        EXPECT_EQ(prepared.pages[0].items.back().text, c.lastOnFirst) << c.name;
        EXPECT_EQ(prepared.pages[1].items.front().text, c.firstOnSecond) << c.name;
        EXPECT_EQ(prepared.pages[1].items.back().text, c.lastOnSecond) << c.name;
    }
}

// The trial balance's own template, landscape: 23 asset accounts fill the first page so far that
// the liabilities' header and only account (12 mm) still fit below the assets' total, but their
// total and the grand total (17 mm) would not. The class goes to the second page whole.
TEST(ReportLayout, TheTrialBalanceKeepsItsLastClassWithTheTotals)
{
    ReportDataSets dataSets;
    ReportDataSet bh(QStringLiteral("BH"), {QStringLiteral("FIRMA"), QStringLiteral("ERFILTERTITLE")});
    bh.addRow({QStringLiteral("Alpen Treuhand AG"), QStringLiteral("1. Quartal 2026")});
    dataSets.add(bh);
    ReportDataSet salden(QStringLiteral("SaldenFilterDataSet"),
                         {QStringLiteral("KONTENKLASSE_NR"), QStringLiteral("KONTENKLASSE"), QStringLiteral("KONTO_NR"),
                          QStringLiteral("NAME"), QStringLiteral("SUMMEBASISSOLL"), QStringLiteral("SUMMEBASISHABEN"),
                          QStringLiteral("SUMMEBASISMONAT")});
    // Assets 1010 to 1230, each with a debit of 1000 x i, a credit of 250 and the difference as
    // the month's balance.
    for (int i = 1; i <= 23; ++i)
        salden.addRow({std::int64_t{1}, QStringLiteral("Aktiven"), std::int64_t{1000 + 10 * i}, QStringLiteral("Aktivkonto %1").arg(i),
                       Money::fromWhole(1000 * i), chf("250"), Money::fromWhole(1000 * i - 250)});
    // 1000 x (1 + ... + 23) = 276'000 debit; 23 x 250 credit on the assets, the rest on equity.
    salden.addRow({std::int64_t{2}, QStringLiteral("Passiven"), std::int64_t{2800}, QStringLiteral("Eigenkapital"), chf("0"),
                   chf("270250"), chf("-270250")});
    dataSets.add(salden);
    // The template used here is the one shipped next to the program, not a template built by this
    // test.
    const ReportTemplate report = readTemplateFile(QDir(testsupport::programDir()).filePath(QStringLiteral("SaldenFilterReport.fr3")));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("Saldenliste.pdf"));
    writePdf(layOut(report, dataSets), pdf);
    const QString first = pdfText(pdf, 1);
    // simplified collapses the column spacing of -layout to single spaces, so the rows below can
    // be compared as plain strings.
    const QString second = pdfText(pdf, 2).simplified();
    EXPECT_TRUE(first.contains(QStringLiteral("Aktivkonto 23"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Total Aktiven"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Passiven"))) << first.toStdString();
    // Credits are 23 x 250 = 5750 on the assets plus 270'250 on equity, 276'000 in all, which
    // equals the debits.
    for (const QString& expected : {QStringLiteral("Passiven"), QStringLiteral("2800 Eigenkapital 0.00 270'250.00 -270'250.00"),
                                    QStringLiteral("Total Passiven 0.00 270'250.00"),
                                    QStringLiteral("Total 276'000.00 276'000.00"), QStringLiteral("Seite 2 von 2")})
        EXPECT_TRUE(second.contains(expected)) << expected.toStdString() << " in: " << second.toStdString();
}

struct RefusalCase {
    const char* name;
    QString bands;
    QString message;
};

class ReportRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReportRefusals, RefusesTheWholeTemplateWithAMessageNamingTheFault)
{
    // A layout that succeeds fails the test; only a ReportError is caught, so any other exception
    // also ends the test with an error.
    try {
        textsOf(GetParam().bands);
        FAIL() << "laid out";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// Quoted expressions are cut to 80 characters with an ellipsis. 100000 parentheses give 80 "(".
// The chain "1+1+..." gives "1", 39 x "+1" and "+", also 80, and counts as nesting too deep. A
// divisor that is constant zero, here 2 - 2.00, is refused even next to a field.
INSTANTIATE_TEST_SUITE_P(Faults, ReportRefusals, ::testing::Values(
    RefusalCase{"UnknownDataSet",
        QStringLiteral("<band kind='masterData' name='R' dataset='Rechnung' height='5'/>"),
        QStringLiteral("Der Report verwendet den Datensatz \"Rechnung\", den es nicht gibt.")},
    RefusalCase{"UnknownField",
        kKontoRow + QStringLiteral("<band kind='summary' height='5'><text>[KontoDataSet.\"Budget\"]</text></band>"),
        QStringLiteral("Der Report verwendet das Feld \"Budget\" des Datensatzes \"KontoDataSet\", das es nicht gibt.")},
    RefusalCase{"UnknownFunction",
        QStringLiteral("<band kind='summary' height='5'><text>[MAX(1)]</text></band>"),
        QStringLiteral("Der Ausdruck \"MAX(1)\" ist fehlerhaft: unbekannte Funktion \"MAX\".")},
    RefusalCase{"UnclosedBracket",
        QStringLiteral("<band kind='summary' height='5'><text>Summe [1 + 2</text></band>"),
        QStringLiteral("Im Text \"Summe [1 + 2\" fehlt die schliessende Klammer \"]\".")},
    RefusalCase{"DivisionByZero",
        QStringLiteral("<band kind='summary' height='5'><text>[1/0]</text></band>"),
        QStringLiteral("Der Ausdruck \"1/0\" ist fehlerhaft: Division durch null.")},
    RefusalCase{"DivisionByAConstantZero",
        QStringLiteral("<band kind='summary' height='5'><text>[KontoDataSet.\"Saldo\" / (2 - 2.00)]</text></band>"),
        QStringLiteral("Der Ausdruck \"KontoDataSet.\"Saldo\" / (2 - 2.00)\" ist fehlerhaft: Division durch null.")},
    RefusalCase{"DeeplyNestedExpression",
        QStringLiteral("<band kind='summary' height='5'><text>[%1]</text></band>")
            .arg(QString(100000, QLatin1Char('(')) + QLatin1Char('1') + QString(100000, QLatin1Char(')'))),
        QStringLiteral("Der Ausdruck \"%1…\" ist fehlerhaft: zu tief verschachtelt.").arg(QString(80, QLatin1Char('(')))},
    RefusalCase{"EndlessSum",
        QStringLiteral("<band kind='summary' height='5'><text>[1%1]</text></band>").arg(QStringLiteral("+1").repeated(100000)),
        QStringLiteral("Der Ausdruck \"1%1…\" ist fehlerhaft: zu tief verschachtelt.").arg(QStringLiteral("+1").repeated(39) + QLatin1Char('+'))}
), [](const auto& info) { return std::string(info.param.name); });

TEST(ReportLayout, ADivisionByAFieldThatIsZeroShowsNothing)
{
    // Account 2000 has a balance of 0, so dividing by it yields one empty text instead of a
    // refusal.
    EXPECT_EQ(textsOf(QStringLiteral("<band kind='masterData' name='K' dataset='KontoDataSet' height='5' "
                                     "condition='KontoDataSet.\"Konto_Nr\" = 2000'>"
                                     "<text>[100 / KontoDataSet.\"Saldo\"]</text></band>")),
              QStringList{QString()});
}

// A file that is not a template the program wrote: each is refused with a message naming the
// file and what is wrong, and nothing is laid out.
struct FileRefusalCase {
    // Used as the gtest parameter name.
    const char* name;
    // Built only when its case runs, so the large inputs exist one at a time.
    std::function<QByteArray()> content;
    // A part that the message must contain after the prefix naming the file.
    QString reason;
};

class ReportTemplateFileRefusals : public ::testing::TestWithParam<FileRefusalCase> {};

TEST_P(ReportTemplateFileRefusals, RefusesTheFileWithItsGermanMessage)
{
    try {
        parseTemplate(GetParam().content(), QStringLiteral("Brief.fr3"));
        FAIL() << "parsed";
    } catch (const ReportError& error) {
        // Every refusal starts with the file's name, whatever the reason.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Die Report-Vorlage \"Brief.fr3\" ist "))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(GetParam().reason)) << error.message().toStdString();
    }
}

// A small valid template; the oversized and truncated cases are built from it.
const char* const kSmallTemplate =
    "<?xml version='1.0' encoding='UTF-8'?>\n<report name='Brief'>\n<page width='210' height='297'/>\n"
    "<band kind='summary' name='Ende' height='10'><text width='50'>Freundliche Grüsse</text></band>\n</report>\n";

// The page carries no margins unless a case passes its own page element.
QByteArray withBand(const char* band, const char* page = "<page width='210' height='297'/>")
{
    return QByteArray("<report name='Brief'>") + page + band + "</report>";
}

// Deep nesting is refused rather than followed: 200000 <x> elements end at the first "x" as an
// unexpected element, and 200000 unclosed <b> make the file "damaged". Heights of 1e308, 290, -5
// and nan, and a page of 0 x 0, are each refused with their own reason.
INSTANTIATE_TEST_SUITE_P(Files, ReportTemplateFileRefusals, ::testing::Values(
    FileRefusalCase{"DeeplyNested",
        [] {
            // Each <x> is closed again, so the XML stays well formed and only the element itself
            // is rejected.
            const int depth = 200000;
            return QByteArray("<report><band kind='summary' height='5'><line>") + QByteArray("<x>").repeated(depth)
                   + QByteArray("</x>").repeated(depth) + "</line></band></report>";
        },
        QStringLiteral("unerwartetes Element \"x\"")},
    FileRefusalCase{"DeeplyNestedText",
        [] { return QByteArray("<report><band kind='summary' height='5'><text>") + QByteArray("<b>").repeated(200000) + "</text></band></report>"; },
        QStringLiteral("beschädigt")},
    FileRefusalCase{"Oversized",
        [] {
            // A 5 MiB comment before the closing tag keeps the XML valid, so only its size can be
            // refused.
            return QByteArray(kSmallTemplate).replace("</report>", "<!--" + QByteArray(5 * 1024 * 1024, 'x') + "--></report>");
        },
        QStringLiteral("ist zu gross.")},
    FileRefusalCase{"Truncated",
        [] { return QByteArray(kSmallTemplate).left(static_cast<qsizetype>(std::strlen(kSmallTemplate)) - 30); },
        QStringLiteral("beschädigt")},
    FileRefusalCase{"BandHeightBeyondAnyPage",
        [] { return withBand("<band kind='summary' name='Ende' height='1e308'/>"); },
        QStringLiteral("\"height\" ist zu gross")},
    FileRefusalCase{"BandTallerThanThePage",
        [] { return withBand("<band kind='summary' name='Ende' height='290'/>"); },
        QStringLiteral("das Band \"Ende\" ist höher als die Seite")},
    FileRefusalCase{"NegativeBandHeight",
        [] { return withBand("<band kind='summary' name='Ende' height='-5'/>"); },
        QStringLiteral("negative Höhe des Bandes \"Ende\"")},
    FileRefusalCase{"EmptyPage",
        [] { return withBand("<band kind='summary' name='Ende' height='0'/>", "<page width='0' height='0'/>"); },
        QStringLiteral("die Seite hat keinen Platz zum Drucken")},
    FileRefusalCase{"NotANumber",
        [] { return withBand("<band kind='summary' name='Ende' height='nan'/>"); },
        QStringLiteral("keine Zahl in \"height\"")}
), [](const auto& info) { return std::string(info.param.name); });

TEST(ReportTemplateFile, ReadsNoMoreOfAHugeFileThanATemplateMayHold)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Riesig.fr3"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSmallTemplate);
    // 6 MiB of trailing spaces after a complete template, so the file is refused for its size
    // alone.
    file.write(QByteArray(6 * 1024 * 1024, ' '));
    file.close();
    try {
        readTemplateFile(path);
        FAIL() << "read";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Die Report-Vorlage \"Riesig.fr3\" ist zu gross."));
    }
}

// One line per "\n" of the text, 4 mm each.
double fourMillimetresALine(const QString& text, const TextFont&, double)
{
    // The font and width are ignored, so a height depends only on the line count: three lines give
    // 12 mm.
    return 4.0 * (text.count(QLatin1Char('\n')) + 1);
}

TEST(ReportLayout, AGrowingTextStretchesItsBandPushesWhatLiesBelowAndBreaksThePage)
{
    ReportDataSets dataSets;
    ReportDataSet stufen(QStringLiteral("Stufen"), {QStringLiteral("NR"), QStringLiteral("TEXT")});
    stufen.addRow({std::int64_t{1}, QStringLiteral("eine Zeile")});
    stufen.addRow({std::int64_t{2}, QStringLiteral("erste\nzweite\ndritte")});
    // One hundred "lang\n" make 101 lines, which measure 404 mm.
    stufen.addRow({std::int64_t{3}, QString(QStringLiteral("lang\n").repeated(100))});
    dataSets.add(stufen);
    // 297 - 2 x 10 margin: 277 mm. A band: 2 mm above the text, 5 mm text, 1 mm below, a
    // 3 mm line under the text.
    const ReportTemplate report = templateOf(QStringLiteral(
        "<band kind='masterData' name='S' dataset='Stufen' height='11'>"
        "<text y='2' width='100' height='5' wrap='true' grow='true'>[Stufen.\"Text\"]</text>"
        "<text x='120' y='2' width='20' height='5'>[Stufen.\"Nr\"]</text>"
        "<line y='7' width='100' height='0'/>"
        "<text y='8' width='100' height='3'>darunter [Stufen.\"Nr\"]</text></band>"));
    // The measuring function replaces real font metrics, which makes every grown height exact.
    const PreparedReport prepared = ReportLayout(dataSets, QString(), kPrintedAt, fourMillimetresALine).layOut(report);

    ASSERT_EQ(prepared.pages.size(), 2u);
    const auto& first = prepared.pages[0].items;
    // Four items per row, in order: the text, the number, the line and "darunter"; only rows 1 and
    // 2 fit on the first page.
    ASSERT_EQ(first.size(), 8u);
    // Row 1 keeps its size: 5 mm is more than one line needs.
    EXPECT_EQ(first[0].rect, QRectF(15, 12, 100, 5));
    EXPECT_EQ(first[3].rect, QRectF(15, 18, 100, 3));
    // Row 2 starts 11 mm lower; its text grows to 12 mm, the line and the text under it move
    // down by 7 mm, the number beside it stays.
    EXPECT_EQ(first[4].rect, QRectF(15, 23, 100, 12));
    EXPECT_EQ(first[5].rect, QRectF(135, 23, 20, 5));
    // The line at y 7 of a band starting at 21 lies at 28, then 7 mm lower because the text above
    // it grew.
    EXPECT_DOUBLE_EQ(first[6].rect.top(), 28 + 7);
    // The text at y 8 starts at 29 + 7; its height stays at 3 mm.
    EXPECT_EQ(first[7].rect, QRectF(15, 29 + 7, 100, 3));
    EXPECT_EQ(first[7].text, QStringLiteral("darunter 2"));
    // Row 3 needs 404 mm: a page of its own, cut at its foot.
    const auto& second = prepared.pages[1].items;
    // Row 3 starts on a new page at margin 10 + y 2, and its text ends no lower than the bottom
    // margin at 287.
    EXPECT_EQ(second[0].rect.top(), 12);
    EXPECT_LE(second[0].rect.bottom(), 297 - 10 + 1e-6);
    EXPECT_TRUE(second[0].wordWrap);
}

TEST(ReportLayout, TheWholeOfAGrowingTextReachesThePdf)
{
    ReportDataSets dataSets;
    ReportDataSet stufen(QStringLiteral("Stufen"), {QStringLiteral("TEXT")});
    stufen.addRow({QStringLiteral("Trotz unserer Zahlungserinnerung sind die unten aufgeführten Rechnungen noch offen. "
                                  "Wir bitten Sie, den ausstehenden Betrag innert zehn Tagen zu begleichen. "
                                  "Sollten Sie die Zahlung bereits veranlasst haben, betrachten Sie dieses Schreiben als gegenstandslos.")});
    dataSets.add(stufen);
    const ReportTemplate report = templateOf(QStringLiteral(
        "<band kind='masterData' name='S' dataset='Stufen' height='6'>"
        "<text width='80' height='5' size='9' wrap='true' grow='true' valign='top'>[Stufen.\"Text\"]</text></band>"
        "<band kind='summary' height='5'><text width='80'>Total</text></band>"));
    const PreparedReport prepared = layOut(report, dataSets);
    ASSERT_EQ(prepared.pages[0].items.size(), 2u);
    // Four lines or more at 80 mm; the total starts below the last of them.
    EXPECT_GT(prepared.pages[0].items[0].rect.height(), 14);
    // The summary band is pushed below the grown text rather than overlapping it.
    EXPECT_GE(prepared.pages[0].items[1].rect.top(), prepared.pages[0].items[0].rect.bottom());

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("lang.pdf"));
    writePdf(prepared, pdf);
    const QString text = pdfText(pdf).simplified();
    // The last sentence must appear, so the text is not cut at its designed 5 mm height.
    EXPECT_TRUE(text.contains(QStringLiteral("betrachten Sie dieses Schreiben als gegenstandslos."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total"))) << text.toStdString();
}

TEST(ReportTemplateFile, RefusesADamagedFileNamingItAndTheLine)
{
    try {
        // The masterData band is never closed, which makes the XML malformed.
        parseTemplate("<report name='X'>\n<page/>\n<band kind='masterData' height='5'>\n</report>", QStringLiteral("BilanzReport.fr3"));
        FAIL() << "parsed";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Die Report-Vorlage \"BilanzReport.fr3\" ist beschädigt:"))) << error.message().toStdString();
    }
    // An unknown band kind and input that is not XML are refused as well.
    EXPECT_THROW(parseTemplate("<report><band kind='sideBar'/></report>", QStringLiteral("X.fr3")), ReportError);
    EXPECT_THROW(parseTemplate("nicht xml", QStringLiteral("X.fr3")), ReportError);
}

TEST(ReportTemplateFile, WritesWhatItReadsBack)
{
    const ReportTemplate original = templateOf(
        QStringLiteral("<band kind='groupHeader' name='K' group='KontoDataSet.\"Spalten_Nr\"' keepWithData='false' newPage='true' height='6'>"
                       "<text x='1.5' y='2' width='30' height='4' size='11' bold='true' align='right' valign='top' format='money' hideZero='true' condition='1 = 1'>a [[b] [Page]</text>"
                       "<line y='5' width='180' weight='0.4'/><rect width='10' height='3' fill='#eeeeee'/><image width='20' height='10' file='logo.png'/></band>")
            + kKontoRow,
        QStringLiteral("<page orientation='landscape' left='20'/>"));
    // The template is written, read back and written again; equal XML on both writes means no
    // attribute is lost or changed.
    const ReportTemplate again = parseTemplate(templateToXml(original), QStringLiteral("X.fr3"));
    EXPECT_EQ(templateToXml(again), templateToXml(original));
    EXPECT_TRUE(again.page.landscape);
    // The raw text is kept as written, "[[" and "[Page]" included, and is not evaluated when
    // parsed.
    EXPECT_EQ(again.bands[0].objects[0].text, QStringLiteral("a [[b] [Page]"));
    EXPECT_FALSE(again.bands[0].keepWithData);
    EXPECT_TRUE(again.bands[0].newPage);
    // align and valign combine into a single alignment value.
    EXPECT_EQ(again.bands[0].objects[0].alignment, Qt::AlignRight | Qt::AlignTop);
}

TEST(ReportLayout, PlacesImagesFromAFileOrABlobFieldAndRefusesAMissingFile)
{
    QTemporaryDir folder;
    QFile logo(QDir(folder.path()).filePath(QStringLiteral("logo.png")));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write("png bytes");
    logo.close();
    ReportDataSets dataSets;
    ReportDataSet firma(QStringLiteral("Firma"), {QStringLiteral("LOGO")});
    firma.addRow({platform::db::Blob{QByteArray("blob bytes"), false}});
    dataSets.add(firma);
    const auto report = [](const char* image) {
        return templateOf(QStringLiteral("<band kind='reportTitle' height='20'>%1</band>").arg(QString::fromLatin1(image)));
    };

    // The folder given as the base directory is where "logo.png" is found.
    const PreparedReport fromFile = ReportLayout(dataSets, folder.path(), kPrintedAt)
                                        .layOut(report("<image x='150' width='30' height='15' file='logo.png'/>"));
    ASSERT_EQ(fromFile.pages[0].items.size(), 1u);
    EXPECT_EQ(fromFile.pages[0].items[0].image, QByteArray("png bytes"));
    // The x is 15 mm left margin + 150, and the y is the 10 mm top margin.
    EXPECT_EQ(fromFile.pages[0].items[0].rect, QRectF(15 + 150, 10, 30, 15));

    const PreparedReport fromBlob = ReportLayout(dataSets, folder.path(), kPrintedAt)
                                        .layOut(report("<image width='30' height='15' field='Firma.\"Logo\"'/>"));
    // A Blob field supplies the image bytes directly, with no file involved.
    EXPECT_EQ(fromBlob.pages[0].items[0].image, QByteArray("blob bytes"));

    try {
        // A missing image file refuses the whole layout with a message naming the file.
        ReportLayout(dataSets, folder.path(), kPrintedAt).layOut(report("<image width='30' height='15' file='fehlt.png'/>"));
        FAIL() << "laid out";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Das Bild \"fehlt.png\" des Reports wurde nicht gefunden."));
    }
}

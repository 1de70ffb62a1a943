#include "platform/core/Money.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportTemplateFile.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::Money;
using namespace platform::report;

namespace {

const QDateTime kPrintedAt(QDate(2026, 3, 31), QTime(14, 5));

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
    ReportDataSet konten(QStringLiteral("KontoDataSet"),
                         {QStringLiteral("SPALTEN_NR"), QStringLiteral("KONTO_NR"), QStringLiteral("NAME"), QStringLiteral("SALDO")});
    konten.addRow({std::int64_t{1}, std::int64_t{1000}, QStringLiteral("Kasse"), chf("1234.50")});
    konten.addRow({std::int64_t{1}, std::int64_t{1020}, QStringLiteral("Bank"), chf("-200.25")});
    konten.addRow({std::int64_t{2}, std::int64_t{2000}, QStringLiteral("Kreditoren"), chf("0")});
    konten.addRow({std::int64_t{2}, std::int64_t{2800}, QStringLiteral("Eigenkapital"), chf("5000")});
    dataSets.add(konten);
    ReportDataSet positionen(QStringLiteral("Positionen"), {QStringLiteral("KONTO_NR"), QStringLiteral("TEXT"), QStringLiteral("DATUM")});
    positionen.addRow({std::int64_t{1000}, QStringLiteral("Bareinlage"), QDate(2026, 1, 5)});
    positionen.addRow({std::int64_t{2800}, QStringLiteral("Gründung"), QDate(2026, 1, 2)});
    positionen.addRow({std::int64_t{1000}, QStringLiteral("Kassenbezug"), QDate(2026, 2, 7)});
    dataSets.add(positionen);
    ReportDataSet belege(QStringLiteral("Belege"), {QStringLiteral("TEXT"), QStringLiteral("BELEG")});
    belege.addRow({QStringLiteral("Bareinlage"), QStringLiteral("Quittung 1")});
    dataSets.add(belege);
    return dataSets;
}

ReportTemplate templateOf(const QString& bands, const QString& page = QStringLiteral("<page width='210' height='297' top='10' bottom='10'/>"))
{
    return parseTemplate(QStringLiteral("<report name='Test'>%1%2</report>").arg(page, bands).toUtf8(), QStringLiteral("Test.fr3"));
}

PreparedReport layOut(const ReportTemplate& report, const ReportDataSets& dataSets)
{
    return ReportLayout(dataSets, QDir::currentPath(), kPrintedAt).layOut(report);
}

QStringList textsOf(const QString& bands)
{
    return layOut(templateOf(bands), bookDataSets()).texts();
}

const QString kKontoRow = QStringLiteral(
    "<band kind='masterData' name='Konten' dataset='KontoDataSet' height='5'>"
    "<text width='20'>[KontoDataSet.\"Konto_Nr\"]</text>"
    "<text x='100' width='30' align='right' format='money' hideZero='true'>[KontoDataSet.\"Saldo\"]</text></band>");

}  // namespace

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
    for (std::size_t page = 0; page < prepared.pages.size(); ++page) {
        const auto& items = prepared.pages[page].items;
        EXPECT_EQ(items.front().text, QStringLiteral("Nr"));
        EXPECT_EQ(items[1].text, QString::number(page * 25 + 1));
        EXPECT_DOUBLE_EQ(items.back().rect.top(), 297 - 10 - 10);
    }
    EXPECT_EQ(prepared.pages[0].items.back().text, QStringLiteral("Seite 1 von 4, Seitensumme 325.00"));
    EXPECT_EQ(prepared.pages[3].items.back().text, QStringLiteral("Seite 4 von 4, Seitensumme 2'200.00"));
}

TEST(ReportLayout, KeepsAGroupHeaderWithItsFirstRow)
{
    // Header 20 mm, rows 120 mm: the second group's header would fit below the first group
    // but its first row would not, so both move to the next page.
    const ReportTemplate report = templateOf(QStringLiteral(
        "<band kind='groupHeader' name='K' group='KontoDataSet.\"Spalten_Nr\"' height='20'><text>Klasse [KontoDataSet.\"Spalten_Nr\"]</text></band>"
        "<band kind='masterData' name='Konten' dataset='KontoDataSet' height='120' condition='KontoDataSet.\"Konto_Nr\" &lt;&gt; 1020 and KontoDataSet.\"Konto_Nr\" &lt;&gt; 2800'>"
        "<text>[KontoDataSet.\"Name\"]</text></band>"));
    const PreparedReport prepared = layOut(report, bookDataSets());
    ASSERT_EQ(prepared.pages.size(), 2u);
    EXPECT_EQ(prepared.pages[1].items.front().text, QStringLiteral("Klasse 2"));
}

struct RefusalCase {
    const char* name;
    QString bands;
    QString message;
};

class ReportRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ReportRefusals, RefusesTheWholeTemplateWithAMessageNamingTheFault)
{
    try {
        textsOf(GetParam().bands);
        FAIL() << "laid out";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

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
        QStringLiteral("Im Text \"Summe [1 + 2\" fehlt die schliessende Klammer \"]\".")}
), [](const auto& info) { return std::string(info.param.name); });

TEST(ReportTemplateFile, RefusesADamagedFileNamingItAndTheLine)
{
    try {
        parseTemplate("<report name='X'>\n<page/>\n<band kind='masterData' height='5'>\n</report>", QStringLiteral("BilanzReport.fr3"));
        FAIL() << "parsed";
    } catch (const ReportError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Die Report-Vorlage \"BilanzReport.fr3\" ist beschädigt:"))) << error.message().toStdString();
    }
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
    const ReportTemplate again = parseTemplate(templateToXml(original), QStringLiteral("X.fr3"));
    EXPECT_EQ(templateToXml(again), templateToXml(original));
    EXPECT_TRUE(again.page.landscape);
    EXPECT_EQ(again.bands[0].objects[0].text, QStringLiteral("a [[b] [Page]"));
    EXPECT_FALSE(again.bands[0].keepWithData);
    EXPECT_TRUE(again.bands[0].newPage);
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

    const PreparedReport fromFile = ReportLayout(dataSets, folder.path(), kPrintedAt)
                                        .layOut(report("<image x='150' width='30' height='15' file='logo.png'/>"));
    ASSERT_EQ(fromFile.pages[0].items.size(), 1u);
    EXPECT_EQ(fromFile.pages[0].items[0].image, QByteArray("png bytes"));
    EXPECT_EQ(fromFile.pages[0].items[0].rect, QRectF(15 + 150, 10, 30, 15));

    const PreparedReport fromBlob = ReportLayout(dataSets, folder.path(), kPrintedAt)
                                        .layOut(report("<image width='30' height='15' field='Firma.\"Logo\"'/>"));
    EXPECT_EQ(fromBlob.pages[0].items[0].image, QByteArray("blob bytes"));

    try {
        ReportLayout(dataSets, folder.path(), kPrintedAt).layOut(report("<image width='30' height='15' file='fehlt.png'/>"));
        FAIL() << "laid out";
    } catch (const ReportError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Das Bild \"fehlt.png\" des Reports wurde nicht gefunden."));
    }
}

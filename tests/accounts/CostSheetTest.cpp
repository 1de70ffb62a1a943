/*
 * Checks the cost sheet for the book built by the CostBook fixture, to which the constructor adds
 * two postings: a second one for instance 10, cost type 4000, March 2025, and one for instance 99
 * and account 7777, which exist nowhere else. The first test reads the named dataset's columns and
 * rows, then loads the sheet's report file, prepares it and checks its texts, their order and its
 * totals. The second test goes through the menu entry, where the preview binding captures the
 * report instead of showing it; that report is written to PDF and read back with the pdftotext
 * tool.
 */
#include "CostBook.h"

#include "app/MainMenu.h"
#include "app/TForm1.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/ModalDialogs.h"

#include <QProcess>
#include <QTemporaryDir>

namespace coststest {

using platform::report::PreparedReport;
using platform::report::ReportPreview;

class CostSheetTest : public CostBook {
public:
    CostSheetTest()
    {
        // Every preview the session would open is routed into shown instead, so the menu test can
        // take the report from there.
        session().dialogs().bind(session().Reports().Preview(),
                                 [this](ReportPreview& preview) { shown.push_back(preview.Report); });
        // A second posting of the same instance, cost type and month is one row of the sheet.
        addPosting(10, 4000, "50.00", QDate(2025, 3, 20), 0);
        // A posting whose instance and account are gone still counts.
        addPosting(99, 7777, "25.00", QDate(2025, 6, 1), 0);
    }

    std::vector<PreparedReport> shown;
};

TEST_F(CostSheetTest, TheDatasetHasOneRowPerInstanceTypeYearAndMonthInTheSheetsOrder)
{
    // Field names are upper-cased so the comparison does not depend on the case the dataset
    // reports them in.
    const platform::report::ReportDataSet data = session().Reports().DataSets().open(QStringLiteral("BABDataSet"));
    QStringList fields;
    for (const QString& field : data.fields())
        fields << field.toUpper();
    EXPECT_EQ(fields, (QStringList{"KS_NR", "KS_NAME", "ST", "MONAT", "JAHR", "KOSTENART_NR", "KOSTEN_ST_NR", "BETRAG",
                                   "KONTO_NR", "NAME"}));
    QStringList rows;
    for (const auto& row : data.rows()) {
        // Integers print as digits, Money in its display form with ' as thousands separator, and
        // any other value as "-"; the orphan instance's row expects "-" in the kind column.
        const auto number = [](const platform::db::Value& v) {
            if (const auto* i = std::get_if<std::int64_t>(&v))
                return QString::number(*i);
            if (const auto* money = std::get_if<Money>(&v))
                return money->toDisplayString();
            return QStringLiteral("-");
        };
        // Columns 6, 2, 5, 4, 3 and 7 are taken in that order; the expected 1'250.00, together
        // with the later check that 1'200.00 is absent, shows the added 50.00 is merged into the
        // existing row.
        rows << QStringList{number(row[6]), number(row[2]), number(row[5]), number(row[4]), number(row[3]), number(row[7])}
                    .join(QLatin1Char(' '));
    }
    // Instance, kind, cost type, year, month, amount.
    EXPECT_EQ(rows, (QStringList{"10 0 4000 2025 3 1'250.00", "10 0 4000 2025 4 300.00", "10 0 6000 2025 3 800.00",
                                 "20 0 6000 2025 3 350.00", "500 1 4000 2025 3 450.50", "99 - 7777 2025 6 25.00"}));

    // The sheet's own dataset, read as the report reads it.
    session().Reports().loadFromFile(QStringLiteral("BABReport"), session().Reports().standardPath(QStringLiteral("BAB.fr3")));
    const PreparedReport report = session().Reports().prepare(QStringLiteral("BABReport"));
    const QStringList texts = report.texts();
    // Gives the index of an exact text in the prepared report, or -1 when it is absent; the order
    // checks below compare these positions.
    const auto at = [&texts](const char* text) { return texts.indexOf(QString::fromUtf8(text)); };
    EXPECT_GE(at("1'250.00"), 0) << texts.join('\n').toStdString();
    EXPECT_LT(texts.indexOf(QStringLiteral("1'200.00")), 0);
    EXPECT_GE(at("350.00"), 0);   // pending postings are in
    EXPECT_LT(at("10 Werkstatt"), at("20 Verwaltung"));
    EXPECT_LT(at("20 Verwaltung"), at("500 Produkt A"));
    EXPECT_LT(at("Kostenstellen"), at("Kostenträger"));
    // The totals checked next add up as 1'250 + 300 = 1'550 on cost type 4000, plus 800 = 2'350
    // for instance 10, plus 350 = 2'700 for the centres, and 2'700 + 450.50 + 25.00 = 3'175.50
    // overall, so the orphan posting is part of the grand total.
    EXPECT_LT(at("500 Produkt A"), at("99 "));
    // Totals: 10 on 4000 (1'250 + 300), instance 10, the centres, the objects, all.
    for (const char* total : {"1'550.00", "2'350.00", "2'700.00", "450.50", "3'175.50"})
        EXPECT_GE(at(total), 0) << total;
}

TEST_F(CostSheetTest, TheMenuEntryShowsTheSheetAndItsPdfReadsBack)
{
    ASSERT_TRUE(session().Form1().canUse(app::MenuEntry::mBAB));
    session().Form1().click(app::MenuEntry::mBAB);
    ASSERT_EQ(shown.size(), 1u);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bab.pdf"));
    platform::report::writePdf(shown[0], pdf);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds; the call also returns false when the tool could not be started.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // "Seite 1 von 2" confirms that the sheet runs to two pages.
    for (const char* expected : {"BAB Provisorisch", "10 Werkstatt", "Materialaufwand", "1'250.00", "Total aller Kosten",
                                 "3'175.50", "Ohne Kosteninstanz", "Seite 1 von 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("Werkstatt")), text.indexOf(QStringLiteral("Produkt A")));
}

}  // namespace coststest

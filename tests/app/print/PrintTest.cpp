/*
 * Tests printing from the journal page and the report engine behind it. The fixture sets up a
 * bookkeeping with three bookings and replaces the range dialog with the script held in user. It
 * also replaces the preview with a recorder that collects each prepared report in shown. print
 * stores a script, makes the journal page active and calls the print dispatcher, which opens the
 * range dialog and so runs the script. The tests check the rows copied into the Buchungs_Report
 * scratch table, the texts of the shown report, refusals, the menu entry, the PDF output, missing
 * and corrupt templates and the designer.
 */
#include "app/MainMenu.h"
#include "books/Messages.h"
#include "app/Session.h"
#include "app/TForm1.h"
#include "app/print/PrintCommands.h"
#include "app/print/PrintDispatch.h"
#include "app/print/TBuchungenReport.h"
#include "books/datamodule/ReportTables.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplateFile.h"
#include "app/ui/ShellDialogs.h"
#include "platform/ui/ModalDialogs.h"
#include "support/TemplateBookkeeping.h"
#include "support/TestSession.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

using app::TBuchungenReport;
using platform::report::PreparedReport;
using platform::report::ReportPreview;

namespace {

// A bookkeeping with three journal rows in January, February and March, the report dialog played
// by a script and the preview recording what it was shown.
class PrintTest : public ::testing::Test {
protected:
    PrintTest()
    {
        // The company name is set so the report heading has a known text to find.
        book.execute(QStringLiteral("update Buchhaltung set Firma = 'Muster AG', Bezeichnung = '2026'"));
        // The amounts are 1500, 84.35 and 2400, dated 15 January, 10 February and 3 March; all
        // three total 3984.35.
        book.execute(QStringLiteral(
            "insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag) "
            "values (1, 'B1', '2026-01-15', 'Miete Januar', 6000, 1020, 1500)"));
        book.execute(QStringLiteral(
            "insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag) "
            "values (2, 'B2', '2026-02-10', 'Büromaterial', 6500, 1000, 84.35)"));
        book.execute(QStringLiteral(
            "insert into Buchung (Buchung_Nr, Beleg_Nr, BelegDatum, Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag) "
            "values (3, 'B3', '2026-03-03', 'Honorar Meier', 1020, 3400, 2400)"));
        // The binding runs user when the dialog would be shown; user is replaced by print before
        // each print.
        session().dialogs().bind(session().BuchungenReport(), [this](TBuchungenReport& dialog) { user(dialog); });
        // Each preview receives the prepared report, which is kept for the tests to read instead
        // of showing it.
        session().dialogs().bind(session().Reports().Preview(), [this](ReportPreview& preview) {
            shown.push_back(preview.Report);
        });
    }

    app::Session& session() { return book.session(); }

    void print(std::function<void(TBuchungenReport&)> play)
    {
        // The script has to be in place before PrintClick, since the dialog binding calls it
        // during that call.
        user = std::move(play);
        // The dispatcher chooses the report by the active page; the journal page opens the range
        // dialog.
        session().Form1().ActivePage = app::TForm1::Page::TopBuchungen;
        session().PrintDispatcher().PrintClick(session().Form1().ActivePage);
    }

    // The second radio button selects a date range, and the first button confirms it with the
    // dates set.
    static void range(TBuchungenReport& dialog, QDate von, QDate bis)
    {
        dialog.cxRadioButton2Click();
        dialog.cxDateEdit1 = von;
        dialog.cxDateEdit2 = bis;
        dialog.cxButton1Click();
    }

    testsupport::InSession<testsupport::TemplateBookkeeping> book;
    std::function<void(TBuchungenReport&)> user;
    std::vector<PreparedReport> shown;
};

}  // namespace

TEST_F(PrintTest, ARangeCopiesItsBookingsIntoTheScratchTableAndShowsThemWithTheirTotal)
{
    print([](TBuchungenReport& dialog) { range(dialog, QDate(2026, 2, 1), QDate(2026, 3, 31)); });

    // From 1 February to 31 March only the February and March bookings fall in range, 84.35 + 2400
    // = 2484.35.
    EXPECT_EQ(book.rows("Buchungs_Report"), 2);
    ASSERT_EQ(shown.size(), 1u);
    const QStringList texts = shown[0].texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Muster AG")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Büromaterial")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Honorar Meier")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Miete Januar")));
    // Amounts are shown with an apostrophe as the thousands separator.
    EXPECT_TRUE(texts.contains(QStringLiteral("2'484.35"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Seite 1 von 1")));
    EXPECT_TRUE(book.prompts().messages().isEmpty());
}

TEST_F(PrintTest, AllShowsEveryBookingAndCancelShowsNothing_BothLeaveTheScratchTableAsItWas)
{
    // The January range leaves one row in the scratch table, which the next two prints must not
    // change.
    print([](TBuchungenReport& dialog) { range(dialog, QDate(2026, 1, 1), QDate(2026, 1, 31)); });
    ASSERT_EQ(book.rows("Buchungs_Report"), 1);

    print([](TBuchungenReport& dialog) { dialog.cxRadioButton1Click(); dialog.cxButton1Click(); });
    EXPECT_EQ(book.rows("Buchungs_Report"), 1);
    ASSERT_EQ(shown.size(), 2u);
    // Printing all bookings gives 1500 + 84.35 + 2400 = 3984.35, though the scratch table still
    // holds one row.
    EXPECT_TRUE(shown[1].texts().contains(QStringLiteral("3'984.35")));

    // Cancelling shows no report, so shown keeps its two entries.
    print([](TBuchungenReport& dialog) { dialog.cxRadioButton2Click(); dialog.cxButton2Click(); });
    EXPECT_EQ(book.rows("Buchungs_Report"), 1);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(PrintTest, AnIncompleteOrReversedRangeIsRefusedAndTheDialogStaysOpen)
{
    // A null QDate stands for an empty end date; an end before the begin gets its own message.
    const struct {
        QDate von, bis;
        QString message;
    } cases[] = {
        {QDate(2026, 2, 1), QDate(), books::messages::kIncompleteInput},
        {QDate(2026, 3, 1), QDate(2026, 2, 1), TBuchungenReport::RangeReversedMessage},
    };
    for (const auto& refused : cases) {
        bool stayedOpen = false;
        print([&](TBuchungenReport& dialog) {
            range(dialog, refused.von, refused.bis);
            // Closed is read right after confirming, before the script cancels, so it shows
            // whether the refusal kept the dialog open.
            stayedOpen = !dialog.Closed;
            // The script cancels after each refusal so that print returns.
            dialog.cxButton2Click();
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(book.prompts().messages().last(), refused.message);
    }
    EXPECT_TRUE(shown.empty());
    // No refused range wrote any row into the scratch table.
    EXPECT_EQ(book.rows("Buchungs_Report"), 0);
}

TEST_F(PrintTest, TheMenuEntryPrintsTheJournalPageAndSaysWhenAPageHasNoReport)
{
    user = [](TBuchungenReport& dialog) { dialog.cxRadioButton1Click(); dialog.cxButton1Click(); };
    session().Form1().ActivePage = app::TForm1::Page::TopBuchungen;
    ASSERT_TRUE(session().Form1().canUse(app::MenuEntry::mReportDrucken));
    session().Form1().click(app::MenuEntry::mReportDrucken);
    EXPECT_EQ(shown.size(), 1u);

    // The Swiss VAT table page has no report, so the menu entry only shows a message.
    session().Form1().ActivePage = app::TForm1::Page::MwStTableCH;
    session().Form1().click(app::MenuEntry::mReportDrucken);
    EXPECT_EQ(book.prompts().messages(), (QStringList{app::PrintDispatch::NothingToPrintMessage}));
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(PrintTest, TheJournalPdfCarriesHeadingsRowsAndTotal)
{
    print([](TBuchungenReport& dialog) { dialog.cxRadioButton1Click(); dialog.cxButton1Click(); });
    ASSERT_EQ(shown.size(), 1u);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("journal.pdf"));
    platform::report::writePdf(shown[0], pdf);

    QProcess pdftotext;
    // pdftotext must be on the path; -layout keeps the columns in line and "-" writes the text to
    // standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds for the tool to finish.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const char* expected : {"Buchungsjournal", "Betrag CHF", "Honorar Meier", "1'500.00", "3'984.35", "Seite 1 von 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // Every font is embedded: the "emb" column of pdffonts says "yes" on each font line.
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(pdffonts.waitForFinished(30000));
    // mid(2) skips the heading line and the dashed line that pdffonts prints before the fonts.
    const QStringList fonts = QString::fromUtf8(pdffonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.contains(QStringLiteral("DejaVu"))) << font.toStdString();
        // Each font line must show yes in the embedded column.
        EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << font.toStdString();
    }
}

TEST_F(PrintTest, LoadAndShowRefusesAMissingStandardFileButFallsBackForTheOneLevelBalanceSheet)
{
    auto& reports = session().Reports();
    try {
        // A missing standard file raises ReportError naming the file, and no report is shown.
        reports.showStandard(QStringLiteral("BilanzReport"), QStringLiteral("GibtEsNicht.fr3"));
        FAIL() << "shown";
    } catch (const platform::report::ReportError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Die Report-Vorlage \"GibtEsNicht.fr3\" wurde nicht gefunden."));
    }
    EXPECT_TRUE(shown.empty());

    // The standard file is looked for in the program folder; a folder without it shows the built-in layout.
    QTemporaryDir emptyFolder;
    // The one row the built-in layout has to show, with 1234.5 printed as 1'234.50.
    book.execute(QStringLiteral("insert into Konto_Report (Spalten_Nr, Spalten_Name, Konto_Nr, Name, Saldo_Minus) "
                                "values (1, 'Aktiven', 1020, 'Bank', 1234.5)"));
    // BuiltInLayout lets a missing file fall back to the layout the engine holds for this report.
    reports.loadFromFile(QStringLiteral("BilanzOneFilterReport"), QDir(emptyFolder.path()).filePath(QStringLiteral("BilanzOneFilterReport.fr3")),
                         platform::report::ReportEngine::MissingFile::BuiltInLayout);
    const QStringList texts = reports.prepare(QStringLiteral("BilanzOneFilterReport")).texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Bank")));
    EXPECT_TRUE(texts.contains(QStringLiteral("1'234.50")));
}

TEST_F(PrintTest, ACorruptUserDesignSaysChooseTheRightReport)
{
    QTemporaryDir folder;
    const QString design = folder.filePath(QStringLiteral("Meine Bilanz.fr3"));
    QFile file(design);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The design stops inside its first band tag, so it cannot be read as a report.
    file.write("<report><band kind='masterData' height='5'");
    file.close();

    // showUserDesign returns false and shows one message telling the user to choose the right
    // report.
    EXPECT_FALSE(session().Reports().showUserDesign(QStringLiteral("BilanzReport"), design));
    EXPECT_EQ(book.prompts().messages(), QStringList{platform::report::ReportEngine::WrongReportMessage});
    EXPECT_TRUE(shown.empty());
}

TEST_F(PrintTest, TheDesignerSavesAMovedObjectAndAChangedExpressionThatTheReportThenShows)
{
    QTemporaryDir folder;
    // The design lies in folders below the new temporary folder that do not exist yet; it is read
    // back from there after saving.
    const QString design = QDir(folder.path()).filePath(QStringLiteral("Individual Reports/Journal/BuchungenReport.fr3"));
    session().dialogs().bind(session().Reports().Designer(), [](platform::report::ReportDesigner& designer) {
        // Selects object 3 of the band named Buchungen.
        designer.select(static_cast<int>(std::find_if(designer.Template.bands.begin(), designer.Template.bands.end(),
                                                      [](const auto& band) { return band.name == QLatin1String("Buchungen"); })
                                         - designer.Template.bands.begin()),
                        3);
        // The object is moved 5 to the right; the saved file then has x at 65.
        designer.moveBy(5, 0);
        // A text with an unclosed bracket is refused, and the valid expression that follows is
        // accepted.
        EXPECT_FALSE(designer.setText(QStringLiteral("[BuchungsDataSet.\"Text1\"")));
        EXPECT_TRUE(designer.setText(QStringLiteral("Text: [BuchungsDataSet.\"Text1\"]")));
        EXPECT_TRUE(designer.SaveClick());
    });
    session().Reports().design(QStringLiteral("BuchungenReport"), design, app::PrintDispatch::JournalTemplate);

    const auto reopened = platform::report::readTemplateFile(design);
    EXPECT_DOUBLE_EQ(reopened.bands[2].objects[3].x, 65);
    // The journal reads all bookings, since no range dialog runs before this report is shown.
    session().DataModule1().Reports().setJournalSource(books::ReportTables::JournalSource::AllBookings);
    EXPECT_TRUE(session().Reports().showUserDesign(QStringLiteral("BuchungenReport"), design));
    ASSERT_EQ(shown.size(), 1u);
    // The changed expression is filled in from the data, "Text: " followed by the booking text.
    EXPECT_TRUE(shown[0].texts().contains(QStringLiteral("Text: Honorar Meier")));
}

TEST(PrintWindows, TheProgramShowsTheRangeDialogThePreviewAndTheDesignerInWindowsOfTheirOwn)
{
    testsupport::TestSession test;
    QWidget parent;
    // Binding all dialogs gives the range dialog, the preview and the designer windows under the
    // given parent.
    app::bindAllDialogs(*test.session, &parent);
    EXPECT_TRUE(test.session->dialogs().isBound(test.session->BuchungenReport()));
    EXPECT_TRUE(test.session->dialogs().isBound(test.session->Reports().Preview()));
    EXPECT_TRUE(test.session->dialogs().isBound(test.session->Reports().Designer()));
}

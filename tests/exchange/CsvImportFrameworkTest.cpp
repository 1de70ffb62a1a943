// The framework every CSV import kind shares: the column map, the chooser and the account method
// dialog with their routing, the menu entry, and the windows over their logic.

#include "CsvImportShellBook.h"

#include "app/MainMenu.h"
#include "exchange/AccountImportLines.h"
#include "exchange/CsvColumnMap.h"
#include "exchange/CsvImportForms.h"
#include "exchange/OpenItemImportLines.h"
#include "exchange/PartnerImportLines.h"
#include "exchange/CsvImports.h"
#include "exchange/TCSVBuchungenImport.h"
#include "exchange/TCSVImport.h"
#include "exchange/ui/CsvImportChooserDialog.h"
#include "exchange/ui/CsvImportFormDialog.h"
#include "platform/csv/CsvReader.h"
#include "platform/ui/ModalDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using exchange::CsvColumnMap;
using exchange::TCSVImport;

struct MapCase {
    const char* name;
    QStringList header;
    std::vector<QString> combos;
    // Index of the field each header position feeds, or -1 where no combo names it.
    std::vector<int> fieldOf;        // per header position
    // Whether each combo's field got a column at all.
    std::vector<bool> mapped;        // per field
};

TEST(CsvColumnMap, TheFirstComboWithTheExactNameTakesTheColumn)
{
    // Traced: header {"Betrag","Datum"} with combos {"Datum","Betrag"} sends position 0 to field 1
    // and position 1 to field 0; "betrag" matches no combo "Betrag", so position 0 gets -1.
    const std::vector<MapCase> cases{
        {"names in another order", {"Betrag", "Datum"}, {"Datum", "Betrag"}, {1, 0}, {true, true}},
        {"an empty combo takes the empty name of a final separator", {"Datum", ""}, {"Datum", ""}, {0, 1}, {true, true}},
        {"a name twice feeds its field twice", {"Datum", "Datum"}, {"Datum", "Betrag"}, {0, 0}, {true, false}},
        {"two combos on one name: only the first", {"Datum"}, {"Datum", "Datum"}, {0}, {true, false}},
        {"letter case counts", {"betrag"}, {"Betrag"}, {-1}, {false}},
    };
    for (const MapCase& c : cases) {
        const CsvColumnMap map(c.header, c.combos);
        for (int k = 0; k < c.header.size(); ++k)
            EXPECT_EQ(map.fieldOf(k), c.fieldOf[static_cast<std::size_t>(k)]) << c.name << " position " << k;
        for (std::size_t f = 0; f < c.mapped.size(); ++f)
            EXPECT_EQ(map.isMapped(static_cast<int>(f)), c.mapped[f]) << c.name << " field " << f;
    }
}

TEST(CsvColumnMap, TheLaterColumnWinsAndMissingValuesAreEmpty)
{
    exchange::CsvImportKind kind;
    kind.fields = {{"Text", exchange::CsvValueType::Text}, {"Betrag", exchange::CsvValueType::Amount}};
    // Two header columns named "Text" both feed field 0, and "Betrag" sits at position 2.
    const CsvColumnMap map({"Text", "Text", "Betrag"}, {"Text", "Betrag"});
    // The record has only two values, so the third column, Betrag, is absent from the line.
    platform::csv::CsvReader reader("erste;zweite\r\n");
    platform::csv::CsvRecord record;
    ASSERT_TRUE(reader.next(record, 3));
    exchange::CsvProblems problems;
    const exchange::CsvLine line = exchange::convertRecord(record, map, kind, problems);
    EXPECT_TRUE(problems.empty());
    // Both values reach field 0; the later one, "zweite", is kept, and column reports 2 for the
    // second column of the line.
    EXPECT_EQ(line.cells[0].textValue(), QStringLiteral("zweite"));
    EXPECT_EQ(line.cells[0].column, 2);
    EXPECT_TRUE(line.cells[1].mapped);
    // A mapped field whose column is missing is empty and raises no problem.
    EXPECT_TRUE(line.cells[1].isEmpty());
}

struct ProposalCase {
    const char* name;
    exchange::CsvImportKind kind;
    QStringList header;
    // Expected proposal for each field of the kind, in field order; an empty string means no
    // proposal.
    std::vector<QString> proposed;   // per field
};

// The program's own files and the column names of the tables map themselves; the user's choices
// stay changeable, and one header name is proposed for one field only.
TEST(CsvColumnMap, HeaderNamesProposeTheFieldsTheyName)
{
    const exchange::CsvImportKind& bookings = exchange::TCSVBuchungenImport::Kind();
    // Unlike CsvColumnMap, proposals ignore letter case: "betrag" lands on the Betrag field, index
    // 6, and "Sollkonto" on index 4, while "Kunde" matches nothing.
    const std::vector<ProposalCase> cases{
        {"the export's journal", bookings,
         {"BELEGDATUM", "BUCHUNGSDATUM", "TEXT", "SOLLKONTO", "HABENKONTO", "BETRAG", "BELEG", "MWSTCODE",
          "BUCHUNGSBELEG", "BASISBETRAG", "KURS"},
         {"BELEGDATUM", "BUCHUNGSDATUM", "BELEG", "TEXT", "SOLLKONTO", "HABENKONTO", "BETRAG", "MWSTCODE",
          "BUCHUNGSBELEG", "BASISBETRAG", "KURS"}},
        {"the table's columns", bookings, {"SollKonto_Nr", "HabenKonto_Nr", "Text1", "Beleg_Nr", "MwSt_Code"},
         {"", "", "Beleg_Nr", "Text1", "SollKonto_Nr", "HabenKonto_Nr", "", "MwSt_Code", "", "", ""}},
        {"the labels themselves, and unknown names", bookings, {"betrag", "Sollkonto", "Kunde"},
         {"", "", "", "", "Sollkonto", "", "betrag", "", "", "", ""}},
        {"the export's debtors", exchange::partnerImportKind(books::AccountKind::Debtor),
         {"DEBITORID", "NAME", "STRASSE", "PLZ", "ORT", "MAHNENNACH", "SKONTOTAGE", "SKONTOSATZ", "WAEHRUNG"},
         {"DEBITORID", "NAME", "MAHNENNACH", "SKONTOTAGE", "SKONTOSATZ", "STRASSE", "PLZ", "ORT", "WAEHRUNG"}},
        {"the export's creditor items", exchange::openItemImportKind(books::AccountKind::Creditor),
         {"KREDITORID", "BELEGDATUM", "BELEG", "TEXT", "SKONTODATUM", "MAHNDATUM", "USTKONTOID", "OFFENERBETRAG"},
         {"KREDITORID", "BELEGDATUM", "BELEG", "TEXT", "SKONTODATUM", "MAHNDATUM", "USTKONTOID", "OFFENERBETRAG"}},
        {"the export's accounts", exchange::accountImportKind(exchange::AccountImportMode::Integration),
         {"KONTOID", "NAME", "KATEGORIE", "KLASSE"}, {"KONTOID", "NAME", "KATEGORIE", "KLASSE"}},
        {"a name is proposed once", bookings, {"Beleg", "Beleg"}, {"", "", "Beleg", "", "", "", "", "", "", "", ""}},
    };
    // Each case compares the whole vector, so an unexpected proposal for any field fails too.
    for (const ProposalCase& c : cases)
        EXPECT_EQ(exchange::proposedColumns(c.kind, c.header), c.proposed) << c.name;
}

// A kind without lines, to stand for the account windows.
class NoLines final : public exchange::CsvLineHandler {
public:
    // Prepares without fail, checks nothing, reports zero lines and writes nothing.
    bool prepare() override { return true; }
    void check(const exchange::CsvLine&, exchange::CsvProblems&) override {}
    int lineCount() const override { return 0; }
    std::optional<QString> write(int) override { return std::nullopt; }
};

// Runs over the program's session, so the chooser, the method dialog and the menu are the
// session's own.
class CsvImportFrameworkTest : public testsupport::ShellCsvImportBook, public testing::Test {
protected:
    exchange::CsvImports& imports() { return session().CsvImports(); }
    // Records which import window was shown.
    void recordShows(std::vector<const exchange::CsvImportForm*>& shown, exchange::CsvImportForm& form)
    {
        // The lambda holds shown by reference, so the vector must outlive every showing during the
        // test.
        session().dialogs().bind(form, [&shown](exchange::CsvImportForm& f) { shown.push_back(&f); });
    }
};

TEST_F(CsvImportFrameworkTest, SachkontenOpensTheWindowTheChartTypeCalls)
{
    exchange::CsvImportKind kind;
    // Both windows share an empty kind; only their addresses tell the routes apart.
    exchange::CsvImportForm integration(session(), kind, std::make_unique<NoLines>());
    exchange::CsvImportForm recreation(session(), kind, std::make_unique<NoLines>());
    TCSVImport& chooser = imports().CSVImport();
    chooser.registerAccountForms(integration, recreation);
    std::vector<const exchange::CsvImportForm*> shown;
    recordShows(shown, integration);
    recordShows(shown, recreation);
    int methodShown = 0;
    exchange::TSelKontoImport& method = imports().SelKontoImport();
    // Counts every showing of the method dialog; only the first one picks method 1 and confirms
    // it.
    session().dialogs().bind(method, [&methodShown](exchange::TSelKontoImport& m) {
        ++methodShown;
        if (methodShown == 1) {
            m.cxRadioGroup1 = 1;
            m.cxButton1Click();
        }   // the second showing is closed without "OK": the method stays
    });
    chooser.cxRadioGroup1 = TCSVImport::Sachkonten;
    struct Route {
        int chart;
        const exchange::CsvImportForm* form;
        int methodShows;
    };
    // Expected per chart: charts 10 and 15 ask for the method and open the re-creation, charts 12
    // and 16 open the integration without asking, and chart 3 opens nothing and shows a message.
    for (const Route& route : std::vector<Route>{{10, &recreation, 1}, {15, &recreation, 2}, {12, &integration, 2},
                                                 {16, &integration, 2}, {3, nullptr, 2}}) {
        shown.clear();
        // Reset for each route so every expectation sees this route's messages alone.
        prompts().clearMessages();
        session().State().Kontenplan_ID = books::chartTypeFromDatabase(route.chart);
        // The chooser's OK routes the Sachkonten choice for the chart set just above.
        chooser.cxButton1Click();
        EXPECT_EQ(shown, route.form ? std::vector<const exchange::CsvImportForm*>{route.form}
                                    : std::vector<const exchange::CsvImportForm*>{})
            << "chart " << route.chart;
        // A running total: 2 after chart 15 means that chart asked again, and the totals after it
        // show that no later chart asks.
        EXPECT_EQ(methodShown, route.methodShows) << "chart " << route.chart;
        // A standard chart says why it takes no accounts.
        EXPECT_EQ(prompts().messages(), route.form ? QStringList{} : QStringList{TCSVImport::KeinKontenImportText})
            << "chart " << route.chart;
        EXPECT_EQ(chooser.isAvailable(TCSVImport::Sachkonten), route.form != nullptr) << "chart " << route.chart;
    }
    // The second showing closed without OK, so the pick from the first one still holds.
    EXPECT_EQ(method.Sel, 1);
}

TEST_F(CsvImportFrameworkTest, TheMenuEntryShowsTheChooserWhichOpensTheBookingImport)
{
    app::TForm1& form = session().Form1();
    // With the book open the menu enables the CSV entry, which canUse then confirms.
    form.Menus.apply(app::MenuSwitches{.open = true});
    EXPECT_TRUE(form.canUse(app::MenuEntry::CSV1));
    std::vector<const exchange::CsvImportForm*> shown;
    recordShows(shown, imports().CSVBuchungenImport());
    int chooserShown = 0;
    // Each OK opens the booking import while the chooser stays shown, so one showing of the
    // chooser yields two showings of the window.
    session().dialogs().bind(imports().CSVImport(), [&chooserShown](TCSVImport& chooser) {
        ++chooserShown;
        chooser.cxRadioGroup1 = TCSVImport::Buchungen;
        chooser.cxButton1Click();
        chooser.cxButton1Click();   // the chooser stays open for another import
    });
    form.click(app::MenuEntry::CSV1);
    EXPECT_EQ(chooserShown, 1);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(TCSVImport::Items().size(), 8);
    // The trailing space is part of the expected text.
    EXPECT_EQ(TCSVImport::Items()[6], QStringLiteral("Kostenstellen "));
}

TEST_F(CsvImportFrameworkTest, ChooserWindowOffersTheEightKindsInTwoColumns)
{
    // A chart under which the test above routes Sachkonten to a window, so all eight buttons are
    // enabled.
    session().State().Kontenplan_ID = books::chartTypeFromDatabase(10);
    exchange::CsvImportChooserDialog dialog(imports().CSVImport(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("CSV-Daten importieren (Zuerst Konten importieren)"));
    const QList<QRadioButton*> buttons = dialog.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 8);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Buchungen (Konsolidierung)"));
    EXPECT_TRUE(buttons[0]->isChecked());
    for (const QRadioButton* button : buttons)
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    auto* grid = qobject_cast<QGridLayout*>(buttons[0]->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // buttons[4] is expected at row 0, column 1, so the fifth kind heads the second column.
    grid->getItemPosition(grid->indexOf(buttons[4]), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 0) << "the second column starts beside the first";
    EXPECT_EQ(column, 1);
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("cxRadioGroup1"))->title(), QStringLiteral("Import"));

    // A standard chart: "Sachkonten" is not offered, and its hint says why.
    session().State().Kontenplan_ID = books::chartTypeFromDatabase(1);
    exchange::CsvImportChooserDialog standard(imports().CSVImport(), nullptr);
    const QList<QRadioButton*> offered = standard.findChildren<QRadioButton*>();
    ASSERT_EQ(offered.size(), 8);
    // The radios are indexed by TCSVImport's values, so the buttons follow that order.
    EXPECT_FALSE(offered[TCSVImport::Sachkonten]->isEnabled());
    EXPECT_EQ(offered[TCSVImport::Sachkonten]->toolTip(), TCSVImport::KeinKontenImportText);
    EXPECT_TRUE(offered[TCSVImport::Buchungen]->isEnabled());
}

TEST_F(CsvImportFrameworkTest, MethodWindowTakesTheChoiceOnlyWithOk)
{
    exchange::TSelKontoImport& method = imports().SelKontoImport();
    {
        exchange::SelKontoImportDialog dialog(method, nullptr);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Import Konten"));
        const QList<QRadioButton*> buttons = dialog.findChildren<QRadioButton*>();
        ASSERT_EQ(buttons.size(), 2);
        EXPECT_TRUE(buttons[0]->isChecked());
        buttons[1]->click();
        // Closed without OK after switching to the second button.
        dialog.reject();
    }
    EXPECT_EQ(method.Sel, 0) << "closing without OK keeps the method";
    exchange::SelKontoImportDialog dialog(method, nullptr);
    dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    // Sel becomes 1 though this dialog's radios were untouched: the pick made in the first dialog
    // stayed with the logic, and only OK moves it into Sel.
    EXPECT_EQ(method.Sel, 1);
}

TEST_F(CsvImportFrameworkTest, BookingWindowEnablesImportOnceAHeaderIsReadAndShowsProgress)
{
    exchange::TCSVBuchungenImport& logic = imports().CSVBuchungenImport();
    exchange::CsvImportFormDialog dialog(logic, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Buchungen importieren aus CSV-File (Konsolidierung)"));
    // The flag is set while the window exists and cleared by reject, checked at the end of the
    // test.
    EXPECT_TRUE(session().State().In_BuchungsDatum);
    auto* import = dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"));
    ASSERT_NE(import, nullptr);
    EXPECT_FALSE(import->isEnabled());
    // The mapping group stays disabled until a file is read.
    EXPECT_FALSE(dialog.findChild<QGroupBox*>(QStringLiteral("cxGroupBox1"))->isEnabled());
    // The seventh combo belongs to the seventh field, Betrag.
    auto* betrag = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox7"));
    ASSERT_NE(betrag, nullptr);
    EXPECT_NE(dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox8")), nullptr);

    prompts().expectOpenFile(file(QStringLiteral("kopf.csv"), kHeader));
    dialog.findChild<QToolButton*>()->click();
    EXPECT_TRUE(import->isEnabled());
    // Reading kHeader fills each combo with its eight names after one empty entry for "no column".
    EXPECT_EQ(betrag->count(), 9) << "an empty entry and the eight names";
    EXPECT_EQ(logic.OpenDialog1InitialDir, session().programFolder().filePath(QStringLiteral("CSV_Import")));

    exchange::ImportProgressWindow& progress = dialog.progress();
    // start shows the window; step reports true until bAbbrechen is clicked, then false; finish
    // hides it.
    progress.start();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("Import läuft!"));
    EXPECT_EQ(progress.height(), 100);
    EXPECT_TRUE(progress.windowFlags() & Qt::Tool);
    EXPECT_TRUE(progress.step(50));
    progress.findChild<QPushButton*>(QStringLiteral("bAbbrechen"))->click();
    EXPECT_FALSE(progress.step(60));
    progress.finish();
    EXPECT_FALSE(progress.isVisible());

    dialog.reject();
    EXPECT_FALSE(session().State().In_BuchungsDatum);
}

// A path typed into the file field is read as a chosen one, a bare name in "CSV_Import"; the
// combos take the columns the header proposes.
TEST_F(CsvImportFrameworkTest, ATypedPathIsReadAndItsHeaderProposesTheColumns)
{
    exchange::TCSVBuchungenImport& logic = imports().CSVBuchungenImport();
    exchange::CsvImportFormDialog dialog(logic, nullptr);
    auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("cxButtonEdit1"));
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->isReadOnly());
    // Header without BELEG and with an extra "Kunde", which no field names.
    const QString typed = file(QStringLiteral("export.csv"), "BELEGDATUM;TEXT;SOLLKONTO;HABENKONTO;BETRAG;Kunde\r\n");
    path->setText(typed);
    // Marked modified before editingFinished, the way typed text would be.
    path->setModified(true);
    emit path->editingFinished();
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().lastMessage().toStdString();
    EXPECT_EQ(logic.cxButtonEdit1, typed);
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->isEnabled());
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox1"))->currentText(), QStringLiteral("BELEGDATUM"));
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox7"))->currentText(), QStringLiteral("BETRAG"));
    // cxComboBox3 is the Beleg field, which this header lacks, so it stays empty.
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox3"))->currentText(), QString());
    // The user may still choose another column.
    auto* text = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox4"));
    // cxComboBox4 is the Text field at index 3 of logic.cxComboBox, because combo names count from
    // 1.
    text->setCurrentIndex(text->findText(QStringLiteral("Kunde")));
    // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's choice
    // would.
    emit text->activated(text->currentIndex());
    EXPECT_EQ(logic.cxComboBox[3], QStringLiteral("Kunde"));

    // A bare name is looked for in "CSV_Import"; one that is not there says so.
    path->setText(QStringLiteral("fehlt.csv"));
    path->setModified(true);
    emit path->editingFinished();
    // The bare name is resolved against OpenDialog1InitialDir, even when no file exists there.
    EXPECT_EQ(logic.cxButtonEdit1, QDir(logic.OpenDialog1InitialDir).filePath(QStringLiteral("fehlt.csv")));
    ASSERT_EQ(prompts().messages().size(), 1);
    EXPECT_TRUE(prompts().lastMessage().startsWith(QStringLiteral("Die Datei „fehlt.csv“ kann nicht geöffnet werden")))
        << prompts().lastMessage().toStdString();
    // The failed read disables import again, although the earlier file had enabled it.
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->isEnabled());
    dialog.reject();
}

}  // namespace

// The framework every CSV import kind shares: the column map, the chooser and the account method
// dialog with their routing, the menu entry, and the windows over their logic.

#include "CsvImportBook.h"

#include "app/MainMenu.h"
#include "exchange/CsvColumnMap.h"
#include "exchange/CsvImports.h"
#include "exchange/TCSVBuchungenImport.h"
#include "exchange/TCSVImport.h"
#include "exchange/ui/CsvImportChooserDialog.h"
#include "exchange/ui/CsvImportFormDialog.h"
#include "platform/csv/CsvReader.h"

#include <QComboBox>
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
    std::vector<int> fieldOf;        // per header position
    std::vector<bool> mapped;        // per field
};

TEST(CsvColumnMap, TheFirstComboWithTheExactNameTakesTheColumn)
{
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
    const CsvColumnMap map({"Text", "Text", "Betrag"}, {"Text", "Betrag"});
    platform::csv::CsvReader reader("erste;zweite\r\n");
    platform::csv::CsvRecord record;
    ASSERT_TRUE(reader.next(record, 3));
    exchange::CsvProblems problems;
    const exchange::CsvLine line = exchange::convertRecord(record, map, kind, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(line.cells[0].textValue(), QStringLiteral("zweite"));
    EXPECT_EQ(line.cells[0].column, 2);
    EXPECT_TRUE(line.cells[1].mapped);
    EXPECT_TRUE(line.cells[1].isEmpty());
}

// A kind without lines, to stand for the account windows.
class NoLines final : public exchange::CsvLineHandler {
public:
    bool prepare() override { return true; }
    void check(const exchange::CsvLine&, exchange::CsvProblems&) override {}
    int lineCount() const override { return 0; }
    std::optional<QString> write(int) override { return std::nullopt; }
};

class CsvImportFrameworkTest : public testsupport::CsvImportBook, public testing::Test {
protected:
    exchange::CsvImports& imports() { return session().CsvImports(); }
    // Records which import window was shown.
    void recordShows(std::vector<const exchange::CsvImportForm*>& shown, exchange::CsvImportForm& form)
    {
        session().dialogs().bind(form, [&shown](exchange::CsvImportForm& f) { shown.push_back(&f); });
    }
};

TEST_F(CsvImportFrameworkTest, SachkontenOpensTheWindowTheChartTypeCalls)
{
    exchange::CsvImportKind kind;
    exchange::CsvImportForm integration(session(), kind, std::make_unique<NoLines>());
    exchange::CsvImportForm recreation(session(), kind, std::make_unique<NoLines>());
    TCSVImport& chooser = imports().CSVImport();
    chooser.registerAccountForms(integration, recreation);
    std::vector<const exchange::CsvImportForm*> shown;
    recordShows(shown, integration);
    recordShows(shown, recreation);
    int methodShown = 0;
    exchange::TSelKontoImport& method = imports().SelKontoImport();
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
    for (const Route& route : std::vector<Route>{{10, &recreation, 1}, {15, &recreation, 2}, {12, &integration, 2},
                                                 {16, &integration, 2}, {3, nullptr, 2}}) {
        shown.clear();
        session().State().Kontenplan_ID = books::chartTypeFromDatabase(route.chart);
        chooser.cxButton1Click();
        EXPECT_EQ(shown, route.form ? std::vector<const exchange::CsvImportForm*>{route.form}
                                    : std::vector<const exchange::CsvImportForm*>{})
            << "chart " << route.chart;
        EXPECT_EQ(methodShown, route.methodShows) << "chart " << route.chart;
    }
    EXPECT_EQ(method.Sel, 1);
}

TEST_F(CsvImportFrameworkTest, TheMenuEntryShowsTheChooserWhichOpensTheBookingImport)
{
    app::TForm1& form = session().Form1();
    form.Menus.apply(app::MenuSwitches{.open = true});
    EXPECT_TRUE(form.canUse(app::MenuEntry::CSV1));
    std::vector<const exchange::CsvImportForm*> shown;
    recordShows(shown, imports().CSVBuchungenImport());
    int chooserShown = 0;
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
    EXPECT_EQ(TCSVImport::Items()[6], QStringLiteral("Kostenstellen "));
}

TEST_F(CsvImportFrameworkTest, ChooserWindowOffersTheEightKindsInTwoColumns)
{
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
    grid->getItemPosition(grid->indexOf(buttons[4]), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 0) << "the second column starts beside the first";
    EXPECT_EQ(column, 1);
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("cxRadioGroup1"))->title(), QStringLiteral("Import"));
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
        dialog.reject();
    }
    EXPECT_EQ(method.Sel, 0) << "closing without OK keeps the method";
    exchange::SelKontoImportDialog dialog(method, nullptr);
    dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    EXPECT_EQ(method.Sel, 1);
}

TEST_F(CsvImportFrameworkTest, BookingWindowEnablesImportOnceAHeaderIsReadAndShowsProgress)
{
    exchange::TCSVBuchungenImport& logic = imports().CSVBuchungenImport();
    exchange::CsvImportFormDialog dialog(logic, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Buchungen importieren aus CSV-File (Konsolidierung)"));
    EXPECT_TRUE(session().State().In_BuchungsDatum);
    auto* import = dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"));
    ASSERT_NE(import, nullptr);
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(dialog.findChild<QGroupBox*>(QStringLiteral("cxGroupBox1"))->isEnabled());
    auto* betrag = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox7"));
    ASSERT_NE(betrag, nullptr);
    EXPECT_NE(dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox8")), nullptr);

    prompts().expectOpenFile(file(QStringLiteral("kopf.csv"), kHeader));
    dialog.findChild<QToolButton*>()->click();
    EXPECT_TRUE(import->isEnabled());
    EXPECT_EQ(betrag->count(), 9) << "an empty entry and the eight names";
    EXPECT_EQ(logic.OpenDialog1InitialDir, session().programFolder().filePath(QStringLiteral("CSV_Import")));

    exchange::ImportProgressWindow& progress = dialog.progress();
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

}  // namespace

// The windows of the CSV kinds over their logic: captions, mapping labels and file titles per
// kind, the account windows' categories and "Schliessen", and the export's boxes reached from the
// menu.

#include "CsvImportShellBook.h"

#include "exchange/CsvImportForms.h"
#include "exchange/CsvImports.h"
#include "exchange/TCSVExport.h"
#include "exchange/TCSVImport.h"
#include "exchange/ui/CsvExchangeDialogs.h"
#include "exchange/ui/CsvImportChooserDialog.h"
#include "exchange/ui/CsvImportDialogs.h"
#include "exchange/ui/CsvImportFormDialog.h"

#include "app/MainMenu.h"
#include "platform/ui/ModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class CsvKindWindowsTest : public testsupport::ShellCsvImportBook, public testing::Test {
protected:
    exchange::CsvImports& imports() { return session().CsvImports(); }
    // Label texts of the mapping group in child order, one per field.
    static QStringList labels(const QWidget& dialog)
    {
        QStringList texts;
        for (const QLabel* label : dialog.findChild<QGroupBox*>(QStringLiteral("cxGroupBox1"))->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
};

TEST_F(CsvKindWindowsTest, EachKindShowsItsCaptionFieldsAndFileTitle)
{
    struct Case {
        exchange::CsvImportForm* form;
        QString caption;
        QString openTitle;
        QStringList labels;
    };
    // Kostenstellen and Kostenbuchungen both expect the title "Öffnen Buchungen".
    const Case cases[] = {
        {&imports().CSVDebitorenImport(), QStringLiteral("Debitoren importieren aus CSV-File (Konsolidierung)"),
         QStringLiteral("Öffnen Debitoren"),
         {"Debitor_Nr", "Name", "Mahn-Tage", "Skonto-Tage", "Skonto-Satz", "Strasse", "PLZ", "Ort", "Währung"}},
        {&imports().CSVKreditorenImport(), QStringLiteral("Kreditoren importieren aus CSV-File (Konsolidierung)"),
         QStringLiteral("Öffnen Kreditoren"),
         {"Kreditor_Nr", "Name", "Mahn-Tage", "Skonto-Tage", "Skonto-Satz", "Strasse", "PLZ", "Ort", "Währung"}},
        {&imports().CSVDOPImport(), QStringLiteral("Offene Posten Debitoren importieren aus CSV-File"),
         QStringLiteral("Öffnen Offene Posten Debitoren"),
         {"Debitor_Nr", "Datum", "Beleg", "Text", "Skontodatum", "Mahndatum", "UStKonto_Nr", "Betrag"}},
        {&imports().CSVKOPImport(), QStringLiteral("Offene Posten Kreditoren importieren aus CSV-File"),
         QStringLiteral("Öffnen Offene Posten Kreditoren"),
         {"Kreditor_Nr", "Datum", "Beleg", "Text", "Skontodatum", "Mahndatum", "UStKonto_Nr", "Betrag"}},
        {&imports().CSVKostenstellenImport(), QStringLiteral("Kostenstellen importieren aus CSV-File"),
         QStringLiteral("Öffnen Buchungen"), {"Kostenstellen-Nr", "Bezeichnung"}},
        {imports().CSVKostenBuchungenImport(), QStringLiteral("Kostenbuchungen importieren aus CSV-File"),
         QStringLiteral("Öffnen Buchungen"), {"Belegdatum", "Kostenart", "Beleg", "Kostenstelle", "Betrag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        ASSERT_NE(c.form, nullptr);
        exchange::CsvImportFormDialog dialog(*c.form, nullptr);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(c.form->kind().openTitle, c.openTitle);
        EXPECT_EQ(labels(dialog), c.labels);
        // The dialog has one combo per label and no other combos.
        EXPECT_EQ(dialog.findChildren<QComboBox*>().size(), c.labels.size());
        // Import stays disabled until a file has been read.
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->isEnabled());
        dialog.reject();
    }
}

TEST_F(CsvKindWindowsTest, AccountWindowsShowTheCategoriesAndCloseTheChooserWithThemselves)
{
    // Chart 10, under which the re-creation shows its category grid.
    session().State().Kontenplan_ID = books::chartTypeFromDatabase(10);
    exchange::TCSVKontoImportForm& recreation = imports().CSVKontoImport();
    {
        exchange::CsvKontoImportDialog dialog(recreation, nullptr);
        // The doubled space belongs to the expected caption.
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Konten neu importieren  aus CSV-File"));
        EXPECT_EQ(labels(dialog), (QStringList{"Konto_Nr", "Kontoname", "Kontokategorie", "Kontoklasse", "Supergruppe Nr",
                                               "Supergruppe Name", "Subgruppe Nr", "Subgruppe Name"}));
        auto* grid = dialog.findChild<QTreeWidget*>(QStringLiteral("cxGrid1"));
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->topLevelItemCount(), 0);
        // The top level groups accounts by class, and the first class opens expanded.
        EXPECT_EQ(grid->topLevelItem(0)->text(0), QStringLiteral("Aktiven")) << "grouped by class";
        EXPECT_TRUE(grid->topLevelItem(0)->isExpanded());
        // Column 1 of a class's first child holds the account number.
        EXPECT_EQ(grid->topLevelItem(0)->child(0)->text(1), QStringLiteral("111"));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->toolTip(),
                  QStringLiteral("Import ersetzt Kontenrahmen"));
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox4"))->toolTip(),
                  QStringLiteral("1 Aktiven 2 Passiven 3 Aufwand 4 Ertrag 5 Eröffnungskonten"));
    }
    // In a flat chart the re-creation has no categories to show; the integration always has.
    session().State().Kontenplan_ID = books::chartTypeFromDatabase(14);
    {
        exchange::CsvKontoImportDialog dialog(recreation, nullptr);
        EXPECT_EQ(dialog.findChild<QTreeWidget*>(QStringLiteral("cxGrid1")), nullptr);
    }
    exchange::CsvKontoImportDialog integration(imports().CSVKontoImportA(), nullptr);
    EXPECT_EQ(integration.windowTitle(), QStringLiteral("Import Konten via Integration"));
    EXPECT_NE(integration.findChild<QTreeWidget*>(QStringLiteral("cxGrid1")), nullptr);

    // "Schliessen" closes the window and then the chooser.
    exchange::TCSVImport& chooser = imports().CSVImport();
    // The integration window is shown and at once closed through cxButton2, its "Schliessen".
    session().dialogs().bind(imports().CSVKontoImportA(), [](exchange::TCSVKontoImportForm& form) {
        form.FormShow();
        form.cxButton2Click();
    });
    exchange::CsvImportChooserDialog chooserDialog(chooser, nullptr);
    // The chart is still the one set above, under which the chooser's OK opens the integration
    // window bound here.
    chooser.cxRadioGroup1 = exchange::TCSVImport::Sachkonten;
    chooserDialog.show();
    chooserDialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
    EXPECT_TRUE(chooser.Closed);
    // Closing the account window also closes the chooser dialog itself, not only its logic.
    EXPECT_FALSE(chooserDialog.isVisible());
}

TEST_F(CsvKindWindowsTest, TheExportMenuEntryShowsItsBoxesTheyKeepTheirState)
{
    app::TForm1& form = session().Form1();
    form.Menus.apply(app::MenuSwitches{.open = true});
    ASSERT_TRUE(form.canUse(app::MenuEntry::CSV2));
    exchange::TCSVExport& logic = imports().CSVExport();
    int shown = 0;
    // Counts the export's showings without opening a dialog.
    session().dialogs().bind(logic, [&shown](exchange::TCSVExport&) { ++shown; });
    form.click(app::MenuEntry::CSV2);
    EXPECT_EQ(shown, 1);

    // Set before the dialog exists, so the dialog must take the box's state from the logic.
    logic.cxCheckBox[3] = true;
    exchange::CsvExportDialog dialog(logic, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Exportieren in CSV-Files"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), QStringLiteral("Export"));
    const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 8);
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("Buchungen (Konsolidierung)"));
    EXPECT_EQ(boxes[5]->text(), QStringLiteral("Offene Posten Kreditoren"));
    EXPECT_EQ(boxes[6]->text(), QStringLiteral("Kostenstellen"));
    EXPECT_EQ(boxes[7]->text(), QStringLiteral("Kostenbuchungen"));
    EXPECT_TRUE(boxes[3]->isChecked()) << "kept from before";
    boxes[0]->click();
    // A click in the dialog is written straight back to the logic.
    EXPECT_TRUE(logic.cxCheckBox[0]);
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->text(), QStringLiteral("Export starten"));
}

// As the bookkeeper does it: "Import" › "CSV System/Konsolidierung", "Buchungen", a typed path
// with Enter, the proposed columns, "Import", close; every window is the program's own.
TEST_F(CsvKindWindowsTest, TheBookingImportWorksThroughTheMenuWithATypedPath)
{
    // Binds the real dialogs, so every showing below opens a real modal window.
    exchange::bindCsvImportDialogs(imports(), nullptr);
    app::TForm1& form = session().Form1();
    form.Menus.apply(app::MenuSwitches{.open = true});
    ASSERT_TRUE(form.canUse(app::MenuEntry::CSV1));
    // One booking line under an export-style header, so every needed field gets a proposal.
    const QString path = file(QStringLiteral("menu.csv"),
                              "BELEGDATUM;BUCHUNGSDATUM;TEXT;SOLLKONTO;HABENKONTO;BETRAG;BELEG;MWSTCODE\r\n"
                              "05.03.2025;05.03.2025;Bareinlage;1000;1020;250.00;M-1;e\r\n");
    QStringList seen;
    int step = 0;
    // The menu click blocks in nested modal loops, so a timer that ticks inside them does the
    // user's part.
    QTimer driver;
    // Each tick acts on the innermost window shown: the chooser and the import window nest.
    const auto shown = [] {
        QWidget* found = nullptr;
        // A visible import window wins over the chooser beneath it, so each tick acts on the
        // window that has focus.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && dynamic_cast<exchange::CsvImportFormDialog*>(widget))
                return widget;
            if (widget->isVisible() && dynamic_cast<exchange::CsvImportChooserDialog*>(widget))
                found = widget;
        }
        return found;
    };
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = shown();
        if (!modal)
            return;
        // After 200 ticks the window is closed, so a stuck run ends its loop instead of hanging.
        if (++step > 200) {
            modal->close();
            return;
        }
        seen << modal->windowTitle();
        if (auto* chooser = dynamic_cast<exchange::CsvImportChooserDialog*>(modal)) {
            // The title is already recorded once, so a second sighting means the import window has
            // closed and the chooser is rejected, ending the menu's loop.
            if (seen.count(chooser->windowTitle()) > 1) {
                chooser->reject();   // back from the import window
                return;
            }
            // Indexed by TCSVImport::Buchungen, since the radios follow the enum's order.
            chooser->findChildren<QRadioButton*>()[exchange::TCSVImport::Buchungen]->click();
            // Queued: the import window opens its own loop, in which the driver ticks again.
            QMetaObject::invokeMethod(chooser->findChild<QPushButton*>(QStringLiteral("cxButton1")), "click",
                                      Qt::QueuedConnection);
            return;
        }
        auto* window = dynamic_cast<exchange::CsvImportFormDialog*>(modal);
        auto* edit = window->findChild<QLineEdit*>(QStringLiteral("cxButtonEdit1"));
        edit->setFocus();
        // Typing the path and pressing Return makes the window read the file and propose its
        // columns.
        QTest::keyClicks(edit, path);
        QTest::keyClick(edit, Qt::Key_Return);
        // Recorded to show that BETRAG was proposed for the Betrag field.
        seen << window->findChild<QComboBox*>(QStringLiteral("cxComboBox7"))->currentText();
        window->findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
        // Closing returns control to the chooser's loop, where the next tick finds the chooser
        // again.
        window->reject();
    });
    // Started before the click, because the click does not return until every window is closed.
    driver.start(10);
    form.click(app::MenuEntry::CSV1);
    driver.stop();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("CSV-Daten importieren (Zuerst Konten importieren)"),
                                 QStringLiteral("Buchungen importieren aus CSV-File (Konsolidierung)"), QStringLiteral("BETRAG"),
                                 QStringLiteral("CSV-Daten importieren (Zuerst Konten importieren)")}));
    EXPECT_EQ(prompts().messages(), QStringList{QStringLiteral("Buchungen erfolgreich importiert!")});
    // The row shows the typed file's booking in the journal with its amount as 250.00.
    EXPECT_TRUE(journal().contains(QStringLiteral("M-1|Bareinlage|1000|1020|250.00"))) << journal().join(u'\n').toStdString();
}

}  // namespace

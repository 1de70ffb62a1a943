// The asset windows as widgets: enabling and the percentage column of the asset dialog, the three
// levels and footers of the overview, the sale-year dialog and the booking dialog, and the menu.

#include "AssetBook.h"

#include "accounts/assets/FixedAssets.h"
#include "accounts/ui/AnlagenGrid.h"
#include "accounts/ui/AssetDialogs.h"
#include "app/Session.h"
#include "app/TForm1.h"

#include "platform/grid/GridFiles.h"
#include "platform/grid/MasterDetailGrid.h"
#include "platform/ui/ModalDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace assetstest {
namespace {

TEST_F(AssetBook, TheAssetDialogEnablesItsButtonsAndThePercentageColumnAsTheLogicSays)
{
    accounts::AnlagenErfassungDialog window(dialog);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Anlagen-Verwaltung"));
    EXPECT_TRUE(window.button(QStringLiteral("Neue Anlage/ Zugang")).isEnabled());
    EXPECT_FALSE(window.button(QStringLiteral("Berechnen")).isEnabled());
    window.button(QStringLiteral("Neue Anlage/ Zugang")).click();
    EXPECT_TRUE(window.button(QStringLiteral("Berechnen")).isEnabled());
    EXPECT_FALSE(window.button(QStringLiteral("Speichern")).isEnabled());

    fill({QStringLiteral("Server"), QString(), "1000", QDate(2024, 3, 1), 2});
    dialog.rgAbschreibungsmethode = accounts::Abschreibungsmethode::Prozentual;
    dialog.rgAbschreibungsMethodePropertiesChange();
    QTableWidget& grid = window.schedule();
    // The method is now Prozentual but no percentage has been entered (0 %). The calculation is
    // refused, and the two yearly rows of the two-year term remain.
    window.button(QStringLiteral("Berechnen")).click();  // refused: 0 % so far, the rows stay
    ASSERT_EQ(grid.rowCount(), 2);
    // In this method, column 2 holds the editable percentage and column 3 holds the amount, which
    // is read-only.
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), QStringLiteral("Abschreibung %"));
    EXPECT_TRUE(grid.item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid.item(0, 3)->flags() & Qt::ItemIsEditable);
    grid.item(0, 2)->setText(QStringLiteral("60"));
    grid.item(1, 2)->setText(QStringLiteral("40"));
    window.button(QStringLiteral("Berechnen")).click();
    EXPECT_TRUE(window.button(QStringLiteral("Speichern")).isEnabled());
    // 60 % of 1000 gives 600.00 for the first year. Once the calculation has run, the percentage
    // column is locked again.
    EXPECT_EQ(grid.item(0, 3)->text(), QStringLiteral("600.00"));
    EXPECT_FALSE(grid.item(0, 2)->flags() & Qt::ItemIsEditable);
    // Saving writes one Abschreibungen row per year of the two-year term, and the dialog is ready
    // for the next asset.
    window.button(QStringLiteral("Speichern")).click();
    EXPECT_EQ(rows("Abschreibungen"), 2);
    EXPECT_TRUE(window.button(QStringLiteral("Neue Anlage/ Zugang")).isEnabled());
}

TEST_F(AssetBook, TheOverviewShowsAccountsAssetsAndScheduleOnThreeLevelsWithFooters)
{
    saveLinear({QStringLiteral("Presse"), QStringLiteral("P-1"), "10000", QDate(2024, 3, 15), 2});
    saveLinear({QStringLiteral("Stuhl"), QString(), "900", QDate(2024, 2, 1), 3, 1510});
    accounts::FixedAssets& assets = session().Assets();
    accounts::AnlagenDialog window(assets.Anlagen());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Anlagegüter-Spiegel"));
    platform::grid::MasterDetailGrid& grid = window.grid();
    // The two assets sit on different accounts, so the master level shows two account rows.
    // Focusing the first shows its single asset, worth 10000.
    EXPECT_EQ(grid.master().displayedRowCount(), 2);
    ASSERT_TRUE(grid.master().setFocusedRow(0));
    EXPECT_EQ(grid.detail().displayedRowCount(), 1);
    EXPECT_EQ(grid.detail().footerSum(QStringLiteral("Wert")), m("10000"));
    // Focusing the Presse asset shows its schedule on the third level: one row per year of its
    // two-year term.
    ASSERT_TRUE(grid.detail().setFocusedRow(grid.detail().displayedRows().front()));
    EXPECT_EQ(grid.subDetail().displayedRowCount(), 2);
    EXPECT_TRUE(grid.master().footerSum(QStringLiteral("Saldo")).has_value());
    EXPECT_TRUE(grid.master().footerSum(QStringLiteral("Vorjahres_Saldo")).has_value());

    const auto printed = grid.snapshot(platform::grid::DetailRows::Included);
    // The snapshot with detail rows nests three levels: account, asset, schedule. Each level is
    // reached through the detail pointer of the first row.
    ASSERT_EQ(printed.rows.size(), 3u);  // two accounts and the footer
    ASSERT_NE(printed.rows[0].detail, nullptr);
    ASSERT_NE(printed.rows[0].detail->rows[0].detail, nullptr) << "the schedule under its asset";
    EXPECT_EQ(printed.rows[0].detail->rows[0].detail->rows.size(), 2u);
    EXPECT_TRUE(platform::grid::GridFiles::htmlTable(printed).contains(QStringLiteral("Buchwert Anfang")))
        << "print and HTML carry the third level";
}

TEST_F(AssetBook, TheSaleDialogStaysOpenUntilBothAmountsArePositive)
{
    accounts::TAbschreibungV& sale = dialog.AbschreibungV;
    sale.Verkaufsjahr = QStringLiteral("2025");
    accounts::AbschreibungVDialog window(sale);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Abschreibung Verkaufsjahr"));
    EXPECT_EQ(sale.eVerkaufsjahr, QStringLiteral("2025"));
    auto* ok = window.findChild<QPushButton*>();
    // With both amounts still empty, OK only shows the message. ExitDlg stays true.
    ok->click();
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Bitte positive Abschreibung angeben!"));
    EXPECT_TRUE(sale.ExitDlg);
    sale.ceAbschreibungVerkaufsjahr.setText(QStringLiteral("100"));
    sale.ceVerkaufspreis.setText(QStringLiteral("50"));
    ok->click();
    // With a depreciation of 100 and a sale price of 50, ExitDlg becomes false and the sale price
    // is taken into the model.
    EXPECT_FALSE(sale.ExitDlg);
    EXPECT_EQ(sale.Verkaufspreis, m("50"));
}

TEST_F(AssetBook, TheBookingDialogKeepsItsDateAndTheMenuReachesTheWindows)
{
    saveLinear({QStringLiteral("Presse"), QStringLiteral("P-1"), "10000", QDate(2024, 3, 15), 2});
    accounts::TAfAData& afaData = session().Assets().AfAData();
    afaData.dBelegDatumVerkauf = QDate(2025, 12, 31);
    {
        accounts::AfADataDialog window(afaData);
        // The expected title keeps its trailing space.
        EXPECT_EQ(window.windowTitle(), QStringLiteral("AfA-Buchungen "));
        EXPECT_EQ(window.findChild<QLineEdit*>()->text(), QStringLiteral("31.12.2025"));
        window.findChild<QPushButton*>()->click();
    }
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Abschreibungsbuchungen für 31.12.2025 ausgeführt!"));
    EXPECT_EQ(afaData.dBelegDatumVerkauf, QDate(2025, 12, 31));

    int shown = 0;
    // Each bound window adds a different weight: 1, 10 and 100. A total of 111 shows that each of
    // the three commands reached its own window exactly once.
    session().dialogs().bind(session().Assets().AnlagenErfassung(), [&shown](accounts::TAnlagenErfassung&) { ++shown; });
    session().dialogs().bind(session().Assets().Anlagen(), [&shown](accounts::TAnlagen&) { shown += 10; });
    session().Assets().Anlagen().printPreview = [&shown] { shown += 100; };
    session().Form1().run(books::Command::AnlagenVerwaltung1Click);
    session().Form1().run(books::Command::AnlagenSpiegel1Click);
    session().Form1().run(books::Command::Anlagen2Click);
    EXPECT_EQ(shown, 111);
}

}  // namespace
}  // namespace assetstest

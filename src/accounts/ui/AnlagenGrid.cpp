/*
 * Sets up the three-level asset grid. Accounts form the master, asset objects the detail and
 * yearly depreciation rows the sub-detail. The columns are defined first, then the two links, then
 * the data of the three levels taken from `TAnlagen`.
 */
#include "accounts/ui/AnlagenGrid.h"

#include "accounts/assets/TAnlagen.h"

namespace accounts {

using platform::grid::CellFormat;
using platform::grid::GridColumn;

void configureAnlagenGrid(platform::grid::MasterDetailGrid& grid, const TAnlagen& anlagen)
{
    // The four foreign-currency columns start hidden, and every money column here is summed in the
    // footer.
    grid.master().setColumns({
        {.key = "Konto_Nr", .caption = "Konto-Nr", .format = CellFormat::Integer},
        {.key = "Name", .caption = "Name"},
        {.key = "Saldo", .caption = "Saldo", .format = CellFormat::Money, .footerSum = true},
        {.key = "Vorjahres_Saldo", .caption = "Saldo Vorjahr", .format = CellFormat::Money, .footerSum = true},
        {.key = "Fremdwaehrung", .caption = "Fremdwährung", .visible = false},
        {.key = "FW_Saldo", .caption = "Saldo FW", .format = CellFormat::Money, .visible = false, .footerSum = true},
        {.key = "Vorjahres_FW_Saldo", .caption = "Saldo FW Vorjahr", .format = CellFormat::Money, .visible = false,
         .footerSum = true},
    });
    // Turns on the footer row for the master's summed columns.
    grid.master().setFooterVisible(true);
    // `ZugangZuNr` is hidden and also marked not offered, unlike the hidden foreign-currency
    // columns of the master, which stay offered.
    grid.detail().setColumns({
        {.key = "Anlage_ID", .caption = "Anlage-ID", .format = CellFormat::Integer},
        {.key = "Nr", .caption = "Nr"},
        {.key = "Bezeichnung", .caption = "Bezeichnung"},
        {.key = "Anlage_Konto_Nr", .caption = "Anlagekonto", .format = CellFormat::Integer},
        {.key = "AfA_Konto_Nr", .caption = "AfA-Konto", .format = CellFormat::Integer},
        {.key = "Standort", .caption = "Standort"},
        {.key = "Wert", .caption = "Wert", .format = CellFormat::Money, .footerSum = true},
        {.key = "AnschaffungsDatum", .caption = "Anschaffungsdatum", .format = CellFormat::Date},
        {.key = "Nutzungsdauer", .caption = "Nutzungsdauer", .format = CellFormat::Integer},
        {.key = "AfaMonatsgenauAJahr", .caption = "AfA monatsgenau", .format = CellFormat::Check},
        {.key = "Abschreibungsmethode", .caption = "Methode", .format = CellFormat::Integer},
        {.key = "Sold", .caption = "Verkauft", .format = CellFormat::Check},
        {.key = "ZugangZuNr", .caption = "Zugang zu Nr", .visible = false, .offered = false},
    });
    grid.detail().setFooterVisible(true);
    // The sub-detail has no footer or sums. `Abschreibung` is a rate shown with two decimals.
    grid.subDetail().setColumns({
        {.key = "Jahr", .caption = "Jahr", .format = CellFormat::Integer},
        {.key = "BuchwertAnfang", .caption = "Buchwert Anfang", .format = CellFormat::Money},
        {.key = "Abschreibung", .caption = "Abschreibung %", .format = CellFormat::Rate, .decimals = 2},
        {.key = "AfABetrag", .caption = "AfA-Betrag", .format = CellFormat::Money},
        {.key = "Abgang", .caption = "Abgang", .format = CellFormat::Money},
        {.key = "BuchwertEnde", .caption = "Buchwert Ende", .format = CellFormat::Money},
        {.key = "Gebucht", .caption = "Gebucht", .format = CellFormat::Check},
    });
    // An asset appears under the account whose `Konto_Nr` equals its `Anlage_Konto_Nr`: account
    // 200 lists the assets with `Anlage_Konto_Nr` 200.
    grid.setLink(QStringLiteral("Konto_Nr"), QStringLiteral("Anlage_Konto_Nr"));
    // Depreciation rows are matched to their asset by the same `Anlage_ID` on both levels.
    grid.setSubLink(QStringLiteral("Anlage_ID"), QStringLiteral("Anlage_ID"));
    // The data is set only after the columns and links, master first.
    grid.master().setData(anlagen.Konten);
    grid.setDetailData(anlagen.AnlageObjekte);
    grid.setSubDetailData(anlagen.Abschreibungen);
}

}  // namespace accounts

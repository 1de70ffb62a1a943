#include "accounts/ui/AnlagenGrid.h"

#include "accounts/assets/TAnlagen.h"

namespace accounts {

using platform::grid::CellFormat;
using platform::grid::GridColumn;

void configureAnlagenGrid(platform::grid::MasterDetailGrid& grid, const TAnlagen& anlagen)
{
    grid.master().setColumns({
        {.key = "Konto_Nr", .caption = "KONTO NR", .format = CellFormat::Integer},
        {.key = "Name", .caption = "NAME"},
        {.key = "Saldo", .caption = "SALDO", .format = CellFormat::Money, .footerSum = true},
        {.key = "Vorjahres_Saldo", .caption = "VORJAHRES SALDO", .format = CellFormat::Money, .footerSum = true},
        {.key = "Fremdwaehrung", .caption = "FREMDWAEHRUNG", .visible = false},
        {.key = "FW_Saldo", .caption = "FW SALDO", .format = CellFormat::Money, .visible = false, .footerSum = true},
        {.key = "Vorjahres_FW_Saldo", .caption = "VORJAHRES FW SALDO", .format = CellFormat::Money, .visible = false,
         .footerSum = true},
    });
    grid.master().setFooterVisible(true);
    grid.detail().setColumns({
        {.key = "Anlage_ID", .caption = "ANLAGE ID", .format = CellFormat::Integer},
        {.key = "Nr", .caption = "NR"},
        {.key = "Bezeichnung", .caption = "BEZEICHNUNG"},
        {.key = "Anlage_Konto_Nr", .caption = "ANLAGE KONTO NR", .format = CellFormat::Integer},
        {.key = "AfA_Konto_Nr", .caption = "AFA KONTO NR", .format = CellFormat::Integer},
        {.key = "Standort", .caption = "STANDORT"},
        {.key = "Wert", .caption = "WERT", .format = CellFormat::Money, .footerSum = true},
        {.key = "AnschaffungsDatum", .caption = "ANSCHAFFUNGSDATUM", .format = CellFormat::Date},
        {.key = "Nutzungsdauer", .caption = "NUTZUNGSDAUER", .format = CellFormat::Integer},
        {.key = "AfaMonatsgenauAJahr", .caption = "AFAMONATSGENAUAJAHR", .format = CellFormat::Check},
        {.key = "Abschreibungsmethode", .caption = "ABSCHREIBUNGSMETHODE", .format = CellFormat::Integer},
        {.key = "Sold", .caption = "SOLD", .format = CellFormat::Check},
        {.key = "ZugangZuNr", .caption = "ZUGANGZUNR", .visible = false, .offered = false},
    });
    grid.detail().setFooterVisible(true);
    grid.subDetail().setColumns({
        {.key = "Jahr", .caption = "JAHR", .format = CellFormat::Integer},
        {.key = "BuchwertAnfang", .caption = "BUCHWERT ANFANG", .format = CellFormat::Money},
        {.key = "Abschreibung", .caption = "PROZENT ABSCHREIBUNG", .format = CellFormat::Rate, .decimals = 2},
        {.key = "AfABetrag", .caption = "AFA BETRAG", .format = CellFormat::Money},
        {.key = "Abgang", .caption = "ABGANG", .format = CellFormat::Money},
        {.key = "BuchwertEnde", .caption = "BUCHWERT ENDE", .format = CellFormat::Money},
        {.key = "Gebucht", .caption = "GEBUCHT", .format = CellFormat::Check},
    });
    grid.setLink(QStringLiteral("Konto_Nr"), QStringLiteral("Anlage_Konto_Nr"));
    grid.setSubLink(QStringLiteral("Anlage_ID"), QStringLiteral("Anlage_ID"));
    grid.master().setData(anlagen.Konten);
    grid.setDetailData(anlagen.AnlageObjekte);
    grid.setSubDetailData(anlagen.Abschreibungen);
}

}  // namespace accounts

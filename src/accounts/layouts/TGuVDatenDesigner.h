#pragma once

#include "accounts/layouts/LayoutRows.h"
#include "accounts/layouts/LayoutStore.h"
#include "platform/grid/GridDeleteButton.h"

#include <QString>

#include <vector>

namespace books {
class Context;
class ShellHooks;
}

namespace accounts {

class TGuVDatenDesigner;
class TKategorie;

inline const QString kGuVDatenDesignerCaption = QStringLiteral("BWA Aufbau");
inline const QString kGuVBWAKategorieCaption = QStringLiteral("Kategorien Selektieren");
inline const QString kGuVBWAKatKontoCaption = QStringLiteral("Konten Selektieren");
inline const QString kAufbauZuerstText = QStringLiteral("Bitte selektieren Sie zuerst einen Aufbau!");
inline const QString kKategorieZuerstText = QStringLiteral("Bitte selektieren Sie zuerst eine Kategorie!");
// %1: the names skipped, separated by commas.
inline const QString kBereitsImAufbauText = QStringLiteral("Bereits im Aufbau enthalten: %1");

// "Kategorien Selektieren": the expense and revenue categories; OK adds the selected ones to the
// designer's layout in the order they were selected.
class TGuVBWAKategorie {
public:
    explicit TGuVBWAKategorie(TGuVDatenDesigner& designer) : designer_(designer) {}

    std::vector<KategorieEntry> Rows;
    std::vector<int> Selected;   // row indexes, in selection order

    void FormShow();
    void bOKClick();

private:
    TGuVDatenDesigner& designer_;
};

// "Konten Selektieren": the expense and revenue accounts; OK adds the selected ones to the
// designer's layout category in the order they were selected.
class TGuVBWAKatKonto {
public:
    explicit TGuVBWAKatKonto(TGuVDatenDesigner& designer) : designer_(designer) {}

    std::vector<AccountChoice> Rows;
    std::vector<int> Selected;

    void FormShow();
    void bOKClick();

private:
    TGuVDatenDesigner& designer_;
};

// "BWA Aufbau": the user layouts of the business evaluation (or, switched, of the income
// statement), their categories and each category's accounts, in three linked lists. Names are
// edited in place and rows deleted (a layout or category with the rows below it). A category
// already in the layout, or an account already in any of its categories, is not added twice.
//
//     designer.FormShow();                    // on "BWA" (Type 2), which the period query offers
//     designer.eAufbauBezeichnung = "Monat";  designer.bNeuClick();   // the new layout in focus
//     designer.bKat_ZuordnenClick();          // "Kategorien Selektieren", OK inserts
class TGuVDatenDesigner {
public:
    TGuVDatenDesigner(books::Context& context, TKategorie& kategorie);

    enum Typ { GuV = 0, BWA = 1 };   // the items of `rgGuVBWA`

    QString eAufbauBezeichnung;
    int rgGuVBWA = BWA;

    std::vector<LayoutRow> Aufbau;                  // `gAufbau`
    int AufbauFocused = -1;
    std::vector<LayoutCategoryRow> Kategorien;      // `gKategorie`
    int KategorieFocused = -1;
    std::vector<LayoutAccountRow> Konten;           // `gKonto`
    int KontoFocused = -1;

    // The navigators' delete buttons ("Datensatz löschen?"), each on its list's focused row.
    platform::grid::GridDeleteButton AufbauNavigator;
    platform::grid::GridDeleteButton KategorieNavigator;
    platform::grid::GridDeleteButton KontoNavigator;

    int SelectedAufbau_ID = 0;
    int SelectedKategorie_ID = 0;
    bool Kat_SelectionChange = false;
    bool Konto_SelectionChange = false;

    TGuVBWAKategorie GuVBWAKategorie{*this};
    TGuVBWAKatKonto GuVBWAKatKonto{*this};

    // "Daten-Aufbau BWA": the designer modally (its widget runs `FormShow`).
    void mDatenAufbauClick();
    void FormShow();
    void bNeuClick();
    void bOKClick() {}
    void bKategorieClick();
    void rgGuVBWAPropertiesChange();
    void gAufbauDBTableView1SelectionChanged();
    void gKategorieTableView1SelectionChanged();
    void bKat_ZuordnenClick();
    void bKonto_ZuordnenClick();
    void FormClose();

    void InsertSelectedKategories(const std::vector<KategorieEntry>& selected);
    void InsertSelectedKonten(const std::vector<AccountChoice>& selected);

    // In-place edits and deletes of the focused lists' rows.
    void renameAufbau(int row, const QString& name);
    void renameKategorie(int row, const QString& name);
    void renameKonto(int row, const QString& name);
    void deleteAufbau(int row);
    void deleteKategorie(int row);
    void deleteKonto(int row);

    LayoutStore& store() { return store_; }

private:
    int type() const { return rgGuVBWA == GuV ? 1 : 2; }
    void readLayouts();
    void skipped(const QStringList& names);

    books::Context& context_;
    TKategorie& kategorie_;
    LayoutStore store_;
};

// "Reports" › "Daten-Aufbau BWA".
void installLayoutCommands(books::ShellHooks& hooks, TGuVDatenDesigner& designer);

}  // namespace accounts

#pragma once

#include "platform/grid/GridDeleteButton.h"

#include <QString>

#include <vector>

namespace books {
class Context;
}
namespace platform::db {
class DbError;
}

namespace accounts {

// A group of the category lists: number and name ("5 Personalaufwand").
struct TGruppe_Template {
    int Nr = 0;
    QString Name;
    QString text() const { return QString::number(Nr) + QLatin1Char(' ') + Name; }
};

struct KategorieRow {
    int Kat_Code = 0;
    QString Kategorie;
    QString Spalten_Name;
    int Selected = 0;
};

// "Konto-Kategorie": the expense and revenue categories; the bookkeeper adds own categories for
// the business evaluation ("Neue Kategorie für BWA-Report") and deletes own ones that nothing uses.
class TKategorie {
public:
    explicit TKategorie(books::Context& context);

    const QString Caption = QStringLiteral("Konto-Kategorie");

    // The grid: expense and revenue categories by code, and its focused row (-1 none).
    std::vector<KategorieRow> gridKategorie;
    int FocusedRow = -1;
    platform::grid::GridDeleteButton Navigator;

    // "Neue Kategorie für BWA-Report".
    int ceKat_Code = 0;
    QString eKategorie;
    std::vector<TGruppe_Template> cbBWA;
    int cbBWA_Index = -1;
    std::vector<TGruppe_Template> cbKontenklasse;
    int cbKontenklasse_Index = -1;
    int rgAE = 0;   // 0 "Aufwand", 1 "Ertrag"
    bool focusCode = false;

    // Throws `DbError` when the lists cannot be read.
    void FormShow();
    void gridKategorieDBTableView1NavigatorButtonsButtonClick(int buttonIndex, bool& cancel);
    void bSaveClick();

private:
    void readGrid();
    void deleteFocused();
    void showDbError(const platform::db::DbError& error);
    books::Context& context_;
};

namespace categorytexts {
inline const QString kStandard = QStringLiteral("Diese Standard-Kategorie darf nicht gelöscht werden!");
inline const QString kInUse =
    QStringLiteral("Diese Kategorie wird noch verwendet und darf nicht gelöscht werden!");
inline const QString kIncomplete = QStringLiteral("Bitte vervollständigen Sie die Eingabe!");
inline const QString kCodeExists = QStringLiteral("Dieser Kategorie-Code existiert bereits!");
}  // namespace categorytexts

}  // namespace accounts

#pragma once

#include "accounts/KategorieEntry.h"

#include <QString>

namespace accounts {

// A statement layout (`GuV_BWA_Template`): `Type` 1 income statement "GuV", 2 business
// evaluation "BWA".
struct LayoutRow {
    int ID = 0;
    QString Bezeichnung;
    int Type = 0;
};

// A category of a layout (`Template_Kategorie`).
struct LayoutCategoryRow {
    int ID = 0;
    int GuV_BWA_Template_ID = 0;
    int Kategorie_ID = 0;
    QString Name;
};

// An account of a layout category (`Template_Konto`).
struct LayoutAccountRow {
    int ID = 0;
    int Template_Kategorie_ID = 0;
    int Konto_ID = 0;
    QString Name;
};

// A row offered by the account selection (`Konto`, column classes 3 and 4, no placeholder rows).
struct AccountChoice {
    int Konto_Nr = 0;
    QString Name;
    int Spalten_Nr = 0;
    QString Spalten_Name;
};

}  // namespace accounts

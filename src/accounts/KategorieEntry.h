#pragma once

#include <QString>

namespace accounts {

// A row of `Kategorie` as the pick lists offer it: code, name and the column class
// ("Aktiven" … "Ertrag") it belongs to.
struct KategorieEntry {
    int Kat_Code = 0;
    QString Kategorie;
    QString Spalten_Name;
};

}  // namespace accounts

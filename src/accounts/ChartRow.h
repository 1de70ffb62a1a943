#pragma once

#include <QString>

namespace accounts {

// One row of `Konto` with the columns the chart editor reads and writes: its whole path (column
// class, super-group, group) and the account's own columns. Konto_Nr 0 marks the placeholder of an
// empty group (StructAB_Nr not 0) or of an empty super-group (StructAB_Nr 0).
struct ChartRow {
    int Spalten_Nr = 0;
    QString Spalten_Name;
    int StructA_Nr = 0;
    QString StructA_Name = QStringLiteral("e");
    int StructAB_Nr = 0;
    QString StructAB_Name = QStringLiteral("e");
    int Konto_Nr = 0;
    QString Name = QStringLiteral("e");
    QString Fremdwaehrung = QStringLiteral("e");
    QString Kurs_Konto = QStringLiteral("e");
    QString MwSt_Konto = QStringLiteral("e");
    QString Kennzahl = QStringLiteral("0");
    int Kategorie = 0;
    QString MwSt_Satz;
    int EKostenStelle = 0;
    int KostenVerteilungs_Nr = 0;
    int TransitKonto = 0;

    bool operator==(const ChartRow&) const = default;
};

// "Aktiven", "Passiven", "Aufwand", "Ertrag" for the column classes 1 to 4.
QString spaltenName(int spalte);

}  // namespace accounts

#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

namespace books {

// One account of the account collection: a chart account, an opening account, or the personal
// account of a debtor or creditor. Balances are those read at load time.
struct TKonto {
    int Konto_Nr = 0;
    QString Konto_Name;
    QString FremdWaehrung;          // chart: "e" = base currency; partners: their currency code
    double SkontoSatz = 0.0;
    double AusbuchenProzent = 0.0;  // write-off tolerance of a debtor
    int SkontoTage = 0;
    int MahnTage = 0;
    int Count_SP = 0;
    int Count_Mahnen = 0;
    int StructAB_Nr = 0;
    QString StructAB_Name;
    int StructA_Nr = 0;
    QString StructA_Name;           // no loader fills it
    int Spalten_Nr = 0;             // 1 assets .. 5 opening; 1 for debtors, 2 for creditors
    QString MwSt_Konto;
    QString Kurs_Konto;
    QString PS;                     // "S" chart, "D" debtor, "K" creditor, "" opening account
    platform::Money Saldo;
    platform::Money FWSaldo;
    platform::Money SaldoPM;        // not filled by the loaders
    bool SaldoChanged = false;      // not filled by the loaders
    int Kategorie = 0;
    QString Kennzahl;
    QString MwSt_Code;              // "e" = none
    int KostenVerteilungs_Nr = 0;
    int EKostenStelle = 0;
    int TransitKonto = 0;           // not filled by the loaders
    int MahnStop = 0;
    QDate MahnStopBis;              // invalid = none
};

// One cost centre or cost object.
struct TKostenKonto {
    int KostenKonto_Nr = 0;
    QString KostenKonto_Name;
};

}  // namespace books

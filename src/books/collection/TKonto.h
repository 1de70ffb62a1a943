#pragma once

#include "books/AccountKind.h"
#include "books/ColumnClass.h"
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
    ColumnClass Spalte = ColumnClass::Assets;   // Personal for debtors and creditors
    QString MwSt_Konto;
    QString Kurs_Konto;             // "Aktiv"/"Passiv": a foreign-currency ledger account; "e" none
    AccountKind Kind = AccountKind::Ledger;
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

    bool isLedgerAccount() const { return Kind == AccountKind::Ledger; }
    bool isDebtor() const { return Kind == AccountKind::Debtor; }
    bool isCreditor() const { return Kind == AccountKind::Creditor; }
    bool isPartner() const { return isDebtor() || isCreditor(); }
    // Kept in a currency other than the base currency (`FremdWaehrung` set).
    bool isForeignCurrency() const;
    // A ledger account kept in a foreign currency whose rate differences are booked ("Aktiv" or
    // "Passiv" in `Kurs_Konto`).
    bool isForeignCurrencyLedgerAccount() const;
    // The class the account counts under on the general ledger and in the journal: a debtor as
    // assets and a creditor as liabilities (the classes of their collective accounts), every
    // other account its own class.
    ColumnClass ledgerClass() const;
    // The same as the number the journal stores (`Soll_Spalte_Nr`, `Haben_Spalte_Nr`).
    int ledgerColumnNr() const { return toDatabase(ledgerClass()); }
};

// One cost centre or cost object.
struct TKostenKonto {
    int KostenKonto_Nr = 0;
    QString KostenKonto_Name;
};

}  // namespace books

#pragma once

#include "books/AccountKind.h"
#include "books/ColumnClass.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace books {

// The balances of one account in base and in foreign currency.
struct KontoSaldi {
    platform::Money Saldo;
    platform::Money FW_Saldo;
};

// A row of `Konto` as the account collection reads it.
struct KontoRow {
    int Konto_Nr = 0;
    QString Name;
    std::optional<ColumnClass> Spalte;           // none for a placeholder row (Spalten_Nr 0)
    int StructA_Nr = 0;
    int StructAB_Nr = 0;
    QString StructAB_Name;
    QString MwSt_Konto;
    QString Kurs_Konto;
    QString Fremdwaehrung;
    platform::Money Saldo;
    platform::Money FW_Saldo;
    QString Kennzahl;
    int Kategorie = 0;
    QString MwSt_Satz;
    int EKostenStelle = 0;
    int KostenVerteilungs_Nr = 0;
};

// A row of `Debitoren` or `Kreditoren` as the account collection reads it.
struct PartnerRow {
    AccountKind Kind = AccountKind::Debtor;      // Debtor or Creditor, by the table read
    int Nr = 0;                                  // Debitor_Nr or Kreditor_Nr
    QString Name;
    QString Waehrung;
    int SkontoTage = 0;
    double SkontoSatz = 0.0;
    int MahnenNach = 0;
    int Count_SP = 0;
    int Count_Mahnen = 0;
    // Debtors only.
    std::optional<double> A_Prozent;
    int MahnStop = 0;
    std::optional<QDate> MahnStopBis;
};

// A row of `Kosten_ST` as the account collection reads it.
struct KostenStelleRow {
    int KS_Nr = 0;
    QString KS_Name;
};

// A pending row of `CBuchung` on a personal account (`QryGetDebiKrediCBuchungfromBeleg`).
struct PendingOnAccountRow {
    QDate BelegDatum;
    QString OPBeleg_Nr;
    QString Text1;
    platform::Money BasisBetrag;
    platform::Money Betrag;
};

// A ledger row of `KontoPosition` on a personal account (`QryGetDebiKrediKPosFromBeleg`).
struct LedgerOnAccountRow {
    QDate BelegDatum;
    QString Text1;
    platform::Money SHBasis;
    platform::Money SH;
    QString KostenStelle_ID;
};

// A row of one of the VAT code tables.
struct MwStRow {
    QString Code;
    QString Beschreibung;
    double MwSt_Prozent = 0.0;
    int Vorsteuer_Konto_Nr = 0;
    QString Vorsteuer_Konto_Name;
    int USt_Konto_Nr = 0;
    QString USt_Konto_Name;
    double NaS_Prozent = 0.0;
    int NaS_Konto_Nr = 0;
    QString NaS_Konto_Name;
    int Netto = 0;
    int Skonto = 0;
    std::optional<QString> Ab;
    double MwSt_Prozent_Neu = 0.0;
    QString Beschreibung_Neu;
    int Vorsteuer_Konto_Nr_Neu = 0;
    QString Vorsteuer_Konto_Neu_Name;
    int USt_Konto_Nr_Neu = 0;
    QString USt_Konto_Neu_Name;
};

}  // namespace books

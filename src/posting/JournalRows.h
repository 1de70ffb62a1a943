#pragma once

#include "platform/core/Money.h"
#include "platform/db/ColumnMap.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace posting {

// One row of the journal `Buchung`. Columns left empty keep their database defaults.
struct JournalRow {
    QDate BelegDatum;
    QDate BuchungsDatum;
    std::optional<QString> Text1;
    platform::Money BasisBetrag;
    QString Soll;
    QString Haben;
    int SollKonto_Nr = 0;
    int HabenKonto_Nr = 0;
    int Soll_Spalte_Nr = 0;
    int Haben_Spalte_Nr = 0;
    std::optional<QString> Beleg_Nr;
    std::optional<int> SollInfo;
    std::optional<int> HabenInfo;
    std::optional<int> Split;
    std::optional<platform::Money> Netto;
    std::optional<platform::Money> MwSt;
    std::optional<QString> MwSt_Code;
    std::optional<QString> MwSt_Typ;
    std::optional<platform::Money> Betrag;          // foreign amount
    std::optional<QString> FremdWaehrung;
    std::optional<double> Kurs;
    std::optional<QString> BuchungsTyp;
    std::optional<int> KursKonto;
    std::optional<QString> OPBeleg_Nr;
    std::optional<int> OP_Nr;
};

// One row of the account ledger `KontoPosition`: one per account a booking touches.
struct LedgerRow {
    int Buchung_Nr = 0;                              // the journal row's number, set by the writer
    int Konto_Nr = 0;
    QString Konto_Name;
    int Gegenkonto_Nr = 0;
    QString GegenKonto_Name;
    QDate BelegDatum;
    QDate BuchungsDatum;
    std::optional<QString> Text1;
    std::optional<QString> Beleg_Nr;
    std::optional<platform::Money> SollBasis;
    std::optional<platform::Money> HabenBasis;
    platform::Money SHBasis;                         // the change of the account's balance
    // The foreign-currency twins, with SH the change of the foreign balance.
    std::optional<platform::Money> Soll;
    std::optional<platform::Money> Haben;
    std::optional<platform::Money> SH;
    std::optional<QString> FremdWaehrung;
    std::optional<QString> MwStID;
    std::optional<QString> KostenStelle_ID;          // voucher number of the referenced open item
    // The real account of a row parked on an interim account of cash-basis VAT.
    int ErtragsKonto_Nr = 0;
    int UStKonto_Nr = 0;
    // The VAT rate (8.1) whose turnover a row of a discount, shortfall or write-off reduces, by
    // which the VAT return places it; 0 on every other row.
    platform::Money Minderung_Prozent;
    // How many amounts, each rounded to the cent on its own, the row adds up: a cash-basis release
    // carries those of the rows its item parked, and the VAT return allows each its half cent.
    int Rundungen = 1;
    // False for accounts whose class takes no balance (opening accounts): no increment, SHBasis 0.
    bool changesBalance = true;
    // The partner's own account (class 6), which stands beside the collective account's row and
    // is left out of the balance of debits and credits.
    bool personal = false;
};

// The columns of `Buchung` and `KontoPosition` that the writers store, bound to the rows' fields.
const platform::db::ColumnMap<JournalRow>& JournalColumns();
const platform::db::ColumnMap<LedgerRow>& LedgerColumns();

// A journal row with its ledger rows: what one writer stores for one booking.
struct JournalEntry {
    JournalRow journal;
    std::vector<LedgerRow> ledger;
};

// Debits less credits of an entry's chart rows in base currency (personal rows left out); zero
// for every entry that may be stored.
//
//     debit 4000 107.70, credit 1020 100.00, credit 1170 7.70  ->  0.00
platform::Money Imbalance(const JournalEntry& entry);

// The change of an account's balance when `amount` is booked on one side of it: debits raise
// assets and expenses (classes 1 and 3), credits raise liabilities and revenue (2 and 4); any
// other class takes no change (nullopt).
std::optional<platform::Money> BalanceChange(bool debitSide, int spalte, platform::Money amount);

}  // namespace posting

/*
 * Derives properties of an account from its loaded fields: whether it is kept in a foreign
 * currency, whether its rate differences are booked, and which class it counts under.
 */
#include "books/collection/TKonto.h"

#include "platform/core/NoneMarker.h"

namespace books {

bool TKonto::isForeignCurrency() const
{
    // An empty code and the none marker both mean the base currency.
    return !FremdWaehrung.isEmpty() && !platform::NoneMarker::isNone(FremdWaehrung);
}

bool TKonto::isForeignCurrencyLedgerAccount() const
{
    return Kurs_Konto == QStringLiteral("Aktiv") || Kurs_Konto == QStringLiteral("Passiv");
}

ColumnClass TKonto::ledgerClass() const
{
    switch (Kind) {
    case AccountKind::Debtor: return ColumnClass::Assets;
    case AccountKind::Creditor: return ColumnClass::Liabilities;
    case AccountKind::Ledger:
    case AccountKind::Opening: break;
    }
    return Spalte;
}

}  // namespace books

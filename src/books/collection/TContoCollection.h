#pragma once

#include "books/collection/TKonto.h"

#include <memory>
#include <vector>

namespace books {

using KontoList = std::vector<std::unique_ptr<TKonto>>;
using KostenKontoList = std::vector<std::unique_ptr<TKostenKonto>>;

// The in-memory accounts of the open bookkeeping: seven account lists and two cost lists. It
// owns the accounts; lookups return non-owning pointers (null when nothing is found) that stay
// valid until the list they come from is reloaded. Account numbers are not unique across lists;
// each lookup fixes which list wins, and within a list the first entry wins.
class TContoCollection {
public:
    KontoList Aktiven_KList;
    KontoList Passiven_KList;
    KontoList Aufwand_KList;
    KontoList Ertrag_KList;
    KontoList Debitoren_KList;
    KontoList Kreditoren_KList;
    KontoList Eroeffnung_KList;     // empty until the opening accounts are loaded
    KostenKontoList KostenStellen_KList;
    KostenKontoList KostenTraeger_KList;

    // Assets, liabilities, expense, revenue, debtors, creditors, opening accounts, in that order.
    TKonto* FindKonto(int kontoNr) const;
    TKonto* FindDebitorKonto(int kontoNr) const;
    TKonto* FindKreditorKonto(int kontoNr) const;
    // Cost centres, then cost objects.
    TKostenKonto* FindKostenKonto(int nr) const;
    // The chart list of a column class (assets to revenue) holds the number.
    bool ExistKonto(ColumnClass spalte, int kontoNr) const;
    // One of the four chart lists holds the number; partners and opening accounts do not count.
    bool ExistKontoInKP(int kontoNr) const;
    // The account from the chart list of class (number div 10000), for classes 1 to 4.
    TKonto* FindGroup(int kontoNr, int groupNr) const;
    // The chart list of a column class from assets to revenue; null for any other class.
    KontoList* chartList(ColumnClass spalte);
    const KontoList* chartList(ColumnClass spalte) const;
};

}  // namespace books

/*
 * Looks accounts and cost instances up by number across the lists a TContoCollection owns. One
 * generic helper scans a single list and matches on the number field of its element type. The
 * public lookups differ only in which lists they scan and in what order, and the first hit wins.
 * `chartList` maps a column class to one of the four chart lists; `ExistKonto` and `FindGroup` go
 * through it, so any class without a chart list finds nothing.
 */
#include "books/collection/TContoCollection.h"

#include <optional>

namespace books {
namespace {

// The element type is fixed at compile time: account lists match on `Konto_Nr` and cost lists on
// `KostenKonto_Nr`. Each call scans linearly from the front, so the first entry with the number
// wins.
template <typename List>
auto* findIn(const List& list, int nr)
{
    for (const auto& entry : list) {
        if constexpr (std::is_same_v<typename List::value_type, std::unique_ptr<TKonto>>) {
            if (entry->Konto_Nr == nr)
                return entry.get();
        } else {
            if (entry->KostenKonto_Nr == nr)
                return entry.get();
        }
    }
    // A typed null keeps every return statement deducing the same `auto*` type as `entry.get()`. A
    // bare `nullptr` has its own type and would not deduce as a pointer to the element.
    return static_cast<typename List::value_type::pointer>(nullptr);
}

}  // namespace

TKonto* TContoCollection::FindKonto(int kontoNr) const
{
    // The order of this list is the precedence when two lists hold the same number; the opening
    // list comes last and is scanned even while empty.
    for (const KontoList* list : {&Aktiven_KList, &Passiven_KList, &Aufwand_KList, &Ertrag_KList,
                                  &Debitoren_KList, &Kreditoren_KList, &Eroeffnung_KList}) {
        if (TKonto* konto = findIn(*list, kontoNr))
            return konto;
    }
    return nullptr;
}

TKonto* TContoCollection::FindDebitorKonto(int kontoNr) const
{
    return findIn(Debitoren_KList, kontoNr);
}

TKonto* TContoCollection::FindKreditorKonto(int kontoNr) const
{
    return findIn(Kreditoren_KList, kontoNr);
}

TKostenKonto* TContoCollection::FindKostenKonto(int nr) const
{
    // Cost centres are searched first, so a number used both as a centre and as an object returns
    // the centre.
    if (TKostenKonto* found = findIn(KostenStellen_KList, nr))
        return found;
    return findIn(KostenTraeger_KList, nr);
}

KontoList* TContoCollection::chartList(ColumnClass spalte)
{
    // The non-const overload calls the const one and casts the result back. The pointer refers to
    // a member of this non-const object.
    return const_cast<KontoList*>(static_cast<const TContoCollection*>(this)->chartList(spalte));
}

const KontoList* TContoCollection::chartList(ColumnClass spalte) const
{
    switch (spalte) {
    case ColumnClass::Assets: return &Aktiven_KList;
    case ColumnClass::Liabilities: return &Passiven_KList;
    case ColumnClass::Expense: return &Aufwand_KList;
    case ColumnClass::Revenue: return &Ertrag_KList;
    // Opening and personal accounts have no chart list; these cases fall through to the null
    // return.
    case ColumnClass::Opening:
    case ColumnClass::Personal: break;
    }
    return nullptr;
}

bool TContoCollection::ExistKonto(ColumnClass spalte, int kontoNr) const
{
    const KontoList* list = chartList(spalte);
    // A class with no chart list gives false instead of being dereferenced.
    return list && findIn(*list, kontoNr) != nullptr;
}

bool TContoCollection::ExistKontoInKP(int kontoNr) const
{
    for (const ColumnClass spalte :
         {ColumnClass::Assets, ColumnClass::Liabilities, ColumnClass::Expense, ColumnClass::Revenue}) {
        if (ExistKonto(spalte, kontoNr))
            return true;
    }
    return false;
}

TKonto* TContoCollection::FindGroup(int kontoNr, int /*groupNr*/) const
{
    // The class is taken from the number alone. For example, 20150 / 10000 = 2 gives the class
    // whose database number is 2. A quotient that maps to no class, or to a class without a chart
    // list, yields null.
    const std::optional<ColumnClass> spalte = columnClassFromDatabase(kontoNr / 10000);
    const KontoList* list = spalte ? chartList(*spalte) : nullptr;
    return list ? findIn(*list, kontoNr) : nullptr;
}

}  // namespace books

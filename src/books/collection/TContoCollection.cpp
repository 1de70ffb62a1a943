#include "books/collection/TContoCollection.h"

#include "platform/core/NoneMarker.h"

namespace books {
namespace {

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
    return static_cast<typename List::value_type::pointer>(nullptr);
}

}  // namespace

TKonto* TContoCollection::FindKonto(int kontoNr) const
{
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
    if (TKostenKonto* found = findIn(KostenStellen_KList, nr))
        return found;
    return findIn(KostenTraeger_KList, nr);
}

KontoList* TContoCollection::chartList(int spaltenNr)
{
    return const_cast<KontoList*>(static_cast<const TContoCollection*>(this)->chartList(spaltenNr));
}

const KontoList* TContoCollection::chartList(int spaltenNr) const
{
    switch (spaltenNr) {
    case 1: return &Aktiven_KList;
    case 2: return &Passiven_KList;
    case 3: return &Aufwand_KList;
    case 4: return &Ertrag_KList;
    default: return nullptr;
    }
}

bool TContoCollection::ExistKonto(int spaltenNr, int kontoNr) const
{
    const KontoList* list = chartList(spaltenNr);
    return list && findIn(*list, kontoNr) != nullptr;
}

bool TContoCollection::ExistKontoInKP(int kontoNr) const
{
    for (int spaltenNr = 1; spaltenNr <= 4; ++spaltenNr) {
        if (ExistKonto(spaltenNr, kontoNr))
            return true;
    }
    return false;
}

TKonto* TContoCollection::FindGroup(int kontoNr, int /*groupNr*/) const
{
    const KontoList* list = chartList(kontoNr / 10000);
    return list ? findIn(*list, kontoNr) : nullptr;
}

bool IsFWKonto(const TKonto* konto)
{
    return konto && !konto->FremdWaehrung.isEmpty() && !platform::NoneMarker::isNone(konto->FremdWaehrung);
}

}  // namespace books

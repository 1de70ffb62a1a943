/*
 * Builds the cost centre and cost object pickers from the collection's cost account lists, refills
 * them while keeping the choice, finds an item by its account number, and turns the chosen centre
 * and object into a position line for the capture code.
 */
#include "journal/costs/CostPickers.h"

namespace journal {

namespace {

// One item per list entry, in list order, labelled as number, a space and name; for example,
// number 10 and name Werkstatt give "10 Werkstatt".
std::vector<KostenKontoPicker::Item> costItems(const books::KostenKontoList& list)
{
    std::vector<KostenKontoPicker::Item> items;
    items.reserve(list.size());
    for (const auto& konto : list)
        items.push_back({QString::number(konto->KostenKonto_Nr) + QLatin1Char(' ') + konto->KostenKonto_Name, *konto});
    return items;
}

}  // namespace

void fillCostPicker(KostenKontoPicker& picker, const books::KostenKontoList& list)
{
    picker.clear();
    picker.addItems(costItems(list));
}

void refillCostPicker(KostenKontoPicker& picker, const books::KostenKontoList& list)
{
    // The chosen entry is found again among the new items by equal number alone, so an account
    // that was renamed stays chosen.
    picker.replaceItems(costItems(list), [](const books::TKostenKonto& chosen, const books::TKostenKonto& item) {
        return chosen.KostenKonto_Nr == item.KostenKonto_Nr;
    });
}

int indexOfCostNumber(const KostenKontoPicker& picker, int nr)
{
    for (int i = 0; i < picker.count(); ++i) {
        if (picker.item(i).object.KostenKonto_Nr == nr)
            return i;
    }
    return -1;
}

KostenPositionRow chosenLine(const KostenKontoPicker& centre, const KostenKontoPicker& object, platform::Money amount)
{
    KostenPositionRow line;
    // The centre's current item is dereferenced without a check, so callers must have a cost
    // centre chosen; without a cost object, the object fields keep their defaults.
    line.KostenStelle_Nr = centre.current()->KostenKonto_Nr;
    line.KostenStelle = centre.current()->KostenKonto_Name;
    if (const books::TKostenKonto* traeger = object.current()) {
        line.KostenTraeger_Nr = traeger->KostenKonto_Nr;
        line.KostenTraeger = traeger->KostenKonto_Name;
    }
    line.Betrag = amount;
    return line;
}

}  // namespace journal

#pragma once

#include "journal/costs/CostBookingStore.h"

#include "books/collection/TContoCollection.h"
#include "platform/ui/Picker.h"

namespace journal {

// A picker of cost centres or cost objects: items "number name" (unpadded), in the order of
// the collection's list.
using KostenKontoPicker = platform::Picker<books::TKostenKonto>;

void fillCostPicker(KostenKontoPicker& picker, const books::KostenKontoList& list);
// The same from the list as it now stands, keeping the cost centre or object chosen (by number).
void refillCostPicker(KostenKontoPicker& picker, const books::KostenKontoList& list);
// The item whose cost centre or object has the number; -1 for none.
int indexOfCostNumber(const KostenKontoPicker& picker, int nr);
// A line of the chosen cost centre (which must be chosen) and cost object (if any).
KostenPositionRow chosenLine(const KostenKontoPicker& centre, const KostenKontoPicker& object, platform::Money amount);

}  // namespace journal

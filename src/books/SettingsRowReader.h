#pragma once

#include "books/BookkeepingState.h"
#include "books/datamodule/BuchhaltungRow.h"

namespace books {

// Copies the settings row into the bookkeeping state. Every value the row feeds is first reset
// to its start value, so a NULL column never carries over another bookkeeping's text, method or
// profile code. A `SollVersteuerung` other than 0 or 1 counts as cash basis (0).
void readSettingsRow(const BuchhaltungRow& row, BookkeepingState& state);

// The cash-basis accounts are needed (VAT on received amounts) but missing in the row.
bool needsCashBasisDefaults(const BuchhaltungRow& row, const BookkeepingState& state);

}  // namespace books

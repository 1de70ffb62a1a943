#pragma once

#include "common/WriteCost.h"

namespace testsupport {
class PostingBookkeeping;
}

// How many items each partner holds before the run, and how many invoices and payments it posts.
struct OpenItemScale {
    int heldItems = 300;
    int invoices = 10000;
};

// The open-item part of the posting benchmark, on books that already hold the plain and VAT
// bookings: 40 partners (every fifth in EUR) first hold `scale.heldItems` items each, then
// `scale.invoices` invoices and as many payments naming them (discount, partial, over and exact payments; the EUR rate moves, so
// foreign items have exchange differences). Prints the time per booking of each kind against the
// `plain` bookings through the engine and against the `bare` ones, the page writes per booking,
// the first and the last thousand payments, and whether the book invariants hold; returns whether
// every booking posted and the books hold.
bool runOpenItems(testsupport::PostingBookkeeping& books, const OpenItemScale& scale,
                  const benchsupport::WriteCost& plain, const benchsupport::WriteCost& bare);

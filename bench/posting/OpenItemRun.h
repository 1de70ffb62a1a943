#pragma once

#include "common/WriteCost.h"

namespace testsupport {
class PostingBookkeeping;
}

// How many items each partner holds before the run, and how many invoices and payments it posts
// (the first and the last fifth of the payments are compared).
struct OpenItemScale {
    int heldItems = 300;
    int invoices = 2000;
};

// One round of the open-item part of the posting benchmark, on books that already hold the plain
// and VAT bookings: 40 partners (every fifth in EUR) first hold `scale.heldItems` items each, then
// `scale.invoices` invoices and as many payments naming them (discount, partial, over and exact
// payments; the EUR rate moves, so foreign items have exchange differences). Records the time per
// booking of each kind against the `plain` bookings through the engine and against the `bare`
// ones, the page writes per booking, and the last fifth of the payments against the first; checks
// that every booking posted and the book invariants hold.
void runOpenItems(benchsupport::Rounds& rounds, testsupport::PostingBookkeeping& books, const OpenItemScale& scale,
                  const benchsupport::WriteCost& plain, const benchsupport::WriteCost& bare);
// The figures of those rounds.
void printOpenItems(const benchsupport::Rounds& rounds, const OpenItemScale& scale);

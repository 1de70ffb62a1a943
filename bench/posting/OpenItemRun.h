#pragma once

#include "common/WriteCost.h"

namespace testsupport {
class PostingBookkeeping;
}

// The open-item part of the posting benchmark, on books that already hold the plain and VAT
// bookings: 40 partners (every fifth in EUR) first hold 300 items each, then 10,000 invoices and
// 10,000 payments naming them (discount, partial, over and exact payments; the EUR rate moves, so
// foreign items have exchange differences). Prints the time per booking of each kind against the
// `plain` bookings through the engine and against the `bare` ones, the page writes per booking,
// the first and the last thousand payments, and whether the book invariants hold; returns whether
// every booking posted and the books hold.
bool runOpenItems(testsupport::PostingBookkeeping& books, const benchsupport::WriteCost& plain,
                  const benchsupport::WriteCost& bare);

#pragma once

#include "platform/core/Money.h"

#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// What a debtor item holds parked for one real account at rate 0, split by the rates of the
// ledger rows it came from: an earlier version kept the parked amounts of an item of several VAT
// codes (a split voucher's) per real account at the item's own rate, which such an item has not.
struct ParkedRateSplit {
    int OP_Nr = 0;
    int Konto_Nr = 0;
    int IstVKonto_Nr = 0;
    struct Part {
        platform::Money MwSt_Prozent;
        platform::Money BasisBetrag;
    };
    std::vector<Part> parts;   // adding up to what the row holds
};

// The rows of `DOP_IstV` parked at rate 0 whose ledger rows (the parked rows of the item's voucher
// and debtor on that interim and real account, not yet released) name VAT codes of other rates:
// each split in proportion to what its rows of each rate parked, the largest part taking what
// rounding leaves. Reads only; none where there is nothing to split.
//
//     item 10 holds 1'500.00 on 3400 at rate 0, parked by its lines' rows of code U81 (1'000.00)
//     and U26 (500.00): 1'000.00 at 8.1 % and 500.00 at 2.6 %; 750.00 left of it after a part
//     payment: 500.00 and 250.00
std::vector<ParkedRateSplit> parkedRowsWithoutTheirRate(platform::db::Connection& connection);

// Replaces each row by its parts (added to a row the item holds at that rate already), in the
// caller's transaction. What the rows it writes stand for in the item's currency is left to
// `giveHeldRowsTheirItemAmount` (NULL).
void rateParkedRows(platform::db::Connection& connection, const std::vector<ParkedRateSplit>& splits);

}  // namespace books

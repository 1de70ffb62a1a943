#pragma once

#include <optional>

namespace books {
struct TKonto;
}

namespace posting {

// The partner whose item a booking can name in "OPBeleg Nr", and how: a payment names the item it
// settles (a debtor credited, a creditor debited), a refund the credit item it pays back (a debtor
// debited, a creditor credited, against a money account). Any other booking names none: an
// invoice adds to the item of its own voucher.
//
//     1020 Bank / 100001 Muster AG     payment of 100001's item
//     100001 Muster AG / 1020 Bank     refund of 100001's credit item
//     100001 Muster AG / 3200 Ertrag   an invoice: nullopt
struct ItemReference {
    const books::TKonto* partner = nullptr;
    bool refund = false;

    bool debtor() const;
};

std::optional<ItemReference> ItemReferenceOf(const books::TKonto* soll, const books::TKonto* haben);

// An asset account of category 124 ("Flüssige Mittel"): cash, post and bank.
bool IsMoneyAccount(const books::TKonto& konto);

}  // namespace posting

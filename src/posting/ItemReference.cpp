/*
 * Tells on which partner account a booking can name an open item, judged by the kinds of its two
 * accounts.
 */
#include "posting/ItemReference.h"

#include "books/collection/TKonto.h"

namespace posting {

namespace {

constexpr int kMoneyAccountCategory = 124;

}  // namespace

bool ItemReference::debtor() const
{
    return partner->isDebtor();
}

bool IsMoneyAccount(const books::TKonto& konto)
{
    return konto.Spalte == books::ColumnClass::Assets && konto.Kategorie == kMoneyAccountCategory;
}

std::optional<ItemReference> ItemReferenceOf(const books::TKonto* soll, const books::TKonto* haben)
{
    if (!soll || !haben)
        return std::nullopt;
    // The payment tests come first, so a booking with partners on both sides counts as a payment;
    // a refund also needs a money account opposite.
    if (haben->isDebtor())
        return ItemReference{haben, false};
    if (soll->isCreditor())
        return ItemReference{soll, false};
    if (soll->isDebtor() && IsMoneyAccount(*haben))
        return ItemReference{soll, true};
    if (haben->isCreditor() && IsMoneyAccount(*soll))
        return ItemReference{haben, true};
    return std::nullopt;
}

}  // namespace posting

/*
 * Decides which open item an invoice adds to and whether a booking may go on by the item it
 * settles or adds to. InvoiceItemOf and InvoiceItemRefusal are shared by the posting and by
 * ItemRefusal, the check made before a booking is kept for later. Items are looked up only through
 * the passed function or ItemLookup, so a batch can offer items its earlier bookings have not
 * written yet.
 */
#include "posting/ItemCheck.h"

#include "posting/InvoiceItems.h"
#include "posting/SettlementPlan.h"
#include "posting/TMwStDataDA.h"

#include "books/collection/TKonto.h"
#include "books/partners/OpenItemState.h"

namespace posting {

using platform::Money;

std::optional<books::OpenItemRow> InvoiceItemOf(const PostingInput& input, const FindItem& find)
{
    if (input.Split)
        return std::nullopt;
    // An absent, blank or "0" reference names no item: " 0 " trims to "0", so the booking's own
    // voucher is tried unless that voucher number is drawn.
    const QString named = input.OPBeleg_Nr.value_or(QString()).trimmed();
    std::optional<books::OpenItemRow> found;
    if (!named.isEmpty() && named != QStringLiteral("0"))
        found = find(named);
    if (!found && !input.drawBeleg_Nr)
        found = find(input.Beleg_Nr);
    return found;
}

std::optional<QString> InvoiceItemRefusal(const books::OpenItemRow* found, bool negative, bool bothTaxAccounts, bool debtor)
{
    // Without an item only a negative amount is refused; a positive one goes on to make a new
    // item.
    if (!found)
        return negative ? std::optional(kMinusbetragOhneOPText) : std::nullopt;
    // Checked before the payment-run state, so such a code is refused even on an item in state B.
    if (bothTaxAccounts)
        return debtor ? kNeueRechnungDebitorText : kNeueRechnungKreditorText;
    if (InPaymentRun(*found))
        return kBereitsBezahltText;
    return std::nullopt;
}

bool InPaymentRun(const books::OpenItemRow& item)
{
    return books::stateOfLetter(item.Status_Sign.value_or(QString())) == books::OpenItemState::B;
}

std::optional<BookingRefusal> ItemRefusal(const PostingInput& input, ItemLookup& items)
{
    if (!input.Soll || !input.Haben)
        return std::nullopt;
    const books::TKonto& soll = *input.Soll;
    const books::TKonto& haben = *input.Haben;
    // A payment settles the item it names.
    if (haben.isDebtor() || soll.isCreditor()) {
        const books::TKonto& partner = haben.isDebtor() ? haben : soll;
        const QString beleg = input.OPBeleg_Nr.value_or(QString()).trimmed();
        if (beleg.isEmpty() || beleg == QStringLiteral("0"))
            return std::nullopt;
        const std::optional<books::OpenItemRow> named =
            items.find(partner.isDebtor() ? books::AccountKind::Debtor : books::AccountKind::Creditor, partner.Konto_Nr, beleg);
        if (named && InPaymentRun(*named))
            return BookingRefusal{kBereitsBezahltText, BookingField::OpenItem};
        return std::nullopt;
    }
    if (!soll.isDebtor() && !haben.isCreditor())
        return std::nullopt;
    const bool debtor = soll.isDebtor();
    const books::TKonto& partner = debtor ? soll : haben;
    const auto side = debtor ? books::AccountKind::Debtor : books::AccountKind::Creditor;
    const std::optional<books::OpenItemRow> found =
        InvoiceItemOf(input, [&](const QString& beleg) { return items.find(side, partner.Konto_Nr, beleg); });
    // A zero base amount counts as negative when the foreign amount is below zero.
    const bool negative = input.BasisBetrag < Money() || (input.BasisBetrag.isZero() && input.FWBetrag < Money());
    const bool bothTaxAccounts = input.MwSt && input.MwSt->namesBothTaxAccounts();
    if (const auto refusal = InvoiceItemRefusal(found ? &*found : nullptr, negative, bothTaxAccounts, debtor))
        return BookingRefusal{*refusal, negative && !found ? BookingField::Amount : BookingField::Voucher};
    return std::nullopt;
}

}  // namespace posting

/*
 * Builds one open-item row from the partner account and voucher data, deriving the discount and
 * dunning dates from the partner's day counts; no store is written here.
 */
#include "posting/NewOpenItem.h"

#include "books/collection/TKonto.h"
#include "books/partners/DiscountDate.h"
#include "books/partners/OpenItemState.h"
#include "platform/core/NoneMarker.h"

namespace posting {

books::OpenItemRow NewOpenItem(int opNr, const books::TKonto& partner, const QString& beleg, const QString& text,
                               const QDate& belegDatum, platform::Money openBase, platform::Money open)
{
    books::OpenItemRow item;
    item.OP_Nr = opNr;
    item.Partner_Nr = partner.Konto_Nr;
    item.Beleg = beleg;
    item.Text1 = platform::NoneMarker::orNone(text);
    item.BelegDatum = belegDatum;
    item.OffenerBasisBetrag = openBase;
    item.OffenerBetrag = open;
    // Only a positive or zero day count sets SkontoDatum, so a negative count skips both branches.
    if (partner.SkontoTage > 0)
        item.SkontoDatum = belegDatum.addDays(partner.SkontoTage);
    else if (partner.SkontoTage == 0)
        item.SkontoDatum = books::noDiscountDate(belegDatum);
    // MahnTage is added unchecked, so zero yields the voucher date itself.
    item.MahnDatum = belegDatum.addDays(partner.MahnTage);
    item.Status_Sign = books::letterOf(books::OpenItemState::A);
    return item;
}

}  // namespace posting

/*
 * Builds collective invoices. takes picks the items an invoice may list, and leftOutReason names
 * why an item was left out. write sums each debtor's items, then inserts the invoice, its
 * positions and finally its totals. SkontoBetragOf gives the amount payable within the discount
 * days.
 */
#include "partners/CollectiveInvoice.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "platform/core/Clock.h"
#include "platform/report/ReportEngine.h"

namespace partners {

using books::OpenItemState;
using platform::Money;

Money SkontoBetragOf(Money total, Money inTime, double skontoSatz)
{
    // Returns an empty Money, so no rate or no part in time gives 0 rather than the total.
    if (skontoSatz == 0.0 || inTime.isZero())
        return {};
    return total - inTime.scaled(skontoSatz, 100.0).roundedToCents();
}

CollectiveInvoice::CollectiveInvoice(books::Context& context)
    : LetterKind(context)
    , tables_(context.UniDBConnection1())
{
    tables_.registerDataSets(context.Reports().DataSets());
}

bool CollectiveInvoice::takes(const LetterItem& item) const
{
    const OpenItemState state = books::stateOfLetter(item.letter());
    return state != OpenItemState::U && state != OpenItemState::G && state != OpenItemState::B;
}

QString CollectiveInvoice::leftOutReason(OpenItemState state) const
{
    // A chosen debtor's items in these states are invoiced only when chosen one by one.
    if (state == OpenItemState::F)
        return QStringLiteral("bereits fakturiert");
    if (state == OpenItemState::M)
        return QStringLiteral("zur Mahnung fällig");
    return LetterKind::leftOutReason(state);
}

void CollectiveInvoice::write(const books::PartnerRecord& debtor, const std::vector<LetterItem>& items)
{
    const QDate today = context_.clock().today();
    Money total, inTime;
    for (const LetterItem& line : items) {
        total += line.item.OffenerBetrag;
        // An item counts as in time up to and including its discount date; an item without a
        // discount date never does. Example, today 10.03.: 100.00 with discount date 20.03.
        // counts, while 50.00 with 01.03. does not.
        if (line.item.SkontoDatum && today <= *line.item.SkontoDatum)
            inTime += line.item.OffenerBetrag;
    }
    // A discount whose date has passed for every item is not offered at all.
    books::PartnerRecord addressed = debtor;
    if (inTime.isZero())
        addressed.SkontoSatz = 0.0;
    tables_.insertRechnung(addressed, context_.State().RechnungsText, context_.State().BH_MwSt_Nr);
    for (const LetterItem& line : items)
        tables_.insertPosition(debtor.Nr, line);
    tables_.QryUpdateRechnung(debtor.Nr, SkontoBetragOf(total, inTime, addressed.SkontoSatz), total);
}

}  // namespace partners

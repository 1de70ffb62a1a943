#include "partners/CollectiveInvoice.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "platform/report/ReportEngine.h"

namespace partners {

using books::OpenItemState;
using platform::Money;

Money SkontoBetragOf(Money total, double skontoSatz)
{
    if (skontoSatz == 0.0)
        return {};
    return total - total.scaled(skontoSatz, 100.0).roundedToCents();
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

void CollectiveInvoice::write(const books::PartnerRecord& debtor, const std::vector<LetterItem>& items)
{
    tables_.insertRechnung(debtor, context_.State().RechnungsText, context_.State().BH_MwSt_Nr);
    Money total;
    for (const LetterItem& line : items) {
        tables_.insertPosition(debtor.Nr, line);
        total += line.item.OffenerBetrag;
    }
    tables_.QryUpdateRechnung(debtor.Nr, SkontoBetragOf(total, debtor.SkontoSatz), total);
}

}  // namespace partners

#include "partners/items/PartnerStatusIcons.h"

#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/PartnerStore.h"
#include "books/datamodule/StatusIcons.h"
#include "books/datamodule/TDataModule1.h"
#include "books/partners/OpenItemState.h"

namespace books {

PartnerStatusIcons::PartnerStatusIcons(TDataModule1& dataModule, StatusIcons& icons)
    : dataModule_(dataModule)
    , icons_(icons)
{
}

void PartnerStatusIcons::refresh(AccountKind side, int partnerNr)
{
    const OpenItemStore::PartnerItemStates states = dataModule_.OpenItems().partnerItemStates(side, partnerNr);
    const QByteArray& verbuchen = icons_.icon(states.merged ? kIconMergedPayment : kIconNothingPending);
    const QByteArray& mahnen = icons_.icon(states.dunningDue ? kIconDunningDue : kIconNothingPending);
    dataModule_.Partners().setStatusIcons(side, partnerNr, verbuchen, mahnen);
}

}  // namespace books

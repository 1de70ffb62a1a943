/*
 * Chooses a partner's two status icons from the states of its open items and stores them on the
 * partner record. The data module and the icon set are held by reference, so both must outlive
 * this object.
 */
#include "partners/items/PartnerStatusIcons.h"

#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/PartnerStore.h"
#include "books/datamodule/StatusIcons.h"
#include "books/datamodule/TDataModule1.h"
#include "books/partners/OpenItemState.h"

namespace partners {

PartnerStatusIcons::PartnerStatusIcons(books::TDataModule1& dataModule, books::StatusIcons& icons)
    : dataModule_(dataModule)
    , icons_(icons)
{
}

void PartnerStatusIcons::refresh(books::AccountKind side, int partnerNr)
{
    // Both flags come from one call, so the two icons are chosen from the same item states.
    const books::OpenItemStore::PartnerItemStates states = dataModule_.OpenItems().partnerItemStates(side, partnerNr);
    const QByteArray& verbuchen = icons_.icon(states.merged ? books::kIconMergedPayment : books::kIconNothingPending);
    const QByteArray& mahnen = icons_.icon(states.dunningDue ? books::kIconDunningDue : books::kIconNothingPending);
    dataModule_.Partners().setStatusIcons(side, partnerNr, verbuchen, mahnen);
}

}  // namespace partners

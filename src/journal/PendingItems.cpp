/*
 * Answers item lookups for a batch row. The store's posted debtor or creditor items are checked
 * first; then the current user's pending rows that carry the voucher on either side for the
 * partner, name no item and are not the changed row.
 */
#include "journal/PendingItems.h"

#include "books/datamodule/OpenItemStore.h"
#include "books/partners/OpenItemState.h"

namespace journal {

PendingItems::PendingItems(platform::db::Connection& connection, books::OpenItemStore& items, int changedRow)
    : items_(items)
    , QryPendingItem(connection, QStringLiteral(
          "Select first 1 CBuchung_Nr, BelegDatum from CBuchung where Beleg_Nr = :Beleg "
          "and (SollKonto_Nr = :Nr or HabenKonto_Nr = :Nr) and coalesce(OPBeleg_Nr, '') in ('', '0') "
          "and CBuchung_Nr <> :Changed and Benutzer = CURRENT_USER order by CBuchung_Nr"))
    , changedRow_(changedRow)
{
}

std::optional<books::OpenItemRow> PendingItems::find(books::AccountKind side, int partnerNr, const QString& beleg)
{
    if (std::optional<books::OpenItemRow> posted = side == books::AccountKind::Debtor ? items_.GetDOPfromBeleg(partnerNr, beleg)
                                                                                     : items_.GetKOPfromBeleg(partnerNr, beleg))
        return posted;
    // Reached only when the store has no item for the voucher.
    QryPendingItem.setString(QStringLiteral("Beleg"), beleg)
        .setInt(QStringLiteral("Nr"), partnerNr)
        .setInt(QStringLiteral("Changed"), changedRow_)
        .execute();
    const platform::db::ClosingRows closing(QryPendingItem);
    // With no such pending row, the voucher names no item.
    if (!QryPendingItem.next())
        return std::nullopt;
    // Of the pending row only its voucher date is taken; the made item gets partner, voucher and
    // state A, and its other fields keep their defaults.
    books::OpenItemRow item;
    item.Partner_Nr = partnerNr;
    item.Beleg = beleg;
    item.BelegDatum = QryPendingItem.getDate(QStringLiteral("BelegDatum"));
    item.Status_Sign = books::letterOf(books::OpenItemState::A);
    return item;
}

}  // namespace journal

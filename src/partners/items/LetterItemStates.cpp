/*
 * Marks the items of a printed letter through a guarded update per item. The where clause repeats
 * the letter and the open amount that the item had when the letter was filled, so an update that
 * touches no row shows that the item changed meanwhile. The statements are prepared once and
 * rebound for each item and each attempt.
 */
#include "partners/items/LetterItemStates.h"

#include "books/datamodule/StatusIcons.h"
#include "partners/items/PartnerStatusIcons.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"

namespace partners {
namespace {

// `also` sets more columns of a marked item, from a fixed list.
QString markSql(const QString& also)
{
    // The sign is compared through coalesce, so an item with a null sign matches an empty Gelesen
    // value. The open amount is compared exactly, which is why callers bind it rounded to cents.
    return QStringLiteral("update Debitoren_OP set Status = :Status, Status_Sign = :Status_Sign%1 "
                          "where OP_Nr = :OP_Nr and Debitor_Nr = :Debitor_Nr and coalesce(Status_Sign, '') = :Gelesen "
                          "and OffenerBetrag = :OffenerBetrag")
        .arg(also);
}

}  // namespace

LetterItemStates::LetterItemStates(platform::db::Connection& connection, PartnerStatusIcons& partnerIcons,
                                   books::StatusIcons& icons)
    : connection_(connection)
    , partnerIcons_(partnerIcons)
    , icons_(icons)
    , mark_(connection, markSql(QString()))
    , markDunned_(connection, markSql(QStringLiteral(", GemahnteStufe = Mahnstufe")))
{
}

std::vector<LetterItem> LetterItemStates::record(const std::vector<LetterItem>& items, books::OpenItemState state,
                                                 const std::set<int>& debtors)
{
    // The icon is fetched once, outside the retried block.
    const QByteArray& icon = icons_.icon(books::iconFileOf(state));
    // A dunning letter records the level it was printed at, which a later part payment keeps.
    platform::db::Statement& mark = state == books::OpenItemState::G ? markDunned_ : mark_;
    return platform::db::retryOnLockConflict([&] {
        // changed starts empty on each attempt, so a retry never returns an item twice.
        std::vector<LetterItem> changed;
        platform::db::TransactionGuard transaction(connection_);
        // Status and sign are the same for every item, so they are bound once per attempt.
        mark.setBlob(QStringLiteral("Status"), icon).setString(QStringLiteral("Status_Sign"), books::letterOf(state));
        for (const LetterItem& line : items) {
            mark.setInt(QStringLiteral("OP_Nr"), line.item.OP_Nr)
                .setInt(QStringLiteral("Debitor_Nr"), line.item.Partner_Nr)
                .setString(QStringLiteral("Gelesen"), line.letter())
                .setMoney(QStringLiteral("OffenerBetrag"), line.item.OffenerBetrag.roundedToCents())
                .execute();
            // Zero rows means the item is gone, or its letter or open amount no longer match.
            if (mark.rowsAffected() == 0)
                changed.push_back(line);
        }
        // Debtor icons are refreshed inside the same transaction, after all items are marked.
        for (const int debitorNr : debtors)
            partnerIcons_.refresh(books::AccountKind::Debtor, debitorNr);
        transaction.commit();
        return changed;
    });
}

}  // namespace partners

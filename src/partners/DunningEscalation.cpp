/*
 * Marks open items of the debtor or creditor side as due for dunning, inside one database
 * transaction that is run again on a lock conflict. The SQL from dueItemsSql narrows the rows
 * first. readDue binds today's date, reads each row and keeps the ones hasComeDue accepts after
 * looking up the partner. mark then writes the new status, date and level for each kept item.
 * escalateFound sets the icon once per partner and commits, and only afterwards shows the
 * level-cap messages and the partners that were not found. Partner lookups are cached by number
 * across calls on one object.
 */
#include "partners/DunningEscalation.h"

#include "books/collection/TContoCollection.h"
#include "books/partners/OpenItemState.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

namespace partners {
namespace {

using platform::db::Statement;

// The highest level mark raises an item to; an item already at this level keeps it.
constexpr int kHighestLevel = 6;

// Table and column names of one side; only these reach SQL.
struct SideTables {
    QString items;
    QString partners;
    QString partnerColumn;
    QString partnerName;
    QString printedLevel;   // creditors get no letters
};

SideTables tablesOf(books::AccountKind side)
{
    if (side == books::AccountKind::Debtor)
        return {QStringLiteral("Debitoren_OP"), QStringLiteral("Debitoren"), QStringLiteral("Debitor_Nr"),
                QStringLiteral("Debitor"), QStringLiteral("GemahnteStufe")};
    // For creditors the printed level is the SQL literal 0, selected as GemahnteStufe; mark does
    // not use it for that side.
    return {QStringLiteral("Kreditoren_OP"), QStringLiteral("Kreditoren"), QStringLiteral("Kreditor_Nr"),
            QStringLiteral("Kreditor"), QStringLiteral("0")};
}

// The items that may have come due, with what marking them needs; `where` narrows them further.
QString dueItemsSql(books::AccountKind side, const QString& where)
{
    const SideTables tables = tablesOf(side);
    // The filters match the first checks of hasComeDue, and coalesce lets an item without a status
    // sign through. The `where` part is appended directly, so it must start with a space and an
    // "and".
    return QStringLiteral("select OP_Nr, %1 as Partner_Nr, MahnDatum, Status_Sign, OffenerBetrag, Mahnstufe, "
                          "%2 as GemahnteStufe from %3 where MahnDatum <= :Today and OffenerBetrag > 0 "
                          "and coalesce(Status_Sign, '') not in ('M', 'B')%4")
        .arg(tables.partnerColumn, tables.printedLevel, tables.items, where);
}

// A dunning stop holds while it is set and its end date (if any) has not passed.
bool stopHolds(books::TKonto& partner, const QDate& today)
{
    // Example, stop until 31.03.: on 31.03. it still holds; on 01.04. it is cleared on the partner
    // object, so later items of that partner see no stop. A stop without a valid end date holds
    // until it is cleared.
    if (partner.MahnStop == 1 && partner.MahnStopBis.isValid() && today > partner.MahnStopBis)
        partner.MahnStop = 0;
    return partner.MahnStop != 0;
}

}  // namespace

DunningEscalation::DunningEscalation(platform::db::Connection& connection, books::TContoCollection& collection,
                                     platform::Prompts& prompts, books::AccountKind side, const QDate& today,
                                     int glob2Mahntage, const QByteArray& dunningIcon)
    : connection_(connection)
    , collection_(collection)
    , prompts_(prompts)
    , side_(side)
    , today_(today)
    , glob2Mahntage_(glob2Mahntage)
    , dunningIcon_(dunningIcon)
    , allDue_(connection, dueItemsSql(side, QString()))
    , oneDue_(connection, dueItemsSql(side, QStringLiteral(" and OP_Nr = :OP_Nr")))
    , markItem_(connection, QStringLiteral("update %1 set Status = :Status, Status_Sign = :Status_Sign, "
                                           "MahnDatum = :MahnDatum, Mahnstufe = :Mahnstufe where OP_Nr = :OP_Nr")
                                .arg(tablesOf(side).items))
    , partnerIcon_(connection, QStringLiteral("update %1 set StatusMahnen = :Icon where %2 = :Nr")
                                   .arg(tablesOf(side).partners, tablesOf(side).partnerColumn))
{
}

bool DunningEscalation::hasComeDue(const DunningFacts& item)
{
    // Repeats the SQL conditions, so facts that did not come through the statements are judged the
    // same way.
    if (!item.mahnDatum || today_ < *item.mahnDatum || item.offenerBetrag <= platform::Money())
        return false;
    const books::OpenItemState state =
        item.statusSign ? books::stateOfLetter(*item.statusSign) : books::OpenItemState::None;
    if (state == books::OpenItemState::M || state == books::OpenItemState::B)
        return false;
    // Items come by partner: the partner is looked up only when the number changes.
    if (item.partnerNr != lastPartnerNr_) {
        lastPartnerNr_ = item.partnerNr;
        lastPartner_ = side_ == books::AccountKind::Debtor ? collection_.FindDebitorKonto(item.partnerNr)
                                                           : collection_.FindKreditorKonto(item.partnerNr);
    }
    books::TKonto* partner = lastPartner_;
    if (!partner) {
        // Kept in a set, so a partner missing for many items, or on every retry, is reported once.
        missingPartners_.insert(item.partnerNr);
        return false;
    }
    if (side_ == books::AccountKind::Debtor && stopHolds(*partner, today_))
        return false;
    // A partner with no dunning days is never dunned.
    return partner->MahnTage > 0;
}

int DunningEscalation::escalateAll()
{
    // The count includes items held at the highest level, which are still marked with a later
    // date.
    return static_cast<int>(escalateFound(allDue_, {}).size());
}

std::vector<EscalatedItem> DunningEscalation::escalate(const std::vector<int>& opNrs)
{
    // With nothing to read, only the partners left over from earlier calls are reported.
    if (opNrs.empty()) {
        reportMissingPartners();
        return {};
    }
    return escalateFound(oneDue_, opNrs);
}

void DunningEscalation::readDue(Statement& select, std::vector<DueItem>& due)
{
    // Today is bound on every run, so with oneDue_ the OP_Nr bound just before is used alongside
    // it.
    select.setDate(QStringLiteral("Today"), today_).execute();
    while (select.next()) {
        DueItem item;
        item.facts.opNr = static_cast<int>(select.getInt(QStringLiteral("OP_Nr")));
        item.facts.partnerNr = static_cast<int>(select.getInt(QStringLiteral("Partner_Nr")));
        item.facts.mahnDatum = select.getDate(QStringLiteral("MahnDatum"));
        if (!select.isNull(QStringLiteral("Status_Sign")))
            item.facts.statusSign = select.getString(QStringLiteral("Status_Sign"));
        item.facts.offenerBetrag = select.getMoney(QStringLiteral("OffenerBetrag"));
        item.mahnstufe = static_cast<int>(select.getInt(QStringLiteral("Mahnstufe")));
        item.gemahnteStufe = static_cast<int>(select.getInt(QStringLiteral("GemahnteStufe")));
        if (hasComeDue(item.facts))
            due.push_back(item);
    }
}

std::vector<EscalatedItem> DunningEscalation::escalateFound(Statement& select, const std::vector<int>& opNrs)
{
    int atHighestLevel = 0;
    std::vector<EscalatedItem> escalated = platform::db::retryOnLockConflict([&] {
        // Each attempt decides from the rows as they are now.
        atHighestLevel = 0;
        platform::db::TransactionGuard transaction(connection_);
        std::vector<DueItem> due;
        // With no numbers the statement runs once over the whole side; otherwise it runs once per
        // number, and each run adds its rows to the same list.
        if (opNrs.empty()) {
            readDue(select, due);
        } else {
            for (const int opNr : opNrs) {
                select.setInt(QStringLiteral("OP_Nr"), opNr);
                readDue(select, due);
            }
        }
        // One result per due item, in read order; mark fills each slot.
        std::vector<EscalatedItem> marked(due.size());
        // A set, so each partner's icon is written once however many of its items were marked.
        std::set<int> dunnedPartners;
        for (std::size_t i = 0; i < due.size(); ++i) {
            if (!mark(due[i], marked[i]))
                ++atHighestLevel;
            dunnedPartners.insert(due[i].facts.partnerNr);
        }
        for (const int partnerNr : dunnedPartners)
            partnerIcon_.setBlob(QStringLiteral("Icon"), dunningIcon_).setInt(QStringLiteral("Nr"), partnerNr).execute();
        transaction.commit();
        return marked;
    });
    // Messages wait until after the commit and the last attempt, so a retried attempt does not
    // show them twice.
    for (int i = 0; i < atHighestLevel; ++i)
        prompts_.message(QStringLiteral("Maximal 6 Mahnstufen!"));
    reportMissingPartners();
    return escalated;
}

bool DunningEscalation::mark(const DueItem& item, EscalatedItem& marked)
{
    // The letter of the item's level went out: it is dunned ("G"), or was when a part payment
    // turned it back into a remainder.
    const bool letterPrinted =
        side_ == books::AccountKind::Creditor || item.gemahnteStufe >= item.mahnstufe
        || (item.facts.statusSign && books::stateOfLetter(*item.facts.statusSign) == books::OpenItemState::G);
    // Example: level 6 with its letter printed: the item is still marked M with a new date, but it
    // stays at 6 and counts as capped.
    const bool capped = letterPrinted && item.mahnstufe >= kHighestLevel;
    const int level = letterPrinted && !capped ? item.mahnstufe + 1 : item.mahnstufe;
    // mahnDatum is always present here because hasComeDue rejects items without one. Example:
    // dunning date 11.03. with 15 days between levels gives 26.03.
    marked = {item.facts.opNr, item.facts.mahnDatum->addDays(glob2Mahntage_)};
    markItem_.setBlob(QStringLiteral("Status"), dunningIcon_)
        .setString(QStringLiteral("Status_Sign"), books::letterOf(books::OpenItemState::M))
        .setDate(QStringLiteral("MahnDatum"), marked.mahnDatum)
        .setInt(QStringLiteral("Mahnstufe"), level)
        .setInt(QStringLiteral("OP_Nr"), item.facts.opNr)
        .execute();
    return !capped;
}

void DunningEscalation::reportMissingPartners()
{
    for (const int partnerNr : missingPartners_) {
        prompts_.message(QStringLiteral("Offene Posten ohne %1 %2 wurden beim Mahnen übersprungen.")
                             .arg(tablesOf(side_).partnerName)
                             .arg(partnerNr),
                         platform::MessageKind::Warning);
    }
    // Cleared after reporting, so the next call reports only the partners it finds missing itself.
    missingPartners_.clear();
}

int escalateDunning(platform::db::Connection& connection, books::TContoCollection& collection, platform::Prompts& prompts,
                    books::AccountKind side, const QDate& today, int glob2Mahntage, const QByteArray& dunningIcon)
{
    // A fresh object per call, so the partner cache and the missing set start empty.
    return DunningEscalation(connection, collection, prompts, side, today, glob2Mahntage, dunningIcon).escalateAll();
}

}  // namespace partners

/*
 * Carries out the writing operations on a side's open items: merging counted items into one
 * payment under a lead, undoing a merge from its snapshot rows, and deleting items with or without
 * writing off their rest. It also offsets credits against open amounts, and sets or clears payment
 * proposals. merge, undo, remove and offset rerun their Once method after a lock conflict. Each
 * Once method works in one transaction and locks the items it changes, and returns false or none,
 * without committing, when an item is gone or changed. Bookings go through journal_, rowWriter_,
 * writers_ and settlements_. commit() reports what the journal collected, and the partner's icons
 * are refreshed before each commit.
 */
#include "partners/items/OpenItemWriter.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/StatusIcons.h"
#include "books/datamodule/OpenItemStore.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "books/partners/DiscountDate.h"
#include "books/partners/OpenItemState.h"
#include "partners/items/OpenItemSnapshot.h"
#include "partners/items/OpenItemTables.h"
#include "partners/items/PartnerStatusIcons.h"
#include "posting/SettlementPlan.h"
#include "platform/core/Clock.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"

namespace partners {
namespace {

using platform::Money;
using platform::db::Statement;

// The texts of the bookings by which what an offset or a deleted item held parked falls due, and of
// the rest of a deleted item written off.
const QString kOffsetText = QStringLiteral("Verrechnung");
const QString kDeletedText = QStringLiteral("OP gelöscht");
const QString kWrittenOffText = QStringLiteral("OP ausgebucht");

QString sql(const char* pattern, books::AccountKind side)
{
    return openItemSql(pattern, side);
}

// An item as the selection counted it: the partner's, in the counted state with the counted open
// amounts, merged into no payment. The statement that takes it names all this, so that it finds
// the item only while no other user has changed it, and locks it as it writes.
#define AS_COUNTED                                                                                      \
    "OP_Nr = :OP_Nr and <partner> = :Partner_Nr and coalesce(Status_Sign, '') = :Counted_Sign "        \
    "and OffenerBetrag = :Counted_Offen and OffenerBasisBetrag = :Counted_OffenBasis and Selected = 0"

// Binds the five parameters that AS_COUNTED names from the counted item. A statement using
// AS_COUNTED finds the row only while its partner, letter, both open amounts and the not-merged
// marker are still the ones the selection saw.
Statement& bindCounted(Statement& statement, int partnerNr, const CountedItem& item)
{
    return statement.setInt(QStringLiteral("OP_Nr"), item.OP_Nr)
        .setInt(QStringLiteral("Partner_Nr"), partnerNr)
        .setString(QStringLiteral("Counted_Sign"), item.Status_Sign)
        .setMoney(QStringLiteral("Counted_Offen"), item.OffenerBetrag)
        .setMoney(QStringLiteral("Counted_OffenBasis"), item.OffenerBasisBetrag);
}

// Runs a statement that takes one counted item; false when it found the item changed.
bool takes(Statement& statement)
{
    // Exactly one row means the item was found as counted; none means it was changed or is gone.
    statement.execute();
    return statement.rowsAffected() == 1;
}

// Locks a counted item by reading it; false when it found the item changed.
bool locks(Statement& select)
{
    // The row lock taken by "with lock" stays in the caller's transaction; next() is true only
    // when the item still matched.
    select.execute();
    const platform::db::ClosingRows closing(select);
    return select.next();
}

// The snapshot row of an item copied by the engine, with the proposal the selection counted
// (not what the row holds now); the column names come from the snapshot mapping.
QString copySnapshotSql(books::AccountKind side)
{
    // The four proposal columns and SelectedPoint_Nr are taken out of the copied list and bound as
    // parameters instead, each cast so that the select list gives it a type. Every other snapshot
    // column is copied from the item row with OP_Nr, and an item that is no longer there copies no
    // row.
    static const QStringList proposal{QStringLiteral("ZahlBetrag"), QStringLiteral("SkontoBetrag"),
                                      QStringLiteral("ZahlBasisBetrag"), QStringLiteral("SkontoBasisBetrag")};
    QStringList copied = OpenItemSnapshots::snapshotColumnNames(side);
    copied.removeAll(QStringLiteral("SelectedPoint_Nr"));
    for (const QString& column : proposal)
        copied.removeAll(column);
    const QString list = copied.join(QStringLiteral(", "));
    return sql("insert into <snapshots> (SelectedPoint_Nr, ZahlBetrag, SkontoBetrag, ZahlBasisBetrag, SkontoBasisBetrag, "
               "%1) select cast(:SelectedPoint_Nr as integer), cast(:ZahlBetrag as numeric(18, 2)), "
               "cast(:SkontoBetrag as numeric(18, 2)), cast(:ZahlBasisBetrag as numeric(18, 2)), "
               "cast(:SkontoBasisBetrag as numeric(18, 2)), %1 from <items> where OP_Nr = :OP_Nr", side)
        .arg(list);
}

}  // namespace

// Only a positive open amount outside a merged payment's lead counts: 80.00 does, while -50.00,
// 0.00 and a lead in state B do not.
bool LeavesOpenRest(const QString& statusSign, Money open)
{
    return open > Money() && books::stateOfLetter(statusSign) != books::OpenItemState::B;
}

// markLead turns the lead into the payment: SelectedPoint_Nr becomes its own number and Verrechnen
// becomes 0. Like lockLead and takeMember, it finds the item only as it was counted. removeItem
// and reduce address the item by its number alone.
OpenItemWriter::SideStatements::SideStatements(platform::db::Connection& connection, books::AccountKind side)
    : markLead(connection, sql("update <items> set Status = :Status, Status_Sign = :Status_Sign, "
                               "BankKonto_Nr = :BankKonto_Nr, BankKonto = :BankKonto, FW_Booking = :FW_Booking, FW = :FW, "
                               "OffenerBetrag = :OffenerBetrag, OffenerBasisBetrag = :OffenerBasisBetrag, "
                               "SkontoBetrag = :SkontoBetrag, ZahlBetrag = :ZahlBetrag, ZahlBasisBetrag = :ZahlBasisBetrag, "
                               "SkontoBasisBetrag = :SkontoBasisBetrag, Verrechnen = 0, RestBetrag = :RestBetrag, "
                               "RestBasisBetrag = :RestBasisBetrag, Selected = :Selected, SelectedPoint_Nr = OP_Nr "
                               "where " AS_COUNTED, side))
    , removeItem(connection, sql("delete from <items> where OP_Nr = :OP_Nr", side))
    , lockLead(connection, sql("select OP_Nr from <items> where " AS_COUNTED " with lock", side))
    , takeMember(connection, sql("delete from <items> where " AS_COUNTED, side))
    // `QryDeleteZahlBuchungenDebi` / `QryDeleteZahlBuchungenKredi`
    , removeOrders(connection, sql("delete from <orders> where OP_Nr in "
                                   "(select OP_Nr from <snapshots> where SelectedPoint_Nr = :SP_Nr)", side))
    , reduce(connection, sql("update <items> set Verrechnen = :Verrechnen, OffenerBetrag = :OffenerBetrag, "
                             "OffenerBasisBetrag = :OffenerBasisBetrag, SkontoBetrag = 0, ZahlBetrag = 0, "
                             "SkontoBasisBetrag = 0, ZahlBasisBetrag = 0, RestBetrag = 0 where OP_Nr = :OP_Nr", side))
    // An item merged meanwhile (by another user) keeps what its payment holds.
    , proposal(connection, sql("update <items> set ZahlBetrag = :ZahlBetrag, SkontoBetrag = :SkontoBetrag, "
                               "ZahlBasisBetrag = :ZahlBasisBetrag, SkontoBasisBetrag = :SkontoBasisBetrag "
                               "where OP_Nr = :OP_Nr and Selected = 0 and coalesce(Status_Sign, '') <> 'B'", side))
    , copySnapshot(connection, copySnapshotSql(side))
{
}

// insertOrder_ always names the creditors' order table, with DTA 1 and DTA_erstellt 0; mergeOnce
// runs it for creditor payments only.
OpenItemWriter::OpenItemWriter(books::Context& context, OpenItemSnapshots& snapshots,
                               PartnerStatusIcons& partnerIcons, books::StatusIcons& icons)
    : context_(context)
    , connection_(context.UniDBConnection1())
    , snapshots_(snapshots)
    , partnerIcons_(partnerIcons)
    , icons_(icons)
    , locks_(connection_)
    , debtor_(connection_, books::AccountKind::Debtor)
    , creditor_(connection_, books::AccountKind::Creditor)
    , insertOrder_(connection_, QStringLiteral(
          "insert into ZahlBuchungenKredi (Konto_Nr, OP_Nr, DK_Nr, DK_Name, Strasse, Ort, Bankkonto_Nr, Bank, BIC, "
          "IBAN, Betrag, Waehrung, BankLand, DTA, DTA_erstellt) values (:Konto_Nr, :OP_Nr, :DK_Nr, :DK_Name, :Strasse, "
          ":Ort, :Bankkonto_Nr, :Bank, :BIC, :IBAN, :Betrag, :Waehrung, :BankLand, 1, 0)"))
    , journal_(connection_, context.DataModule1())
    , rowWriter_(connection_, journal_, context.booksChanged(), context.prompts())
    , writers_(journal_)
    , settlements_(context, journal_, rowWriter_)
{
}

OpenItemWriter::SideStatements& OpenItemWriter::statementsOf(books::AccountKind side)
{
    openItemTablesOf(side);
    return side == books::AccountKind::Debtor ? debtor_ : creditor_;
}

// Locks the item and returns it only when it still belongs to the partner, keeps the counted
// letter and open amounts, is in a payable state and is merged into no payment. A row that is
// found stays locked until the transaction ends, even when it is refused.
std::optional<LockedOpenItem> OpenItemWriter::unchanged(books::AccountKind side, int partnerNr, const CountedItem& item)
{
    std::optional<LockedOpenItem> locked = locks_.lock(side, item.OP_Nr);
    if (locked && locked->item.Partner_Nr == partnerNr && locked->letter() == item.Status_Sign
        && isPayable(books::stateOfLetter(locked->letter())) && locked->item.OffenerBetrag == item.OffenerBetrag
        && locked->item.OffenerBasisBetrag == item.OffenerBasisBetrag
        && locked->Selected == static_cast<int>(books::SelectedMarker::NotMerged))
        return locked;
    return std::nullopt;
}

// Commits, and reports the bookings the settlement of parked amounts wrote.
void OpenItemWriter::commit(platform::db::TransactionGuard& transaction)
{
    // The report comes after the commit, so the bookings of a transaction whose commit throws are
    // never reported.
    transaction.commit();
    posting::ReportCommitted(context_.booksChanged(), journal_.takeWritten(), context_.prompts());
}

void OpenItemWriter::insertOrder(const MergeRequest& request, const CountedItem& item)
{
    // Betrag is the payment the selection counted for the item, and BankLand is cut to its first
    // two characters.
    const Payee& payee = request.payee;
    insertOrder_.setInt(QStringLiteral("Konto_Nr"), request.bank.Konto_Nr)
        .setInt(QStringLiteral("OP_Nr"), item.OP_Nr)
        .setInt(QStringLiteral("DK_Nr"), request.partnerNr)
        .setString(QStringLiteral("DK_Name"), payee.Name)
        .setString(QStringLiteral("Strasse"), payee.Strasse)
        .setString(QStringLiteral("Ort"), payee.Ort)
        .setString(QStringLiteral("Bankkonto_Nr"), payee.Bankkonto_Nr)
        .setString(QStringLiteral("Bank"), payee.Bank)
        .setString(QStringLiteral("BIC"), payee.SWIFT)
        .setString(QStringLiteral("IBAN"), payee.IBAN)
        .setMoney(QStringLiteral("Betrag"), item.ZahlBetrag)
        .setString(QStringLiteral("Waehrung"), payee.Waehrung)
        .setString(QStringLiteral("BankLand"), payee.BankLand.left(2))
        .execute();
}

// Each operation runs again from the start after a lock conflict with another writer: once that
// writer has committed, the re-check finds the changed items and the operation says so.
bool OpenItemWriter::merge(const MergeRequest& request)
{
    return platform::db::retryOnLockConflict([&] { return mergeOnce(request); });
}

bool OpenItemWriter::undo(books::AccountKind side, int partnerNr, int leadOpNr)
{
    return platform::db::retryOnLockConflict([&] { return undoOnce(side, partnerNr, leadOpNr); });
}

bool OpenItemWriter::remove(books::AccountKind side, int partnerNr, const std::vector<int>& opNrs, const QDate& belegDatum,
                            DeletedRest rest)
{
    return platform::db::retryOnLockConflict([&] { return removeOnce(side, partnerNr, opNrs, belegDatum, rest); });
}

std::optional<int> OpenItemWriter::offset(books::AccountKind side, int partnerNr, const std::vector<CountedItem>& items,
                                          const QDate& belegDatum)
{
    return platform::db::retryOnLockConflict([&] { return offsetOnce(side, partnerNr, items, belegDatum); });
}

void OpenItemWriter::writeProposal(books::AccountKind side, const CountedItem& item)
{
    // The statement skips an item that is merged or in state B, so only a free item's proposal is
    // written.
    statementsOf(side)
        .proposal.setMoney(QStringLiteral("ZahlBetrag"), item.ZahlBetrag)
        .setMoney(QStringLiteral("SkontoBetrag"), item.SkontoBetrag)
        .setMoney(QStringLiteral("ZahlBasisBetrag"), item.ZahlBasisBetrag)
        .setMoney(QStringLiteral("SkontoBasisBetrag"), item.SkontoBasisBetrag)
        .setInt(QStringLiteral("OP_Nr"), item.OP_Nr)
        .execute();
}

void OpenItemWriter::clearProposals(books::AccountKind side, const std::vector<int>& opNrs)
{
    // Clears all the numbers in one transaction: a CountedItem with only its number has zero
    // amounts, so each free item's proposal is set to zero.
    platform::db::TransactionGuard transaction(connection_);
    for (const int opNr : opNrs)
        writeProposal(side, CountedItem{.OP_Nr = opNr});
    transaction.commit();
}

bool OpenItemWriter::mergeOnce(const MergeRequest& request)
{
    // An empty request, or any item not in a payable state, refuses the merge before a transaction
    // starts.
    if (request.items.empty())
        return false;
    const books::AccountKind side = request.side;
    // The first counted item is the lead, and the others are merged into it.
    const int leadNr = request.items.front().OP_Nr;
    for (const CountedItem& item : request.items)
        if (!isPayable(books::stateOfLetter(item.Status_Sign)))
            return false;
    // One view of the items for the whole merge: a snapshot row copies the item exactly as the
    // statement that takes it finds it, or that statement meets the other user's change.
    platform::db::TransactionGuard transaction(connection_, platform::db::Isolation::Snapshot);
    SideStatements& statements = statementsOf(side);
    // The lead first: another user merging the same lead waits here, not at its snapshot rows,
    // and then finds it changed.
    if (!locks(bindCounted(statements.lockLead, request.partnerNr, request.items.front())))
        return false;
    // Running sums of the counted amounts, which the lead ends up holding: with 4711 open at
    // 1'080.00 and 4712 open at -200.00, the lead's OffenerBetrag becomes 880.00.
    Money offen, offenBasis, skonto, skontoBasis, zahl, zahlBasis;
    for (const CountedItem& item : request.items) {
        // The snapshot copy must come before takeMember, which deletes the row it copies from. The
        // lead's own row is copied too, so that undo can restore it.
        statements.copySnapshot.setInt(QStringLiteral("SelectedPoint_Nr"), leadNr)
            .setMoney(QStringLiteral("ZahlBetrag"), item.ZahlBetrag)
            .setMoney(QStringLiteral("SkontoBetrag"), item.SkontoBetrag)
            .setMoney(QStringLiteral("ZahlBasisBetrag"), item.ZahlBasisBetrag)
            .setMoney(QStringLiteral("SkontoBasisBetrag"), item.SkontoBasisBetrag)
            .setInt(QStringLiteral("OP_Nr"), item.OP_Nr)
            .execute();
        if (side == books::AccountKind::Creditor)
            insertOrder(request, item);
        // A member changed or gone since counting fails the whole merge. The lead is not deleted
        // here but rewritten below.
        if (item.OP_Nr != leadNr && !takes(bindCounted(statements.takeMember, request.partnerNr, item)))
            return false;
        offen += item.OffenerBetrag;
        offenBasis += item.OffenerBasisBetrag;
        skonto += item.SkontoBetrag;
        skontoBasis += item.SkontoBasisBetrag;
        zahl += item.ZahlBetrag;
        zahlBasis += item.ZahlBasisBetrag;
    }

    // The lead is checked against its counted state once more as markLead writes it: letter B, the
    // payment's bank and currency, the sums, and the rest given by the request.
    Statement& lead = bindCounted(statements.markLead, request.partnerNr, request.items.front());
    lead.setBlob(QStringLiteral("Status"), icons_.icon(books::iconFileOf(books::OpenItemState::B)))
        .setString(QStringLiteral("Status_Sign"), books::letterOf(books::OpenItemState::B))
        .setInt(QStringLiteral("BankKonto_Nr"), request.bank.Konto_Nr)
        .setString(QStringLiteral("BankKonto"), request.bank.Name)
        .setInt(QStringLiteral("FW_Booking"), request.foreignCurrency ? 1 : 0)
        .setString(QStringLiteral("FW"), request.foreignCurrency.value_or(QString()))
        .setMoney(QStringLiteral("OffenerBetrag"), offen)
        .setMoney(QStringLiteral("OffenerBasisBetrag"), offenBasis)
        .setMoney(QStringLiteral("SkontoBetrag"), skonto)
        .setMoney(QStringLiteral("ZahlBetrag"), zahl)
        .setMoney(QStringLiteral("ZahlBasisBetrag"), zahlBasis)
        .setMoney(QStringLiteral("SkontoBasisBetrag"), skontoBasis)
        .setMoney(QStringLiteral("RestBetrag"), request.restBetrag)
        .setMoney(QStringLiteral("RestBasisBetrag"), request.restBasisBetrag)
        .setInt(QStringLiteral("Selected"), static_cast<int>(books::SelectedMarker::LeadOfMergedPayment));
    if (!takes(lead))
        return false;
    // The icons are refreshed inside the transaction, before it commits.
    partnerIcons_.refresh(side, request.partnerNr);
    transaction.commit();
    return true;
}

bool OpenItemWriter::undoOnce(books::AccountKind side, int partnerNr, int leadOpNr)
{
    platform::db::TransactionGuard transaction(connection_);
    const std::optional<LockedOpenItem> lead = locks_.lock(side, leadOpNr);
    // Only a lead of this partner's merged payment is undone; anything else, or a lead without
    // snapshot rows, returns false before anything is written.
    if (!lead || lead->item.Partner_Nr != partnerNr || books::stateOfLetter(lead->letter()) != books::OpenItemState::B
        || lead->Selected != static_cast<int>(books::SelectedMarker::LeadOfMergedPayment))
        return false;
    const std::vector<OpenItemSnapshot> rows = snapshots_.snapshotsOf(side, leadOpNr);
    if (rows.empty())
        return false;
    SideStatements& statements = statementsOf(side);
    // The orders go first, because their delete finds the items through the snapshot rows, which
    // are deleted last.
    statements.removeOrders.setInt(QStringLiteral("SP_Nr"), leadOpNr).execute();
    // The lead is removed before the restore, because the lead's own snapshot row brings back an
    // item under the same number.
    statements.removeItem.setInt(QStringLiteral("OP_Nr"), leadOpNr).execute();
    for (const OpenItemSnapshot& row : rows)
        snapshots_.restoreItem(side, row);
    snapshots_.deleteSnapshots(side, leadOpNr);
    partnerIcons_.refresh(side, partnerNr);
    transaction.commit();
    return true;
}

bool OpenItemWriter::removeOnce(books::AccountKind side, int partnerNr, const std::vector<int>& opNrs,
                                const QDate& belegDatum, DeletedRest rest)
{
    // Drops what the journal holds before this attempt, so that the report after the commit covers
    // only this attempt's bookings.
    journal_.takeWritten();
    platform::db::TransactionGuard transaction(connection_);
    SideStatements& statements = statementsOf(side);
    QString beleg;
    std::vector<LockedOpenItem> chosen;
    for (const int opNr : opNrs) {
        // Every chosen item is locked and must belong to the partner; one missing item, or one of
        // another partner, fails the whole deletion.
        std::optional<LockedOpenItem> item = locks_.lock(side, opNr);
        if (!item || item->item.Partner_Nr != partnerNr)
            return false;
        // The first chosen item's voucher names the deletion's bookings.
        if (beleg.isEmpty())
            beleg = item->item.Beleg;
        chosen.push_back(std::move(*item));
    }
    // Written off, only what the chosen credits leave open is lost: they are offset first.
    const std::vector<int> remaining =
        rest == DeletedRest::WrittenOff ? offsetCredits(side, partnerNr, chosen, belegDatum) : opNrs;
    std::vector<posting::ItemShare> members;
    std::vector<int> writtenOff;
    for (const int opNr : remaining) {
        // Read afresh, since offsetCredits may have reduced the item or added a leftover credit:
        // an invoice of 100.00 chosen with a credit of -30.00 is read with 70.00 open and written
        // off for that amount.
        const std::optional<books::OpenItemRow> item = context_.DataModule1().OpenItems().read(side, opNr);
        if (rest == DeletedRest::WrittenOff && item
            && LeavesOpenRest(item->Status_Sign.value_or(QString()), item->OffenerBetrag))
            writtenOff.push_back(opNr);
        // Payment orders tied to the item through its snapshot rows are deleted with it.
        statements.removeOrders.setInt(QStringLiteral("SP_Nr"), opNr).execute();
        // The items a lead merged go with it.
        for (const OpenItemSnapshot& member : snapshots_.snapshotsOf(side, opNr))
            if (member.item.OP_Nr != opNr)
                members.push_back({member.item.OP_Nr, Money(), Money(), true});
        // Deleted only after the members were read from them; an item without snapshot rows
        // deletes none.
        snapshots_.deleteSnapshots(side, opNr);
    }
    // The write-offs are booked before removeItems settles and removes the items.
    for (const int opNr : writtenOff)
        writeOff(side, opNr, belegDatum);
    settlements_.removeItems(side, remaining, {beleg, belegDatum, context_.clock().today(), kDeletedText}, members);
    partnerIcons_.refresh(side, partnerNr);
    commit(transaction);
    return true;
}

std::vector<int> OpenItemWriter::offsetCredits(books::AccountKind side, int partnerNr,
                                               const std::vector<LockedOpenItem>& chosen, const QDate& belegDatum)
{
    // Every chosen item stays in remaining unless the offset consumes it. An offset runs only when
    // the choice holds both a credit and a positive open amount.
    std::vector<int> remaining;
    std::vector<CountedItem> offsettable;
    QString beleg;
    bool credits = false;
    bool open = false;
    for (const LockedOpenItem& item : chosen) {
        remaining.push_back(item.item.OP_Nr);
        // A merged payment's lead goes whole, as does an item with nothing open.
        if (books::stateOfLetter(item.letter()) == books::OpenItemState::B || item.item.OffenerBetrag.isZero())
            continue;
        offsettable.push_back({item.item.OP_Nr, item.letter(), item.item.OffenerBetrag, item.item.OffenerBasisBetrag});
        // The first credit's voucher names the offset.
        if (item.item.OffenerBetrag < Money()) {
            credits = true;
            if (beleg.isEmpty())
                beleg = item.item.Beleg;
        } else {
            open = true;
        }
    }
    if (!credits || !open)
        return remaining;
    const OffsetResult offset = offsetItems(side, partnerNr, offsettable, belegDatum, beleg);
    // Example: an invoice of 100.00 and a credit of -30.00 reduce the invoice to 70.00 and consume
    // the credit, which leaves the invoice alone in remaining. Credits larger than the invoices
    // leave a new item, which is added at the end.
    std::erase_if(remaining, [&offset](int opNr) {
        return std::find(offset.consumed.begin(), offset.consumed.end(), opNr) != offset.consumed.end();
    });
    if (offset.newItem != 0)
        remaining.push_back(offset.newItem);
    return remaining;
}

void OpenItemWriter::writeOff(books::AccountKind side, int opNr, const QDate& belegDatum)
{
    // The whole row, and what it holds at each rate, which decides the write-off's tax.
    const std::optional<books::OpenItemRow> read = context_.DataModule1().OpenItems().read(side, opNr);
    if (!read)
        throw platform::db::DbError(QStringLiteral("Der Offene Posten %1 fehlt.").arg(opNr));
    const books::OpenItemRow& item = *read;
    const books::BookkeepingState& state = context_.State();
    const books::TKonto* partner = findPartner(side, item.Partner_Nr);
    if (!partner)
        throw platform::db::DbError(QStringLiteral("Das Konto %1 ist nicht im Kontenplan.").arg(item.Partner_Nr));
    // A partner whose foreign currency is the none marker books without a currency.
    const QString currency = platform::NoneMarker::isNone(partner->FremdWaehrung) ? QString() : partner->FremdWaehrung;
    const posting::SettlementInput input =
        posting::WriteOffInput(state, side, item, QStringLiteral("%1 %2").arg(partner->Konto_Nr).arg(partner->Konto_Name),
                               currency, belegDatum, context_.clock().today(), settlements_.sharesOf(side, opNr));
    const posting::SettlementPlan plan = posting::PlanSettlement(input);
    // A refused plan throws with the plan's reason, so the deletion's transaction is not
    // committed.
    if (plan.kind == posting::SettlementKind::Refused)
        throw platform::db::DbError(plan.refusal);

    const posting::PartnerBookingContext booking =
        bookingOf(side, *partner, input.foreignPartner, item.Beleg, item, belegDatum, kWrittenOffText);
    // Under the cash basis the rows written off are parked for the item: they cancel its share. An
    // item whose rows stand on the real accounts (released whole by an older version, or kept
    // without VAT) takes them back there.
    const bool parks = side == books::AccountKind::Debtor && settlements_.cashBasis() && settlements_.holdsParked(opNr);
    std::vector<posting::HeldAmount> parked;
    for (const posting::PlannedBooking& planned : plan.bookings) {
        // Under parking, each booking gets an edit from ReductionParking, which also gathers into
        // parked what is held for the item; otherwise no edit is passed.
        const std::function<void(posting::JournalEntry&)> edit =
            parks ? posting::ReductionParking(planned, posting::CashBasisAccounts::of(state), input.accounts.discount.Nr,
                                              parked)
                  : std::function<void(posting::JournalEntry&)>();
        writers_.write(side, planned, booking, rowWriter_, edit);
    }
    // For a foreign partner, the held amounts go with the negated open amount; for any other
    // partner, with none.
    if (parks)
        settlements_.hold(side, item.OP_Nr, parked,
                          input.foreignPartner ? std::optional<Money>(Money() - item.OffenerBetrag) : std::nullopt);
}

posting::PartnerBookingContext OpenItemWriter::bookingOf(books::AccountKind side, const books::TKonto& partner,
                                                         bool foreign, const QString& beleg, const books::OpenItemRow& item,
                                                         const QDate& belegDatum, const QString& text) const
{
    // OPBeleg_Nr and KostenStelle_ID both take the item's voucher, and Beleg_Nr takes the voucher
    // given. The booking date is always today, and MarkKursbuchung is set for every side but the
    // debtor.
    posting::PartnerBookingContext booking;
    booking.Partner_Nr = partner.Konto_Nr;
    booking.PartnerName = partner.Konto_Name;
    booking.PersonKontoKursBuchung = foreign;
    booking.BelegDatum = belegDatum;
    booking.BuchungsDatum = context_.clock().today();
    booking.Beleg_Nr = beleg;
    booking.OPBeleg_Nr = item.Beleg;
    booking.KostenStelle_ID = item.Beleg;
    booking.BookingText = text;
    booking.MarkKursbuchung = side != books::AccountKind::Debtor;
    booking.OP_Nr = item.OP_Nr;
    return booking;
}

void OpenItemWriter::bookExchangeDifference(books::AccountKind side, int partnerNr, int opNr, const QString& beleg,
                                            const QDate& belegDatum, Money difference)
{
    // Books the difference that an offset in foreign currency leaves on item opNr. The booking's
    // text comes from the exchange arguments, and the booking context is always marked foreign.
    const std::optional<books::OpenItemRow> item = context_.DataModule1().OpenItems().read(side, opNr);
    if (!item)
        throw platform::db::DbError(QStringLiteral("Der Offene Posten %1 fehlt.").arg(opNr));
    const books::TKonto* partner = findPartner(side, partnerNr);
    if (!partner)
        throw platform::db::DbError(QStringLiteral("Das Konto %1 ist nicht im Kontenplan.").arg(partnerNr));
    const posting::PlannedBooking exchange{
        posting::PlannedWriter::ExchangeDifference,
        posting::ExchangeDifferenceArgs(side, posting::SettlementAccounts::of(context_.State(), side), difference)};
    writers_.write(side, exchange, bookingOf(side, *partner, true, beleg, *item, belegDatum, exchange.args.Text),
                   rowWriter_, {});
}

std::optional<int> OpenItemWriter::offsetOnce(books::AccountKind side, int partnerNr, const std::vector<CountedItem>& items,
                                              const QDate& belegDatum)
{
    // Drops what an earlier attempt left in the journal, as removeOnce does.
    journal_.takeWritten();
    platform::db::TransactionGuard transaction(connection_);
    QString beleg;
    for (const CountedItem& item : items) {
        // Every item is locked and checked before any of them is changed; a single change by
        // another user returns none with nothing written.
        const std::optional<LockedOpenItem> locked = unchanged(side, partnerNr, item);
        if (!locked)
            return std::nullopt;
        // The voucher of the first credit, as it stands locked, names the offset's bookings.
        if (item.OffenerBetrag < Money() && beleg.isEmpty())
            beleg = locked->item.Beleg;
    }
    const int newItem = offsetItems(side, partnerNr, items, belegDatum, beleg).newItem;
    partnerIcons_.refresh(side, partnerNr);
    commit(transaction);
    // 0 when the offset left no new item, unlike none, which says that an item had changed.
    return newItem;
}

OpenItemWriter::OffsetResult OpenItemWriter::offsetItems(books::AccountKind side, int partnerNr,
                                                         const std::vector<CountedItem>& items, const QDate& belegDatum,
                                                         const QString& beleg)
{
    // rest starts as the credits' total, taken as a positive amount, and the open items use it up
    // in the order given: credits of -30.00 with invoices of 20.00 and then 50.00 consume the
    // 20.00, leave 10.00, and reduce the 50.00 to 40.00.
    Money rest, restBasis;
    for (const CountedItem& item : items) {
        if (item.OffenerBetrag < Money()) {
            rest -= item.OffenerBetrag;
            restBasis -= item.OffenerBasisBetrag;
        }
    }
    const Money credits = rest;
    const Money creditsBasis = restBasis;
    SideStatements& statements = statementsOf(side);
    OffsetResult result;
    // A partner kept in a foreign currency has foreign amounts offset against foreign amounts: what
    // is left of an item keeps the rate it was booked at (`base` for `whole`), never what the base
    // amounts of the others leave (`leftOver`), which may even have the other sign; what the two
    // differ by is an exchange difference. Within a cent, as the exchange rule leaves it, the base
    // amounts stand.
    const bool foreign = keptInForeignCurrency(side, partnerNr);
    Money exchange;
    // Example: a foreign invoice of 100.00 at base 95.00, offset by credits of 40.00 worth 42.00
    // in base, keeps 60.00. leftOver is 53.00, but its own rate gives 95.00 × 60 / 100 = 57.00, so
    // 57.00 is written and 4.00 goes to the exchange difference. A domestic partner, or a zero
    // whole, keeps leftOver.
    const auto atOwnRate = [&](Money leftOver, Money base, Money left, Money whole) {
        if (!foreign || whole.isZero())
            return leftOver;
        const Money own = base.inProportionInCents(left, whole);
        if ((own - leftOver).abs() <= Money::fromCents(1))
            return leftOver;
        exchange += own - leftOver;
        return own;
    };
    // The item that stays, the one reduced or the credit left over, with its open amount.
    int kept = 0;
    Money keptOpen;
    for (const CountedItem& item : items) {
        const Money open = item.OffenerBetrag;
        // Items with nothing open are left untouched and are neither consumed nor kept.
        if (open == Money())
            continue;
        // A credit is always consumed. An open amount that the remaining credit covers is consumed
        // too, and uses that credit up.
        if (open < Money() || open <= rest) {
            if (open > Money()) {
                rest -= open;
                restBasis -= item.OffenerBasisBetrag;
            }
            result.consumed.push_back(item.OP_Nr);
            continue;
        }
        // Only an item that is actually reduced is kept. Once the credit is used up, later open
        // items still go through reduce with their own amounts: their proposals are cleared and
        // Verrechnen is set.
        if (!rest.isZero()) {
            kept = item.OP_Nr;
            keptOpen = open - rest;
        }
        statements.reduce.setInt(QStringLiteral("Verrechnen"), books::kVerrechnenOffset)
            .setMoney(QStringLiteral("OffenerBetrag"), open - rest)
            .setMoney(QStringLiteral("OffenerBasisBetrag"),
                      atOwnRate(item.OffenerBasisBetrag - restBasis, item.OffenerBasisBetrag, open - rest, open))
            .setInt(QStringLiteral("OP_Nr"), item.OP_Nr)
            .execute();
        // The credit is used up by the first item it does not cover.
        rest = Money();
        restBasis = Money();
    }
    // Foreign amounts that cancel leave no credit, whatever their base amounts leave.
    if (foreign && rest.isZero()) {
        exchange += restBasis;
        restBasis = Money();
    }
    // Credit left over after all the open items becomes a new item of the partner in state U: a
    // credit of -100.00 against an invoice of 60.00 leaves a new item open at -40.00.
    if (rest != Money() || restBasis != Money()) {
        OpenItemSnapshot remainder;
        books::OpenItemRow& item = remainder.item;
        // The number comes from the side's generator. The row is inserted through restoreItem, so
        // the columns not set here keep their defaults.
        item.OP_Nr = books::GetNextID(connection_, side == books::AccountKind::Debtor ? books::Generator::DopNr : books::Generator::KopNr);
        item.Partner_Nr = partnerNr;
        remainder.Status = icons_.icon(books::iconFileOf(books::OpenItemState::U));
        item.Status_Sign = books::letterOf(books::OpenItemState::U);
        item.OffenerBetrag = Money() - rest;
        item.OffenerBasisBetrag = atOwnRate(Money() - restBasis, Money() - creditsBasis, rest, credits);
        item.BelegDatum = belegDatum;
        item.SkontoDatum = books::noDiscountDate(belegDatum);
        item.MahnDatum = belegDatum.addDays(1000);
        snapshots_.restoreItem(side, remainder);
        result.newItem = item.OP_Nr;
        kept = result.newItem;
        keptOpen = item.OffenerBetrag;
    }
    if (!exchange.isZero())
        bookExchangeDifference(side, partnerNr, kept != 0 ? kept : result.consumed.front(), beleg, belegDatum, exchange);
    // What the consumed items held goes to the item that stays: an invoice's share and a credit
    // note's cancel at each rate, and what that item keeps open stays with it. What the offset
    // joined to money received or paid back (an item that holds nothing) is settled on
    // `belegDatum`, as all they hold where no item stays.
    const posting::SettlementVoucher voucher{beleg, belegDatum, context_.clock().today(), kOffsetText};
    // Without an item that stays there is nothing to carry to, and the consumed items are only
    // removed.
    if (kept != 0) {
        settlements_.carry(side, result.consumed, kept);
        settlements_.settleBeyondOpen(side, voucher, kept, keptOpen);
    }
    settlements_.removeItems(side, result.consumed, voucher);
    return result;
}

const books::TKonto* OpenItemWriter::findPartner(books::AccountKind side, int partnerNr) const
{
    // None when the chart of accounts is not loaded or has no such account. writeOff and
    // bookExchangeDifference throw on none, and keptInForeignCurrency takes it as domestic.
    const books::TContoCollection* accounts = context_.ContoCollection().get();
    if (!accounts)
        return nullptr;
    return side == books::AccountKind::Debtor ? accounts->FindDebitorKonto(partnerNr) : accounts->FindKreditorKonto(partnerNr);
}

bool OpenItemWriter::keptInForeignCurrency(books::AccountKind side, int partnerNr) const
{
    const books::TKonto* partner = findPartner(side, partnerNr);
    const QString currency = partner ? platform::NoneMarker::fromStored(partner->FremdWaehrung) : QString();
    // A currency equal to the base currency counts as domestic, so a partner kept in the base
    // currency is offset like any other.
    return !currency.isEmpty() && currency != context_.State().AktBasisWaehrung;
}

}  // namespace partners

/*
 * Tracks which open items the window has counted for one partner and keeps their running sums. It
 * writes each payable item's payment proposal to the database and into the cached row as the item
 * is selected or dropped. Grid changes arrive through change, changeTo and partnersChanged; select
 * decides per item whether it counts as a lead, as payable or as neither. A mix that is not
 * allowed resets the whole selection. Proposals follow the window's date: followDatum recomputes
 * them and rewrites the changed ones in one transaction whenever the date differs from the one
 * they were made for.
 */
#include "partners/OpenItemSelection.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/partners/OpenItemState.h"
#include "partners/OpenItemRows.h"
#include "platform/db/DbError.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

#include <algorithm>
#include <unordered_set>

namespace partners {

using books::OpenItemState;
using platform::Money;

namespace {

// The rows newly in `selected` (grid order) beside those in `kept`: in grid order, the focused
// one last, as a bookkeeper's click adds it after the rest of a range.
std::vector<int> newlySelected(const std::vector<int>& kept, const std::vector<int>& selected, int focused)
{
    // For example, kept {5}, selected {3,5,7,9} and focused 7: 5 is skipped and the result is
    // {3,9,7}.
    const std::unordered_set<int> known(kept.begin(), kept.end());
    std::vector<int> added;
    bool focusedAdded = false;
    for (const int nr : selected) {
        if (known.contains(nr))
            continue;
        if (nr == focused)
            focusedAdded = true;
        else
            added.push_back(nr);
    }
    // The focused row goes last only if it is newly selected; a focus already kept is not added
    // again.
    if (focusedAdded)
        added.push_back(focused);
    return added;
}

CountedItem withProposal(CountedItem item, const PaymentProposal& proposal)
{
    item.ZahlBetrag = proposal.ZahlBetrag;
    item.SkontoBetrag = proposal.SkontoBetrag;
    item.ZahlBasisBetrag = proposal.ZahlBasisBetrag;
    item.SkontoBasisBetrag = proposal.SkontoBasisBetrag;
    return item;
}

// All four amounts must match exactly; followDatum uses this to rewrite only the proposals the new
// date changes.
bool sameProposal(const CountedItem& item, const PaymentProposal& proposal)
{
    return item.ZahlBetrag == proposal.ZahlBetrag && item.SkontoBetrag == proposal.SkontoBetrag
        && item.ZahlBasisBetrag == proposal.ZahlBasisBetrag && item.SkontoBasisBetrag == proposal.SkontoBasisBetrag;
}

}  // namespace

OpenItemSelection::OpenItemSelection(books::Context& context, const PartnerSide& side, OpenItemRows& rows,
                                     OpenItemWriter& writer, const FieldMessages& fieldMessages, Window window)
    : context_(context)
    , side_(side)
    , rows_(rows)
    , writer_(writer)
    , fieldMessages_(fieldMessages)
    , window_(std::move(window))
{
}

void OpenItemSelection::Sums::add(const Counted& counted, int sign)
{
    // Leads count even when not payable; every other total counts payable items only, and add with
    // -1 on the same Counted undoes a +1.
    leads += counted.lead ? sign : 0;
    if (!counted.payable)
        return;
    payable += sign;
    // negative counts the credit notes among the payable items.
    negative += counted.item.OffenerBetrag < Money() ? sign : 0;
    open += counted.item.OffenerBetrag * sign;
    skonto += counted.item.SkontoBetrag * sign;
    zahl += counted.item.ZahlBetrag * sign;
}

void OpenItemSelection::clear()
{
    // clears_ only grows; change compares it before and after to see whether any step cleared the
    // selection.
    ++clears_;
    counted_.clear();
    sums_ = Sums{};
    startedWithLead_ = false;
    // proposedBy_ is not reset, so the next followDatum compares against the date last used.
    restGesamt_ = opRest_ = opRestBasis_ = Money();
}

void OpenItemSelection::dropProposals()
{
    std::vector<int> proposed;
    for (const Counted& counted : counted_)
        if (counted.payable)
            proposed.push_back(counted.item.OP_Nr);
    // Only payable items carry proposals; with none counted, no write is attempted.
    if (proposed.empty())
        return;
    try {
        writer_.clearProposals(side_.kind, proposed);
    } catch (const platform::db::DbError& error) {
        // A window closed with a lost bookkeeping has nothing left to tidy.
        if (!platform::db::isConnectionLost(error))
            fieldMessages_.message(books::messages::dbErrorWith(error));
        // On failure the cached rows keep their proposals and no change is signalled.
        return;
    }
    for (const int opNr : proposed)
        if (books::OpenItemRow* row = rows_.item(opNr))
            row->ZahlBetrag = row->SkontoBetrag = row->ZahlBasisBetrag = row->SkontoBasisBetrag = Money();
    if (window_.proposalChanged)
        window_.proposalChanged(proposed);
}

void OpenItemSelection::reset()
{
    // When the window supplies a reset callback, it runs instead of clear.
    if (window_.reset)
        window_.reset();
    else
        clear();
}

std::vector<int> OpenItemSelection::countedOpNrs() const
{
    std::vector<int> numbers;
    numbers.reserve(counted_.size());
    for (const Counted& counted : counted_)
        numbers.push_back(counted.item.OP_Nr);
    return numbers;
}

std::vector<CountedItem> OpenItemSelection::countedPayable() const
{
    std::vector<CountedItem> items;
    for (const Counted& counted : counted_)
        if (counted.payable)
            items.push_back(counted.item);
    return items;
}

std::vector<int> OpenItemSelection::countedLeads() const
{
    std::vector<int> leads;
    for (const Counted& counted : counted_)
        if (counted.lead)
            leads.push_back(counted.item.OP_Nr);
    return leads;
}

bool OpenItemSelection::change(int partnerNr, const std::vector<int>& added, const std::vector<int>& removed, int focused)
{
    // Items and partner rows are not selected together.
    selectedPartners_.clear();
    const int clears = clears_;
    // Counting another partner's item starts the selection over first.
    if (partnerNr != partnerNr_ && !counted_.empty())
        reset();
    // All the items counted go by one "Datum": those counted before it changed follow it first.
    if (!followDatum())
        return false;
    // expected is how many items should be counted if every step succeeds; a mismatch at the end
    // tells the caller the count and the grid differ.
    std::size_t expected = counted_.size();
    for (const int opNr : removed)
        if (deselect(opNr))
            --expected;
        else
            ++expected;   // never counted: the grid showed something else, so not whole
    // The focused row is counted last, as a bookkeeper's click adds it after the rest of a range.
    std::vector<int> ordered = added;
    // rotate moves the focused number to the end and keeps the order of the rest, so {4,6,8} with
    // focus 4 becomes {6,8,4}.
    if (const auto it = std::find(ordered.begin(), ordered.end(), focused); it != ordered.end())
        std::rotate(it, it + 1, ordered.end());
    // A ticked partial-payment box needs an amount before the first item is counted; a selection
    // already under way has taken its amount.
    if (!ordered.empty() && counted_.empty()) {
        const PartialPaymentBox box = window_.partialBox ? window_.partialBox() : PartialPaymentBox{};
        if (box.ticked && box.amount == Money()) {
            fieldMessages_.about(kPartialAmountField, kBetragEingebenText);
            return false;
        }
    }
    expected += ordered.size();
    for (const int opNr : ordered) {
        const books::OpenItemRow* found = rows_.item(opNr);
        // Numbers not cached, or belonging to another partner, are skipped but stay in expected,
        // so they make the result false.
        if (!found || found->Partner_Nr != partnerNr)
            continue;
        partnerNr_ = partnerNr;
        // A refused item stops the loop; select may already have reset the selection.
        if (!select(*found))
            break;
    }
    return clears == clears_ && counted_.size() == expected;
}

bool OpenItemSelection::changeTo(int partnerNr, const std::vector<int>& selected, int focused)
{
    const std::unordered_set<int> selectedNow(selected.begin(), selected.end());
    std::vector<int> removed;
    std::vector<int> kept;
    for (const Counted& counted : counted_)
        (selectedNow.contains(counted.item.OP_Nr) ? kept : removed).push_back(counted.item.OP_Nr);
    return change(partnerNr, newlySelected(kept, selected, focused), removed, focused);
}

void OpenItemSelection::partnersChanged(const std::vector<int>& selected, int focused)
{
    const std::unordered_set<int> selectedNow(selected.begin(), selected.end());
    std::erase_if(selectedPartners_, [&selectedNow](int nr) { return !selectedNow.contains(nr); });
    for (const int nr : newlySelected(selectedPartners_, selected, focused))
        selectedPartners_.push_back(nr);
    // On the debtor side, choosing exactly one partner row discards any item selection.
    if (side_.kind == books::AccountKind::Debtor && selected.size() == 1 && !counted_.empty())
        reset();
}

bool OpenItemSelection::select(const books::OpenItemRow& item)
{
    // A missing status letter is passed as an empty string; the four proposal amounts start at
    // zero.
    const OpenItemState state = books::stateOfLetter(item.Status_Sign.value_or(QString()));
    const CountedItem counted{item.OP_Nr, item.Status_Sign.value_or(QString()), item.OffenerBetrag,
                              item.OffenerBasisBetrag, Money(), Money(), Money(), Money()};
    const PartialPaymentBox box = window_.partialBox ? window_.partialBox() : PartialPaymentBox{};
    // The first item fixes the selection's kind: whether the partner is foreign, whether the
    // selection started with a lead, and the partial amount to share out.
    if (counted_.empty()) {
        const QString& base = context_.State().AktBasisWaehrung;
        foreignPartner_ = rows_.currencyOf(item.Partner_Nr, base) != base;
        startedWithLead_ = state == OpenItemState::B;
        restGesamt_ = box.amount;
        opRest_ = opRestBasis_ = Money();
    }
    // A lead (state B) joins only a selection begun with a lead and never one with a partial
    // payment; it is counted as a lead, not as payable.
    if (state == OpenItemState::B) {
        if (box.ticked) {
            fieldMessages_.message(kNichtStatusBText);
            reset();
            return false;
        }
        if (!startedWithLead_) {
            reset();
            return false;
        }
        count({counted, false, true});
        return true;
    }
    // An item in a state that is not payable is counted but adds nothing to the sums.
    if (!books::isPayable(state)) {
        count({counted, false, false});   // counted, but no amounts and no buttons
        return true;
    }
    // A payable item after a lead start resets the selection without a message.
    if (startedWithLead_) {
        reset();
        return false;
    }
    return selectPayable(item, counted);
}

QDate OpenItemSelection::datum() const
{
    return window_.datum ? window_.datum() : QDate();
}

PaymentProposal OpenItemSelection::proposalFor(const books::OpenItemRow& item, const QDate& datum, bool partial) const
{
    const books::PartnerRecord* partner = rows_.partner(item.Partner_Nr);
    const ProposalItem open{item.OffenerBetrag, item.OffenerBasisBetrag, item.SkontoDatum, item.BelegDatum};
    // An unlisted partner gets a discount rate of 0.0.
    return proposePayment(open, partner ? partner->SkontoSatz : 0.0, datum, partial, foreignPartner_);
}

bool OpenItemSelection::followDatum()
{
    const QDate date = datum();
    // Nothing to do while the date is still the one the proposals were made for.
    if (date == proposedBy_)
        return true;
    // A partial payment takes no discount, whatever its date.
    const bool partial = window_.partialBox && window_.partialBox().ticked;
    std::vector<std::pair<std::size_t, PaymentProposal>> changed;
    // With the partial box ticked the loop does not run, so no proposal changes and only
    // proposedBy_ moves to the new date.
    for (std::size_t i = 0; i < counted_.size() && !partial; ++i) {
        const Counted& counted = counted_[i];
        const books::OpenItemRow* row = counted.payable ? rows_.item(counted.item.OP_Nr) : nullptr;
        if (!row)
            continue;
        const PaymentProposal proposal = proposalFor(*row, date, false);
        if (!sameProposal(counted.item, proposal))
            changed.emplace_back(i, proposal);
    }
    if (!changed.empty()) {
        try {
            // All changed proposals are written in one transaction; a failure returns before the
            // sums or rows change and keeps proposedBy_, so the next call tries again.
            platform::db::TransactionGuard transaction(context_.UniDBConnection1());
            for (const auto& [i, proposal] : changed)
                writer_.writeProposal(side_.kind, withProposal(counted_[i].item, proposal));
            transaction.commit();
        } catch (const platform::db::DbError& error) {
            fieldMessages_.message(error.isLockConflict() ? kGeaendertText : books::messages::dbErrorWith(error));
            return false;
        }
    }
    // The sums take the old amounts out and the new ones in, so the totals keep matching the
    // counted items.
    for (const auto& [i, proposal] : changed) {
        Counted& counted = counted_[i];
        sums_.add(counted, -1);
        counted.item = withProposal(counted.item, proposal);
        sums_.add(counted, 1);
        writeProposal(counted.item.OP_Nr, proposal);
    }
    proposedBy_ = date;
    return true;
}

bool OpenItemSelection::selectPayable(const books::OpenItemRow& item, CountedItem counted)
{
    const bool partial = window_.partialBox && window_.partialBox().ticked;
    const ProposalItem open{item.OffenerBetrag, item.OffenerBasisBetrag, item.SkontoDatum, item.BelegDatum};
    // proposedBy_ moves to the window's date with each payable item, so followDatum later compares
    // against that date.
    proposedBy_ = datum();
    PaymentProposal proposal = proposalFor(item, proposedBy_, partial);
    if (partial) {
        // A partial payment covers one payable item only; a second one resets the selection and
        // says so.
        if (!countedPayable().empty()) {
            reset();
            fieldMessages_.message(kNurEinPostenText);
            return false;
        }
        if (proposal.ZahlBetrag < Money()) {
            fieldMessages_.message(kNichtMinusText);
            reset();
            return false;
        }
        // partialPayment shares restGesamt_ out over the proposal; nullopt refuses the item with a
        // message on the amount field, without a reset.
        const std::optional<PartialPayment> part = partialPayment(restGesamt_, proposal, open, foreignPartner_);
        if (!part) {
            fieldMessages_.about(kPartialAmountField, kKleinerText);
            return false;
        }
        proposal.ZahlBetrag = part->ZahlBetrag;
        proposal.ZahlBasisBetrag = part->ZahlBasisBetrag;
        opRest_ = part->RestBetrag;
        opRestBasis_ = part->RestBasisBetrag;
        // The box amount is used up; deselecting this item gives its pay amount back to
        // restGesamt_.
        restGesamt_ = Money();
    }
    counted = withProposal(counted, proposal);
    try {
        // The database write comes before the cached row and the count, so a lock conflict leaves
        // the item uncounted.
        writer_.writeProposal(side_.kind, counted);
    } catch (const platform::db::DbError& error) {
        // Another user is changing the item right now.
        fieldMessages_.message(error.isLockConflict() ? kGeaendertText : books::messages::dbErrorWith(error));
        return false;
    }
    writeProposal(item.OP_Nr, proposal);
    count({counted, true, false});
    return true;
}

void OpenItemSelection::count(Counted counted)
{
    sums_.add(counted, 1);
    counted_.push_back(std::move(counted));
}

bool OpenItemSelection::deselect(int opNr)
{
    const auto it = std::find_if(counted_.begin(), counted_.end(), [opNr](const Counted& c) { return c.item.OP_Nr == opNr; });
    if (it == counted_.end())
        return false;
    // Copied before the erase, as the element the iterator points at is gone afterwards.
    const Counted removed = *it;
    counted_.erase(it);
    sums_.add(removed, -1);
    if (removed.payable) {
        // With the partial box ticked, the removed item's pay amount goes back to the amount left
        // to share out.
        if (window_.partialBox && window_.partialBox().ticked)
            restGesamt_ += removed.item.ZahlBetrag;
        opRest_ = opRestBasis_ = Money();
        CountedItem cleared = removed.item;
        cleared.ZahlBetrag = cleared.SkontoBetrag = cleared.ZahlBasisBetrag = cleared.SkontoBasisBetrag = Money();
        try {
            writer_.writeProposal(side_.kind, cleared);
            // The cached row is cleared only after the database write succeeded.
            writeProposal(opNr, {});
        } catch (const platform::db::DbError& error) {
            // The item is out of the sums; its row keeps the proposal until it is selected again.
            fieldMessages_.message(books::messages::dbErrorWith(error));
        }
    }
    // Dropping the last counted item resets, so the next first item sets up the selection anew.
    if (counted_.empty())
        reset();
    return true;
}

void OpenItemSelection::writeProposal(int opNr, const PaymentProposal& proposal)
{
    books::OpenItemRow* row = rows_.item(opNr);
    // An item not in rows is skipped, and the window is not told.
    if (!row)
        return;
    row->ZahlBetrag = proposal.ZahlBetrag;
    row->SkontoBetrag = proposal.SkontoBetrag;
    row->ZahlBasisBetrag = proposal.ZahlBasisBetrag;
    row->SkontoBasisBetrag = proposal.SkontoBasisBetrag;
    if (window_.proposalChanged)
        window_.proposalChanged({opNr});
}

}  // namespace partners

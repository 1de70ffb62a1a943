#include "partners/OpenItemWindow.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/VoucherDateCheck.h"
#include "books/collection/TContoCollection.h"
#include "books/generators/Generators.h"
#include "books/partners/OpenItemState.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "platform/grid/GridExport.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/Prompts.h"

#include <algorithm>
#include <unordered_set>

namespace partners {

using books::OpenItemState;
using platform::Money;

OpenItemWindow::OpenItemWindow(books::Context& context, const PartnerSide& side, books::StatusIcons& icons)
    : context_(context)
    , side_(side)
    , icons_(icons)
    , snapshots_(context.UniDBConnection1())
    , list_(context.UniDBConnection1())
    , partnerIcons_(context.DataModule1(), icons)
    , writer_(context.UniDBConnection1(), snapshots_, partnerIcons_, icons)
    , partnerWriter_(context.UniDBConnection1())
    , exchange_(context.UniDBConnection1(), context.prompts())
    , fieldMessages_(context.prompts())
{
}

namespace {

// The fields the window's messages are about, by their controls' names.
const QString kPartialAmountField = QStringLiteral("eGesamtZahlBetrag");
const QString kBankField = QStringLiteral("cbBank");
const QString kDateField = QStringLiteral("cxDateEdit1");

// The rows newly in `selected` (grid order) beside those in `kept`: in grid order, the focused
// one last, as a bookkeeper's click adds it after the rest of a range.
std::vector<int> newlySelected(const std::vector<int>& kept, const std::vector<int>& selected, int focused)
{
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
    if (focusedAdded)
        added.push_back(focused);
    return added;
}

}  // namespace

std::vector<const books::OpenItemRow*> OpenItemWindow::itemsOf(int partnerNr) const
{
    std::vector<const books::OpenItemRow*> items;
    if (const auto it = partnerItems_.find(partnerNr); it != partnerItems_.end())
        for (const std::size_t slot : it->second)
            items.push_back(&Items[slot]);
    return items;
}

const books::OpenItemRow* OpenItemWindow::item(int opNr) const
{
    const auto it = itemIndex_.find(opNr);
    return it == itemIndex_.end() ? nullptr : &Items[it->second];
}

QByteArray OpenItemWindow::iconOfLetter(const std::optional<QString>& letter) const
{
    if (!letter || letter->isEmpty())
        return {};
    try {
        return icons_.icon(books::iconFileOf(books::stateOfLetter(*letter)));
    } catch (const books::MissingStatusIcon&) {
        return {};
    }
}

void OpenItemWindow::entryClick()
{
    if (bookingDialogShowing_ && bookingDialogShowing_())
        return;
    // A window already showing starts over with nothing counted.
    if (Showing)
        bResetClick();
    readRows();
    markItemsDue();
    if (Showing)
        readBanks();
    else
        FormShow();
    // The widget shows the rows with the banks and the voucher number just read.
    if (window_.reload)
        window_.reload();
    if (window_.show)
        window_.show();
}

void OpenItemWindow::FormShow()
{
    cbBankIndex = -1;
    readBanks();
    proposeBelegNr();
    bResetClick();
    Showing = true;
}

void OpenItemWindow::readBanks()
{
    const int chosen = cbBankIndex >= 0 && cbBankIndex < static_cast<int>(cbBank.size())
        ? cbBank[static_cast<std::size_t>(cbBankIndex)].Konto_Nr
        : 0;
    try {
        cbBank = partners::readPaymentBanks(context_.UniDBConnection1(), context_.State().AktBasisWaehrung);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    cbBankIndex = -1;
    for (std::size_t i = 0; i < cbBank.size(); ++i)
        if (cbBank[i].Konto_Nr == chosen)
            cbBankIndex = static_cast<int>(i);
}

// A number drawn and not yet posted under is proposed again, so that opening the window again
// leaves no gap; it belongs to the bookkeeping it was drawn from.
void OpenItemWindow::proposeBelegNr()
{
    const books::BookkeepingState& state = context_.State();
    if (!state.AutoBelegNr)
        return;
    if (!unusedBelegNr_ || unusedBelegNrFile_ != state.BH_FileName) {
        unusedBelegNr_ = QString::number(books::GetNextID(context_.UniDBConnection1(), books::Generator::BelegNr));
        unusedBelegNrFile_ = state.BH_FileName;
    }
    eBeleg_Nr = *unusedBelegNr_;
}

std::optional<DunningEscalation> OpenItemWindow::dunningEscalation()
{
    books::TContoCollection* collection = context_.ContoCollection().get();
    if (!collection)
        return std::nullopt;
    return std::optional<DunningEscalation>(std::in_place, context_.UniDBConnection1(), *collection,
                                            context_.prompts(), side_.kind, context_.clock().today(),
                                            context_.State().Glob2Mahntage,
                                            icons_.icon(books::iconFileOf(OpenItemState::M)));
}

void OpenItemWindow::escalateDueItems()
{
    try {
        if (std::optional<DunningEscalation> escalation = dunningEscalation())
            escalation->escalateAll();
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void OpenItemWindow::markItemsDue()
{
    try {
        std::optional<DunningEscalation> escalation = dunningEscalation();
        if (!escalation)
            return;
        // The rows just read tell which items have come due; only those are read again and marked.
        std::vector<int> due;
        for (const books::OpenItemRow& row : Items)
            if (escalation->hasComeDue({row.OP_Nr, row.Partner_Nr, row.MahnDatum, row.Status_Sign, row.OffenerBetrag}))
                due.push_back(row.OP_Nr);
        for (const EscalatedItem& marked : escalation->escalate(due)) {
            if (const auto it = itemIndex_.find(marked.opNr); it != itemIndex_.end()) {
                Items[it->second].Status_Sign = books::letterOf(OpenItemState::M);
                Items[it->second].MahnDatum = marked.mahnDatum;
            }
        }
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void OpenItemWindow::FormClose()
{
    bResetClick();
    Showing = false;
}

void OpenItemWindow::closeWindow()
{
    if (!Showing)
        return;
    FormClose();
    if (window_.close)
        window_.close();
}

void OpenItemWindow::bRefreshClick()
{
    reload();
    readBanks();
}

void OpenItemWindow::reload()
{
    readRows();
    if (window_.reload)
        window_.reload();
}

void OpenItemWindow::readRows()
{
    Partners = partnerWriter_.readAll(side_.kind);
    partnerIndex_.clear();
    partnerIndex_.reserve(Partners.size());
    for (std::size_t i = 0; i < Partners.size(); ++i)
        partnerIndex_.emplace(Partners[i].Nr, i);
    selectedPartners_.clear();
    list_.readItems(side_.kind, Items);
    indexItems();
}

void OpenItemWindow::reloadPartner(int partnerNr)
{
    // The partner's places in Items take its fresh items; the rest of Items stays where it is,
    // so the time does not grow with the whole list.
    std::vector<books::OpenItemRow> fresh = list_.itemsOf(side_.kind, partnerNr);
    std::vector<std::size_t>& places = partnerItems_[partnerNr];
    for (const std::size_t slot : places)
        itemIndex_.erase(Items[slot].OP_Nr);
    std::vector<std::size_t> freed;
    std::vector<std::size_t> used;
    used.reserve(fresh.size());
    for (std::size_t i = 0; i < std::max(fresh.size(), places.size()); ++i) {
        if (i >= fresh.size()) {
            freed.push_back(places[i]);
        } else if (i < places.size()) {
            Items[places[i]] = std::move(fresh[i]);
            used.push_back(places[i]);
        } else {
            Items.push_back(std::move(fresh[i]));
            used.push_back(Items.size() - 1);
        }
    }
    places = std::move(used);
    for (const std::size_t slot : places)
        itemIndex_[Items[slot].OP_Nr] = slot;
    // From the back, so that the item moving into a freed place is never one still to go.
    std::sort(freed.rbegin(), freed.rend());
    for (const std::size_t slot : freed)
        dropItemSlot(slot);
    if (partnerItems_[partnerNr].empty())
        partnerItems_.erase(partnerNr);
    if (window_.partnerReloaded)
        window_.partnerReloaded(partnerNr);
    else if (window_.reload)
        window_.reload();
}

void OpenItemWindow::dropItemSlot(std::size_t slot)
{
    const std::size_t last = Items.size() - 1;
    if (slot != last) {
        Items[slot] = std::move(Items[last]);
        itemIndex_[Items[slot].OP_Nr] = slot;
        std::vector<std::size_t>& moved = partnerItems_[Items[slot].Partner_Nr];
        std::replace(moved.begin(), moved.end(), last, slot);
    }
    Items.pop_back();
}

void OpenItemWindow::indexItems()
{
    itemIndex_.clear();
    itemIndex_.reserve(Items.size());
    partnerItems_.clear();
    for (std::size_t i = 0; i < Items.size(); ++i) {
        itemIndex_.emplace(Items[i].OP_Nr, i);
        partnerItems_[Items[i].Partner_Nr].push_back(i);
    }
}

void OpenItemWindow::itemsChanged(const std::vector<int>& opNrs)
{
    if (window_.itemsChanged && !opNrs.empty())
        window_.itemsChanged(opNrs);
}

void OpenItemWindow::startLayout()
{
    enabled = Enabled{};
    cxCheckBox1 = false;
    eGesamtZahlBetrag = Money();
    eOffenerB = eSkonto = eB = Money();
}

void OpenItemWindow::bResetClick()
{
    ++resets_;
    counted_.clear();
    sums_ = CountedSums{};
    startedWithLead_ = false;
    restGesamt_ = opRest_ = opRestBasis_ = Money();
    startLayout();
}

const books::PartnerRecord* OpenItemWindow::findPartner(int partnerNr) const
{
    const auto it = partnerIndex_.find(partnerNr);
    return it == partnerIndex_.end() ? nullptr : &Partners[it->second];
}

std::vector<int> OpenItemWindow::countedOpNrs() const
{
    std::vector<int> numbers;
    for (const Counted& counted : counted_)
        numbers.push_back(counted.item.OP_Nr);
    return numbers;
}

std::vector<CountedItem> OpenItemWindow::countedPayable() const
{
    std::vector<CountedItem> items;
    for (const Counted& counted : counted_)
        if (counted.payable)
            items.push_back(counted.item);
    return items;
}

void OpenItemWindow::selectionChanged(int partnerNr, const std::vector<int>& selected, int focused)
{
    const std::unordered_set<int> selectedNow(selected.begin(), selected.end());
    std::vector<int> removed;
    for (const Counted& counted : counted_)
        if (!selectedNow.contains(counted.item.OP_Nr))
            removed.push_back(counted.item.OP_Nr);
    std::vector<int> kept = countedOpNrs();
    std::erase_if(kept, [&removed](int nr) { return std::find(removed.begin(), removed.end(), nr) != removed.end(); });
    selectionDelta(partnerNr, newlySelected(kept, selected, focused), removed, focused);
}

bool OpenItemWindow::selectionDelta(int partnerNr, const std::vector<int>& added, const std::vector<int>& removed,
                                    int focused)
{
    // Items and partner rows are not selected together.
    selectedPartners_.clear();
    const int resets = resets_;
    if (partnerNr != partnerNr_ && !counted_.empty())
        bResetClick();
    std::size_t expected = counted_.size();
    for (const int opNr : removed)
        if (deselect(opNr))
            --expected;
        else
            ++expected;   // never counted: the grid showed something else, so not whole
    // The focused row is counted last, as a bookkeeper's click adds it after the rest of a range.
    std::vector<int> ordered = added;
    if (const auto it = std::find(ordered.begin(), ordered.end(), focused); it != ordered.end())
        std::rotate(it, it + 1, ordered.end());
    if (!ordered.empty() && counted_.empty() && cxCheckBox1 && eGesamtZahlBetrag == Money()) {
        fieldMessages_.about(kPartialAmountField, kBetragEingebenText);
        return false;
    }
    expected += ordered.size();
    for (const int opNr : ordered) {
        const books::OpenItemRow* found = item(opNr);
        if (!found || found->Partner_Nr != partnerNr)
            continue;
        partnerNr_ = partnerNr;
        if (!select(*found))
            break;
    }
    showSums();
    return resets == resets_ && counted_.size() == expected;
}

void OpenItemWindow::partnerSelectionChanged(const std::vector<int>& selected, int focused)
{
    const std::unordered_set<int> selectedNow(selected.begin(), selected.end());
    std::erase_if(selectedPartners_, [&selectedNow](int nr) { return !selectedNow.contains(nr); });
    for (const int nr : newlySelected(selectedPartners_, selected, focused))
        selectedPartners_.push_back(nr);
    if (side_.kind == books::AccountKind::Debtor && selected.size() == 1 && !counted_.empty())
        bResetClick();
}

bool OpenItemWindow::select(const books::OpenItemRow& item)
{
    const OpenItemState state = books::stateOfLetter(item.Status_Sign.value_or(QString()));
    CountedItem counted{item.OP_Nr, item.Status_Sign.value_or(QString()), item.OffenerBetrag, item.OffenerBasisBetrag,
                        Money(), Money(), Money(), Money()};
    if (counted_.empty()) {
        const books::PartnerRecord* partner = findPartner(item.Partner_Nr);
        const QString currency = partner ? partner->Waehrung : QString();
        foreignPartner_ = !currency.isEmpty() && currency != context_.State().AktBasisWaehrung;
        startedWithLead_ = state == OpenItemState::B;
        restGesamt_ = eGesamtZahlBetrag;
        opRest_ = opRestBasis_ = Money();
    }
    if (state == OpenItemState::B) {
        if (cxCheckBox1) {
            context_.prompts().message(kNichtStatusBText);
            bResetClick();
            return false;
        }
        if (!startedWithLead_) {
            bResetClick();
            return false;
        }
        count({counted, false, true});
    } else if (!books::isPayable(state)) {
        count({counted, false, false});   // counted, but no amounts and no buttons
    } else {
        if (startedWithLead_) {
            bResetClick();
            return false;
        }
        const books::PartnerRecord* partner = findPartner(item.Partner_Nr);
        PaymentProposal proposal = proposePayment({item.OffenerBetrag, item.OffenerBasisBetrag, item.SkontoDatum},
                                                  partner ? partner->SkontoSatz : 0.0, context_.clock().today(),
                                                  cxCheckBox1, foreignPartner_);
        if (cxCheckBox1) {
            if (!countedPayable().empty()) {
                bResetClick();
                context_.prompts().message(kNurEinPostenText);
                return false;
            }
            if (proposal.ZahlBetrag < Money()) {
                context_.prompts().message(kNichtMinusText);
                bResetClick();
                return false;
            }
            const std::optional<PartialPayment> part =
                partialPayment(restGesamt_, proposal, {item.OffenerBetrag, item.OffenerBasisBetrag, item.SkontoDatum},
                               foreignPartner_);
            if (!part) {
                fieldMessages_.about(kPartialAmountField, kKleinerText);
                return false;
            }
            proposal.ZahlBetrag = part->ZahlBetrag;
            proposal.ZahlBasisBetrag = part->ZahlBasisBetrag;
            opRest_ = part->RestBetrag;
            opRestBasis_ = part->RestBasisBetrag;
            restGesamt_ = Money();
        }
        counted.ZahlBetrag = proposal.ZahlBetrag;
        counted.SkontoBetrag = proposal.SkontoBetrag;
        counted.ZahlBasisBetrag = proposal.ZahlBasisBetrag;
        counted.SkontoBasisBetrag = proposal.SkontoBasisBetrag;
        try {
            writer_.writeProposal(side_.kind, counted);
        } catch (const platform::db::DbError& error) {
            // Another user is changing the item right now.
            context_.prompts().message(error.isLockConflict() ? kGeaendertText : books::messages::dbErrorWith(error));
            return false;
        }
        writeProposal(item.OP_Nr, proposal);
        count({counted, true, false});
    }
    return true;
}

void OpenItemWindow::CountedSums::add(const Counted& counted, int sign)
{
    leads += counted.lead ? sign : 0;
    if (!counted.payable)
        return;
    payable += sign;
    negative += counted.item.OffenerBetrag < Money() ? sign : 0;
    open += counted.item.OffenerBetrag * sign;
    skonto += counted.item.SkontoBetrag * sign;
    zahl += counted.item.ZahlBetrag * sign;
}

void OpenItemWindow::count(Counted counted)
{
    sums_.add(counted, 1);
    counted_.push_back(std::move(counted));
}

bool OpenItemWindow::deselect(int opNr)
{
    const auto it = std::find_if(counted_.begin(), counted_.end(), [opNr](const Counted& c) { return c.item.OP_Nr == opNr; });
    if (it == counted_.end())
        return false;
    const Counted removed = *it;
    counted_.erase(it);
    sums_.add(removed, -1);
    if (removed.payable) {
        if (cxCheckBox1)
            restGesamt_ += removed.item.ZahlBetrag;
        opRest_ = opRestBasis_ = Money();
        CountedItem cleared = removed.item;
        cleared.ZahlBetrag = cleared.SkontoBetrag = cleared.ZahlBasisBetrag = cleared.SkontoBasisBetrag = Money();
        try {
            writer_.writeProposal(side_.kind, cleared);
            writeProposal(opNr, {});
        } catch (const platform::db::DbError& error) {
            // The item is out of the sums; its row keeps the proposal until it is selected again.
            context_.prompts().message(books::messages::dbErrorWith(error));
        }
    }
    if (counted_.empty())
        bResetClick();
    return true;
}

void OpenItemWindow::writeProposal(int opNr, const PaymentProposal& proposal)
{
    const auto it = itemIndex_.find(opNr);
    if (it == itemIndex_.end())
        return;
    books::OpenItemRow& row = Items[it->second];
    row.ZahlBetrag = proposal.ZahlBetrag;
    row.SkontoBetrag = proposal.SkontoBetrag;
    row.ZahlBasisBetrag = proposal.ZahlBasisBetrag;
    row.SkontoBasisBetrag = proposal.SkontoBasisBetrag;
    itemsChanged({opNr});
}

void OpenItemWindow::showSums()
{
    if (counted_.empty())
        return;
    const int payable = sums_.payable;
    const bool negative = sums_.negative > 0;
    const int leads = sums_.leads;
    eOffenerB = sums_.open;
    eSkonto = sums_.skonto;
    eB = sums_.zahl;
    if (cxCheckBox1)
        eGesamtZahlBetrag = restGesamt_;
    enabled = Enabled{};
    if (startedWithLead_) {
        enabled.cxGroupBox1 = enabled.cxCheckBox1 = false;
        enabled.cxGroupBox3 = true;
        enabled.bBuchen = posting_->available();
        enabled.bUndo = leads == 1 && counted_.size() == 1;
        return;
    }
    enabled.cxCheckBox1 = false;
    enabled.cxGroupBox2 = payable > 0;
    enabled.cbBank = !negative && payable > 0;
    enabled.bZahlen = payable == 1 && counted_.size() == 1 && !negative;
    enabled.bVerrechnen = payable >= 2 || negative;
}

void OpenItemWindow::cxCheckBox1Click(bool ticked)
{
    cxCheckBox1 = ticked;
    enabled.eGesamtZahlBetrag = ticked;
    if (ticked)
        fieldMessages_.about(kPartialAmountField, kTeilbetragText);
}

void OpenItemWindow::eGesamtZahlBetragChanged(std::optional<Money> amount)
{
    if (!amount) {
        fieldMessages_.about(kPartialAmountField, platform::AmountEdit::InvalidMessage);
        return;
    }
    if (*amount < Money()) {
        fieldMessages_.about(kPartialAmountField, kImPlusText);
        bResetClick();
        return;
    }
    eGesamtZahlBetrag = *amount;
}

bool OpenItemWindow::runOperation(const std::function<bool()>& operation)
{
    bool done = false;
    try {
        done = operation();
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(kTransaktionText + QLatin1Char('\n') + platform::db::describeDbError(error));
        return false;
    }
    if (!done)
        context_.prompts().message(kGeaendertText);
    // Only the partner the operation touched is read again.
    const int partnerNr = partnerNr_;
    bResetClick();
    reloadPartner(partnerNr);
    return done;
}

bool OpenItemWindow::bZahlenClick()
{
    const std::vector<CountedItem> payable = countedPayable();
    if (payable.empty())
        return false;
    if (cbBankIndex < 0 || cbBankIndex >= static_cast<int>(cbBank.size())) {
        fieldMessages_.about(kBankField, kBankkontoText);
        return false;
    }
    const partners::PaymentBankEntry& bank = cbBank[static_cast<std::size_t>(cbBankIndex)];
    const books::PartnerRecord* partner = findPartner(partnerNr_);
    const QString base = context_.State().AktBasisWaehrung;
    const QString partnerCurrency = partner && !partner->Waehrung.isEmpty() ? partner->Waehrung : base;
    partners::MergeRequest request;
    if (context_.State().KPandFW && bank.Waehrung != base) {
        if (partnerCurrency != bank.Waehrung && partnerCurrency != base) {
            fieldMessages_.about(kBankField, kFremdwaehrungenText);
            return false;
        }
        request.foreignCurrency = bank.Waehrung;
    }
    request.side = side_.kind;
    request.partnerNr = partnerNr_;
    request.items = payable;
    request.bank = {bank.Konto_Nr, bank.Name};
    if (opRest_ > Money()) {
        request.restBetrag = opRest_;
        request.restBasisBetrag = opRestBasis_;
    }
    if (partner)
        request.payee = {partner->Name, partner->Strasse, partner->Ort, partner->Bank, partner->BankKonto_Nr,
                         partner->SWIFT, partner->IBAN, partner->BankLand, partnerCurrency};
    const bool merged = runOperation([this, &request] { return writer_.merge(request); });
    // A date typed for an earlier payment is not taken for this one unseen.
    if (merged)
        cxDateEdit1 = QDate();
    return merged;
}

bool OpenItemWindow::bVerrechnenClick()
{
    const std::vector<CountedItem> payable = countedPayable();
    if (payable.size() < 2) {
        context_.prompts().message(kMindestensZweiText);
        return false;
    }
    // Offsetting takes a credit note against an item; without both there is nothing to offset.
    const auto anyOf = [&payable](auto test) { return std::any_of(payable.begin(), payable.end(), test); };
    if (!anyOf([](const CountedItem& i) { return i.OffenerBetrag < Money(); })
        || !anyOf([](const CountedItem& i) { return i.OffenerBetrag > Money(); })) {
        context_.prompts().message(kNichtsZuVerrechnenText);
        return false;
    }
    const int partnerNr = partnerNr_;
    return runOperation([&] { return writer_.offset(side_.kind, partnerNr, payable, context_.clock().today()).has_value(); });
}

bool OpenItemWindow::bUndoClick()
{
    if (counted_.size() != 1 || !counted_.front().lead)
        return false;
    const int lead = counted_.front().item.OP_Nr;
    const int partnerNr = partnerNr_;
    return runOperation([&] { return writer_.undo(side_.kind, partnerNr, lead); });
}

bool OpenItemWindow::bBuchenClick()
{
    if (!startedWithLead_ || counted_.empty())
        return false;
    if (!cxDateEdit1.isValid()) {
        fieldMessages_.about(kDateField, books::messages::kVoucherDateMissing);
        return false;
    }
    if (const std::optional<QString> refusal = books::VoucherDateRefusal(cxDateEdit1, context_.State())) {
        fieldMessages_.about(kDateField, *refusal);
        return false;
    }
    MergedPaymentRequest request;
    request.side = side_.kind;
    request.partnerNr = partnerNr_;
    if (const books::PartnerRecord* partner = findPartner(partnerNr_)) {
        request.partnerName = partner->Name;
        request.partnerCurrency = partner->Waehrung;
        request.skontoProzent = partner->SkontoSatz;
    }
    for (const Counted& counted : counted_)
        if (counted.lead)
            request.leadOpNrs.push_back(counted.item.OP_Nr);
    request.belegDatum = cxDateEdit1;
    request.belegNr = eBeleg_Nr;
    const posting::PostingOutcome outcome = posting_->post(request);
    if (!outcome.committed()) {
        // A question the user answered with "Nein" has said all there is.
        if (!outcome.message.isEmpty())
            context_.prompts().message(outcome.detail.isEmpty() ? outcome.message
                                                                : outcome.message + QLatin1Char('\n') + outcome.detail);
        // Someone else changed the items: the window shows them as they are now.
        if (outcome.message == kGeaendertText) {
            bResetClick();
            reloadPartner(request.partnerNr);
        }
        return false;
    }
    if (unusedBelegNr_ && *unusedBelegNr_ == request.belegNr)
        unusedBelegNr_.reset();
    proposeBelegNr();
    bResetClick();
    // Only the partner's items changed.
    reloadPartner(request.partnerNr);
    return true;
}

bool OpenItemWindow::bDelClick()
{
    if (counted_.empty() || !context_.prompts().question(kOpLoeschenText))
        return false;
    const std::vector<int> numbers = countedOpNrs();
    const int partnerNr = partnerNr_;
    return runOperation([&] { return writer_.remove(side_.kind, partnerNr, numbers); });
}

void OpenItemWindow::setListHook(ListHook hook, ListHookRun run)
{
    listHooks_[hook] = std::move(run);
}

bool OpenItemWindow::hasListHook(ListHook hook) const
{
    return listHooks_.contains(hook);
}

void OpenItemWindow::runListHook(ListHook hook)
{
    runListHook(hook, selectedPartners_);
}

void OpenItemWindow::runListHook(ListHook hook, const std::vector<int>& partnerNrs)
{
    const auto it = listHooks_.find(hook);
    if (it == listHooks_.end() || !it->second)
        return;
    // Dunning letters take the items due today, also when the window has been open since yesterday.
    if (hook == ListHook::Mahnung)
        escalateDueItems();
    it->second(partnerNrs, countedOpNrs());
}

std::optional<Money> OpenItemWindow::exchangeDifferenceOf(const books::OpenItemRow& item)
{
    const QString& base = context_.State().AktBasisWaehrung;
    const QString currency = currencyOf(item.Partner_Nr);
    if (!foreignCurrencies() || currency == base)
        return std::nullopt;
    try {
        if (const auto difference = exchange_.compute(item.OffenerBetrag, item.OffenerBasisBetrag, currency, base))
            return difference->Differenz;
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    return std::nullopt;
}

bool OpenItemWindow::foreignCurrencies() const
{
    return context_.State().KPandFW;
}

QString OpenItemWindow::currencyOf(int partnerNr) const
{
    const books::PartnerRecord* partner = findPartner(partnerNr);
    const QString& base = context_.State().AktBasisWaehrung;
    return partner && !partner->Waehrung.isEmpty() && partner->Waehrung != QStringLiteral("e") ? partner->Waehrung
                                                                                              : base;
}

bool OpenItemWindow::exportHtml(const platform::grid::ExportableGrid& grid)
{
    return platform::grid::HtmlExport(context_.prompts(), grid);
}

std::vector<std::pair<int, int>> OpenItemWindow::bSearchReBelegClick() const
{
    std::vector<std::pair<int, int>> found;
    for (const books::PartnerRecord& partner : Partners)
        for (const books::OpenItemRow* item : itemsOf(partner.Nr))
            if (item->Beleg == eSearchReBeleg) {
                found.emplace_back(partner.Nr, item->OP_Nr);
                break;
            }
    return found;
}

}  // namespace partners

#include "partners/OpenItemWindow.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/VoucherDateCheck.h"
#include "books/partners/OpenItemState.h"
#include "platform/db/DbError.h"
#include "platform/grid/GridExport.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/Prompts.h"

#include <algorithm>
#include <set>
#include <utility>

namespace partners {

using platform::Money;

OpenItemWindow::OpenItemWindow(books::Context& context, const PartnerSide& side, books::StatusIcons& icons)
    : context_(context)
    , side_(side)
    , icons_(icons)
    , snapshots_(context.UniDBConnection1())
    , partnerIcons_(context.DataModule1(), icons)
    , writer_(context, snapshots_, partnerIcons_, icons)
    , fieldMessages_(context.prompts())
    , rows_(context.UniDBConnection1(), side.kind)
    , selection_(context, side, rows_, writer_, fieldMessages_,
                 {[this] { return PartialPaymentBox{cxCheckBox1, eGesamtZahlBetrag}; }, [this] { bResetClick(); },
                  [this](const std::vector<int>& opNrs) {
                      if (window_.itemsChanged)
                          window_.itemsChanged(opNrs);
                  },
                  [this] { return cxDateEdit1; }})
    , operations_(context, side, rows_, writer_, fieldMessages_)
    , currencies_(context, rows_)
    , dunning_(context, side.kind, icons)
    , listHooks_(dunning_)
    , belegNumbers_(context.UniDBConnection1())
    , seen_(context.UniDBConnection1())
{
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
    dunning_.markListed(rows_);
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
    // Today, as every window proposes a date, until the bookkeeper types the payments' own.
    cxDateEdit1 = books::ProposedDate(context_.clock().today(), context_.State());
    readBanks();
    proposeBelegNr();
    bResetClick();
    Showing = true;
}

void OpenItemWindow::readBanks()
{
    const int chosen = chosenBank() ? chosenBank()->Konto_Nr : 0;
    try {
        cbBank = partners::readPaymentBanks(context_.UniDBConnection1(), context_.State().AktBasisWaehrung);
    } catch (const platform::db::DbError& error) {
        fieldMessages_.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    cbBankIndex = -1;
    for (std::size_t i = 0; i < cbBank.size(); ++i)
        if (cbBank[i].Konto_Nr == chosen)
            cbBankIndex = static_cast<int>(i);
}

const partners::PaymentBankEntry* OpenItemWindow::chosenBank() const
{
    return cbBankIndex >= 0 && cbBankIndex < static_cast<int>(cbBank.size())
        ? &cbBank[static_cast<std::size_t>(cbBankIndex)]
        : nullptr;
}

// The next free number, shown; a payment draws its own when it is posted.
void OpenItemWindow::proposeBelegNr()
{
    const books::BookkeepingState& state = context_.State();
    if (state.AutoBelegNr)
        eBeleg_Nr = belegNumbers_.proposal(state.BH_FileName);
}

void OpenItemWindow::renewBelegNr()
{
    const books::BookkeepingState& state = context_.State();
    if (!state.AutoBelegNr)
        return;
    try {
        eBeleg_Nr = belegNumbers_.shownAgain(state.BH_FileName, eBeleg_Nr);
    } catch (const platform::db::DbError& error) {
        fieldMessages_.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void OpenItemWindow::FormActivate()
{
    readBanks();
    renewBelegNr();
    readBookedPartners();
}

void OpenItemWindow::readBookedPartners(int justRead)
{
    // Beyond this many partners one read of every item is quicker than a read per partner.
    constexpr std::size_t kReadOneByOne = 200;
    try {
        const std::optional<std::set<int>> booked = seen_.bookedSince();
        if (!booked)
            return;
        std::vector<int> partners;
        for (const int nr : *booked)
            if (nr != justRead && rows_.partner(nr))
                partners.push_back(nr);
        if (partners.empty())
            return;
        const auto counted = std::find(partners.begin(), partners.end(), selection_.partnerNr());
        if (!selection_.counted().empty() && counted != partners.end())
            bResetClick();
        if (partners.size() > kReadOneByOne) {
            reload();
            return;
        }
        for (const int nr : partners)
            reloadPartner(nr);
    } catch (const platform::db::DbError& error) {
        fieldMessages_.message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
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
    // Noted first: what is booked while the rows are read is read again later, never missed.
    seen_.note();
    rows_.read();
    selection_.forgetPartners();
}

void OpenItemWindow::reloadPartner(int partnerNr)
{
    rows_.readPartner(partnerNr);
    showPartner(partnerNr);
}

void OpenItemWindow::showPartner(int partnerNr)
{
    if (window_.partnerReloaded)
        window_.partnerReloaded(partnerNr);
    else if (window_.reload)
        window_.reload();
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
    selection_.dropProposals();
    startOver();
}

void OpenItemWindow::startOver()
{
    selection_.clear();
    partialItem_.reset();
    startLayout();
}

void OpenItemWindow::selectionChanged(int partnerNr, const std::vector<int>& selected, int focused)
{
    selection_.changeTo(partnerNr, selected, focused);
    showSelection();
}

bool OpenItemWindow::selectionDelta(int partnerNr, const std::vector<int>& added, const std::vector<int>& removed,
                                    int focused)
{
    const bool whole = selection_.change(partnerNr, added, removed, focused);
    showSelection();
    return whole;
}

bool OpenItemWindow::cxDateEdit1Exit()
{
    return followDatum();
}

bool OpenItemWindow::followDatum()
{
    const bool followed = selection_.followDatum();
    showSelection();
    return followed;
}

void OpenItemWindow::partnerSelectionChanged(const std::vector<int>& selected, int focused)
{
    selection_.partnersChanged(selected, focused);
}

void OpenItemWindow::showSelection()
{
    if (selection_.counted().empty())
        return;
    const OpenItemSelection::Sums& sums = selection_.sums();
    const bool negative = sums.negative > 0;
    eOffenerB = sums.open;
    eSkonto = sums.skonto;
    eB = sums.zahl;
    if (cxCheckBox1)
        eGesamtZahlBetrag = selection_.restGesamt();
    // The partial-payment box stays usable whatever is chosen: ticking it starts a partial payment.
    enabled = Enabled{};
    if (selection_.startedWithLead()) {
        enabled.bBuchen = posting_->available();
        enabled.bUndo = sums.leads == 1 && selection_.counted().size() == 1;
        return;
    }
    enabled.cxGroupBox2 = sums.payable > 0;
    enabled.cbBank = !negative && sums.payable > 0;
    // Every item counted is payable and none a credit: one payment of them all.
    enabled.bZahlen = sums.payable > 0 && selection_.counted().size() == static_cast<std::size_t>(sums.payable) && !negative;
    enabled.bVerrechnen = sums.payable >= 2 || negative;
}

void OpenItemWindow::cxCheckBox1Click(bool ticked)
{
    // A partial payment is for one payable item: one chosen before takes it, anything else chosen
    // (several items, payments to post, a partial payment counted) is dropped and the window starts
    // over.
    std::optional<PartialItem> chosen;
    if (ticked && selection_.countedPayable().size() == 1 && selection_.counted().size() == 1 && !cxCheckBox1)
        chosen = PartialItem{selection_.partnerNr(), selection_.counted().front().item.OP_Nr};
    if (!selection_.counted().empty())
        bResetClick();
    partialItem_ = chosen;
    cxCheckBox1 = ticked;
    enabled.eGesamtZahlBetrag = ticked;
}

QString OpenItemWindow::statusText() const
{
    // With the item chosen already, only its amount is missing: the fixed hint says the rest.
    if (cxCheckBox1 && !partialItem_ && selection_.counted().empty())
        return kTeilbetragText;
    return kStatusBarHint;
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
    if (partialItem_ && cxCheckBox1 && *amount > Money()) {
        const PartialItem item = *std::exchange(partialItem_, std::nullopt);
        selectionChanged(item.partnerNr, {item.opNr}, item.opNr);
        // An amount refused for the item waits for a smaller one.
        if (cxCheckBox1 && selection_.counted().empty())
            partialItem_ = item;
    }
}

bool OpenItemWindow::finish(OperationEnd end, const std::function<void()>& takeDone)
{
    if (end == OperationEnd::Refused)
        return false;
    // Only the partner the operation touched is read again, unless what it did is known. Done,
    // the operation took the counted items; changed meanwhile, they are given up.
    const int partnerNr = selection_.partnerNr();
    if (end == OperationEnd::Done)
        startOver();
    else
        bResetClick();
    if (end == OperationEnd::Done && takeDone) {
        takeDone();
        showPartner(partnerNr);
    } else {
        reloadPartner(partnerNr);
    }
    // The operation's own bookings and what others booked meanwhile are taken in now, while
    // nothing is counted, so that coming back to the window later keeps what is chosen then.
    readBookedPartners(partnerNr);
    return end == OperationEnd::Done;
}

bool OpenItemWindow::bZahlenClick()
{
    // What is merged is proposed by the "Datum" shown, also one typed without leaving the field.
    if (!followDatum())
        return false;
    const std::vector<CountedItem> payable = selection_.countedPayable();
    const int partnerNr = selection_.partnerNr();
    // The merge changed the counted items only: the members are gone, the lead is read again.
    const auto takeMerged = [&] {
        std::vector<int> members;
        for (const CountedItem& item : payable)
            members.push_back(item.OP_Nr);
        rows_.merged(payable.front().OP_Nr, members);
    };
    const bool merged = finish(operations_.pay(selection_, chosenBank(), !cbBank.empty()), takeMerged);
    // The payment is ready to post: its lead (the first item counted) is chosen at once.
    if (merged)
        selectionChanged(partnerNr, {payable.front().OP_Nr}, payable.front().OP_Nr);
    return merged;
}

bool OpenItemWindow::bVerrechnenClick()
{
    // An item offset whole takes the discount proposed by the date it is offset on.
    if (!followDatum())
        return false;
    return finish(operations_.offset(selection_, cxDateEdit1));
}

bool OpenItemWindow::bUndoClick()
{
    return finish(operations_.undo(selection_));
}

bool OpenItemWindow::bDelClick()
{
    if (selection_.counted().empty())
        return false;
    return finish(operations_.remove(selection_, cxDateEdit1));
}

bool OpenItemWindow::bBuchenClick()
{
    // The number shown is only the next free one: the payment draws its own when it is posted.
    const bool draw = context_.State().AutoBelegNr && belegNumbers_.showsProposal(eBeleg_Nr);
    std::optional<QString> voucher = draw ? std::nullopt : std::optional<QString>(eBeleg_Nr);
    const OperationEnd end = operations_.post(selection_, cxDateEdit1, voucher, *posting_);
    if (end == OperationEnd::Done) {
        proposeBelegNr();
    } else if (draw && voucher) {
        // A number drawn for a payment that was refused stays for the payment made again.
        eBeleg_Nr = *voucher;
        belegNumbers_.keepDrawn(context_.State().BH_FileName, eBeleg_Nr);
    }
    const bool posted = finish(end);
    if (posted)
        tellPaymentsStillPrepared();
    return posted;
}

void OpenItemWindow::tellPaymentsStillPrepared()
{
    constexpr int kNamed = 10;
    QStringList lines{kNochVorbereitetText};
    int more = 0;
    for (const books::PartnerRecord& partner : rows_.Partners)
        for (const books::OpenItemRow* item : rows_.itemsOf(partner.Nr)) {
            if (books::stateOfLetter(item->Status_Sign.value_or(QString())) != books::OpenItemState::B)
                continue;
            if (lines.size() > kNamed) {
                ++more;
                continue;
            }
            lines << QStringLiteral("%1 %2 %3, Beleg %4: %5")
                         .arg(side_.numberCaption)
                         .arg(partner.Nr)
                         .arg(partner.Name, item->Beleg, item->ZahlBetrag.toDisplayString());
        }
    if (lines.size() == 1)
        return;
    if (more > 0)
        lines << QStringLiteral("… und %1 weitere").arg(more);
    fieldMessages_.message(lines.join(QLatin1Char('\n')));
}

void OpenItemWindow::runListHook(ListHook hook)
{
    runListHook(hook, selection_.selectedPartnerNrs());
}

void OpenItemWindow::runListHook(ListHook hook, const std::vector<int>& partnerNrs)
{
    listHooks_.run(hook, partnerNrs, selection_.countedOpNrs());
}

bool OpenItemWindow::exportHtml(const platform::grid::ExportableGrid& grid)
{
    return platform::grid::HtmlExport(context_.prompts(), grid);
}

std::vector<std::pair<int, int>> OpenItemWindow::bSearchReBelegClick() const
{
    return rows_.firstItemsWithVoucher(eSearchReBeleg);
}

}  // namespace partners

/*
 * Controller of the batch entry window. The constructor wires the pickers and fields to handlers
 * and creates the parts that call back into it: cost distribution, reconciliation, row open items,
 * save, change and templates. Init resets the line and reads the voucher proposal, account lists,
 * booking texts and VAT codes; FormShow then loads the pending rows and turns on selection
 * handling through SelChange. An account choice passes through reactions_ into engine_, then to
 * the balance and the open-item reference, while the amount and the code feed the VAT preview.
 * Most handlers report a DbError through the prompts; proposeBelegNr and voucherForSaving let it
 * propagate to their callers.
 */
#include "journal/TBookingStapel.h"

#include "journal/AccountPickerLists.h"
#include "journal/BookingTexts.h"
#include "journal/PendingRowOwners.h"
#include "journal/RecurringTemplateEntry.h"
#include "journal/VoucherDateCheck.h"
#include "journal/costs/CostDistribution.h"
#include "journal/reconciliation/Reconciliation.h"
#include "journal/reconciliation/RowOpenItems.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/Clock.h"
#include "platform/core/MoneyError.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"
#include "posting/ItemReference.h"
#include "posting/TBuchungsErfassung.h"
#include "posting/VatAmounts.h"

#include <algorithm>


namespace journal {
namespace {

using platform::Money;
using platform::db::DbError;

}  // namespace

// The callbacks handed to vatCodes_ and collection_ call vatCodesChanged and collectionReloaded.
// Both of these return at once while Showing is false, so a notification during construction
// changes nothing.
TBookingStapel::TBookingStapel(books::Context& context)
    : context_(context)
    , reactions_(*this, engine_, context.State(), context.prompts(), posting::PersonalAccounts::KeepCode)
    , rates_(context.UniDBConnection1())
    , splitEntry_(context.UniDBConnection1())
    , save_(std::make_unique<PendingRowSave>(*this))
    , change_(std::make_unique<PendingRowChange>(*this))
    , templateEntry_(std::make_unique<RecurringTemplateEntry>(*this))
    , balances_(context)
    , vatCodes_(context, [this] { vatCodesChanged(); })
    , belegNumbers_(context.UniDBConnection1())
    , seen_(context.UniDBConnection1())
    , collection_(context.ContoLoader(), [this] { collectionReloaded(); })
{
    cbSoll.onChange([this] { cxComboBox1Click(); });
    cbHaben.onChange([this] { cxComboBox2Click(); });
    cbMwSt.onChange([this] { cbMwStPropertiesEditValueChanged(); });
    eBasisBetrag.onChange([this] { eBasisBetragPropertiesEditValueChanged(); });
    // A changed foreign amount drops the rate found before and any proposed amount, so the next
    // eFWBetragExit converts afresh.
    eFWBetrag.onChange([this] {
        engine_.Kurs = 0.0;
        AmountProposed = false;
    });
    cxLookupComboBox1.onChange([this] { cxLookupComboBox1PropertiesEditValueChanged(); });
    // The open-item reference starts disabled and out of the tab order; followPaymentPartner
    // enables it once the accounts allow a reference.
    eFWBetrag.Enabled = false;
    eOPBeleg_Nr.Enabled = false;
    eOPBeleg_Nr.TabStop = false;
    // These parts take *this and are built in the body. costs_ is then switched from the
    // do-nothing noCosts_ to the real distribution, and setCostDistribution can replace it again.
    costDistribution_ = std::make_unique<CostDistribution>(*this);
    reconciliation_ = std::make_unique<Reconciliation>(*this);
    rowOpenItems_ = std::make_unique<RowOpenItems>(context.UniDBConnection1());
    costs_ = costDistribution_.get();
}

TBookingStapel::~TBookingStapel() = default;

// --- Window --------------------------------------------------------------------------------

void TBookingStapel::Button_NeueBuchung_Click()
{
    // Already open: the line is reset and raised, but FormShow does not run.
    if (Showing) {
        Init();
        if (window_.raise)
            window_.raise();
        return;
    }
    // The main window's command stays disabled while this window shows; FormClose enables it
    // again.
    b1Buchung = false;
    Init();
    if (window_.show) {
        window_.show();
    } else {
        Showing = true;
        FormShow();
    }
}

void TBookingStapel::bringToFront()
{
    // Not yet open: opens as Button_NeueBuchung_Click does. Already open: only raised, so nothing
    // typed is reset.
    if (!Showing) {
        Button_NeueBuchung_Click();
        return;
    }
    if (window_.raise)
        window_.raise();
}

void TBookingStapel::closeWindow()
{
    if (!Showing)
        return;
    // Without a close callback, FormClose runs here directly and Showing is reset.
    if (window_.close) {
        window_.close();
    } else {
        FormClose();
        Showing = false;
    }
}

bool TBookingStapel::foreignAmountShown() const
{
    return context_.State().KPandFW;
}

bool TBookingStapel::vatShown() const
{
    return !context_.State().UStFrei;
}

void TBookingStapel::clearEntryLine()
{
    // An empty QDate is invalid, so a save then lists "Belegdatum" as missing.
    cxDateEdit1 = QDate();
    cbStammText.Text = QString();
    eFWBetrag.clear();
    eFWBetrag.Enabled = false;
    eWaehrung.clear();
    eBasisBetrag.setValue(Money());
    cbMwSt.setItemIndex(-1);
}

bool TBookingStapel::Init()
{
    // Steps run in order. The pickers, the engine and the split are cleared before the voucher is
    // proposed and the lists are refilled. A DbError from the voucher proposal or from the text
    // and VAT reads returns false after its message, and the remaining steps (templates, panels,
    // reconciliation) are skipped.
    books::BookkeepingState& state = context_.State();
    cxLookupComboBox1.setItemIndex(-1);
    cbSoll.clear();
    cbHaben.clear();
    ceSaldoSollKonto.reset();
    ceSaldoHabenKonto.reset();
    cbMwSt.clear();
    clearEntryLine();
    // Replaced whole so that its items are dropped too. readBookingTexts only appends, so repeated
    // Inits would otherwise list each text again.
    cbStammText = platform::TextCombo();
    eBeleg_Nr.clear();
    eOPBeleg_Nr.Text = QString();
    // A fresh engine state drops the last line's rate, amounts, currency and debtor and creditor
    // flags.
    engine_ = posting::EngineState();
    SelChange = false;
    KostenManuellVerteilt = false;
    StapelBuchung_Reversed = false;
    splitEntry_.reset();
    try {
        if (state.AutoBelegNr)
            proposeBelegNr();
    } catch (const DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        return false;
    }
    eOPBeleg_Nr.Enabled = false;
    eOPBeleg_Nr.TabStop = false;
    RefillAccountPickers();
    try {
        readBookingTexts();
        readVatCodes();
    } catch (const DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        return false;
    }
    reloadTemplates();
    openItem_->clearPanel();
    costDistribution_->Init();
    fillCostPanel();
    reconciliation_->Init();
    TakeSameCBuchungNr = false;
    context_.programFolder().restoreCurrentDirectory();
    return true;
}

void TBookingStapel::readBookingTexts()
{
    BuchungstextStore texts(context_.UniDBConnection1());
    // Appends each stored text. Init resets cbStammText first.
    for (const BuchungstextRow& row : texts.readAll())
        cbStammText.Items << row.Text;
}

// "0": no VAT; choosing it empties the field.
std::vector<posting::Picker<posting::TMwStDataDA>::Item> TBookingStapel::noVatItem()
{
    return {{QStringLiteral("0"), posting::TMwStDataDA()}};
}

void TBookingStapel::readVatCodes()
{
    // The "0" item goes into the list too; updatePreview turns choosing it into an empty field.
    posting::LoadVatCodes(context_, cbMwSt, noVatItem());
}

// The VAT codes changed: the list is read again while the window shows (Init reads it anyway).
void TBookingStapel::vatCodesChanged()
{
    if (Showing)
        posting::ReloadVatCodes(context_, cbMwSt, noVatItem());
}

void TBookingStapel::fillCostPanel()
{
    // 0 selects the cost panel of no cost booking, the same value the selection handler passes
    // when no row is focused.
    costs_->showCostBooking(0);
}

void TBookingStapel::RefillAccountPickers()
{
    FillBookingPickers(cbSoll, cbHaben, context_.ContoCollection().get(), context_.State());
}

void TBookingStapel::collectionReloaded()
{
    const auto& collection = context_.ContoCollection();
    // With a hidden window or no collection there is nothing to refill; Init fills the pickers
    // anyway.
    if (!Showing || !collection)
        return;
    // Each picker is refilled from the list it currently uses, so a split entry keeps its split
    // lists. FollowRefilledAccounts then brings engine_ in line with the accounts as they are now.
    for (posting::Picker<books::TKonto>* picker : {&cbSoll, &cbHaben})
        RefillKeepingChoice(*picker, listOf(*picker), *collection, context_.State());
    posting::FollowRefilledAccounts(*this, engine_);
    reconciliation_->collectionReloaded();
    costDistribution_->collectionReloaded();
}

AccountList TBookingStapel::listOf(const posting::Picker<books::TKonto>& picker) const
{
    // Told apart by address, so only cbSoll counts as the debit side. cSollSplit is tested first.
    // With it set, cbSoll gives SplitExpense and cbHaben gives SplitMoneyOrCreditor.
    const bool soll = &picker == &cbSoll;
    if (splitEntry_.cSollSplit)
        return soll ? AccountList::SplitExpense : AccountList::SplitMoneyOrCreditor;
    if (splitEntry_.cHabenSplit)
        return soll ? AccountList::SplitMoneyOrDebtor : AccountList::SplitRevenue;
    return AccountList::Booking;
}

QString TBookingStapel::leftOutReason(const posting::Picker<books::TKonto>& picker, const QString& typed) const
{
    const auto& collection = context_.ContoCollection();
    // Without a loaded collection there is no reason to give.
    if (!collection)
        return {};
    return LeftOutReason(listOf(picker), typed, picker, *collection, context_.State());
}

void TBookingStapel::LoadCBBuchungsKontos(posting::Picker<books::TKonto>& CB, const books::KontoList& KList) const
{
    AddBookingAccounts(CB, KList, context_.State());
}

void TBookingStapel::LoadCBMoneyAccounts(posting::Picker<books::TKonto>& CB) const
{
    if (const auto& collection = context_.ContoCollection())
        AddMoneyAccounts(CB, *collection);
}

void TBookingStapel::LoadKontos(posting::Picker<books::TKonto>& CB, const books::KontoList& KList)
{
    AddReconciliationAccounts(CB, KList);
}

void TBookingStapel::FormShow()
{
    // Setting the checkbox enables the grid through cxCheckBox1PropertiesChange.
    cxCheckBox1 = true;
    cxCheckBox1PropertiesChange();
    reloadTemplates();
    // Init and FormClose both set SelChange to false, so each show reads the rows again and only
    // then enables selection handling.
    if (!SelChange) {
        reloadRows();
        cxGrid1 = true;
        SelChange = true;
    }
    reconciliation_->Init();
    StapelBuchung_Reversed = false;
    Booking_Undo = false;
    bBuchungUndo = true;
    bDel = true;
    TabWalksEntryLineOnly = true;
    // Marks the journal as seen at opening, so FormActivate rereads the amounts only for later
    // bookings. A failure is reported, and the window opens anyway.
    try {
        seen_.note();
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // Runs now that SelChange is true, so the row reloadRows focused (the last one read) fills the
    // cost, reconciliation and open-item panels.
    cxGrid1DBTableView1SelectionChanged();
    cxDateEdit1 = books::ProposedDate(context_.clock().today(), context_.State());
    FocusRequest = Focus::VoucherDate;
}

void TBookingStapel::FormClose()
{
    // Because SelChange is false, the next FormShow reads the rows again.
    costDistribution_->FormClose();
    cxLookupComboBox1.setItemIndex(-1);
    SelChange = false;
    b1Buchung = true;
}

// --- Entry line ----------------------------------------------------------------------------

void TBookingStapel::cxComboBox1Click()
{
    accountChosen(true);
}

void TBookingStapel::cxComboBox2Click()
{
    accountChosen(false);
}

void TBookingStapel::accountChosen(bool soll)
{
    // An emptied picker triggers nothing. This also keeps showBalance from dereferencing a missing
    // account.
    if (!(soll ? cbSoll : cbHaben).current())
        return;
    // The reaction runs first; the balance and the open-item reference read the pickers after it.
    soll ? reactions_.sollChosen(cbSoll.current()) : reactions_.habenChosen(cbHaben.current());
    showBalance(soll);
    followPaymentPartner();
}

void TBookingStapel::followPaymentPartner()
{
    // Any account change puts the panel back on the entry line instead of the selected row.
    panelShowsRow_ = false;
    // The field takes input only while ItemReferenceOf finds a reference for the current pair of
    // accounts.
    eOPBeleg_Nr.Enabled = posting::ItemReferenceOf(cbSoll.current(), cbHaben.current()).has_value();
    if (eOPBeleg_Nr.Enabled) {
        try {
            openItem_->paymentPartnerChosen(*this);
        } catch (const DbError& error) {
            context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        }
    }
    // The field is in the tab order exactly while it is enabled.
    eOPBeleg_Nr.TabStop = eOPBeleg_Nr.Enabled;
    if (!eOPBeleg_Nr.Enabled) {
        // It names no item, and the panel keeps none of an earlier line's.
        eOPBeleg_Nr.Text = QString();
        openItem_->clearPanel();
    }
}

void TBookingStapel::eOPBeleg_NrExit()
{
    panelShowsRow_ = false;
    openItem_->eOPBeleg_NrExit(*this);
}

void TBookingStapel::gOPDblClick(int row)
{
    const std::vector<OpenItemPanelRow>& rows = gOPView();
    // Rejects a row index outside the panel, a row without a voucher, and a disabled reference
    // field.
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(row)].Beleg.isEmpty()
        || !eOPBeleg_Nr.Enabled)
        return;
    eOPBeleg_Nr.Text = rows[static_cast<std::size_t>(row)].Beleg;
    // Runs the field's exit handler as if the user had left it, so the open amount is proposed as
    // it would be after typing. The focus then goes to the base amount.
    eOPBeleg_NrExit();
    FocusRequest = Focus::BaseAmount;
}

void TBookingStapel::showBalance(bool soll)
{
    const books::TKonto* konto = (soll ? cbSoll : cbHaben).current();
    std::optional<Money>& display = soll ? ceSaldoSollKonto : ceSaldoHabenKonto;
    // Emptied first, so a failed read shows no balance instead of the previous account's.
    display.reset();
    try {
        display = balances_.of(*konto);
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void TBookingStapel::cbMwStPropertiesEditValueChanged()
{
    updatePreview(true);
}

void TBookingStapel::eBasisBetragPropertiesEditValueChanged()
{
    AmountProposed = false;
    updatePreview(false);
}

void TBookingStapel::updatePreview(bool codeChanged)
{
    const posting::TMwStDataDA* code = cbMwSt.current();
    if (!code) {
        ceMwStBetrag = Money();
        engine_.Netto_Amount = Money();
        engine_.MwSt_Amount = Money();
        return;
    }
    // With "0" chosen, a code change empties the code field; an amount change only zeroes the
    // preview. engine_ keeps its amounts in both cases.
    if (cbMwSt.Text() == QStringLiteral("0")) {
        if (codeChanged)
            cbMwSt.setItemIndex(-1);
        else
            ceMwStBetrag = Money();
        return;
    }
    // In a split, a code that names both tax accounts is refused before any amounts are computed;
    // the code stays chosen and the focus returns to it.
    if (codeChanged && split_->active(*this) && code->namesBothTaxAccounts()) {
        context_.prompts().message(kSplitCodeText, platform::MessageKind::Warning);
        FocusRequest = Focus::VatCode;
        return;
    }
    try {
        // vatSplitOf returns a value here, because the code is set and is not "0", both checked
        // above.
        const posting::VatSplit split = *vatSplitOf(eBasisBetrag.Value());
        ceMwStBetrag = split.MwSt;
        engine_.Netto_Amount = split.Netto;
        engine_.MwSt_Amount = split.MwSt;
    } catch (const platform::MoneyError&) {
        context_.prompts().message(posting::kBetragZuGrossText.arg(eBasisBetrag.Value().toDisplayString()),
                                   platform::MessageKind::Warning);
    }
}

// Throws MoneyError for an amount beyond the books.
std::optional<posting::VatSplit> TBookingStapel::vatSplitOf(Money amount) const
{
    const posting::TMwStDataDA* code = cbMwSt.current();
    if (!code || cbMwSt.Text() == QStringLiteral("0"))
        return std::nullopt;
    return posting::SplitBaseAmount(amount, posting::VatRate(code->Prozent), code->Netto == 1);
}

std::optional<Money> TBookingStapel::vatPreviewOf(Money amount) const
{
    // Unlike updatePreview, an amount that is too large gives no preview and no message here.
    try {
        if (const auto split = vatSplitOf(amount))
            return split->MwSt;
    } catch (const platform::MoneyError&) {
        // Said when the amount is taken.
    }
    return std::nullopt;
}

bool TBookingStapel::eFWBetragExit()
{
    // An empty or zero foreign amount converts nothing and leaves the base amount as it is.
    if (eFWBetrag.isEmpty() || eFWBetrag.Value().isZero())
        return false;
    // The currency goes into engine_ before the conversion, so it stays there even when the
    // conversion fails.
    engine_.FWaehrung = eWaehrung;
    std::optional<posting::Conversion> conversion;
    try {
        conversion = rates_.convert(eFWBetrag.Value(), context_.State().AktBasisWaehrung, eWaehrung);
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    } catch (const platform::MoneyError&) {
        context_.prompts().message(posting::kBetragZuGrossText.arg(eFWBetrag.Value().toDisplayString()),
                                   platform::MessageKind::Warning);
        FocusRequest = Focus::ForeignAmount;
        return false;
    }
    // No rate found: warns and returns the focus to the foreign amount, without touching the base
    // amount.
    if (!conversion) {
        context_.prompts().message(books::messages::kRateMissing, platform::MessageKind::Warning);
        FocusRequest = Focus::ForeignAmount;
        return false;
    }
    eBasisBetrag.setValue(conversion->BasisBetrag);
    engine_.Kurs = conversion->Kurs;
    FocusRequest = Focus::BaseAmount;
    return true;
}

bool TBookingStapel::cxDateEdit1Exit()
{
    // An invalid date with blank text is an empty field: it is accepted here and listed as missing
    // on save. Text that reads as no date, such as "31.02.2026", gets a warning.
    if (!cxDateEdit1.isValid()) {
        if (cxDateEdit1Unreadable.trimmed().isEmpty())
            return true;
        context_.prompts().message(books::messages::invalidDate(kBelegdatumCaption, cxDateEdit1Unreadable),
                                   platform::MessageKind::Warning);
        FocusRequest = Focus::VoucherDate;
        return false;
    }
    // The same period and lock rule that CheckPendingBooking applies on save.
    if (const auto refusal = VoucherDateRefusal(cxDateEdit1, context_.State())) {
        context_.prompts().message(*refusal, platform::MessageKind::Warning);
        FocusRequest = Focus::VoucherDate;
        return false;
    }
    return true;
}

void TBookingStapel::cxCheckBox1PropertiesChange()
{
    cxGrid1 = cxCheckBox1;
}

// --- Keys ----------------------------------------------------------------------------------

bool TBookingStapel::FormKeyDown(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Only Ctrl with no other modifier counts, so Ctrl+Shift+X is not a swap.
    const bool ctrl = modifiers == Qt::ControlModifier;
    if (ctrl && key == Qt::Key_X) {
        swapAccounts();
        return true;
    }
    if (ctrl && key == Qt::Key_R) {
        // Ctrl+R acts only while "Buchung ändern" is enabled, but the key counts as the window's
        // either way.
        if (bBuchungUndo)
            cxButton2Click();
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_F5:
        TabWalksEntryLineOnly = true;
        FocusRequest = Focus::VoucherDate;
        return true;
    case Qt::Key_F6:
        TabWalksEntryLineOnly = false;
        FocusRequest = Focus::Reconciliation;
        return true;
    case Qt::Key_F7:
        // F7 moves the focus only while the grid is enabled, yet the key is still consumed.
        if (cxGrid1)
            FocusRequest = Focus::PendingGrid;
        return true;
    case Qt::Key_F8:
        FocusRequest = Focus::SplitSoll;
        return true;
    case Qt::Key_F9:
        FocusRequest = Focus::CostCentre;
        return true;
    default:
        return false;
    }
}

// Swaps the accounts, found by number (the pickers may hold other items during a split entry).
void TBookingStapel::swapAccounts()
{
    const books::TKonto* soll = cbSoll.current();
    const books::TKonto* haben = cbHaben.current();
    if (!soll || !haben)
        return;
    // Each account is looked up by its text in the other picker. If either picker lacks the
    // other's account, for example during a split, nothing changes.
    const int sollIndex = cbHaben.IndexOf(cbSoll.Text());
    const int habenIndex = cbSoll.IndexOf(cbHaben.Text());
    if (sollIndex < 0 || habenIndex < 0)
        return;
    // Both pickers are cleared and engine_ is reset before the new indices are set, so nothing of
    // the previous pair is left in the engine state.
    cbSoll.setItemIndex(-1);
    cbHaben.setItemIndex(-1);
    engine_ = posting::EngineState();
    cbSoll.setItemIndex(habenIndex);
    cbHaben.setItemIndex(sollIndex);
}

// --- Pending rows --------------------------------------------------------------------------

void TBookingStapel::reloadRows()
{
    try {
        PendingRows = context_.DataModule1().PendingBookings().readOwn();
        PendingOwners = PendingRowOwners(context_.UniDBConnection1());
    } catch (const DbError& error) {
        PendingRows.clear();
        PendingOwners.clear();
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // Focuses the last row read. With no rows this gives -1, meaning none.
    FocusedRow = static_cast<int>(PendingRows.size()) - 1;
    ++RowsRevision;
}

void TBookingStapel::bBookingOutClick()
{
    // No batch posting set, as in tests: nothing happens.
    if (batchPosting_)
        batchPosting_();
}

void TBookingStapel::afterBatchPosting(bool redrawVoucher)
{
    // SelChange is off while the panels are emptied, so no selection handling runs halfway
    // through.
    SelChange = false;
    openItem_->clearPanel();
    panelShowsRow_ = false;
    costs_->showCostBooking(0);
    SelChange = true;
    reloadRows();
    // The balances and the items the batch made or settled are the partner's now.
    try {
        seen_.note();
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    showAmountsAgain();
    // The voucher number is proposed again only when the caller asks for it.
    if (!redrawVoucher)
        return;
    try {
        proposeBelegNr();
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

const books::CBuchungRow* TBookingStapel::focused() const
{
    // -1 or any stale index gives nullptr.
    if (FocusedRow < 0 || FocusedRow >= static_cast<int>(PendingRows.size()))
        return nullptr;
    return &PendingRows[static_cast<std::size_t>(FocusedRow)];
}

void TBookingStapel::setFocusedRow(int row)
{
    FocusedRow = row;
    cxGrid1DBTableView1SelectionChanged();
}

void TBookingStapel::cxGrid1DBTableView1SelectionChanged()
{
    // Ignored while rows are being rebuilt (SelChange off) or while a row is taken back for
    // change.
    if (!SelChange || StapelBuchung_Reversed)
        return;
    const books::CBuchungRow* row = focused();
    // A line of a split booking is changed through its split.
    bBuchungUndo = !(row && row->Split == 1) && !split_->active(*this);
    // With no row focused, 0 shows the empty cost panel.
    costs_->showCostBooking(row ? row->KostenBuchung_Nr : 0);
    reconciliation_->rowSelected(row);
    if (row) {
        panelShowsRow_ = true;
        rowOpenItems_->refresh(*this, *row, *openItem_);
    }
}

SaveResult TBookingStapel::OKBtnClick()
{
    return save_->OKBtnClick();
}

void TBookingStapel::cxButton2Click()
{
    change_->cxButton2Click();
}

void TBookingStapel::bResetUndoClick()
{
    change_->bResetUndoClick();
}

void TBookingStapel::bDelClick()
{
    change_->bDelClick();
}

void TBookingStapel::setChangeMode(bool on)
{
    // All flags follow one switch. On disables "Buchung ändern", "Löschen" and the grid and sets
    // KostenManuellVerteilt; off restores them.
    StapelBuchung_Reversed = on;
    KostenManuellVerteilt = on;
    Booking_Undo = on;
    bBuchungUndo = !on;
    bDel = !on;
    cxGrid1 = !on;
}

void TBookingStapel::clearForNextBooking()
{
    eBasisBetrag.setValue(Money());
    eFWBetrag.clear();
    eOPBeleg_Nr.Text = QString();
    // The debtor and creditor flags are cleared with the amounts; the rate in engine_ stays.
    engine_.DebitorBuchung = false;
    engine_.KreditorBuchung = false;
}

void TBookingStapel::showRow(const books::CBuchungRow& row)
{
    // Selection handling is suspended while the rows and the focus are rewritten.
    SelChange = false;
    // Ordered by number; a new row is the last but for a replaced one.
    auto at = std::lower_bound(PendingRows.begin(), PendingRows.end(), row.CBuchung_Nr,
                               [](const auto& pending, int nr) { return pending.CBuchung_Nr < nr; });
    if (at != PendingRows.end() && at->CBuchung_Nr == row.CBuchung_Nr)
        *at = row;
    else
        at = PendingRows.insert(at, row);
    // Taken from the iterator that insert returned, because insert may move the storage.
    FocusedRow = static_cast<int>(at - PendingRows.begin());
    ++RowsRevision;
    SelChange = true;
}

// --- Voucher numbers -----------------------------------------------------------------------

void TBookingStapel::proposeBelegNr()
{
    // A DbError propagates to the caller.
    eBeleg_Nr = belegNumbers_.proposal(context_.State().BH_FileName);
}

void TBookingStapel::renewBelegNr()
{
    const books::BookkeepingState& state = context_.State();
    // No renewal when voucher numbers are not automatic, or while a split keeps one voucher for
    // all its lines.
    if (!state.AutoBelegNr || split_->active(*this))
        return;
    try {
        eBeleg_Nr = belegNumbers_.shownAgain(state.BH_FileName, eBeleg_Nr);
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

void TBookingStapel::FormActivate()
{
    renewBelegNr();
    try {
        // Nothing booked since the last note: the amounts shown stay.
        if (!seen_.changed())
            return;
        // Seen first: a message while the amounts are read brings the window to the front again.
        seen_.note();
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    // Coming to the front moves no focus: what the reads ask for waits for the bookkeeper.
    const Focus focus = FocusRequest;
    showAmountsAgain();
    FocusRequest = focus;
}

void TBookingStapel::showAmountsAgain()
{
    // Only sides with a chosen account show a balance.
    for (const bool soll : {true, false})
        if ((soll ? cbSoll : cbHaben).current())
            showBalance(soll);
    const books::CBuchungRow* row = focused();
    // While the panel shows a selected row, only that row's items are refreshed and the entry
    // line's reference is left alone.
    if (row && panelShowsRow_) {
        rowOpenItems_->refresh(*this, *row, *openItem_);
        return;
    }
    followPaymentPartner();
    // A named item is shown only while the reference field is enabled and holds text.
    if (eOPBeleg_Nr.Enabled && !eOPBeleg_Nr.Text().trimmed().isEmpty()) {
        try {
            openItem_->showNamedItem(*this);
        } catch (const DbError& error) {
            context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        }
    }
}

QString TBookingStapel::voucherForSaving()
{
    eBeleg_Nr = belegNumbers_.forSaving(context_.State().BH_FileName, eBeleg_Nr);
    return eBeleg_Nr;
}

bool TBookingStapel::showsProposedVoucher() const
{
    return belegNumbers_.showsProposal(eBeleg_Nr);
}

void TBookingStapel::proposeNextBelegNr()
{
    try {
        // Same rule as renewBelegNr: automatic numbers and no split. A DbError is reported here
        // and does not propagate.
        if (context_.State().AutoBelegNr && !split_->active(*this))
            proposeBelegNr();
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

// --- Recurring templates -------------------------------------------------------------------

void TBookingStapel::cxLookupComboBox1PropertiesEditValueChanged()
{
    templateEntry_->cxLookupComboBox1PropertiesEditValueChanged();
}

void TBookingStapel::cxButton1Click()
{
    templateEntry_->cxButton1Click();
}

void TBookingStapel::cxButton4Click()
{
    templateEntry_->cxButton4Click();
}

void TBookingStapel::reloadTemplates()
{
    templateEntry_->reloadTemplates();
}

// Forwards to the template part, which holds both the template being edited and the store of
// templates.
TRBuchung& TBookingStapel::RBuchung()
{
    return templateEntry_->RBuchung();
}

RBuchungStore& TBookingStapel::Templates()
{
    return templateEntry_->Templates();
}

}  // namespace journal

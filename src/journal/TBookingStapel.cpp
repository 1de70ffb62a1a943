#include "journal/TBookingStapel.h"

#include "journal/PendingRowOwners.h"

#include "journal/BookingTexts.h"
#include "journal/PendingRowRemoval.h"
#include "journal/VoucherDateCheck.h"
#include "journal/costs/CostDistribution.h"
#include "journal/reconciliation/Reconciliation.h"
#include "journal/reconciliation/RowOpenItems.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/KontoLabel.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "platform/core/Clock.h"
#include "platform/core/MoneyError.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"
#include "posting/PendingBookingRow.h"
#include "posting/PostingLayout.h"
#include "posting/TBuchungsErfassung.h"
#include "posting/VatAmounts.h"

#include <utility>


namespace journal {
namespace {

using platform::Money;
using platform::db::DbError;

constexpr int kMoneyAccountCategory = 124;

// A template as the picker lists it: "Bezeichnung", "Text", "Soll", "Haben", "MwSt Code".
QString TemplateLabel(const RBuchungRow& row)
{
    QStringList columns{row.Bezeichnung, platform::NoneMarker::fromStored(row.Text1), row.Soll, row.Haben,
                        platform::NoneMarker::fromStored(row.MwSt_Code)};
    return columns.join(QStringLiteral("  |  "));
}

}  // namespace

TBookingStapel::TBookingStapel(books::Context& context)
    : context_(context)
    , reactions_(*this, engine_, context.State(), context.prompts(), posting::PersonalAccounts::KeepCode)
    , rates_(context.UniDBConnection1())
    , templates_(context.UniDBConnection1())
    , splitEntry_(context.UniDBConnection1())
    , cBuchungNr_(context.UniDBConnection1(), books::Generator::CBuchungNr)
    , QryGetDebiSum(context.UniDBConnection1(),
                    QStringLiteral("Select Sum(OffenerBetrag) as SumDebitor from Debitoren_OP where Debitor_Nr = :Debitor_Nr"))
    , QryGetKrediSum(context.UniDBConnection1(),
                     QStringLiteral("Select Sum(OffenerBetrag) as SumKreditor from Kreditoren_OP where Kreditor_Nr = :Kreditor_Nr"))
    , vatCodes_(context, [this] { vatCodesChanged(); })
    , belegNumbers_(context.UniDBConnection1())
{
    cbSoll.onChange([this] { cxComboBox1Click(); });
    cbHaben.onChange([this] { cxComboBox2Click(); });
    cbMwSt.onChange([this] { cbMwStPropertiesEditValueChanged(); });
    eBasisBetrag.onChange([this] { eBasisBetragPropertiesEditValueChanged(); });
    eFWBetrag.onChange([this] { engine_.Kurs = 0.0; });
    cxLookupComboBox1.onChange([this] { cxLookupComboBox1PropertiesEditValueChanged(); });
    eFWBetrag.Enabled = false;
    eOPBeleg_Nr.Enabled = false;
    eOPBeleg_Nr.TabStop = false;
    costDistribution_ = std::make_unique<CostDistribution>(*this);
    reconciliation_ = std::make_unique<Reconciliation>(*this);
    rowOpenItems_ = std::make_unique<RowOpenItems>(context.UniDBConnection1());
    costs_ = costDistribution_.get();
}

TBookingStapel::~TBookingStapel() = default;

// --- Window --------------------------------------------------------------------------------

void TBookingStapel::Button_NeueBuchung_Click()
{
    if (Showing) {
        Init();
        if (window_.raise)
            window_.raise();
        return;
    }
    b1Buchung = false;
    Init();
    if (window_.show) {
        window_.show();
    } else {
        Showing = true;
        FormShow();
    }
}

void TBookingStapel::closeWindow()
{
    if (!Showing)
        return;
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
    books::BookkeepingState& state = context_.State();
    cxLookupComboBox1.setItemIndex(-1);
    cbSoll.clear();
    cbHaben.clear();
    ceSaldoSollKonto.reset();
    ceSaldoHabenKonto.reset();
    cbMwSt.clear();
    clearEntryLine();
    cbStammText = platform::TextCombo();
    eBeleg_Nr.clear();
    eOPBeleg_Nr.Text = QString();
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
    costs_->showCostBooking(0);
}

void TBookingStapel::reloadTemplates()
{
    std::vector<platform::Picker<RBuchungRow>::Item> items;
    try {
        for (RBuchungRow& row : templates_.readAll())
            items.push_back({TemplateLabel(row), std::move(row)});
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    cxLookupComboBox1.clear();
    cxLookupComboBox1.addItems(std::move(items));
}

void TBookingStapel::RefillAccountPickers()
{
    cbSoll.clear();
    cbHaben.clear();
    const auto& collection = context_.ContoCollection();
    if (!collection)
        return;
    for (posting::Picker<books::TKonto>* picker : {&cbSoll, &cbHaben}) {
        for (const books::KontoList* list : {&collection->Aktiven_KList, &collection->Passiven_KList,
                                           &collection->Aufwand_KList, &collection->Ertrag_KList,
                                           &collection->Debitoren_KList, &collection->Kreditoren_KList,
                                           &collection->Eroeffnung_KList})
            LoadCBBuchungsKontos(*picker, *list);
    }
}

void TBookingStapel::LoadCBBuchungsKontos(posting::Picker<books::TKonto>& CB, const books::KontoList& KList) const
{
    const books::BookkeepingState& state = context_.State();
    std::vector<posting::Picker<books::TKonto>::Item> items;
    items.reserve(KList.size());
    for (const auto& konto : KList) {
        // Group placeholders (number 0) and the collective partner accounts are never booked here.
        if (konto->Konto_Nr == 0 || konto->Konto_Nr == state.DebitorKonto_Nr || konto->Konto_Nr == state.KreditorKonto_Nr)
            continue;
        items.push_back({books::KontoLabel(konto->Konto_Nr, konto->Konto_Name), *konto});
    }
    CB.addItems(std::move(items));
}

void TBookingStapel::LoadCBMoneyAccounts(posting::Picker<books::TKonto>& CB) const
{
    const auto& collection = context_.ContoCollection();
    if (!collection)
        return;
    std::vector<posting::Picker<books::TKonto>::Item> items;
    for (const auto& konto : collection->Aktiven_KList) {
        if (konto->Konto_Nr != 0 && konto->Kategorie == kMoneyAccountCategory)
            items.push_back({books::KontoLabel(konto->Konto_Nr, konto->Konto_Name), *konto});
    }
    CB.addItems(std::move(items));
}

void TBookingStapel::LoadKontos(posting::Picker<books::TKonto>& CB, const books::KontoList& KList)
{
    std::vector<posting::Picker<books::TKonto>::Item> items;
    for (const auto& konto : KList) {
        if (konto->Konto_Nr != 0 && konto->MwSt_Konto != QStringLiteral("M") && konto->MwSt_Konto != QStringLiteral("V"))
            items.push_back({books::KontoLabel(konto->Konto_Nr, konto->Konto_Name), *konto});
    }
    CB.addItems(std::move(items));
}

void TBookingStapel::FormShow()
{
    cxCheckBox1 = true;
    cxCheckBox1PropertiesChange();
    reloadTemplates();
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
    cxGrid1DBTableView1SelectionChanged();
    cxDateEdit1 = context_.clock().today();
    FocusRequest = Focus::VoucherDate;
}

void TBookingStapel::FormClose()
{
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
    if (!(soll ? cbSoll : cbHaben).current())
        return;
    soll ? reactions_.sollChosen(cbSoll.current()) : reactions_.habenChosen(cbHaben.current());
    showBalance(soll);
    // A payment whose item is not named yet: the partner's open items show beside the entry line.
    if (eOPBeleg_Nr.Enabled && eOPBeleg_Nr.Text().trimmed().isEmpty()) {
        try {
            openItem_->paymentPartnerChosen(*this);
        } catch (const DbError& error) {
            context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        }
    }
}

void TBookingStapel::gOPDblClick(int row)
{
    const std::vector<OpenItemPanelRow>& rows = gOPView();
    if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<std::size_t>(row)].Beleg.isEmpty()
        || !eOPBeleg_Nr.Enabled)
        return;
    eOPBeleg_Nr.Text = rows[static_cast<std::size_t>(row)].Beleg;
    eOPBeleg_NrExit();
    FocusRequest = Focus::BaseAmount;
}

void TBookingStapel::showBalance(bool soll)
{
    const books::TKonto* konto = (soll ? cbSoll : cbHaben).current();
    std::optional<Money>& display = soll ? ceSaldoSollKonto : ceSaldoHabenKonto;
    display.reset();
    try {
        if (konto->isPartner()) {
            platform::db::Statement& query = konto->isDebtor() ? QryGetDebiSum : QryGetKrediSum;
            query.setInt(konto->isDebtor() ? QStringLiteral("Debitor_Nr") : QStringLiteral("Kreditor_Nr"), konto->Konto_Nr);
            query.execute();
            const platform::db::ClosingRows closing(query);
            if (query.next() && !query.isNull(0))
                display = query.getMoney(0);
        } else {
            display = context_.DataModule1().GetKontoBetrag(konto->Konto_Nr);
        }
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
    if (cbMwSt.Text() == QStringLiteral("0")) {
        if (codeChanged)
            cbMwSt.setItemIndex(-1);
        else
            ceMwStBetrag = Money();
        return;
    }
    if (codeChanged && split_->active(*this) && code->namesBothTaxAccounts()) {
        context_.prompts().message(kSplitCodeText, platform::MessageKind::Warning);
        FocusRequest = Focus::VatCode;
        return;
    }
    try {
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
    if (eFWBetrag.isEmpty() || eFWBetrag.Value().isZero())
        return false;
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
    if (!cxDateEdit1.isValid()) {
        if (cxDateEdit1Unreadable.trimmed().isEmpty())
            return true;
        context_.prompts().message(books::messages::invalidDate(kBelegdatumCaption, cxDateEdit1Unreadable),
                                   platform::MessageKind::Warning);
        FocusRequest = Focus::VoucherDate;
        return false;
    }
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
    const bool ctrl = modifiers == Qt::ControlModifier;
    if (ctrl && key == Qt::Key_X) {
        swapAccounts();
        return true;
    }
    if (ctrl && key == Qt::Key_R) {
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
    const int sollIndex = cbHaben.IndexOf(cbSoll.Text());
    const int habenIndex = cbSoll.IndexOf(cbHaben.Text());
    if (sollIndex < 0 || habenIndex < 0)
        return;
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
        PendingRows = context_.DataModule1().PendingBookings().readAll();
        PendingOwners = PendingRowOwners(context_.UniDBConnection1());
    } catch (const DbError& error) {
        PendingRows.clear();
        PendingOwners.clear();
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    FocusedRow = static_cast<int>(PendingRows.size()) - 1;
    ++RowsRevision;
}

void TBookingStapel::bBookingOutClick()
{
    if (batchPosting_)
        batchPosting_();
}

void TBookingStapel::afterBatchPosting(bool redrawVoucher)
{
    SelChange = false;
    openItem_->clearPanel();
    costs_->showCostBooking(0);
    SelChange = true;
    reloadRows();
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
    if (!SelChange || StapelBuchung_Reversed)
        return;
    const books::CBuchungRow* row = focused();
    // A line of a split booking is changed through its split.
    bBuchungUndo = !(row && row->Split == 1) && !split_->active(*this);
    costs_->showCostBooking(row ? row->KostenBuchung_Nr : 0);
    reconciliation_->rowSelected(row);
    if (row)
        rowOpenItems_->refresh(*this, *row, *openItem_);
}

// A text too long for its column is the bookkeeper's to shorten; any other error rolled back.
SaveResult TBookingStapel::saveFailed(const DbError& error)
{
    if (const auto* tooLong = dynamic_cast<const platform::db::TextTooLong*>(&error))
        return refuse(tooLong->message());
    context_.prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
    return SaveResult::DatabaseError;
}

// The message of a refusal, and the focus back on the field it is about.
SaveResult TBookingStapel::refuse(const QString& message, EntryField field)
{
    context_.prompts().message(message, platform::MessageKind::Warning);
    switch (field) {
    case EntryField::VoucherDate: FocusRequest = Focus::VoucherDate; break;
    case EntryField::Soll: FocusRequest = Focus::Soll; break;
    case EntryField::Haben: FocusRequest = Focus::Haben; break;
    case EntryField::ForeignAmount: FocusRequest = Focus::ForeignAmount; break;
    case EntryField::BaseAmount: FocusRequest = Focus::BaseAmount; break;
    case EntryField::VatCode: FocusRequest = Focus::VatCode; break;
    case EntryField::None: break;
    }
    return SaveResult::Refused;
}

std::optional<SaveRefusal> TBookingStapel::checkSave()
{
    if (!amountsReadable())
        return SaveRefusal{platform::AmountEdit::InvalidMessage,
                           eFWBetrag.isValid() ? EntryField::BaseAmount : EntryField::ForeignAmount};
    // A date typed wrongly is named, not taken for a missing one.
    if (!cxDateEdit1.isValid() && !cxDateEdit1Unreadable.trimmed().isEmpty())
        return SaveRefusal{books::messages::invalidDate(kBelegdatumCaption, cxDateEdit1Unreadable), EntryField::VoucherDate};
    // "0" is no code.
    if (cbMwSt.Text() == QStringLiteral("0"))
        cbMwSt.setItemIndex(-1);
    if (auto refusal = CheckPendingBooking(*this, context_.State())) {
        if (refusal->clearAccounts) {
            cbSoll.setItemIndex(-1);
            cbHaben.setItemIndex(-1);
        }
        return refusal;
    }
    if (const auto refusal = split_->refusal(*this))
        return SaveRefusal{*refusal};
    return std::nullopt;
}

SaveResult TBookingStapel::OKBtnClick()
{
    if (const auto refusal = checkSave())
        return refuse(refusal->message, refusal->field);
    const posting::TMwStDataDA* code = cbMwSt.current();
    AktKostenNettoBetrag = code && code->Netto == 0
        ? posting::CalculateNettoBetrag(eBasisBetrag.Value(), posting::VatRate(code->Prozent))
        : eBasisBetrag.Value();
    cxGrid1 = true;
    ceMwStBetrag = Money();
    std::optional<books::CBuchungRow> replaced;
    if (StapelBuchung_Reversed) {
        const books::CBuchungRow* row = nullptr;
        for (const auto& pending : PendingRows) {
            if (pending.CBuchung_Nr == AktCBuchung_Nr)
                row = &pending;
        }
        if (!row || !costs_->needsNewDistribution(*this, *row))
            return updateInPlace();
        // Stored anew under its number once the new distribution is complete.
        replaced = *row;
        StapelBuchung_Reversed = false;
        KostenManuellVerteilt = false;
        TakeSameCBuchungNr = true;
    }
    if (!KostenManuellVerteilt && costs_->startHandDistribution(*this)) {
        ReplacedRow = std::move(replaced);
        return SaveResult::DistributionStarted;
    }
    if (!replaced)
        replaced = std::exchange(ReplacedRow, std::nullopt);
    return insertRow(std::move(replaced));
}

SaveResult TBookingStapel::insertRow(std::optional<books::CBuchungRow> replaced)
{
    platform::db::Connection& connection = context_.UniDBConnection1();
    books::CBuchungRow row = posting::PendingBookingRow(
        enteredBooking(), eBasisBetrag.Value(),
        posting::BookingDate(context_.State().In_BuchungsDatum, cxDateEdit2, context_.clock().today()));
    row.Split = split_->active(*this) ? 1 : 0;
    try {
        platform::db::TransactionGuard transaction(connection);
        split_->writeInfoRow(*this);
        row.KostenBuchung_Nr = costs_->distributeByKey(*this);
        if (replaced) {
            PendingRowRemoval(connection).remove(*replaced);
            row.CBuchung_Nr = replaced->CBuchung_Nr;
        } else if (TakeSameCBuchungNr) {
            row.CBuchung_Nr = AktCBuchung_Nr;
        } else {
            row.CBuchung_Nr = cBuchungNr_.next();
        }
        context_.DataModule1().PendingBookings().insert(row);
        transaction.commit();
    } catch (const SaveRefused& refusal) {
        return refuse(refusal.message());
    } catch (const DbError& error) {
        return saveFailed(error);
    }
    noteOwner(row.CBuchung_Nr);
    costs_->saved(*this, row);
    KostenManuellVerteilt = false;
    TakeSameCBuchungNr = false;
    if (replaced) {
        std::erase_if(PendingRows, [&](const auto& pending) { return pending.CBuchung_Nr == replaced->CBuchung_Nr; });
        setChangeMode(false);
    }
    afterSave(row);
    split_->saved(*this);
    return SaveResult::Saved;
}

// Shows the saved row as the focused one and prepares the next booking; date, accounts, text
// and VAT code stay.
void TBookingStapel::afterSave(const books::CBuchungRow& row)
{
    LastBeleg_Nr = row.Beleg_Nr;
    voucherSaved(row.Beleg_Nr);
    proposeNextBelegNr();
    showRow(row);
    clearAmounts();
    FocusRequest = Focus::VoucherDate;
    cxGrid1DBTableView1SelectionChanged();
}

// The grid names who saved each row, a row saved here at once: the connection's user, read once
// for each bookkeeping.
void TBookingStapel::noteOwner(int cBuchungNr)
{
    const QString& file = context_.State().BH_FileName;
    try {
        if (!owner_ || owner_->first != file)
            owner_ = std::pair{file, PendingRowOwnerOf(context_.UniDBConnection1())};
        PendingOwners[cBuchungNr] = owner_->second;
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

// What the entry line holds; a foreign amount only while the accounts take one (one left from an
// earlier row in a foreign currency is not this booking's).
posting::PostingInput TBookingStapel::enteredBooking() const
{
    posting::PostingInput input = posting::EnteredBooking(*this);
    if (!eFWBetrag.Enabled)
        input.FWBetrag = Money();
    return input;
}

// The next booking starts without amounts; date, accounts, text and VAT code stay.
void TBookingStapel::clearAmounts()
{
    eBasisBetrag.setValue(Money());
    eFWBetrag.clear();
    engine_.DebitorBuchung = false;
    engine_.KreditorBuchung = false;
}

void TBookingStapel::showRow(const books::CBuchungRow& row)
{
    SelChange = false;
    // Ordered by number; a new row is the last but for a replaced one.
    auto at = std::lower_bound(PendingRows.begin(), PendingRows.end(), row.CBuchung_Nr,
                               [](const auto& pending, int nr) { return pending.CBuchung_Nr < nr; });
    if (at != PendingRows.end() && at->CBuchung_Nr == row.CBuchung_Nr)
        *at = row;
    else
        at = PendingRows.insert(at, row);
    FocusedRow = static_cast<int>(at - PendingRows.begin());
    ++RowsRevision;
    SelChange = true;
}

void TBookingStapel::proposeBelegNr()
{
    books::BookkeepingState& state = context_.State();
    state.NewID = belegNumbers_.propose(state.BH_FileName);
    eBeleg_Nr = QString::number(state.NewID);
}

// A row now carries the voucher number: the next proposal is a number after it.
void TBookingStapel::voucherSaved(const QString& belegNr)
{
    try {
        belegNumbers_.saved(context_.State().BH_FileName, belegNr);
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

// The entry line proposes the next free voucher again (a split keeps its voucher for every line).
void TBookingStapel::proposeNextBelegNr()
{
    try {
        if (context_.State().AutoBelegNr && !split_->active(*this))
            proposeBelegNr();
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
}

// The row taken back for change, stored in place in one transaction: what the entry line
// shows, over the columns the batch window does not write.
SaveResult TBookingStapel::updateInPlace()
{
    platform::db::Connection& connection = context_.UniDBConnection1();
    books::PendingBookingStore& store = context_.DataModule1().PendingBookings();
    books::CBuchungRow row;
    try {
        platform::db::TransactionGuard transaction(connection);
        const std::optional<books::CBuchungRow> stored = store.read(AktCBuchung_Nr);
        if (!stored) {
            transaction.rollback();
            return refuse(kNichtMehrImStapelText);
        }
        row = posting::PendingBookingRow(enteredBooking(), eBasisBetrag.Value(), stored->BuchungsDatum);
        row.CBuchung_Nr = stored->CBuchung_Nr;
        row.Text2 = stored->Text2;
        row.Kurs = stored->Kurs;
        row.MwStID = stored->MwStID;
        row.Kostenstelle = stored->Kostenstelle;
        row.Buchungs_Nr = stored->Buchungs_Nr;
        row.Buchungs_Nr_2 = stored->Buchungs_Nr_2;
        row.Buchungs_Nr_3 = stored->Buchungs_Nr_3;
        row.Split = split_->active(*this) ? 1 : stored->Split;
        row.KostenBuchung_Nr = stored->KostenBuchung_Nr;
        const bool carriesCosts = FindCostCarrier(cbSoll.current(), cbHaben.current()).has_value();
        if (!carriesCosts && stored->KostenBuchung_Nr != 0) {
            PendingRowRemoval(connection).removeCostBooking(stored->KostenBuchung_Nr);
            row.KostenBuchung_Nr = 0;
        }
        if (!store.update(row)) {
            transaction.rollback();
            return refuse(kNichtMehrImStapelText);
        }
        transaction.commit();
    } catch (const DbError& error) {
        return saveFailed(error);
    }
    voucherSaved(row.Beleg_Nr);
    split_->saved(*this);
    setChangeMode(false);
    // The changed row's number is its own; a new booking gets the next.
    proposeNextBelegNr();
    showRow(row);
    clearAmounts();
    cxGrid1DBTableView1SelectionChanged();
    return SaveResult::Updated;
}

// While a row is taken back for change, the grid and the commands on other rows rest.
void TBookingStapel::setChangeMode(bool on)
{
    StapelBuchung_Reversed = on;
    KostenManuellVerteilt = on;
    Booking_Undo = on;
    bBuchungUndo = !on;
    bDel = !on;
    cxGrid1 = !on;
}

void TBookingStapel::cxButton2Click()
{
    if (StapelBuchung_Reversed) {
        context_.prompts().message(kAendernOffenText, platform::MessageKind::Warning);
        return;
    }
    const books::CBuchungRow* focusedRow = focused();
    if (!focusedRow) {
        context_.prompts().message(kBuchungWaehlenText, platform::MessageKind::Warning);
        return;
    }
    const books::CBuchungRow row = *focusedRow;
    AktCBuchung_Nr = row.CBuchung_Nr;
    Stapel_KostenBuchung_Nr = row.KostenBuchung_Nr;
    cxDateEdit1 = row.BelegDatum;
    cxDateEdit2 = row.BuchungsDatum;
    if (!row.Text1.isEmpty())
        cbStammText.Text = row.Text1;
    cbSoll.setItemIndex(-1);
    cbSoll.selectText(row.Soll);
    cbSollItemIndex = cbSoll.ItemIndex();
    cbHaben.setItemIndex(-1);
    cbHaben.selectText(row.Haben);
    cbHabenItemIndex = cbHaben.ItemIndex();
    if (row.OPBeleg_Nr != QStringLiteral("0"))
        eOPBeleg_Nr.Text = row.OPBeleg_Nr;
    // The stored base amount comes along, so that a row changed only in its text saves as it was.
    eBasisBetrag.setValue(row.BasisBetrag);
    if (!row.Betrag.isZero()) {
        eFWBetrag.setValue(row.Betrag);
        engine_.Kurs = row.Kurs;
    } else if (!eWaehrung.isEmpty()) {
        eFWBetrag.setValue(row.BasisBetrag);
    }
    CBasisBetrag = row.BasisBetrag;
    cbMwSt.setItemIndex(-1);
    if (!row.MwSt_Code.isEmpty())
        cbMwSt.selectText(row.MwSt_Code);
    if (!row.Beleg_Nr.isEmpty())
        eBeleg_Nr = row.Beleg_Nr;
    setChangeMode(true);
}

void TBookingStapel::bResetUndoClick()
{
    setChangeMode(false);
    proposeNextBelegNr();
}

void TBookingStapel::bDelClick()
{
    if (StapelBuchung_Reversed)
        return;
    const books::CBuchungRow* focusedRow = focused();
    if (!focusedRow)
        return;
    const books::CBuchungRow row = *focusedRow;
    if (!context_.prompts().question(kBuchungLoeschenText))
        return;
    openItem_->clearPanel();
    try {
        platform::db::TransactionGuard transaction(context_.UniDBConnection1());
        PendingRowRemoval(context_.UniDBConnection1()).remove(row);
        transaction.commit();
    } catch (const DbError&) {
        context_.prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
        return;
    }
    SelChange = false;
    std::erase_if(PendingRows, [&](const auto& pending) { return pending.CBuchung_Nr == row.CBuchung_Nr; });
    FocusedRow = std::min(FocusedRow, static_cast<int>(PendingRows.size()) - 1);
    ++RowsRevision;
    SelChange = true;
    split_->removed(*this, row);
    if (PendingRows.empty()) {
        // The last row is gone: a new series starts.
        FormClose();
        Init();
        FormShow();
        b1Buchung = false;
    } else {
        cxGrid1DBTableView1SelectionChanged();
    }
}

// --- Recurring templates -------------------------------------------------------------------

void TBookingStapel::cxLookupComboBox1PropertiesEditValueChanged()
{
    const RBuchungRow* picked = cxLookupComboBox1.current();
    if (!picked)
        return;
    const RBuchungRow row = *picked;
    clearEntryLine();
    cbStammText.Text = QString();
    if (!platform::NoneMarker::isNone(row.Text1))
        cbStammText.Text = row.Text1;
    cbSoll.setItemIndex(-1);
    cbSoll.selectText(row.Soll);
    cbHaben.setItemIndex(-1);
    cbHaben.selectText(row.Haben);
    eBasisBetrag.setValue(row.BasisBetrag);
    cbMwSt.setItemIndex(-1);
    if (!platform::NoneMarker::isNone(row.MwSt_Code) && !row.MwSt_Code.isEmpty())
        cbMwSt.selectText(row.MwSt_Code);
}

void TBookingStapel::cxButton1Click()
{
    rBuchung_.FormShow();
    context_.dialogs().showModal(rBuchung_);
    if (!rBuchung_.Accepted)
        return;
    RBuchungRow row;
    row.Bezeichnung = rBuchung_.RBezeichnung;
    row.Text1 = cbStammText.Text;
    row.Soll = cbSoll.Text();
    row.Haben = cbHaben.Text();
    row.BasisBetrag = eBasisBetrag.Value().roundedToCents();
    row.MwSt_Code = platform::NoneMarker::orNone(cbMwSt.Text());
    row.FremdWaehrung = platform::NoneMarker::orNone(eWaehrung);
    row.Betrag = eFWBetrag.Value().roundedToCents();
    row.Beleg_Nr = eBeleg_Nr;
    try {
        templates_.insert(row);
    } catch (const platform::db::TextTooLong& tooLong) {
        context_.prompts().message(tooLong.message(), platform::MessageKind::Warning);
        return;
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return;
    }
    reloadTemplates();
}

void TBookingStapel::cxButton4Click()
{
    cxLookupComboBox1.setItemIndex(-1);
    cbSoll.setItemIndex(-1);
    cbHaben.setItemIndex(-1);
    engine_ = posting::EngineState();
    ceSaldoSollKonto.reset();
    ceSaldoHabenKonto.reset();
    clearEntryLine();
    cbStammText.Text = QString();
    eBeleg_Nr.clear();
    proposeNextBelegNr();
}

}  // namespace journal

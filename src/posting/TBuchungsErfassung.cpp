/*
 * Holds the state behind the booking-entry window and moves a booking from its inputs to the
 * posting engine. The constructor wires the pickers and amount fields to reactions. Init and
 * FormShow prepare a run. The reactions update the shared engine_ and foreignAmount_. OKBtnClick
 * gathers the inputs, hands them to core_ and lets finish prepare the fields for the next booking.
 * A typed foreign amount stays Unconverted, with its rate cleared, until eFWBetragExit converts
 * it. Two followers refill the VAT list and the account pickers when the books change while the
 * object lives.
 */
#include "posting/TBuchungsErfassung.h"

#include "posting/ForeignEntry.h"
#include "posting/VatAmounts.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/VoucherDateCheck.h"
#include "books/collection/KontoLabel.h"
#include "platform/core/Clock.h"
#include "platform/core/MoneyError.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

namespace posting {

using platform::Money;

// Members are built in declaration order, so engine_ and core_ already exist when reactions_ takes
// references to them.
TBuchungsErfassung::TBuchungsErfassung(books::Context& context)
    : context_(context)
    , core_(context)
    , reactions_(*this, engine_, context.State(), context.prompts())
    , vatCodes_(context, [this] { ReloadVatCodes(context_, cbMwSt); })
    , collection_(context.ContoLoader(), [this] { collectionReloaded(); })
{
    cbSoll.onChange([this] { cxComboBox1Click(); });
    cbHaben.onChange([this] { cxComboBox2Click(); });
    cbMwSt.onChange([this] { cbMwStPropertiesEditValueChanged(); });
    eFWBetrag.onChange([this] {
        // A zero foreign amount counts as none. Any other typed value waits for conversion on
        // exit, and the old rate is dropped so it cannot be posted with the new amount.
        foreignAmount_ = eFWBetrag.Value().isZero() ? ForeignAmount::None : ForeignAmount::Unconverted;
        engine_.Kurs = 0.0;
    });
    // A base amount typed by hand no longer derives from a foreign amount, so the foreign status
    // falls back to None.
    eBasisBetrag.onChange([this] { foreignAmount_ = ForeignAmount::None; });
}

TBuchungsErfassung::~TBuchungsErfassung() = default;

// --- Run and window ---------------------------------------------------------------------------

namespace {

void addAccounts(std::vector<Picker<books::TKonto>::Item>& items, const books::KontoList& list)
{
    items.reserve(items.size() + list.size());
    for (const auto& konto : list) {
        // Entries with account number 0 are skipped.
        if (konto->Konto_Nr != 0)
            items.push_back({books::KontoLabel(konto->Konto_Nr, konto->Konto_Name), *konto});
    }
}

// The seven lists: assets, liabilities, expense, revenue, debtors, creditors, opening accounts.
std::vector<Picker<books::TKonto>::Item> accountItems(const books::TContoCollection& c)
{
    std::vector<Picker<books::TKonto>::Item> items;
    // The pickers list the accounts in this order of lists, each list in its own order.
    for (const books::KontoList* list : {&c.Aktiven_KList, &c.Passiven_KList, &c.Aufwand_KList, &c.Ertrag_KList,
                                         &c.Debitoren_KList, &c.Kreditoren_KList, &c.Eroeffnung_KList})
        addAccounts(items, *list);
    return items;
}

}  // namespace

bool TBuchungsErfassung::Init()
{
    books::BookkeepingState& state = context_.State();
    cbSoll.clear();
    cbHaben.clear();
    cbMwSt.clear();
    cxDateEdit1 = QDate();
    cbStammText = TextCombo();
    eFWBetrag.clear();
    eFWBetrag.Enabled = false;
    eWaehrung.clear();
    eBasisBetrag.setValue(Money());
    Split = false;
    eBeleg_Nr.clear();
    // The sides chosen and the VAT preview of an earlier run are dropped with the rest of the
    // engine state.
    engine_ = EngineState();
    state.SelectionChanged = false;
    eOPBeleg_Nr.Enabled = false;
    eOPBeleg_Nr.TabStop = false;

    // Without a loaded collection both account pickers stay empty.
    if (const auto& collection = context_.ContoCollection()) {
        for (Picker<books::TKonto>* picker : {&cbSoll, &cbHaben})
            picker->addItems(accountItems(*collection));
    }
    try {
        // If the proposal throws, the VAT codes are not loaded and Init reports false.
        if (state.AutoBelegNr)
            eBeleg_Nr = core_.Vouchers().proposal(state.BH_FileName);
        LoadVatCodes(context_, cbMwSt);
    } catch (const platform::db::DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        return false;
    }
    return true;
}

void TBuchungsErfassung::LoadCBBuchungsKontos(Picker<books::TKonto>& CB, const books::KontoList& KList)
{
    std::vector<Picker<books::TKonto>::Item> items;
    addAccounts(items, KList);
    CB.addItems(std::move(items));
}

void TBuchungsErfassung::collectionReloaded()
{
    const auto& collection = context_.ContoCollection();
    // A hidden window keeps its items, and so does a missing collection.
    if (!Visible || !collection)
        return;
    for (Picker<books::TKonto>* picker : {&cbSoll, &cbHaben}) {
        // Items are matched by account number, so a chosen account stays chosen with its reloaded
        // data as long as its number is still in the lists.
        picker->replaceItems(accountItems(*collection), [](const books::TKonto& chosen, const books::TKonto& item) {
            return chosen.Konto_Nr == item.Konto_Nr;
        });
    }
    FollowRefilledAccounts(*this, engine_);
}

void TBuchungsErfassung::FormShow()
{
    cxDateEdit1 = books::ProposedDate(context_.clock().today(), context_.State());
    // Each showing starts without a VAT code, so no preview carries over.
    cbMwSt.setItemIndex(-1);
}

void TBuchungsErfassung::FormClose()
{
    // cxCheckBox1 gates the VAT preview in cbMwStPropertiesEditValueChanged and is off again after
    // a close.
    cxCheckBox1 = false;
}

// --- Reactions --------------------------------------------------------------------------------

void TBuchungsErfassung::cxComboBox1Click()
{
    reactions_.sollChosen(cbSoll.current());
}

void TBuchungsErfassung::cxComboBox2Click()
{
    reactions_.habenChosen(cbHaben.current());
}

void TBuchungsErfassung::eFWBetragExit()
{
    // With no foreign amount, nothing is converted and the base amount stays as typed.
    if (eFWBetrag.isEmpty() || eFWBetrag.Value().isZero())
        return;
    // The currency goes to the engine before the conversion, so it is set even when the conversion
    // yields no base amount.
    engine_.FWaehrung = eWaehrung;
    const ValuedForeign valued =
        ValueForeignAmount(core_.Rates(), context_.prompts(), eFWBetrag.Value(), context_.State().AktBasisWaehrung, eWaehrung);
    // Without a base amount, an Unconverted result leaves foreignAmount_ as it was, and any other
    // state is recorded.
    if (!valued.BasisBetrag) {
        if (valued.state != ForeignAmount::Unconverted)
            foreignAmount_ = valued.state;
        return;
    }
    eBasisBetrag.setValue(*valued.BasisBetrag);
    // The rate is kept with the engine so that the posting can use the rate that produced the base
    // amount.
    engine_.Kurs = valued.Kurs;
}

void TBuchungsErfassung::takeAmountsAsGiven(Money foreign, Money base)
{
    eFWBetrag.setValue(foreign);
    eBasisBetrag.setValue(base);
    // This is set after both values, as the last word on the status; a zero foreign amount counts
    // as none even when it is given.
    foreignAmount_ = foreign.isZero() ? ForeignAmount::None : ForeignAmount::Given;
}

void TBuchungsErfassung::cbMwStPropertiesEditValueChanged()
{
    // The VAT preview runs only while cxCheckBox1 is on.
    if (!cxCheckBox1)
        return;
    // The text "0" stands for no code: the selection is cleared instead of looking the text up.
    if (cbMwSt.Text() == QStringLiteral("0")) {
        cbMwSt.setItemIndex(-1);
        return;
    }
    const TMwStDataDA* code = cbMwSt.current();
    // Without a code, the preview amounts are emptied.
    if (!code) {
        engine_.Netto_Amount = Money();
        engine_.MwSt_Amount = Money();
        return;
    }
    VatSplit split;
    try {
        // Netto == 1 takes the base amount as net. Otherwise it is gross: 53.85 at 7.7 % gives net
        // 50.00 and VAT 3.85.
        split = SplitBaseAmount(eBasisBetrag.Value(), VatRate(code->Prozent), code->Netto == 1);
    } catch (const platform::MoneyError&) {
        // After a too-large amount, split keeps its default values, and those are written to the
        // preview below.
        context_.prompts().message(kBetragZuGrossText.arg(eBasisBetrag.Value().toDisplayString()),
                                   platform::MessageKind::Warning);
    }
    engine_.Netto_Amount = split.Netto;
    engine_.MwSt_Amount = split.MwSt;
}

// --- Posting ----------------------------------------------------------------------------------

PostingOutcome TBuchungsErfassung::OKBtnClick()
{
    // The same "0" rule as the preview applies before the inputs are read.
    if (cbMwSt.Text() == QStringLiteral("0"))
        cbMwSt.setItemIndex(-1);
    // The foreign status and rate travel with the inputs, so the engine knows whether the base
    // amount was converted, given or typed.
    PostingInput input = EnteredBooking(*this, foreignAmount_, engine_.Kurs);
    // The number shown is only the next free one: the booking draws its own when it is saved.
    if (context_.State().AutoBelegNr && core_.Vouchers().showsProposal(eBeleg_Nr)) {
        input.drawBeleg_Nr = true;
        input.Beleg_Nr.clear();
    }
    // finish runs for every outcome, whether committed, staged or refused.
    const PostingOutcome outcome = core_.post(input);
    finish(outcome);
    return outcome;
}

// What every booking leaves behind: the side flags cleared for the next choice of accounts, and,
// after a commit, the amount emptied and the next free voucher number shown; a number drawn for a
// booking that was then refused stays for the corrected booking.
void TBuchungsErfassung::finish(const PostingOutcome& outcome)
{
    const PostingState& posted = core_.Posting();
    // Read before the side flags are reset, so it reflects the booking just handled.
    const bool exchange = posted.PersonKontoKursBuchung || posted.SachKontoKursBuchung;
    engine_.resetSideFlags();
    if (!outcome.committed()) {
        // A number drawn during the refused attempt replaces the shown proposal.
        if (const std::optional<QString>& drawn = core_.drawnBeleg_Nr())
            eBeleg_Nr = *drawn;
        return;
    }
    const books::BookkeepingState& state = context_.State();
    try {
        if (state.AutoBelegNr)
            eBeleg_Nr = core_.Vouchers().proposal(state.BH_FileName);
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
    }
    // A staged booking keeps its amounts in the fields.
    if (outcome.result != PostingResult::Staged) {
        eBasisBetrag.setValue(Money());
        // After an exchange booking the foreign field stays enabled.
        if (!exchange)
            eFWBetrag.Enabled = false;
        foreignAmount_ = ForeignAmount::None;
    }
}

int TBuchungsErfassung::GenerateBuchung(const PlainBooking& booking)
{
    // Bypasses the VAT split and the window's inputs entirely.
    return core_.RowWriter().GenerateBuchung(booking);
}

}  // namespace posting

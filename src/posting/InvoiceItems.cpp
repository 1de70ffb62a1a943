/*
 * Creates or extends the open item of an invoice booking while it is posted. createInvoiceItem
 * reads the engine's state, skips opening bookings, kept-back debtor bookings and partners on the
 * wrong side, finds the partner's item through InvoiceItemOf and lets InvoiceItemRefusal stop the
 * booking. A new item is built by NewOpenItem and gets its VAT columns from vatOf and
 * setVatColumns; an existing item takes the partner's share and is removed once its base amount
 * reaches 0. In each of these cases the item's number and a before/after summary go into the
 * posting state for the journal row.
 */
#include "posting/InvoiceItems.h"

#include "posting/ItemCheck.h"
#include "posting/ItemReference.h"
#include "posting/NewOpenItem.h"
#include "posting/OpenItemBook.h"
#include "posting/PostingLayout.h"
#include "posting/SettlementPlan.h"
#include "posting/PostingEngine.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/TKonto.h"
#include "books/partners/OpenItemState.h"
#include "platform/core/NoneMarker.h"

namespace posting {
namespace {

using platform::Money;

// The VAT values of the code chosen in the picker; without one those of the VAT split.
struct InvoiceVat {
    int Akt_Vorsteuer_Nr = 0;
    QString Akt_Vorsteuer_Name;
    int Akt_MwSt_Nr = 0;
    QString Akt_MwSt_Name;
    double AktMwSt_Prozent = 0.0;
    int Akt_NaS_Konto_Nr = 0;
    QString Akt_NaS_Konto_Name;
    double Akt_NaS_Prozent = 0.0;

    bool bothTaxAccounts() const { return Akt_Vorsteuer_Nr != 0 && Akt_MwSt_Nr != 0; }
};

// Starts from the tax account numbers already on the posting state, which carry no names or rates;
// a code chosen in the input replaces all eight values, so without one the percentages stay 0.
InvoiceVat vatOf(const PostingEngine& engine, const PostingState& posting)
{
    InvoiceVat vat;
    vat.Akt_Vorsteuer_Nr = posting.Akt_Vorsteuer_Nr;
    vat.Akt_MwSt_Nr = posting.Akt_MwSt_Nr;
    if (const TMwStDataDA* code = engine.Input().MwSt) {
        vat.Akt_Vorsteuer_Nr = code->Vorsteuer_Konto_Nr;
        vat.Akt_Vorsteuer_Name = code->Vorsteuer_Konto_Name;
        vat.Akt_MwSt_Nr = code->Umsatzsteuer_Konto_Nr;
        vat.Akt_MwSt_Name = code->Umsatzsteuer_Konto_Name;
        vat.AktMwSt_Prozent = code->Prozent;
        vat.Akt_NaS_Konto_Nr = code->NaS_Konto_Nr;
        vat.Akt_NaS_Konto_Name = code->NaS_Konto_Name;
        vat.Akt_NaS_Prozent = code->NaS_Prozent;
    }
    return vat;
}

// The VAT columns of a new item by the accounts its code names.
void setVatColumns(books::OpenItemRow& item, const InvoiceVat& vat)
{
    const auto named = [](const QString& name) { return platform::NoneMarker::orNone(name); };
    // With both accounts named each column gets its own; with only one, that account goes into the
    // MwSt columns whichever tax it is; with none the item's VAT columns and rate are left as
    // NewOpenItem set them.
    if (vat.bothTaxAccounts()) {
        item.VSt_Konto_Nr = vat.Akt_Vorsteuer_Nr;
        item.VStKonto_Name = named(vat.Akt_Vorsteuer_Name);
        item.MwSt_Konto_Nr = vat.Akt_MwSt_Nr;
        item.MwStKonto_Name = named(vat.Akt_MwSt_Name);
    } else if (vat.Akt_Vorsteuer_Nr != 0) {
        item.MwSt_Konto_Nr = vat.Akt_Vorsteuer_Nr;
        item.MwStKonto_Name = named(vat.Akt_Vorsteuer_Name);
    } else if (vat.Akt_MwSt_Nr != 0) {
        item.MwSt_Konto_Nr = vat.Akt_MwSt_Nr;
        item.MwStKonto_Name = named(vat.Akt_MwSt_Name);
    } else {
        return;
    }
    // Reached only where at least one tax account was written, so the rate never stands without an
    // account.
    item.MwSt_Prozent = vat.AktMwSt_Prozent;
}

}  // namespace

InvoiceItems::InvoiceItems(OpenItemBook& items)
    : items_(items)
{
}

std::optional<PostingOutcome> InvoiceItems::createInvoiceItem(PostingEngine& engine)
{
    books::BookkeepingState& state = engine.context().State();
    const EngineState& e = engine.Engine();
    PostingState& p = engine.Posting();
    // An opening booking never adds to an item carried into the new period.
    if (state.BH_NewPeriod)
        return std::nullopt;
    const bool debtor = e.DebitorBuchung;
    // A debtor booking flagged this way makes and changes no item at all.
    if (debtor && engine.DebiNotSaveInBooking)
        return std::nullopt;
    // Cleared only after the first two skips; the side check below can still end without an item.
    state.SelectionChanged = false;
    // A debtor on the credit side or a creditor on the debit side makes no invoice item here.
    if (debtor ? e.DebitorImHaben : e.KreditorImSoll)
        return std::nullopt;

    const books::AccountKind side = debtor ? books::AccountKind::Debtor : books::AccountKind::Creditor;
    const books::TKonto& partner = debtor ? *e.AktKontoObj_Soll : *e.AktKontoObj_Haben;
    // Money paid back (a refund) takes its share of the item; anything else gives it one.
    const bool holds = !IsMoneyAccount(debtor ? *e.AktKontoObj_Haben : *e.AktKontoObj_Soll);
    const bool personKurs = debtor ? e.Soll_PersonKursKonto : e.Haben_PersonKursKonto;
    std::optional<books::OpenItemRow> found =
        InvoiceItemOf(engine.Input(), [&](const QString& beleg) { return items_.find(side, partner.Konto_Nr, beleg); });
    const InvoiceVat vat = vatOf(engine, p);
    // The amount counts as negative when InsertBetrag is below zero; the refusal ends the booking
    // before any item number is drawn.
    if (auto refusal = InvoiceItemRefusal(found ? &*found : nullptr, p.InsertBetrag < Money(), vat.bothTaxAccounts(), debtor))
        return PostingOutcome::refused(*refusal);
    const int drawn = items_.drawOpNr(side);

    // The item takes what the booking moves on the partner's own account: the gross, or the net
    // where the code names both tax accounts.
    const auto [share, shareForeign] = PartnerShare(e, p, debtor, partner.Konto_Nr);
    if (!found) {
        // On an account kept at the person's rate the open amount is the foreign share, while the
        // base amount always takes the base share.
        const Money open = personKurs ? shareForeign : share;
        books::OpenItemRow item =
            NewOpenItem(drawn, partner, engine.Beleg_Nr(), engine.Input().Text, engine.Input().BelegDatum, share, open);
        setVatColumns(item, vat);
        // Only a creditor item records the code text and the NaS account and rate.
        if (!debtor) {
            if (!engine.Input().MwSt_Code.isEmpty())
                item.MwSt_Code = engine.Input().MwSt_Code;
            if (vat.Akt_NaS_Konto_Nr != 0) {
                item.NaS_Konto_Nr = vat.Akt_NaS_Konto_Nr;
                item.NaS_Konto_Name = vat.Akt_NaS_Konto_Name;
                item.NaS_Prozent = vat.Akt_NaS_Prozent;
            }
        }
        items_.insert(side, item);
        p.OP_Nr = drawn;
        // Open before is 0 and after is the new item's open amount; the tenth value, given only
        // here, marks the item as made by this booking.
        p.Item = {side, drawn, Money(), item.OffenerBetrag, false, false, false, holds, personKurs, true};
        return std::nullopt;
    }

    books::OpenItemRow& item = *found;
    p.OP_Nr = item.OP_Nr;
    const Money openBefore = item.OffenerBetrag;
    // The base amount alone decides removal: an item of 500.00 and a share of -500.00 leave 0, so
    // the row is removed and the summary records 500.00 before, 0 after, with its first flag set.
    item.OffenerBasisBetrag += share;
    if (item.OffenerBasisBetrag.isZero()) {
        items_.remove(side, item.OP_Nr);
        p.Item = {side, item.OP_Nr, openBefore, Money(), true, false, false, holds, personKurs};
        return std::nullopt;
    }
    // Person-rate items move their open amount by the foreign share, others by the base share.
    item.OffenerBetrag += personKurs ? shareForeign : share;
    p.Item = {side, item.OP_Nr, openBefore, item.OffenerBetrag, false, false, false, holds, personKurs};
    // Only a positive base balance sets the state letter back to A; a balance below zero keeps its
    // letter.
    if (item.OffenerBasisBetrag > Money())
        item.Status_Sign = books::letterOf(books::OpenItemState::A);
    items_.update(side, item);
    return std::nullopt;
}

}  // namespace posting

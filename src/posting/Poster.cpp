#include "posting/Poster.h"

#include "posting/TBuchungsErfassung.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/KontoLabel.h"
#include "platform/core/NoneMarker.h"

namespace posting {

using platform::Money;

namespace {

// A repeated attempt could not set the inputs again (the VAT codes changed meanwhile).
struct RefillRefused {
    QString message;
};

}  // namespace

Poster::Poster(books::Context& context)
    : context_(context)
    , engine_(std::make_unique<TBuchungsErfassung>(context))
{
}

Poster::~Poster() = default;

bool Poster::start()
{
    engine_->cxCheckBox1 = false;
    started_ = engine_->Init();
    return started_;
}

bool Poster::ready()
{
    return started_ || start();
}

PostingOutcome Poster::post(const Booking& booking)
{
    return book(booking, Mode::Post);
}

PostingOutcome Poster::stage(const Booking& booking)
{
    return book(booking, Mode::Stage);
}

PostingOutcome Poster::book(const Booking& booking, Mode mode)
{
    if (!ready())
        return {PostingResult::DatabaseError, books::messages::kDbError, {}, 0};
    if (const std::optional<QString> refusal = fill(booking, mode))
        return engine_->refuse(*refusal);
    // The first attempt starts from the inputs just filled; a repeated one fills them again.
    bool filled = true;
    try {
        return engine_->run([&] {
            if (!filled) {
                if (const std::optional<QString> refusal = fill(booking, mode))
                    throw RefillRefused{*refusal};
            }
            filled = false;
        });
    } catch (const RefillRefused& refused) {
        return engine_->refuse(refused.message);
    }
}

QString Poster::labelOf(int kontoNr) const
{
    const auto& collection = context_.ContoCollection();
    const books::TKonto* konto = collection ? collection->FindKonto(kontoNr) : nullptr;
    return konto ? books::KontoLabel(konto->Konto_Nr, konto->Konto_Name) : QString();
}

// The accounts from nothing chosen: their reactions depend on this booking's accounts alone.
void Poster::chooseAccounts(int soll, int haben)
{
    TBuchungsErfassung& e = *engine_;
    e.engine_ = EngineState();
    e.cbSoll.setItemIndex(-1);
    e.cbHaben.setItemIndex(-1);
    e.cbMwSt.setItemIndex(-1);
    e.eFWBetrag.clear();
    e.eFWBetrag.Enabled = false;
    e.eBasisBetrag.setValue(Money());
    e.eWaehrung.clear();
    e.eOPBeleg_Nr.Enabled = false;
    e.cbSoll.selectText(labelOf(soll));
    e.cbHaben.selectText(labelOf(haben));
}

// The reactions enable the foreign amount for partners and foreign-currency ledger accounts; a
// foreign amount given for an expense or revenue account kept in a foreign currency is taken too,
// on either side (the window takes it where such an account follows one that enabled the field).
void Poster::takeForeignOfAccounts()
{
    TBuchungsErfassung& e = *engine_;
    if (e.eFWBetrag.Enabled)
        return;
    const QString& base = context_.State().AktBasisWaehrung;
    for (const books::TKonto* konto : {e.cbSoll.current(), e.cbHaben.current()}) {
        const QString currency = konto ? platform::NoneMarker::fromStored(konto->FremdWaehrung) : QString();
        if (!currency.isEmpty() && currency != base) {
            e.eFWBetrag.Enabled = true;
            e.eWaehrung = currency;
            return;
        }
    }
}

std::optional<QString> Poster::fill(const Booking& booking, Mode mode)
{
    TBuchungsErfassung& e = *engine_;
    // Staging first: the VAT code's reaction previews its parts only while staging.
    e.cxCheckBox1 = mode == Mode::Stage;
    e.cxDateEdit1 = booking.BelegDatum;
    e.cxDateEdit2 = booking.BuchungsDatum;
    e.cbStammText.Text = booking.Text;
    chooseAccounts(booking.Soll, booking.Haben);
    if (booking.Beleg_Nr)
        e.eBeleg_Nr = *booking.Beleg_Nr;
    e.eOPBeleg_Nr.Text = booking.OPBeleg_Nr;

    const bool foreignGiven = booking.FWBetrag && !booking.FWBetrag->isZero();
    if (foreignGiven)
        takeForeignOfAccounts();
    if (foreignGiven && !e.eFWBetrag.Enabled)
        return kFremdbetragNichtBuchbarText;
    if (e.eFWBetrag.Enabled && booking.FWBetrag && booking.KeepBothAmounts) {
        e.takeAmountsAsGiven(*booking.FWBetrag, booking.BasisBetrag);
    } else if (e.eFWBetrag.Enabled && booking.FWBetrag) {
        e.eFWBetrag.setValue(*booking.FWBetrag);
        // Staging values the foreign amount itself, at the rate of the day.
        if (mode == Mode::Post)
            e.eFWBetragExit();
        else
            e.eBasisBetrag.setValue(booking.BasisBetrag);
    } else {
        e.eBasisBetrag.setValue(booking.BasisBetrag);
    }

    // Last: the accounts proposed a code.
    if (booking.MwSt_Code) {
        const QString& code = *booking.MwSt_Code;
        const bool none = code.isEmpty() || code == QStringLiteral("0");
        const int index = none ? -1 : e.cbMwSt.IndexOf(code);
        if (index < 0 && !none)
            return kMwStCodeUnbekanntText.arg(code);
        e.cbMwSt.setItemIndex(index);
    }
    e.Split = booking.Split;
    return std::nullopt;
}

bool Poster::knowsAccount(int kontoNr)
{
    return ready() && engine_->cbSoll.IndexOf(labelOf(kontoNr)) >= 0;
}

const TMwStDataDA* Poster::vatCode(const QString& code)
{
    if (!ready())
        return nullptr;
    const int index = engine_->cbMwSt.IndexOf(code);
    return index < 0 ? nullptr : &engine_->cbMwSt.item(index).object;
}

bool Poster::takesForeignAmount(int soll, int haben)
{
    if (!ready())
        return false;
    chooseAccounts(soll, haben);
    return engine_->eFWBetrag.Enabled;
}

QString Poster::proposedBeleg_Nr() const
{
    return engine_->eBeleg_Nr;
}

const PostingState& Poster::worked() const
{
    return engine_->Posting();
}

void Poster::keepDebtorItems(bool keep)
{
    engine_->DebiNotSaveInBooking = keep;
}

}  // namespace posting

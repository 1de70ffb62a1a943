/*
 * Turns a Booking value into a PostingInput and hands it to a PostingEngine, to post or to stage.
 * A Run, started on first use, snapshots the chart's accounts by number and loads the VAT code
 * picker. For each booking the choice fields are reset and AccountReactions propose the currency,
 * the open-item field and the VAT code as the entry window would. resolve then checks account
 * numbers and cent precision, resolveAmounts decides whether a foreign amount is taken and how its
 * base is valued, and resolveVat applies an explicit or proposed code.
 */
#include "posting/Poster.h"

#include "posting/AccountReactions.h"
#include "posting/BookingInputs.h"
#include "posting/EngineState.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/ForeignEntry.h"
#include "posting/PostingEngine.h"
#include "posting/VatCodeList.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/TContoCollection.h"
#include "platform/core/MoneyError.h"
#include "platform/core/NoneMarker.h"
#include "platform/db/DbError.h"
#include "platform/ui/Prompts.h"

#include <unordered_map>

namespace posting {

using platform::Money;

// What a run of bookings keeps: the engine, the accounts and VAT codes it books on, and what the
// accounts of the booking being resolved propose.
struct Poster::Run {
    // Members are built in declaration order, so reactions is built after choice and sides, which
    // it refers to; reordering these fields would hand it unbuilt objects.
    explicit Run(books::Context& context)
        : context(context)
        , core(context)
        , check(context)
        , reactions(choice, sides, context.State(), context.prompts())
        , vatCodes(context, [this] { ReloadVatCodes(this->context, choice.cbMwSt); })
    {
    }

    // Looks an account up in the run's snapshot. A number not in it, including 0, which start
    // never stores, gives null.
    const books::TKonto* account(int kontoNr) const
    {
        const auto found = accounts.find(kontoNr);
        return found == accounts.end() ? nullptr : &found->second;
    }

    books::Context& context;
    PostingEngine core;
    BookingCheck check;
    // The accounts of the collection by number, as the run started.
    std::unordered_map<int, books::TKonto> accounts;
    AccountChoiceFields choice;
    EngineState sides;
    AccountReactions reactions;
    VatCodesFollower vatCodes;
    // The voucher of a booking that names none without automatic numbering: the last one named.
    QString beleg_Nr;
    // Set only once the VAT codes have loaded, so ready() calls start again after a failed start.
    bool started = false;
};

namespace {

// The accounts propose from nothing chosen: their reactions depend on this booking's accounts alone.
void chooseAccounts(AccountChoiceFields& choice, EngineState& sides, AccountReactions& reactions,
                    const books::TKonto* soll, const books::TKonto* haben)
{
    // Each call starts from cleared fields, so a previous booking's currency, open-item voucher or
    // VAT proposal cannot carry over; the reactions then refill them for these two accounts.
    sides = EngineState();
    choice.cbMwSt.setItemIndex(-1);
    choice.eFWBetrag.clear();
    choice.eFWBetrag.Enabled = false;
    choice.eWaehrung.clear();
    choice.eOPBeleg_Nr.Enabled = false;
    reactions.sollChosen(soll);
    reactions.habenChosen(haben);
}

// The reactions open the foreign amount for partners and foreign-currency ledger accounts; a
// foreign amount given for an expense or revenue account kept in a foreign currency is taken too,
// on either side (the window takes it where such an account follows one that opened the field).
std::optional<QString> foreignCurrencyOf(const PostingInput& input, const QString& baseCurrency)
{
    // Soll is checked first, so when both accounts keep different foreign currencies the debit
    // account's wins. Example: Soll kept in EUR, Haben in USD, base CHF gives EUR.
    for (const books::TKonto* konto : {input.Soll, input.Haben}) {
        const QString currency = konto ? platform::NoneMarker::fromStored(konto->FremdWaehrung) : QString();
        if (!currency.isEmpty() && currency != baseCurrency)
            return currency;
    }
    return std::nullopt;
}

}  // namespace

Poster::Poster(books::Context& context)
    : run_(std::make_unique<Run>(context))
{
}

Poster::~Poster() = default;

bool Poster::start()
{
    Run& r = *run_;
    books::BookkeepingState& state = r.context.State();
    // Everything is cleared before reloading, so a start that fails on the VAT codes leaves
    // started false.
    r.started = false;
    r.accounts.clear();
    r.choice.cbMwSt.clear();
    state.SelectionChanged = false;
    if (const auto& collection = r.context.ContoCollection()) {
        for (const books::KontoList* list : {&collection->Aktiven_KList, &collection->Passiven_KList,
                                           &collection->Aufwand_KList, &collection->Ertrag_KList,
                                           &collection->Debitoren_KList, &collection->Kreditoren_KList,
                                           &collection->Eroeffnung_KList}) {
            for (const auto& konto : *list) {
                // try_emplace keeps the first copy of a number, so for a number in several lists
                // the list earlier in this order wins.
                if (konto->Konto_Nr != 0)
                    r.accounts.try_emplace(konto->Konto_Nr, *konto);
            }
        }
    }
    try {
        LoadVatCodes(r.context, r.choice.cbMwSt);
    } catch (const platform::db::DbError&) {
        r.context.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        return false;
    }
    r.started = true;
    return true;
}

bool Poster::ready()
{
    // Starts the run on first use, or again after a start that failed.
    return run_->started || start();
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
    Run& r = *run_;
    const bool automatic = r.context.State().AutoBelegNr;
    // Without automatic numbering a named voucher is remembered. Example: booking A names R-5 and
    // booking B names none, so B is booked as R-5.
    if (booking.Beleg_Nr && !automatic)
        r.beleg_Nr = *booking.Beleg_Nr;
    PostingInput input;
    // Under automatic numbering a booking without a voucher gets one drawn when it is saved.
    input.drawBeleg_Nr = !booking.Beleg_Nr && automatic;
    // Under automatic numbering a booking without a voucher goes on with an empty one, and the
    // engine draws it when it writes.
    input.Beleg_Nr = booking.Beleg_Nr.value_or(automatic ? QString() : r.beleg_Nr);
    if (const std::optional<BookingRefusal> refusal = resolve(booking, mode, input))
        return r.core.refuse(refusal->message);
    return r.core.post(input);
}

std::optional<BookingRefusal> Poster::check(const Booking& booking)
{
    if (!ready())
        return BookingRefusal{books::messages::kDbError};
    PostingInput input;
    input.Beleg_Nr = booking.Beleg_Nr.value_or(QString());
    try {
        // Resolves as for staging, so no foreign amount is valued through a prompt. The voucher is
        // neither remembered nor drawn.
        if (auto refusal = resolve(booking, Mode::Stage, input))
            return refusal;
        return run_->check.refusal(input);
    } catch (const platform::db::DbError&) {
        return BookingRefusal{books::messages::kDbError};
    } catch (const platform::MoneyError&) {
        // An amount out of the books' range is reported against the booking's base amount.
        return BookingRefusal{kBetragZuGrossText.arg(booking.BasisBetrag.toDisplayString()), BookingField::Amount};
    }
}

std::optional<BookingRefusal> Poster::resolve(const Booking& booking, Mode mode, PostingInput& input)
{
    Run& r = *run_;
    input.Soll = r.account(booking.Soll);
    input.Haben = r.account(booking.Haben);
    // 0 is no account chosen, which the engine asks for; any other number must be in the chart.
    if (booking.Soll != 0 && !input.Soll)
        return BookingRefusal{kKontoUnbekanntText.arg(booking.Soll), BookingField::Soll};
    if (booking.Haben != 0 && !input.Haben)
        return BookingRefusal{kKontoUnbekanntText.arg(booking.Haben), BookingField::Haben};
    // The books hold cents: a fraction of one would be rounded away unseen.
    for (const std::optional<Money>& amount : {std::optional<Money>(booking.BasisBetrag), booking.FWBetrag}) {
        if (amount && amount->roundedToCents() != *amount)
            return BookingRefusal{kBetragMitBruchteilText.arg(amount->toShortestString()), BookingField::Amount};
    }
    // The reactions run here so that the enabled flags, the currency and the proposed VAT code
    // read below belong to this booking.
    chooseAccounts(r.choice, r.sides, r.reactions, input.Soll, input.Haben);
    input.BelegDatum = booking.BelegDatum;
    input.BuchungsDatum = booking.BuchungsDatum;
    input.Text = booking.Text;
    // The open-item voucher is taken only when the reactions opened that field; otherwise it is
    // dropped without a refusal.
    if (r.choice.eOPBeleg_Nr.Enabled)
        input.OPBeleg_Nr = booking.OPBeleg_Nr;
    input.Waehrung = r.choice.eWaehrung;
    input.Stage = mode == Mode::Stage;
    input.Split = booking.Split;
    input.SettlesAsBooked = booking.SettlesAsBooked;
    if (auto refusal = resolveAmounts(booking, mode, input))
        return refusal;
    return resolveVat(booking, input);
}

std::optional<BookingRefusal> Poster::resolveAmounts(const Booking& booking, Mode mode, PostingInput& input)
{
    Run& r = *run_;
    const QString& base = r.context.State().AktBasisWaehrung;
    const bool foreignGiven = booking.FWBetrag && !booking.FWBetrag->isZero();
    // A foreign amount is taken when the reactions opened its field or, failing that, when either
    // account keeps a foreign currency, which then replaces the proposed currency.
    bool taken = r.choice.eFWBetrag.Enabled;
    if (foreignGiven && !taken) {
        if (const std::optional<QString> currency = foreignCurrencyOf(input, base)) {
            taken = true;
            input.Waehrung = *currency;
        }
    }
    if (foreignGiven && !taken)
        return BookingRefusal{kFremdbetragNichtBuchbarText, BookingField::Amount};
    // With no foreign amount taken, or none given even though the field is open, only the base
    // amount goes on.
    if (!taken || !booking.FWBetrag) {
        input.BasisBetrag = booking.BasisBetrag;
        return std::nullopt;
    }
    input.FWBetrag = *booking.FWBetrag;
    if (booking.KeepBothAmounts) {
        input.BasisBetrag = booking.BasisBetrag;
        input.foreign = input.FWBetrag.isZero() ? ForeignAmount::None : ForeignAmount::Given;
        if (!input.FWBetrag.isZero() && !input.BasisBetrag.isZero())
            input.Kurs = input.FWBetrag.toDouble() / input.BasisBetrag.toDouble();
    } else if (booking.Kurs && *booking.Kurs > 0.0 && !input.FWBetrag.isZero()) {
        // A given positive rate values the foreign amount, and the booking's own base amount is
        // ignored.
        input.BasisBetrag = ExchangeRate::ofKurs(*booking.Kurs).toBase(input.FWBetrag);
        input.Kurs = *booking.Kurs;
    } else if (mode == Mode::Stage) {
        // Staging values the foreign amount itself, at the rate of the day.
        input.BasisBetrag = booking.BasisBetrag;
    } else if (!input.FWBetrag.isZero()) {
        // Posting values the foreign amount through the rate lookup and prompts; a missing base
        // becomes 0 and the resulting state and rate go with the input.
        const ValuedForeign valued = ValueForeignAmount(r.core.Rates(), r.context.prompts(), input.FWBetrag, base,
                                                        input.Waehrung);
        input.foreign = valued.state;
        input.BasisBetrag = valued.BasisBetrag.value_or(Money());
        input.Kurs = valued.Kurs;
    }
    return std::nullopt;
}

// A code given, none ("" or "0"), or what the accounts proposed.
std::optional<BookingRefusal> Poster::resolveVat(const Booking& booking, PostingInput& input) const
{
    const Picker<TMwStDataDA>& codes = run_->choice.cbMwSt;
    // Starts from the code the reactions proposed. An explicit code replaces it, and "" or "0"
    // clears it.
    int index = codes.ItemIndex();
    if (booking.MwSt_Code) {
        const QString& code = *booking.MwSt_Code;
        const bool none = code.isEmpty() || code == QStringLiteral("0");
        index = none ? -1 : codes.IndexOf(code);
        if (index < 0 && !none)
            return BookingRefusal{kMwStCodeUnbekanntText.arg(code), BookingField::VatCode};
    }
    // A picker item whose text is "0" is never booked as a code.
    if (index >= 0 && codes.item(index).text != QStringLiteral("0")) {
        input.MwSt = &codes.item(index).object;
        input.MwSt_Code = codes.item(index).text;
    }
    return std::nullopt;
}

bool Poster::knowsAccount(int kontoNr)
{
    return ready() && run_->account(kontoNr) != nullptr;
}

const TMwStDataDA* Poster::vatCode(const QString& code)
{
    if (!ready())
        return nullptr;
    const int index = run_->choice.cbMwSt.IndexOf(code);
    return index < 0 ? nullptr : &run_->choice.cbMwSt.item(index).object;
}

bool Poster::takesForeignAmount(int soll, int haben)
{
    if (!ready())
        return false;
    Run& r = *run_;
    // Runs the reactions, which leave the choice fields set for these accounts until the next
    // booking resets them. Unlike resolveAmounts, it does not fall back to an account's stored
    // foreign currency.
    chooseAccounts(r.choice, r.sides, r.reactions, r.account(soll), r.account(haben));
    return r.choice.eFWBetrag.Enabled;
}

const PostingState& Poster::worked() const
{
    return run_->core.Posting();
}

void Poster::keepDebtorItems(bool keep)
{
    run_->core.DebiNotSaveInBooking = keep;
}

}  // namespace posting

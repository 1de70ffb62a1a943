#include "posting/TBuchungsErfassung.h"

#include "posting/PostingAmounts.h"
#include "posting/PostingLayout.h"
#include "posting/VatAmounts.h"
#include "posting/VatDecomposition.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/collection/KontoLabel.h"
#include "platform/core/Clock.h"
#include "platform/core/MoneyError.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Prompts.h"

namespace posting {
namespace {

using platform::Money;
using platform::MoneyError;
using platform::db::DbError;

QString amountText(Money amount)
{
    return amount.toDisplayString();
}

// A partner kept in one foreign currency against a ledger account kept in another: no amount
// could be right for both.
bool foreignPartnerAgainstOtherCurrency(const books::TKonto& partner, const books::TKonto& other, const QString& base)
{
    return partner.isPartner() && partner.FremdWaehrung != base && IsSachKursKonto(other)
        && partner.FremdWaehrung != other.FremdWaehrung;
}

}  // namespace

struct TBuchungsErfassung::AttemptStart {
    AmountEdit eBasisBetrag;
    AmountEdit eFWBetrag;
    EngineState engine;
    ForeignAmount foreignAmount;
};

TBuchungsErfassung::TBuchungsErfassung(books::Context& context)
    : context_(context)
    , journal_(context.UniDBConnection1(), context.DataModule1())
    , rowWriter_(context.UniDBConnection1(), journal_, context.booksChanged(), context.prompts())
    , rates_(context.UniDBConnection1())
    , openItemStages_(context, journal_, rowWriter_)
    , reactions_(*this, engine_, context.State(), context.prompts())
    , vatCodes_(context, [this] { ReloadVatCodes(context_, cbMwSt); })
{
    cbSoll.onChange([this] { cxComboBox1Click(); });
    cbHaben.onChange([this] { cxComboBox2Click(); });
    cbMwSt.onChange([this] { cbMwStPropertiesEditValueChanged(); });
    eFWBetrag.onChange([this] {
        foreignAmount_ = eFWBetrag.Value().isZero() ? ForeignAmount::None : ForeignAmount::Unconverted;
        engine_.Kurs = 0.0;
    });
    eBasisBetrag.onChange([this] { foreignAmount_ = ForeignAmount::None; });
}

TBuchungsErfassung::~TBuchungsErfassung() = default;

QDate TBuchungsErfassung::BookingDate() const
{
    return posting::BookingDate(context_.State().In_BuchungsDatum, cxDateEdit2, context_.clock().today());
}

// --- Run and window ---------------------------------------------------------------------------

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
    engine_ = EngineState();
    posting_ = PostingState();
    proposedBelegNr_.reset();
    state.SelectionChanged = false;
    eOPBeleg_Nr.Enabled = false;
    eOPBeleg_Nr.TabStop = false;

    if (const auto& collection = context_.ContoCollection()) {
        for (Picker<books::TKonto>* picker : {&cbSoll, &cbHaben}) {
            for (const books::KontoList* list : {&collection->Aktiven_KList, &collection->Passiven_KList,
                                               &collection->Aufwand_KList, &collection->Ertrag_KList,
                                               &collection->Debitoren_KList, &collection->Kreditoren_KList,
                                               &collection->Eroeffnung_KList})
                LoadCBBuchungsKontos(*picker, *list);
        }
    }
    try {
        if (state.AutoBelegNr) {
            state.NewID = journal_.nextBelegNr();
            eBeleg_Nr = QString::number(state.NewID);
        }
        LoadVatCodes(context_, cbMwSt);
    } catch (const DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        return false;
    }
    return true;
}

void TBuchungsErfassung::LoadCBBuchungsKontos(Picker<books::TKonto>& CB, const books::KontoList& KList)
{
    std::vector<Picker<books::TKonto>::Item> items;
    items.reserve(KList.size());
    for (const auto& konto : KList) {
        if (konto->Konto_Nr != 0)
            items.push_back({books::KontoLabel(konto->Konto_Nr, konto->Konto_Name), *konto});
    }
    CB.addItems(std::move(items));
}

void TBuchungsErfassung::FormShow()
{
    cxDateEdit1 = context_.clock().today();
    cbMwSt.setItemIndex(-1);
}

void TBuchungsErfassung::FormClose()
{
    cxCheckBox1 = false;
}

// --- Reactions --------------------------------------------------------------------------------

void TBuchungsErfassung::cxComboBox1Click()
{
    reactions_.sollChosen();
}

void TBuchungsErfassung::cxComboBox2Click()
{
    reactions_.habenChosen();
}

void TBuchungsErfassung::eFWBetragExit()
{
    if (eFWBetrag.isEmpty() || eFWBetrag.Value().isZero())
        return;
    engine_.FWaehrung = eWaehrung;
    std::optional<Conversion> conversion;
    try {
        conversion = rates_.convert(eFWBetrag.Value(), context_.State().AktBasisWaehrung, eWaehrung);
    } catch (const DbError&) {
        context_.prompts().message(books::messages::kDbError, platform::MessageKind::Error);
        return;
    } catch (const MoneyError&) {
        foreignAmount_ = ForeignAmount::TooLarge;
        context_.prompts().message(kBetragZuGrossText.arg(amountText(eFWBetrag.Value())), platform::MessageKind::Warning);
        return;
    }
    if (!conversion) {
        foreignAmount_ = ForeignAmount::NoRate;
        context_.prompts().message(books::messages::kRateMissing, platform::MessageKind::Warning);
        return;
    }
    eBasisBetrag.setValue(conversion->BasisBetrag);
    engine_.Kurs = conversion->Kurs;
}

void TBuchungsErfassung::takeAmountsAsGiven(Money foreign, Money base)
{
    eFWBetrag.setValue(foreign);
    eBasisBetrag.setValue(base);
    foreignAmount_ = foreign.isZero() ? ForeignAmount::None : ForeignAmount::Given;
}

void TBuchungsErfassung::cbMwStPropertiesEditValueChanged()
{
    if (!cxCheckBox1)
        return;
    if (cbMwSt.Text() == QStringLiteral("0")) {
        cbMwSt.setItemIndex(-1);
        return;
    }
    const TMwStDataDA* code = cbMwSt.current();
    if (!code) {
        engine_.Netto_Amount = Money();
        engine_.MwSt_Amount = Money();
        return;
    }
    VatSplit split;
    try {
        split = SplitBaseAmount(eBasisBetrag.Value(), VatRate(code->Prozent), code->Netto == 1);
    } catch (const MoneyError&) {
        context_.prompts().message(kBetragZuGrossText.arg(amountText(eBasisBetrag.Value())),
                                   platform::MessageKind::Warning);
    }
    engine_.Netto_Amount = split.Netto;
    engine_.MwSt_Amount = split.MwSt;
}

// --- Posting ----------------------------------------------------------------------------------

PostingOutcome TBuchungsErfassung::refuse(const QString& message)
{
    context_.prompts().message(message, platform::MessageKind::Warning);
    return PostingOutcome::refused(message);
}

PostingOutcome TBuchungsErfassung::refuseAmountTooLarge(Money amount)
{
    return refuse(kBetragZuGrossText.arg(amountText(amount)));
}

PostingOutcome TBuchungsErfassung::OKBtnClick()
{
    // A repeated attempt starts where the first one started: the inputs as entered.
    std::optional<AttemptStart> start;
    return run([this, &start] {
        if (start)
            restore(*start);
        else
            start = AttemptStart{eBasisBetrag, eFWBetrag, engine_, foreignAmount_};
    });
}

PostingOutcome TBuchungsErfassung::run(const std::function<void()>& startAttempt)
{
    if (cbMwSt.Text() == QStringLiteral("0"))
        cbMwSt.setItemIndex(-1);
    posting_ = PostingState();
    engine_.MwStBuchung = false;
    // Writes of other callers that ran in a transaction of their own are theirs to report.
    journal_.takeWritten();
    const PostingOutcome outcome = post(startAttempt);
    finish(outcome);
    books::BooksChange written = journal_.takeWritten();
    if (outcome.committed())
        ReportCommitted(context_.booksChanged(), written, context_.prompts());
    return outcome;
}

std::optional<QString> TBuchungsErfassung::checkInputs() const
{
    // An unreadable amount is never taken as 0.
    if (!amountsReadable())
        return AmountEdit::InvalidMessage;
    const books::TKonto* soll = cbSoll.current();
    const books::TKonto* haben = cbHaben.current();
    if (!soll)
        return kSollKontoFehltText;
    if (!haben)
        return kHabenKontoFehltText;
    // It would change nothing but add rows no bookkeeper means.
    if (soll->Konto_Nr == haben->Konto_Nr)
        return kGleichesKontoText;
    // A booking without voucher date would fall outside every period.
    if (!cxDateEdit1.isValid())
        return books::messages::kVoucherDateMissing;
    if (IsSachKursKonto(*soll) && IsSachKursKonto(*haben))
        return kZweiSachkontenText;
    const QString& base = context_.State().AktBasisWaehrung;
    if (foreignPartnerAgainstOtherCurrency(*soll, *haben, base) || foreignPartnerAgainstOtherCurrency(*haben, *soll, base))
        return kZweiFremdwaehrungenText;
    // Staging keeps a foreign amount that found no rate (see PendingBookingStaging).
    if (foreignAmount_ == ForeignAmount::NoRate && !cxCheckBox1)
        return books::messages::kRateMissing;
    if (foreignAmount_ == ForeignAmount::Unconverted && !cxCheckBox1)
        return kNichtUmgerechnetText;
    if (foreignAmount_ == ForeignAmount::TooLarge)
        return kBetragZuGrossText.arg(amountText(eFWBetrag.Value()));
    return std::nullopt;
}

// The partner and foreign-currency sides of the two accounts chosen now.
void TBuchungsErfassung::classifySides()
{
    const books::TKonto& soll = *cbSoll.current();
    const books::TKonto& haben = *cbHaben.current();
    const QString& base = context_.State().AktBasisWaehrung;
    EngineState& e = engine_;
    e.AktKontoObj_Soll = &soll;
    e.AktKontoObj_Haben = &haben;
    e.DebitorBuchung = soll.isDebtor() || haben.isDebtor();
    e.DebitorImHaben = haben.isDebtor();
    e.KreditorBuchung = soll.isCreditor() || haben.isCreditor();
    e.KreditorImSoll = soll.isCreditor();
    if (soll.isDebtor() || haben.isDebtor())
        e.AktDebitor_Nr = (soll.isDebtor() ? soll : haben).Konto_Nr;
    if (soll.isCreditor() || haben.isCreditor())
        e.AktKreditor_Nr = (soll.isCreditor() ? soll : haben).Konto_Nr;
    e.Soll_PersonKursKonto = soll.isPartner() && soll.FremdWaehrung != base;
    e.Haben_PersonKursKonto = haben.isPartner() && haben.FremdWaehrung != base;
    e.Soll_SachKursKonto = !e.Soll_PersonKursKonto && IsSachKursKonto(soll);
    e.Haben_SachKursKonto = !e.Haben_PersonKursKonto && IsSachKursKonto(haben);
    e.FWaehrung = eWaehrung;
    posting_.PersonKontoKursBuchung = e.Soll_PersonKursKonto || e.Haben_PersonKursKonto;
    posting_.SachKontoKursBuchung = e.Soll_SachKursKonto || e.Haben_SachKursKonto;
}

bool TBuchungsErfassung::splitVat()
{
    const TMwStDataDA* code = cbMwSt.current();
    if (!code)
        return true;
    engine_.MwStBuchung = true;
    engine_.DA_MwSt = true;
    posting_.MwSt_Code = cbMwSt.Text();
    posting_.AktMwStDataDA = code;
    posting_.Akt_Vorsteuer_Nr = code->Vorsteuer_Konto_Nr;
    posting_.Akt_MwSt_Nr = code->Umsatzsteuer_Konto_Nr;
    const DecompositionResult parts = cbMwStBookingsGenerate(
        {*engine_.AktKontoObj_Soll, *engine_.AktKontoObj_Haben, *code, engine_.DebitorBuchung,
         engine_.KreditorBuchung, engine_.Soll_SachKursKonto, engine_.Haben_SachKursKonto,
         posting_.PersonKontoKursBuchung || posting_.SachKontoKursBuchung, eBasisBetrag.Value(), eFWBetrag.Value()});
    posting_.ExitBooking = parts.ExitBooking;
    posting_.FirstBooking = parts.FirstBooking;
    posting_.SecondBooking = parts.SecondBooking;
    posting_.ThirdBooking = parts.ThirdBooking;
    posting_.ThreeAddBookings = parts.ThreeAddBookings;
    return !parts.ExitBooking;
}

// A debtor and a creditor, or two debtors or two creditors, in one booking; or a partner against a
// collective account: the collective account stands for the partners on the general ledger, so the
// partner's own account would move while its collective account did not.
bool TBuchungsErfassung::partnerConflict() const
{
    const books::BookkeepingState& state = context_.State();
    const auto partnerOrCollective = [&state](const books::TKonto& konto) {
        return konto.isPartner() || konto.Konto_Nr == state.DebitorKonto_Nr || konto.Konto_Nr == state.KreditorKonto_Nr;
    };
    const books::TKonto& soll = *engine_.AktKontoObj_Soll;
    const books::TKonto& haben = *engine_.AktKontoObj_Haben;
    return (soll.isPartner() && partnerOrCollective(haben)) || (haben.isPartner() && partnerOrCollective(soll));
}

PostingOutcome TBuchungsErfassung::post(const std::function<void()>& startAttempt)
{
    if (const auto refusal = checkInputs())
        return refuse(*refusal);
    const Money entered = eBasisBetrag.Value();
    try {
        return platform::db::retryOnLockConflict([&] {
            startAttempt();
            return attempt();
        });
    } catch (const UnbalancedEntry& unbalanced) {
        return refuse(unbalanced.message());
    } catch (const platform::db::TextTooLong& tooLong) {
        return refuse(tooLong.message());
    } catch (const books::MissingStatusIcon& missing) {
        return refuse(missing.message());
    } catch (const BalanceOutOfRange& balance) {
        const books::TKonto* konto = context_.ContoCollection() ? context_.ContoCollection()->FindKonto(balance.kontoNr())
                                                                : nullptr;
        const QString account = konto ? books::KontoLabel(konto->Konto_Nr, konto->Konto_Name)
                                      : QString::number(balance.kontoNr());
        return refuse(kSaldoZuGrossText.arg(account, balance.balance()));
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
        return {PostingResult::DatabaseError, books::messages::kDbErrorRollback, error.message(), 0};
    } catch (const MoneyError&) {
        // The amount, a VAT part or a resulting balance leaves the range of the books.
        return refuseAmountTooLarge(entered);
    }
}

// One attempt at the booking, in one transaction; throws on a database error (rolled back).
PostingOutcome TBuchungsErfassung::attempt()
{
    posting_ = PostingState();
    lastJournalNr_.reset();
    journal_.takeWritten();
    classifySides();
    // A caller that binds its own work to the booking holds the transaction; the booking nests in it.
    platform::db::TransactionGuard transaction(context_.UniDBConnection1(), platform::db::Isolation::ReadCommitted,
                                               platform::db::Nesting::Savepoint);
    stages_->lookUpOpenItem(*this);
    if (!splitVat())
        return end(PostingOutcome::refused(kMwStKombinationText), transaction);
    if (partnerConflict())
        return end(PostingOutcome::refused(kBuchungNichtMoeglichText), transaction);
    // A pending booking keeps the amounts as entered; what follows prepares the journal's.
    if (cxCheckBox1)
        return end(stages_->stage(*this), transaction);
    posting_.VStandUSt = engine_.MwStBuchung && posting_.AktMwStDataDA->namesBothTaxAccounts();
    const double kurs = engine_.Kurs;
    const bool foreignGiven = foreignAmount_ == ForeignAmount::Given;
    WorkOutAmounts(*this, engine_, posting_);
    // A net amount turned into the gross is no new foreign amount to convert.
    engine_.Kurs = kurs;
    foreignAmount_ = ForeignAmount::None;
    // Nothing books a plain amount of zero; a foreign balance standing at base 0 still opens.
    const bool foreignOnly = foreignGiven && !posting_.InsertFWBetrag.isZero();
    if (posting_.InsertBetrag.isZero() && !foreignOnly)
        return end(PostingOutcome::refused(kBetragFehltText), transaction);
    if (engine_.DebitorImHaben || engine_.KreditorImSoll) {
        if (auto settled = stages_->settleOpenItems(*this))
            return end(std::move(*settled), transaction);
    }
    if (engine_.DebitorBuchung || engine_.KreditorBuchung) {
        if (auto refused = stages_->createInvoiceItem(*this))
            return end(std::move(*refused), transaction);
    }
    writeBooking();
    return end({PostingResult::Posted, {}, {}, posting_.Buchung_Nr}, transaction);
}

// Back to where the first attempt started: the amounts as entered (a net-based code turned them
// into the gross), the engine's sides and rate.
void TBuchungsErfassung::restore(const AttemptStart& start)
{
    eBasisBetrag = start.eBasisBetrag;
    eFWBetrag = start.eFWBetrag;
    engine_ = start.engine;
    foreignAmount_ = start.foreignAmount;
    proposedBelegNr_.reset();
}

void TBuchungsErfassung::writeBooking()
{
    books::BookkeepingState& state = context_.State();
    JournalEntry entry = PostingEntry({*this, engine_, posting_, state, context_.clock().today()});
    stages_->moveCashBasisVat(*this, entry);
    posting_.Buchung_Nr = journal_.write(entry);
    if (!engine_.MwStBuchung)
        lastJournalNr_ = posting_.Buchung_Nr;
    if (posting_.ThreeAddBookings) {
        const bool partner = engine_.DebitorBuchung || engine_.KreditorBuchung;
        posting_.ThirdBooking_Nr = rowWriter_.ThirdBookingGenerate(
            posting_.ThirdBooking, cxDateEdit1, BookingDate(), cbStammText.Text,
            partner ? std::optional<int>(posting_.OP_Nr) : std::nullopt);
        lastJournalNr_ = posting_.ThirdBooking_Nr;
    }
}

// Commits a booking that ended well, with the next voucher number drawn inside it, or rolls back
// a refused one and shows why. The last journal number is the state's only once committed, so an
// attempt rolled back leaves it as it was.
PostingOutcome TBuchungsErfassung::end(PostingOutcome outcome, platform::db::TransactionGuard& transaction)
{
    if (!outcome.committed()) {
        transaction.rollback();
        return refuse(outcome.message);
    }
    if (context_.State().AutoBelegNr)
        proposedBelegNr_ = journal_.nextBelegNr();
    transaction.commit();
    if (lastJournalNr_)
        context_.State().NewID = *lastJournalNr_;
    return outcome;
}

// What every booking leaves behind: the side flags cleared for the next choice of accounts, and,
// after a commit, the amount emptied and the next voucher number proposed.
void TBuchungsErfassung::finish(const PostingOutcome& outcome)
{
    const bool exchange = posting_.PersonKontoKursBuchung || posting_.SachKontoKursBuchung;
    engine_.resetSideFlags();
    if (!outcome.committed()) {
        proposedBelegNr_.reset();
        return;
    }
    if (proposedBelegNr_) {
        context_.State().NewID = *proposedBelegNr_;
        eBeleg_Nr = QString::number(*proposedBelegNr_);
        proposedBelegNr_.reset();
    }
    if (outcome.result != PostingResult::Staged) {
        eBasisBetrag.setValue(Money());
        if (!exchange)
            eFWBetrag.Enabled = false;
    }
}

int TBuchungsErfassung::GenerateBuchung(const PlainBooking& booking)
{
    return rowWriter_.GenerateBuchung(booking);
}

}  // namespace posting

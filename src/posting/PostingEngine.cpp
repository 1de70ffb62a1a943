#include "posting/PostingEngine.h"

#include "posting/PostingAmounts.h"
#include "posting/PostingLayout.h"
#include "posting/VatAmounts.h"
#include "posting/VatDecomposition.h"

#include "books/BookkeepingState.h"
#include "books/Context.h"
#include "books/Messages.h"
#include "books/collection/KontoLabel.h"
#include "books/collection/TContoCollection.h"
#include "books/datamodule/DataRows.h"
#include "books/datamodule/TDataModule1.h"
#include "platform/core/Clock.h"
#include "platform/core/MoneyError.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflictRetry.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/AmountEdit.h"
#include "platform/ui/Prompts.h"

namespace posting {

using platform::Money;
using platform::MoneyError;
using platform::db::DbError;

PostingEngine::PostingEngine(books::Context& context)
    : context_(context)
    , check_(context)
    , journal_(context.UniDBConnection1(), context.DataModule1())
    , rowWriter_(context.UniDBConnection1(), journal_, context.booksChanged(), context.prompts())
    , rates_(context.UniDBConnection1())
    , openItemStages_(context, journal_, rowWriter_)
    , belegNumbers_(context.UniDBConnection1())
{
}

const QString& PostingEngine::Beleg_Nr()
{
    if (input_.drawBeleg_Nr && !drawnBeleg_Nr_) {
        drawnBeleg_Nr_ = belegNumbers_.draw(context_.State().BH_FileName);
        input_.Beleg_Nr = *drawnBeleg_Nr_;
    }
    return input_.Beleg_Nr;
}

QDate PostingEngine::BookingDate() const
{
    return posting::BookingDate(context_.State().In_BuchungsDatum, input_.BuchungsDatum, context_.clock().today());
}

PostingOutcome PostingEngine::refuse(const QString& message)
{
    context_.prompts().message(message, platform::MessageKind::Warning);
    return PostingOutcome::refused(message);
}

PostingOutcome PostingEngine::refuseAmountTooLarge(Money amount)
{
    return refuse(kBetragZuGrossText.arg(amount.toDisplayString()));
}

PostingOutcome PostingEngine::post(const PostingInput& input)
{
    input_ = input;
    posting_ = PostingState();
    engine_ = EngineState();
    drawnBeleg_Nr_.reset();
    // Writes of other callers that ran in a transaction of their own are theirs to report.
    journal_.takeWritten();
    PostingOutcome outcome;
    try {
        if (const auto refusal = check_.refusal(input_))
            outcome = refuse(refusal->message);
        else
            outcome = platform::db::retryOnLockConflict([&] { return attempt(); });
    } catch (const UnbalancedEntry& unbalanced) {
        outcome = refuse(unbalanced.message());
    } catch (const platform::db::TextTooLong& tooLong) {
        outcome = refuse(tooLong.message());
    } catch (const books::MissingStatusIcon& missing) {
        outcome = refuse(missing.message());
    } catch (const BalanceOutOfRange& balance) {
        const auto& collection = context_.ContoCollection();
        const books::TKonto* konto = collection ? collection->FindKonto(balance.kontoNr()) : nullptr;
        const QString account = konto ? books::KontoLabel(konto->Konto_Nr, konto->Konto_Name)
                                      : QString::number(balance.kontoNr());
        outcome = refuse(kSaldoZuGrossText.arg(account, balance.balance()));
    } catch (const DbError& error) {
        context_.prompts().message(books::messages::kDbErrorRollback, platform::MessageKind::Error);
        outcome = {PostingResult::DatabaseError, books::messages::kDbErrorRollback, error.message(), 0};
    } catch (const MoneyError&) {
        // The amount, a VAT part or a resulting balance leaves the range of the books.
        outcome = refuseAmountTooLarge(input_.BasisBetrag);
    }
    const books::BooksChange written = journal_.takeWritten();
    if (!outcome.committed())
        return outcome;
    ReportCommitted(context_.booksChanged(), written, context_.prompts());
    return outcome;
}

// The partner and foreign-currency sides of the two accounts.
void PostingEngine::classifySides()
{
    EngineState& e = engine_;
    e = BookingSides(*input_.Soll, *input_.Haben, context_.State().AktBasisWaehrung);
    e.FWaehrung = input_.Waehrung;
    e.Kurs = input_.Kurs;
    posting_.PersonKontoKursBuchung = e.Soll_PersonKursKonto || e.Haben_PersonKursKonto;
    posting_.SachKontoKursBuchung = e.Soll_SachKursKonto || e.Haben_SachKursKonto;
}

DecompositionInput PostingEngine::decompositionInput(const TMwStDataDA& code) const
{
    return {*engine_.AktKontoObj_Soll, *engine_.AktKontoObj_Haben, code, engine_.DebitorBuchung,
            engine_.KreditorBuchung, engine_.Soll_SachKursKonto, engine_.Haben_SachKursKonto,
            posting_.PersonKontoKursBuchung || posting_.SachKontoKursBuchung, input_.BasisBetrag, input_.FWBetrag};
}

bool PostingEngine::splitVat()
{
    const TMwStDataDA* code = input_.MwSt;
    if (!code)
        return true;
    engine_.MwStBuchung = true;
    posting_.MwSt_Code = input_.MwSt_Code;
    posting_.AktMwStDataDA = code;
    posting_.Akt_Vorsteuer_Nr = code->Vorsteuer_Konto_Nr;
    posting_.Akt_MwSt_Nr = code->Umsatzsteuer_Konto_Nr;
    const DecompositionResult parts = cbMwStBookingsGenerate(decompositionInput(*code));
    posting_.ExitBooking = parts.ExitBooking;
    posting_.FirstBooking = parts.FirstBooking;
    posting_.SecondBooking = parts.SecondBooking;
    posting_.ThirdBooking = parts.ThirdBooking;
    posting_.ThreeAddBookings = parts.ThreeAddBookings;
    return !parts.ExitBooking;
}

// One attempt at the booking, in one transaction; throws on a database error (rolled back).
PostingOutcome PostingEngine::attempt()
{
    posting_ = PostingState();
    engine_ = EngineState();
    lastJournalNr_.reset();
    journal_.takeWritten();
    classifySides();
    // A caller that binds its own work to the booking holds the transaction; the booking nests in it.
    platform::db::TransactionGuard transaction(context_.UniDBConnection1(), platform::db::Isolation::ReadCommitted,
                                               platform::db::Nesting::Savepoint);
    // The settlement's bookings move the partner's and the collective account once, at the end.
    const HeldBalances balances(journal_);
    stages_->lookUpOpenItem(*this);
    // `BookingCheck` refused every code that splits nothing before the attempt.
    if (!splitVat())
        return end(PostingOutcome::refused(kMwStKombinationText), transaction);
    // A pending booking keeps the amounts as entered; what follows prepares the journal's.
    if (input_.Stage)
        return end(stages_->stage(*this), transaction);
    posting_.VStandUSt = engine_.MwStBuchung && posting_.AktMwStDataDA->namesBothTaxAccounts();
    WorkOutAmounts(input_, engine_, posting_);
    // Nothing books a plain amount of zero; a foreign balance standing at base 0 still opens.
    const bool foreignOnly = input_.foreign == ForeignAmount::Given && !posting_.InsertFWBetrag.isZero();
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

void PostingEngine::writeBooking()
{
    books::BookkeepingState& state = context_.State();
    Beleg_Nr();
    JournalEntry entry = PostingEntry({input_, engine_, posting_, state, context_.clock().today()});
    stages_->holdItemShare(*this, entry);
    posting_.Buchung_Nr = journal_.write(entry);
    if (!engine_.MwStBuchung)
        lastJournalNr_ = posting_.Buchung_Nr;
    if (posting_.ThreeAddBookings) {
        const bool partner = engine_.DebitorBuchung || engine_.KreditorBuchung;
        posting_.ThirdBooking_Nr = rowWriter_.ThirdBookingGenerate(
            posting_.ThirdBooking, input_.BelegDatum, BookingDate(), input_.Text,
            partner ? std::optional<int>(posting_.OP_Nr) : std::nullopt);
        lastJournalNr_ = posting_.ThirdBooking_Nr;
    }
    stages_->settleItemShare(*this);
}

// Commits a booking that ended well, or rolls back a refused one and shows why. The last journal
// number is the state's only once committed, so an attempt rolled back leaves it as it was.
PostingOutcome PostingEngine::end(PostingOutcome outcome, platform::db::TransactionGuard& transaction)
{
    if (!outcome.committed()) {
        transaction.rollback();
        return refuse(outcome.message);
    }
    // In the booking's transaction: the generator moves past a typed voucher for every writer.
    if (!input_.drawBeleg_Nr)
        belegNumbers_.typed(context_.State().BH_FileName, input_.Beleg_Nr);
    journal_.applyHeldBalances();
    transaction.commit();
    if (lastJournalNr_)
        context_.State().NewID = *lastJournalNr_;
    return outcome;
}

}  // namespace posting

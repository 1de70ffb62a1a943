#pragma once

#include "posting/BookingCheck.h"
#include "posting/BookingRowWriter.h"
#include "posting/EngineState.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/JournalWriter.h"
#include "posting/OpenItemStages.h"
#include "posting/PostingInput.h"
#include "posting/PostingOutcome.h"
#include "posting/PostingStages.h"
#include "posting/PostingState.h"

#include "books/generators/VoucherNumbers.h"

#include <QString>

#include <optional>

namespace books {
class Context;
}

namespace platform::db {
class TransactionGuard;
}

namespace posting {

struct DecompositionInput;

inline const QString kBetragFehltText = QStringLiteral("Bitte Betrag eingeben!");
// A booking whose amounts fit but that would take an account's balance beyond that range.
inline const QString kSaldoZuGrossText =
    QStringLiteral("Der Saldo des Kontos %1 wäre %2 und ist zu gross für die Buchhaltung.");

// Posts or stages one `PostingInput`: the checks (`BookingCheck`, before the transaction), the VAT
// split, the amounts worked out once, open items, cash basis, settlement and the journal, in one
// transaction (a savepoint of the caller's, if it holds one). The stages read the input and the
// state the engine works out from it; every attempt starts from the input alone, so a lock conflict
// runs the booking again from the start.
// A refusal or a database error leaves nothing of the booking in the database and is shown; no
// error of a booking leaves `post`. After the commit it reports the accounts and tables it wrote to
// `booksChanged()`. A booking that asks for a voucher number gets one drawn in its transaction at
// the first row that carries it, after every check that can refuse it; a voucher typed moves the
// generator past it (see `books::VoucherNumbers`).
class PostingEngine {
public:
    explicit PostingEngine(books::Context& context);
    PostingEngine(const PostingEngine&) = delete;
    PostingEngine& operator=(const PostingEngine&) = delete;

    PostingOutcome post(const PostingInput& input);

    // The voucher numbers of the bookkeeping, for a window that shows the next free one.
    books::VoucherNumbers& Vouchers() { return belegNumbers_; }
    // The voucher of the booking being posted: the one given, or, for a booking that asked for one,
    // a number drawn now; drawn once a call, so that a run again after a lock conflict keeps it.
    // Every stage that writes the voucher takes it from here. Throws DbError.
    const QString& Beleg_Nr();
    // The number drawn for the last booking, also when it was then refused while its rows were
    // written: the window keeps it for the corrected booking.
    const std::optional<QString>& drawnBeleg_Nr() const { return drawnBeleg_Nr_; }

    // The booking being posted, and what the engine works out of it for the stages.
    const PostingInput& Input() const { return input_; }
    const EngineState& Engine() const { return engine_; }
    PostingState& Posting() { return posting_; }
    const PostingState& Posting() const { return posting_; }
    // The booking date of the rows (see `posting::BookingDate`).
    QDate BookingDate() const;

    books::Context& context() { return context_; }
    JournalWriter& Journal() { return journal_; }
    BookingRowWriter& RowWriter() { return rowWriter_; }
    ExchangeRateLookup& Rates() { return rates_; }

    // Installs the open-item, staging and cash-basis stages; the engine does not own them.
    void setStages(PostingStages& stages) { stages_ = &stages; }
    // The engine's own open-item stages (installed unless `setStages` chose others).
    OpenItemStages& OpenItems() { return openItemStages_; }

    // While set, a debtor invoice neither creates nor extends a debtor open item (payments still
    // settle theirs).
    bool DebiNotSaveInBooking = false;

    // Shows a refusal and returns its outcome.
    PostingOutcome refuse(const QString& message);

private:
    PostingOutcome attempt();
    PostingOutcome refuseAmountTooLarge(platform::Money amount);
    void classifySides();
    DecompositionInput decompositionInput(const TMwStDataDA& code) const;
    bool splitVat();
    void writeBooking();
    PostingOutcome end(PostingOutcome outcome, platform::db::TransactionGuard& transaction);

    books::Context& context_;
    BookingCheck check_;
    PostingInput input_;
    EngineState engine_;
    PostingState posting_;
    JournalWriter journal_;
    BookingRowWriter rowWriter_;
    ExchangeRateLookup rates_;
    OpenItemStages openItemStages_;
    PostingStages* stages_ = &openItemStages_;
    books::VoucherNumbers belegNumbers_;
    // The number drawn for the booking of this call, if any.
    std::optional<QString> drawnBeleg_Nr_;
    // The journal number the state takes as the last one once the attempt commits.
    std::optional<int> lastJournalNr_;
};

}  // namespace posting

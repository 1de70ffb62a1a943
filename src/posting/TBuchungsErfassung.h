#pragma once

#include "posting/AccountReactions.h"
#include "posting/BookingInputs.h"
#include "posting/BookingRowWriter.h"
#include "posting/EngineState.h"
#include "posting/ExchangeRateLookup.h"
#include "posting/JournalWriter.h"
#include "posting/OpenItemStages.h"
#include "posting/PostingOutcome.h"
#include "posting/PostingStages.h"
#include "posting/PostingState.h"
#include "posting/VatCodeList.h"

#include "books/Messages.h"
#include "books/collection/TContoCollection.h"

#include <QString>

#include <functional>
#include <optional>

namespace books {
class Context;
}

namespace platform::db {
class TransactionGuard;
}

namespace posting {

inline const QString kBuchungNichtMoeglichText = QStringLiteral("Diese Buchung ist nicht möglich!");
inline const QString kSollKontoFehltText = QStringLiteral("Bitte wählen Sie ein Soll-Konto!");
inline const QString kHabenKontoFehltText = QStringLiteral("Bitte wählen Sie ein Haben-Konto!");
inline const QString kBetragFehltText = QStringLiteral("Bitte Betrag eingeben!");
inline const QString kNichtUmgerechnetText = QStringLiteral("Der Fremdwährungsbetrag wurde nicht umgerechnet!");
inline const QString kZweiFremdwaehrungenText =
    QStringLiteral("Zwei Konten mit verschiedenen Fremdwährungen nicht buchbar!");
inline const QString kGleichesKontoText = QStringLiteral("Soll- und Haben-Konto dürfen nicht dasselbe Konto sein!");
// An amount whose booking, VAT parts or resulting balances leave the range of the books.
inline const QString kBetragZuGrossText = QStringLiteral("Der Betrag %1 ist zu gross für die Buchhaltung.");
// A booking whose amounts fit but that would take an account's balance beyond that range.
inline const QString kSaldoZuGrossText =
    QStringLiteral("Der Saldo des Kontos %1 wäre %2 und ist zu gross für die Buchhaltung.");

// The posting engine, the window "Buchungen erfassen" without its widgets: the window fills its
// inputs, its reactions run as the user chooses, and `OKBtnClick` posts what the inputs hold.
// Every other feature posts a value through a `Poster` (Poster.h) of its own, never through the
// inputs of this window.
class TBuchungsErfassung : public BookingInputs {
public:
    static inline const QString Caption = QStringLiteral("Buchungen erfassen");

    explicit TBuchungsErfassung(books::Context& context);
    ~TBuchungsErfassung();
    TBuchungsErfassung(const TBuchungsErfassung&) = delete;
    TBuchungsErfassung& operator=(const TBuchungsErfassung&) = delete;

    // Resets the engine for a run of bookings: empties the inputs, fills the account pickers from
    // the account collection and the VAT picker from the chart's VAT table, and proposes a voucher
    // number when numbering is automatic. Leaves "Stapel-Buchung" as it is. False after a
    // database error ("Fehler bei DB-Zugriff!").
    bool Init();
    void FormShow();
    void FormClose();

    // Reactions: a debit or credit account chosen, the foreign amount left, the VAT code changed.
    void cxComboBox1Click();
    void cxComboBox2Click();
    void eFWBetragExit();
    void cbMwStPropertiesEditValueChanged();
    // Sets a foreign and a base amount that stand as given, unconverted (opening balances). Such
    // a booking may carry a foreign amount at base 0, which an amount typed in never does.
    void takeAmountsAsGiven(platform::Money foreign, platform::Money base);

    // Appends the accounts of one collection list (without group placeholders) to a picker.
    static void LoadCBBuchungsKontos(Picker<books::TKonto>& CB, const books::KontoList& KList);

    // Posts the booking held in the inputs in one transaction, or stages it, and says how it
    // ended. A refusal or a database error leaves nothing of the booking in the database; no
    // error of a booking leaves this method. A lock conflict with another writer rolls the booking
    // back and runs it again from the start (a few times, then the database error). After the
    // commit it reports the accounts and tables it wrote to `booksChanged()`.
    PostingOutcome OKBtnClick();

    // The plain booking writer for other features (see BookingRowWriter); throws on a database error.
    int GenerateBuchung(const PlainBooking& booking);

    // While set, a debtor invoice neither creates nor extends a debtor open item (payments still
    // settle theirs).
    bool DebiNotSaveInBooking = false;
    // Callers keep the window hidden or minimised while they drive it.
    bool Visible = false;

    EngineState& Engine() { return engine_; }
    PostingState& Posting() { return posting_; }
    books::Context& context() { return context_; }
    JournalWriter& Journal() { return journal_; }
    BookingRowWriter& RowWriter() { return rowWriter_; }
    ExchangeRateLookup& Rates() { return rates_; }
    // The booking date of the rows (see `posting::BookingDate`).
    QDate BookingDate() const;

    // Installs the open-item, staging and cash-basis stages; the engine does not own them.
    void setStages(PostingStages& stages) { stages_ = &stages; }
    // The engine's own open-item stages (installed unless `setStages` chose others).
    OpenItemStages& OpenItems() { return openItemStages_; }

    // Shows a refusal and returns its outcome.
    PostingOutcome refuse(const QString& message);

private:
    friend class Poster;

    // What a booking's attempt changes of the inputs and the engine, to start a repeated attempt
    // exactly where the first one started.
    struct AttemptStart;

    // Posts the inputs as `OKBtnClick` does; `startAttempt` runs before every attempt (a lock
    // conflict repeats one) and sets the inputs it starts from.
    PostingOutcome run(const std::function<void()>& startAttempt);
    PostingOutcome post(const std::function<void()>& startAttempt);
    PostingOutcome attempt();
    void restore(const AttemptStart& start);
    PostingOutcome refuseAmountTooLarge(platform::Money amount);
    std::optional<QString> checkInputs() const;
    void classifySides();
    bool splitVat();
    bool partnerConflict() const;
    void writeBooking();
    PostingOutcome end(PostingOutcome outcome, platform::db::TransactionGuard& transaction);
    void finish(const PostingOutcome& outcome);

    books::Context& context_;
    EngineState engine_;
    PostingState posting_;
    JournalWriter journal_;
    BookingRowWriter rowWriter_;
    ExchangeRateLookup rates_;
    OpenItemStages openItemStages_;
    PostingStages* stages_ = &openItemStages_;
    AccountReactions reactions_;
    // Where the foreign amount entered for this booking stands.
    enum class ForeignAmount { None, Unconverted, NoRate, TooLarge, Given };
    ForeignAmount foreignAmount_ = ForeignAmount::None;
    std::optional<int> proposedBelegNr_;
    // The journal number the state takes as the last one once the attempt commits.
    std::optional<int> lastJournalNr_;
    // The VAT list follows changes of the VAT codes while the window is open.
    VatCodesFollower vatCodes_;
};

}  // namespace posting

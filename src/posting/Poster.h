#pragma once

#include "posting/Booking.h"
#include "posting/BookingCheck.h"
#include "posting/PostingOutcome.h"
#include "posting/PostingState.h"

#include <QString>

#include <memory>
#include <optional>

namespace books {
class Context;
}

namespace posting {

struct PostingInput;
struct TMwStDataDA;

inline const QString kMwStCodeUnbekanntText = QStringLiteral("Der MwSt-Code %1 ist nicht vorhanden!");
inline const QString kKontoUnbekanntText = QStringLiteral("Das Konto %1 ist nicht vorhanden!");
// What an account picker says of a typed number no account of it has, and a VAT code list of a
// typed code it does not know.
inline QString UnknownAccountText(const QString& typed) { return kKontoUnbekanntText.arg(typed.trimmed()); }
inline QString UnknownVatCodeText(const QString& typed) { return kMwStCodeUnbekanntText.arg(typed.trimmed()); }
inline const QString kBetragMitBruchteilText = QStringLiteral("Der Betrag %1 hat mehr als 2 Nachkommastellen!");
inline const QString kFremdbetragNichtBuchbarText =
    QStringLiteral("Der Betrag in Fremdwährung kann bei diesen Konten nicht gebucht werden!");

// Posts or stages one booking given as a value, with the refusals and messages of the window
// "Buchungen erfassen": it resolves the accounts and the VAT code, lets the accounts propose what
// the window's reactions propose, values a foreign amount, and hands the result to a
// `PostingEngine` (amounts worked out once, the VAT split, open items, cash basis, settlement and
// the journal, in one transaction, a savepoint of the caller's if it holds one). Every writer owns
// its poster; nothing of an earlier booking reaches the next.
//
//     posting::Poster poster(context);
//     const posting::PostingOutcome outcome = poster.post(sale);   // see Booking.h
//     if (!outcome.committed()) ...                                // shown already; nothing written
//
// An account number or a VAT code the chart does not know, an amount with fractions of a cent and
// a foreign amount for accounts that take none are refused rather than posted on a guess.
class Poster {
public:
    explicit Poster(books::Context& context);
    ~Poster();
    Poster(const Poster&) = delete;
    Poster& operator=(const Poster&) = delete;

    // Starts a run: takes the accounts of the collection and reads the VAT codes. The first booking
    // starts a run by itself; start one anew after the account collection changed. False after a
    // database error ("Fehler bei DB-Zugriff!", shown).
    bool start();

    PostingOutcome post(const Booking& booking);
    // Stores the booking as a pending booking of the batch; a foreign amount is valued at the
    // rate of the day unless both amounts are given.
    PostingOutcome stage(const Booking& booking);
    // What `post` would refuse of the booking before it writes anything (`BookingCheck`, and the
    // poster's own refusals), with the input it is about; shows nothing and writes nothing. For a
    // caller that checks what it was given before it posts any of it (the CSV import's lines); a
    // foreign amount is valued only when it is posted. A database error is a refusal with
    // "Fehler bei DB-Zugriff!".
    std::optional<BookingRefusal> check(const Booking& booking);

    // What the poster books on: an account of the pickers, a VAT code of the chart.
    bool knowsAccount(int kontoNr);
    const TMwStDataDA* vatCode(const QString& code);
    // Whether the accounts' reactions ask for a foreign amount (partners and foreign-currency
    // ledger accounts); a foreign amount given is taken for any account kept in a foreign currency.
    bool takesForeignAmount(int soll, int haben);

    // What the last booking worked out: amounts, VAT parts, journal numbers.
    const PostingState& worked() const;
    // While set, a debtor invoice neither creates nor extends a debtor open item (payments still
    // settle theirs).
    void keepDebtorItems(bool keep);

private:
    struct Run;
    enum class Mode { Post, Stage };

    PostingOutcome book(const Booking& booking, Mode mode);
    bool ready();
    // The booking as the engine posts it; a refusal's message when it cannot be.
    std::optional<BookingRefusal> resolve(const Booking& booking, Mode mode, PostingInput& input);
    std::optional<BookingRefusal> resolveAmounts(const Booking& booking, Mode mode, PostingInput& input);
    std::optional<BookingRefusal> resolveVat(const Booking& booking, PostingInput& input) const;

    std::unique_ptr<Run> run_;
};

}  // namespace posting

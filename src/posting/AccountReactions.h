#pragma once

#include <QString>

#include <optional>

namespace books {
struct BookkeepingState;
struct TKonto;
}

namespace platform {
class Prompts;
}

namespace posting {

struct AccountChoiceFields;
struct EngineState;

inline const QString kZweiSachkontenText = QStringLiteral("Zwei Sachkonten mit Fremdwährungen nicht buchbar!");

// The VAT code proposed when `chosen` is chosen on one side. `other` is the account chosen on the
// other side (null when none is); `partnerBooking` tells whether a debtor or creditor takes part
// as far as known before this choice. Returns the code text to choose, an empty text for "no
// code", or nullopt to keep the current proposal.
//
// Expense code "E8" credited against a debited asset proposes "ES8"; revenue code "V8" debited
// against a credited asset proposes "VS8"; otherwise mostly the chosen account's own code.
//
// Where the proposal is the chosen account's own code (no other side yet, or a partner booking),
// `PersonalAccounts::KeepCode` leaves the field alone for a debtor or creditor, as the batch window
// does; the engine proposes a partner's code too.
enum class PersonalAccounts { ProposeCode, KeepCode };
std::optional<QString> ProposeMwStCode(const books::TKonto& chosen, const books::TKonto* other, bool chosenIsSoll,
                                       bool partnerBooking,
                                       PersonalAccounts personal = PersonalAccounts::ProposeCode);

// The reactions to a chosen debit or credit account, in the order a user chooses them: they
// remember the account, mark debtor, creditor and foreign-currency sides, open the open-item
// voucher and the foreign amount, and propose a VAT code.
class AccountReactions {
public:
    AccountReactions(AccountChoiceFields& fields, EngineState& state, const books::BookkeepingState& bookkeeping,
                     platform::Prompts& prompts, PersonalAccounts personal = PersonalAccounts::ProposeCode);

    // Nothing happens for no account.
    void sollChosen(const books::TKonto* konto);
    void habenChosen(const books::TKonto* konto);

private:
    void chosen(bool soll, const books::TKonto* konto);
    void enableOPBeleg();
    void proposeMwSt(bool soll);
    void markPartner(const books::TKonto& konto, bool soll);
    // Warns when both sides are foreign-currency ledger accounts (the posting refuses them).
    void markForeignCurrency(const books::TKonto& konto, bool soll);
    // The other side's partner account, once this side tells whether it is the booking's partner.
    void remarkOtherPartner(bool soll);

    AccountChoiceFields& in_;
    EngineState& state_;
    const books::BookkeepingState& bookkeeping_;
    platform::Prompts& prompts_;
    PersonalAccounts personal_;
};

// True for an account kept in a foreign currency on the general ledger ("Aktiv" or "Passiv").
bool IsSachKursKonto(const books::TKonto& konto);

}  // namespace posting

#pragma once

#include "app/settings/SettingsAccounts.h"

#include <array>

namespace books {
struct BookkeepingState;
struct BuchhaltungRow;
class TContoCollection;
}

namespace app {

// Page "Kontos Automatische Buchungen": the six accounts that bookings use on their own. Each
// list offers its kind of account and shows the bookkeeping's account chosen; only a list whose
// choice the user changed is written, and only its own pair.
class AutoAccountsPage {
public:
    AccountList cbDebitorenKonto;        // "Debitoren": category 122
    AccountList cbKreditorenKonto;       // "Kreditoren": category 241
    AccountList cbErhalteneSkontiKonto;  // "Erhaltene Skonti": expense accounts
    AccountList cbGewaehrteSkontiKonto;  // "Gewährte Skonti": revenue accounts
    AccountList cbErtragIstV;            // "Ertrag Ist-Verst. nicht fällig": revenue accounts
    AccountList cbUStIstV;               // "USt nicht fällig": category 241

    // Fills the lists anew and chooses the state's accounts. Throws DbError.
    void reset(platform::db::Connection& connection, const books::TContoCollection* collection,
               const books::BookkeepingState& state);
    // Puts the pairs of the changed lists into the row (number 0 and an empty name when nothing
    // is chosen).
    void writeChanged(books::BuchhaltungRow& row) const;
    // The same into the bookkeeping state.
    void applyChanged(books::BookkeepingState& state) const;

private:
    struct Binding;
    static const std::array<Binding, 6>& bindings();

    std::array<int, 6> shownIndex_{-1, -1, -1, -1, -1, -1};
};

}  // namespace app

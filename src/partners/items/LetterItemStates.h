#pragma once

#include "books/partners/OpenItemState.h"
#include "partners/items/LetterTables.h"

#include <set>
#include <vector>

namespace books {
class StatusIcons;
}

namespace partners {

class PartnerStatusIcons;

// Records what a printed letter did to its items: each listed item gets the letter's state (F
// with "S.ico" for an invoice, G with "MP.ico" and its level as printed for a dunning letter), and each debtor of the
// letter its icons by `PartnerStatusIcons::refresh`, all in one transaction that runs again after
// a lock conflict. An item another user changed since the letter was filled (its letter or open
// amount differ, or it is gone) keeps what it has now and is returned; a database error throws and
// records nothing.
//
// Example: an invoice listing 501 (A, 100.00) and 502 (R, 50.00) of debtor 100001 while another
// user paid 502 in part meanwhile: 501 becomes F with "S.ico", 502 stays as the other user left it
// and comes back, so the caller can name it.
class LetterItemStates {
public:
    LetterItemStates(platform::db::Connection& connection, PartnerStatusIcons& partnerIcons, books::StatusIcons& icons);

    std::vector<LetterItem> record(const std::vector<LetterItem>& items, books::OpenItemState state,
                                   const std::set<int>& debtors);

private:
    platform::db::Connection& connection_;
    PartnerStatusIcons& partnerIcons_;
    books::StatusIcons& icons_;
    platform::db::Statement mark_;
    platform::db::Statement markDunned_;
};

}  // namespace partners

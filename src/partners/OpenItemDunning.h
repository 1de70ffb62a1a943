#pragma once

#include "books/AccountKind.h"

#include <optional>

namespace books {
class Context;
class StatusIcons;
}

namespace partners {

class DunningEscalation;
class OpenItemRows;

// The dunning marks the open-item window makes itself: at opening the items just listed whose
// dunning date has come, and before a dunning letter run every item of the side, as the letters
// take the items due today also when the window has been open since yesterday. A database error
// is shown; the items stay as they were.
class OpenItemDunning {
public:
    OpenItemDunning(books::Context& context, books::AccountKind side, books::StatusIcons& icons);

    // The listed items that have come due are read again, marked, and shown due in `rows`.
    void markListed(OpenItemRows& rows);
    void markAll();

private:
    // None while no bookkeeping is open.
    std::optional<DunningEscalation> escalation();

    books::Context& context_;
    books::AccountKind side_;
    books::StatusIcons& icons_;
};

}  // namespace partners

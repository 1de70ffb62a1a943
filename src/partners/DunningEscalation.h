#pragma once

#include "books/AccountKind.h"

#include <QByteArray>
#include <QDate>

namespace platform {
class Prompts;
}
namespace platform::db {
class Connection;
}

namespace books {
class TContoCollection;
}

namespace partners {

// Marks the open items of one side whose dunning date has come as due for dunning ("M" with the
// dunning icon, the date moved on by `glob2Mahntage` days, the level raised up to 6) and gives
// their partners the dunning icon. Debtors under a dunning stop are skipped until the stop's end
// date has passed (the stop is lifted in memory only). An item whose partner is not in the
// collection is reported and skipped. Returns the number of items escalated. Runs at every opening
// of the bookkeeping and of an open-item window; an item once due ("M") is not escalated again.
int escalateDunning(platform::db::Connection& connection, books::TContoCollection& collection, platform::Prompts& prompts,
                    books::AccountKind side, const QDate& today, int glob2Mahntage, const QByteArray& dunningIcon);

}  // namespace partners

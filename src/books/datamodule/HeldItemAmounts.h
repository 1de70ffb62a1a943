#pragma once

namespace platform::db {
class Connection;
}

namespace books {

// What each row an item holds at a rate stands for of the item's open amount, in the item's
// currency (`Betrag` of `DOP_IstV` and `KOP_IstV`), where a file written before kept none (NULL):
// in the base currency its base amount; for a partner kept in a foreign currency the item's open
// foreign amount spread over its rows by their base amounts, all of it where the item is an
// invoice, a remainder or a credit note's, in proportion to what its base amount holds where it
// is a credit an offset left, which may hold a credit note's share beside money. Every row of an
// item that has one NULL row is given it anew.
//
//     EUR item 1'000.00 (CHF 1'080.00) holding 999.07 on 3400 and 80.93 on 2200: 925.06 and 74.94
//     EUR credit −1'540.50 (CHF −1'683.74) holding −583.74: −534.08

// Whether some row lacks it. Reads only.
bool heldRowsLackTheirItemAmount(platform::db::Connection& connection);
// Gives it, in the caller's transaction.
void giveHeldRowsTheirItemAmount(platform::db::Connection& connection);

}  // namespace books

#pragma once

namespace platform::db {
class Connection;
}

namespace books {
struct BookkeepingState;
}

namespace app {

// Moves the open bookkeeping's chart to a VAT method, in the caller's transaction: the accounts
// take the figures of that method's return (`closing::VatMethodFigures`, at the rates of the
// period's start), and towards the effective method the chart gets the template's input-tax and
// VAT accounts it lacks, which a bookkeeping made for the saldo method never had. The settings
// row's `UStFrei` is the caller's. Throws DbError.
void changeVatMethod(platform::db::Connection& connection, const books::BookkeepingState& state, bool ustFrei);

}  // namespace app

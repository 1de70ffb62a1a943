#pragma once

namespace platform::db {
class Connection;
}

namespace app {

struct BookkeepingState;

// Writes the invoice text and the letter texts of the six dunning levels held in the state back
// to the settings row `Buchhaltung`, as closing a bookkeeping and ending the program do. The
// fees are not written: the settings dialog stores them itself.
void writeBackLetterTexts(platform::db::Connection& connection, const BookkeepingState& state);

}  // namespace app

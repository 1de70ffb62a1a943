#pragma once

namespace platform::db {
class Connection;
}

namespace books {
struct BuchhaltungRow;
}

namespace app {

// Writes those columns of the settings row that the settings dialog edits (company data, dunning
// fees and days, interest, the six account pairs, display switches, ESR code, VAT method) and whose value
// differs between `before` and `after`, in one statement. Every other column stays as it is.
// Returns the number of columns written. Throws DbError.
int writeChangedSettings(platform::db::Connection& connection, const books::BuchhaltungRow& before,
                         const books::BuchhaltungRow& after);

}  // namespace app

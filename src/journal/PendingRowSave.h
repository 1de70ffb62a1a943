#pragma once

#include "journal/NamedItemCheck.h"
#include "journal/SaveChecks.h"

#include "books/datamodule/CBuchungRow.h"
#include "books/generators/Generators.h"
#include "posting/BookingCheck.h"
#include "posting/PostingInput.h"

#include <QString>

#include <optional>
#include <utility>

namespace platform::db {
class DbError;
}

namespace journal {

class TBookingStapel;

// How a "Speichern" ended.
enum class SaveResult {
    Saved,                // a new pending row
    Updated,              // the row taken back for change, updated in place
    DistributionStarted,  // a hand cost distribution runs first; it saves when complete
    Refused,              // with its message; nothing written
    DatabaseError,        // rolled back; nothing written
};

// "Speichern" of the batch window: the entry line checked (SaveChecks, the split's own refusal,
// then what "Stapel buchen" would refuse of the row by the posting's own rules: `BookingCheck` and
// the item it settles or adds to, `ItemRefusal` over the books' and the batch's items, and a voucher
// in "OPBeleg Nr" that names none of them, `NamedItemCheck`), then stored in one transaction together with what the split entry and the cost
// distribution write for it: as a new pending row, or, for a row taken back by "Buchung ändern",
// in place (anew under its number when its costs must be distributed again). Afterwards the
// saved row is the focused one and the entry line is ready for the next booking.
//
//     stapel.eBasisBetrag.setValue(Money::fromCents(108000));
//     save.OKBtnClick();     // SaveResult::Saved: one row in CBuchung, the next voucher proposed
class PendingRowSave {
public:
    explicit PendingRowSave(TBookingStapel& stapel);

    SaveResult OKBtnClick();

private:
    std::optional<SaveRefusal> checkSave();
    std::optional<SaveRefusal> postingRefusal();
    SaveResult refuse(const QString& message, EntryField field = EntryField::None);
    SaveResult saveFailed(const platform::db::DbError& error);
    SaveResult updateInPlace();
    SaveResult insertRow(std::optional<books::CBuchungRow> replaced);
    void afterSave(const books::CBuchungRow& row);
    void prepareNextBooking(const books::CBuchungRow& row);
    void noteOwner(int cBuchungNr);
    posting::PostingInput enteredBooking() const;

    TBookingStapel& stapel_;
    posting::BookingCheck check_;
    NamedItemCheck namedItem_;
    books::GeneratorDraw cBuchungNr_;
    // The user a row saved here is stored under, and the bookkeeping it was read for.
    std::optional<std::pair<QString, QString>> owner_;
};

}  // namespace journal

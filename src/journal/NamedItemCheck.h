#pragma once

#include "posting/BookingCheck.h"
#include "posting/ItemCheck.h"

#include "platform/db/Statement.h"

#include <QString>

#include <optional>

namespace books {
struct TKonto;
}

namespace journal {

inline const QString kOPBezahltText = QStringLiteral("Der Offene Posten %1 von %2 ist bereits bezahlt!");
inline const QString kKeinOPText = QStringLiteral("%2 hat keinen Offenen Posten %1!");
inline const QString kOPBelegKorrigierenText =
    QStringLiteral("Bitte korrigieren Sie die OPBeleg-Nummer. Mit «0» bezieht sich die Buchung auf keinen Offenen Posten.");

// "OPBeleg Nr" naming a voucher of which the line's partner has no item to settle or pay back:
// the partner's item of that voucher is paid (its own account carries the voucher), or it never
// had one. Said on leaving the field and refused at "Speichern", so that a typed voucher never
// turns a payment into one on account unseen; "0" books without an item on purpose.
//
//     R-7 invoiced to 100001 and paid:   "Der Offene Posten R-7 von 100001 Muster AG ist bereits bezahlt!
//                                         Bitte korrigieren Sie die OPBeleg-Nummer. …"
class NamedItemCheck {
public:
    explicit NamedItemCheck(platform::db::Connection& connection);

    // What to say of a voucher the partner has no item of. Throws DbError.
    QString noItemText(const books::TKonto& partner, const QString& beleg);
    // The refusal of a payment or refund naming a voucher that `items` (the books' and the batch's)
    // have no item of for its partner; none for any other booking. Throws DbError.
    std::optional<posting::BookingRefusal> refusal(const posting::PostingInput& input, posting::ItemLookup& items);

private:
    platform::db::Statement QryPartnerBookedVoucher;
};

}  // namespace journal

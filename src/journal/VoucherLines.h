#pragma once

#include "journal/BatchSeams.h"

#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <vector>

namespace journal {

// A date column of the panel's reads that may be empty; an empty one is an invalid date.
QDate DateOrNone(const platform::db::Statement& row, const QString& column);
// A text column of the panel's reads as the panel shows it: a stored "e" (no text) is empty.
QString TextShown(const platform::db::Statement& row, const QString& column);

// What was booked and is pending against a partner's voucher, as lines of the panel "Offener
// Posten": the partner's ledger rows that carry the voucher or name it (`KostenStelle_ID`, the item
// a payment settled) in booking order, then the partner's pending rows that carry or name it in the
// order they were saved. A pending row counts as its ledger row will: plus on the partner's own
// side (a debtor debited, a creditor credited: an invoice, a refund), minus on the other (a payment,
// a credit note). Amounts in the partner's currency where it is kept in a foreign one.
//
//     Invoice R-1 of 1,000.00 posted, a payment of 200.00 naming R-1 pending:   1000.00, -200.00
class VoucherLines {
public:
    explicit VoucherLines(platform::db::Connection& connection);

    // Throws DbError.
    std::vector<OpenItemPanelRow> of(int kontoNr, bool debtor, const QString& beleg, bool foreign);

private:
    platform::db::Statement booked_;
    platform::db::Statement pending_;
};

}  // namespace journal

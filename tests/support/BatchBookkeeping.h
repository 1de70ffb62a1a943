#pragma once

#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"

#include "books/datamodule/CBuchungRow.h"
#include "journal/TBookingStapel.h"

#include <vector>

namespace testsupport {

// The posting bookkeeping (period 2025, today 15.03.2025) with the batch window initialised and
// shown, two more debtors, 45 "Kleinkunde" (CHF, listed as "0045 Kleinkunde") and 100003
// "Dollar Inc" (USD, no rate), and the codes V8 and E8 at 8.1 %.
class BatchBookkeeping : public InSession<PostingBookkeeping> {
public:
    BatchBookkeeping();

    journal::TBookingStapel& stapel() { return session().BookingStapel(); }

    // Fills the entry line as the bookkeeper does: date, accounts, amount, then the VAT code
    // (the accounts propose one; an empty `code` keeps that proposal, "-" clears it).
    void enter(const QDate& date, int soll, int haben, const char* amount, const QString& code = {},
               const QString& text = QStringLiteral("Testbuchung"));
    // The pending rows as stored.
    std::vector<books::CBuchungRow> pendingRows();
};

}  // namespace testsupport

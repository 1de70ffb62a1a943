#pragma once

#include <QString>

namespace posting {

// How one call of `OKBtnClick` ended.
enum class PostingResult {
    Posted,           // the booking is in the journal
    Staged,           // stored as a pending booking
    PaymentPosted,    // a payment of an open item was posted
    Refused,          // refused with `message`; nothing was written
    DatabaseError,    // rolled back after a database error; `detail` holds the database's text
};

struct PostingOutcome {
    PostingResult result = PostingResult::Posted;
    QString message;      // the message shown to the user, empty on success
    QString detail;
    int Buchung_Nr = 0;   // journal number of a posted booking

    bool committed() const
    {
        return result == PostingResult::Posted || result == PostingResult::Staged
            || result == PostingResult::PaymentPosted;
    }

    static PostingOutcome refused(QString message) { return {PostingResult::Refused, std::move(message), {}, 0}; }
};

}  // namespace posting

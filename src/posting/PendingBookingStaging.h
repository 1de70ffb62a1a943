#pragma once

#include "posting/PostingOutcome.h"

namespace posting {

class PostingEngine;

// Staging ("Stapel-Buchung" checked): stores the engine's input as one
// pending row of `CBuchung` in the posting's transaction instead of posting it. The amount is
// kept as entered (a net code's net, not its gross); a foreign amount that was not converted is
// staged with its base at today's rate, or 0 without a rate. No open item, balance, journal or
// ledger row is touched. Every stage set delegates its staging here.
class PendingBookingStaging {
public:
    // `Staged`, or refused when the booking has no amount; throws on a database error.
    PostingOutcome stage(PostingEngine& engine);
};

}  // namespace posting

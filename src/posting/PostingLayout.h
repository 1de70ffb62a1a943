#pragma once

#include "posting/JournalRows.h"

#include <QDate>

#include <utility>

namespace books {
struct BookkeepingState;
}

namespace posting {

struct EngineState;
struct PostingInput;
struct PostingState;

// Everything the journal layout of a posting reads.
struct PostingContext {
    const PostingInput& input;
    const EngineState& engine;
    const PostingState& posting;
    const books::BookkeepingState& bookkeeping;
    QDate today;
};

// The booking date of a posting's rows: the entered date while `In_BuchungsDatum` is set and the
// field holds a date, else today.
QDate BookingDate(bool inBuchungsDatum, const QDate& entered, const QDate& today);

// The journal row and the ledger rows of a posted booking, each ledger row carrying the change
// of its account's balance, so that the writer changes every balance by exactly what its rows
// record:
// - a debtor's or creditor's own account gets its personal row (voucher of the open item in
//   `KostenStelle_ID`, dated today, marked `personal`), and the collective account stands for it
//   on the ledger;
// - without a VAT code, a row for each side;
// - with a VAT code, a row per side of the net and the VAT part, where the gross layout (revenue
//   credited, or expense or fixed assets debited, and no self-assessed code) joins the two rows
//   of the account that carries the gross into one.
// The amounts are the ones `WorkOutAmounts` rounded to cents, never the input's as entered.
JournalEntry PostingEntry(const PostingContext& context);

// What a posting moves on a partner's own account, in base and in foreign currency, counted on its
// side: the whole booking without a VAT code, else every part booking whose side names the partner
// (the net alone where the VAT part goes between the tax accounts or to the counter-account).
std::pair<platform::Money, platform::Money> PartnerShare(const EngineState& engine, const PostingState& posting,
                                                         bool debit, int partnerNr);

}  // namespace posting

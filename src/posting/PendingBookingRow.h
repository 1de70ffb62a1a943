#pragma once

#include "books/datamodule/CBuchungRow.h"
#include "platform/core/Money.h"

#include <QDate>

namespace posting {

struct PostingInput;

// The pending row of a booking, as the batch window saves it and the engine stages it (without its
// number): accounts by number and label, texts, the base amount given, a non-zero foreign amount
// with its currency, the VAT code (empty for none) with the net and VAT parts of that amount, and
// the open item's voucher of a payment (else "0"). A foreign amount keeps the rate that converted
// it (`Kurs`, 0 where none did).
//
//     1020 Bank / 3200 Warenertrag, 107.70 with V77 (7.7 % gross): NettoBetrag 100.00, MwStBetrag 7.70
books::CBuchungRow PendingBookingRow(const PostingInput& input, platform::Money basisBetrag, const QDate& buchungsDatum);

}  // namespace posting

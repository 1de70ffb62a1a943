#pragma once

#include "books/collection/TContoCollection.h"
#include "posting/BookingInputs.h"

namespace books {
struct BookkeepingState;
}

namespace journal {

// The account lists of the batch window's pickers; each item is the account's label (number
// padded to four digits, a blank, the name) with the account. Group placeholders (number 0) are
// never listed.
//
//     AddBookingAccounts(cbSoll, collection.Debitoren_KList, state);   // "100001 Alpen Treuhand AG", ...
//     AddMoneyAccounts(cbHaben, collection);                           // "1000 Kasse", "1020 Bank"

// The accounts of one list, without the collective debtor and creditor accounts: those are
// booked through the partners' own accounts.
void AddBookingAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list,
                        const books::BookkeepingState& state);
// The money accounts: the asset accounts of category 124 (the sum account of a split).
void AddMoneyAccounts(posting::Picker<books::TKonto>& picker, const books::TContoCollection& collection);
// The accounts of one list without the VAT accounts ("M", "V"): the reconciliation accounts.
void AddReconciliationAccounts(posting::Picker<books::TKonto>& picker, const books::KontoList& list);
// Empties both pickers and fills each from the seven lists: assets, liabilities, expense, revenue,
// debtors, creditors, opening accounts; without an open bookkeeping both stay empty.
void FillBookingPickers(posting::Picker<books::TKonto>& soll, posting::Picker<books::TKonto>& haben,
                        const books::TContoCollection* collection, const books::BookkeepingState& state);

}  // namespace journal

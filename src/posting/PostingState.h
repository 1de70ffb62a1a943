#pragma once

#include "posting/TBooking.h"
#include "posting/TMwStDataDA.h"

#include "books/AccountKind.h"
#include "platform/core/Money.h"

#include <QString>

namespace posting {

// An item the booking changed, for what it holds at each rate: open before and after (in the
// item's currency), whether the booking deleted it, whether the settlement took its share already,
// whether it is the credit item the booking made, whether the booking gives it a share of its
// own (an invoice or a credit note; money paid or paid back gives none, it takes a share), and
// whether the booking made it (it holds nothing but what this booking gives it).
struct ItemChange {
    books::AccountKind side = books::AccountKind::Debtor;
    int OP_Nr = 0;                         // 0: the booking changed no item
    platform::Money openBefore;
    platform::Money openAfter;
    bool gone = false;
    bool released = false;
    bool newCredit = false;
    bool holds = true;
    bool foreign = false;                  // kept in a foreign currency: its open amount is no base amount
    bool made = false;
};

// What `OKBtnClick` works out for the one booking it posts: the exchange flags, the VAT split and
// the amounts the stages share. Cleared at the start of every posting, so no value of an earlier
// booking can reach this one.
struct PostingState {
    bool PersonKontoKursBuchung = false;   // a partner kept in a foreign currency takes part
    bool SachKontoKursBuchung = false;     // a foreign-currency ledger account takes part

    // VAT split.
    bool ExitBooking = false;
    QString MwSt_Code;
    const TMwStDataDA* AktMwStDataDA = nullptr;   // the chosen code, null without one
    int Akt_Vorsteuer_Nr = 0;
    int Akt_MwSt_Nr = 0;
    TBooking FirstBooking;                 // net part
    TBooking SecondBooking;                // VAT part
    TBooking ThirdBooking;                 // non-deductible input tax
    bool ThreeAddBookings = false;

    // Amounts.
    platform::Money InsertBetrag;          // base amount (the gross with a VAT code)
    platform::Money InsertFWBetrag;
    platform::Money FirstBasis;
    platform::Money SecondBasis;
    platform::Money FirstFW;
    platform::Money SecondFW;
    bool VStandUSt = false;                // the code names both an input-tax and an output-tax account

    int OP_Nr = 0;                         // the open item a partner stage drew or found
    ItemChange Item;
    int Buchung_Nr = 0;                    // journal number of the posted booking
    int ThirdBooking_Nr = 0;
};

}  // namespace posting

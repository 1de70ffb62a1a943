#pragma once

#include "posting/JournalRows.h"

#include "books/AccountKind.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace books {
struct BookkeepingState;
struct TKonto;
}

namespace posting {

// The two interim accounts of cash-basis VAT: VAT and revenue of debtor invoices not yet paid.
struct CashBasisAccounts {
    int UStIstVKonto_Nr = 0;
    QString UStIstVKonto;
    int ErtragIstVKonto_Nr = 0;
    QString ErtragIstVKonto;

    static CashBasisAccounts of(const books::BookkeepingState& state);
};

// What an item holds for one real account at one VAT rate: that account's part of its invoices,
// less its credit notes, that its settlements have not yet taken. Signed so that an invoice's
// share is above 0 (a debtor's credits, a creditor's debits; a credit note's share below 0). The
// rate keeps an item of two rates apart: a credit note at 2.6 % takes its share off what the item
// holds at 2.6 %, never off its 8.1 %. Under the cash basis a debtor invoice's VAT and revenue
// wait parked on an interim account until the money comes in.
struct HeldAmount {
    int Konto_Nr = 0;        // the real account: the VAT, revenue or expense account it stands for
    int IstVKonto_Nr = 0;    // the interim account it waits on; 0: it stands on the real account
    platform::Money BasisBetrag;
    platform::Money MwSt_Prozent;  // the VAT rate of the booking that parked it, in percent (8.1)
    int Rundungen = 1;       // how many booked rows, each rounded to the cent on its own, it adds up
};

// A VAT code's rate as the parked amounts are kept by it: to four decimals.
platform::Money ParkedRate(double prozent);

// The real accounts of one booking whose VAT and revenue are parked for a debtor item.
struct CashBasisParking {
    int OP_Nr = 0;           // the debtor item they are parked for
    int Buchung_Nr = 0;      // the booking: only its rows move
    QString Beleg_Nr;        // the booking's voucher
    int Debitor_Nr = 0;      // the debtor invoiced
    int UStKonto_Nr = 0;     // the VAT code's output-tax account
    int ErtragsKonto_Nr = 0; // the revenue account credited
    platform::Money MwSt_Prozent;  // the VAT code's rate
};

// Whether a posting parks its VAT and revenue: cash basis, a VAT code, a debtor debited, a revenue
// account credited, and no part of a split booking (the merge parks the merged voucher).
bool CashBasisApplies(bool sollVersteuerung, bool mwStBuchung, const books::TKonto& soll, const books::TKonto& haben,
                      bool split);

// What a booking gives the item it invoices or credits: each row of `entry` but the partner's own
// and its collective account's, at the booking's `rate`, signed for the item's `side`; the rows of
// `notThePartners` (the two tax accounts of a code that moves its tax between them) are left out.
// A row moved onto an interim account before is held for its real account, waiting there.
//
//     debit 100001 / credit 3400 1'000.00 and 2200 81.00 at 8.1 %: {3400 1'000.00, 2200 81.00}
std::vector<HeldAmount> HeldRowsOf(const JournalEntry& entry, books::AccountKind side, int collectiveNr,
                                   platform::Money rate, const std::vector<int>& notThePartners);

// Puts the entry's rows on the real VAT and revenue accounts onto the interim accounts, keeping
// the real account in `UStKonto_Nr`/`ErtragsKonto_Nr`; balances then follow the rows. Only the
// entry's own rows move. Returns what moved, by real account, at the booking's VAT rate.
std::vector<HeldAmount> ParkCashBasisRows(JournalEntry& entry, const CashBasisAccounts& interim, int ustKontoNr,
                                            int ertragsKontoNr, platform::Money rate);

// The same as an edit of an entry about to be written, adding what moved to `parked` (the rows of
// a shortfall written off, which the item then holds against its invoice's share).
std::function<void(JournalEntry&)> ParkingEdit(const CashBasisAccounts& interim, int ustKontoNr, int ertragsKontoNr,
                                               platform::Money rate, std::vector<HeldAmount>& parked);

}  // namespace posting

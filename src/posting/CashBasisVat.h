#pragma once

#include "posting/JournalRows.h"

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

// What a debtor item holds parked on an interim account for one real account at one VAT rate:
// the VAT or revenue of its invoices, less its credit notes, that its payments have not yet made
// due. Signed as it stands on the interim account (a credit note's share below 0). The rate keeps
// an item of two rates apart: a credit note at 2.6 % takes its share off what the item holds at
// 2.6 %, never off its 8.1 %.
struct ParkedAmount {
    int Konto_Nr = 0;        // the real VAT or revenue account it falls due to
    int IstVKonto_Nr = 0;    // the interim account it waits on
    platform::Money BasisBetrag;
    platform::Money MwSt_Prozent;  // the VAT rate of the booking that parked it, in percent (8.1)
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

// Puts the entry's rows on the real VAT and revenue accounts onto the interim accounts, keeping
// the real account in `UStKonto_Nr`/`ErtragsKonto_Nr`; balances then follow the rows. Only the
// entry's own rows move. Returns what moved, by real account, at the booking's VAT rate.
std::vector<ParkedAmount> ParkCashBasisRows(JournalEntry& entry, const CashBasisAccounts& interim, int ustKontoNr,
                                            int ertragsKontoNr, platform::Money rate);

// The same as an edit of an entry about to be written, adding what moved to `parked` (the rows of
// a shortfall written off, which the item then holds against its invoice's share).
std::function<void(JournalEntry&)> ParkingEdit(const CashBasisAccounts& interim, int ustKontoNr, int ertragsKontoNr,
                                               platform::Money rate, std::vector<ParkedAmount>& parked);

}  // namespace posting

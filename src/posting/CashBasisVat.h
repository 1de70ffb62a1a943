#pragma once

#include "posting/JournalRows.h"

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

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

// What a debtor item holds parked on an interim account for one real account: the VAT or revenue
// of its invoices, less its credit notes, that its payments have not yet made due. Signed as it
// stands on the interim account (a credit note's share below 0).
struct ParkedAmount {
    int Konto_Nr = 0;        // the real VAT or revenue account it falls due to
    int IstVKonto_Nr = 0;    // the interim account it waits on
    platform::Money BasisBetrag;
};

// The real accounts of one booking whose VAT and revenue are parked for a debtor item.
struct CashBasisParking {
    int OP_Nr = 0;           // the debtor item they are parked for
    int Buchung_Nr = 0;      // the booking: only its rows move
    QString Beleg_Nr;        // the booking's voucher
    int Debitor_Nr = 0;      // the debtor invoiced
    int UStKonto_Nr = 0;     // the VAT code's output-tax account
    int ErtragsKonto_Nr = 0; // the revenue account credited
};

// Whether a posting parks its VAT and revenue: cash basis, a VAT code, a debtor debited, a revenue
// account credited, and no part of a split booking (the merge parks the merged voucher).
bool CashBasisApplies(bool sollVersteuerung, bool mwStBuchung, const books::TKonto& soll, const books::TKonto& haben,
                      bool split);

// Puts the entry's rows on the real VAT and revenue accounts onto the interim accounts, keeping
// the real account in `UStKonto_Nr`/`ErtragsKonto_Nr`; balances then follow the rows. Only the
// entry's own rows move. Returns what moved, by real account.
std::vector<ParkedAmount> ParkCashBasisRows(JournalEntry& entry, const CashBasisAccounts& interim, int ustKontoNr,
                                            int ertragsKontoNr);

}  // namespace posting

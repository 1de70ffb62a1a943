#pragma once

#include "posting/JournalRows.h"

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <vector>

namespace books {
struct BookkeepingState;
struct TKonto;
class TContoCollection;
}

namespace posting {

class BookingRowWriter;
class JournalWriter;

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

// What a payment settles of its item, in the item's currency: the VAT and revenue still parked
// fall due in the proportion `paid` / `open`; a payment that settles the item (discount, write-off
// and overpayment included) releases all that is left.
//
// Invoice 1'081.00 (1'000.00 + 81.00 VAT) paid 540.50 of 1'081.00: 500.00 and 40.50 fall due;
// the second 540.50 settles the item and releases the other 500.00 and 40.50.
struct PaidShare {
    platform::Money paid;
    platform::Money open;
    bool settles = true;
};

// One payment (or other settlement) releasing what its debtor item has parked.
struct CashBasisRelease {
    int OP_Nr = 0;           // the item paid
    QString Beleg_Nr;        // the payment's voucher
    QDate BelegDatum;        // the payment's voucher date: the VAT falls due with the payment
    QDate BuchungsDatum;
    QString Text;
    PaidShare share;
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

// What each debtor item has parked (table `DOP_IstV`, one row per item and real account), found
// by the item's number: its payment reads and changes only these rows, never the ledger. Runs in
// the caller's transaction and throws on a database error.
class ParkedAmounts {
public:
    explicit ParkedAmounts(platform::db::Connection& connection);

    std::vector<ParkedAmount> of(int opNr);
    // Adds to what the item has parked, per real account; a share brought to 0 goes.
    void add(int opNr, const std::vector<ParkedAmount>& amounts);
    // What is left of one share after a release; 0 removes it.
    void keep(int opNr, const ParkedAmount& left);
    // The item is settled or gone: nothing is left parked for it.
    void drop(int opNr);
    // What items merged into a payment left parked goes to the item that remains of them.
    void carry(const std::vector<int>& from, int to);

private:
    platform::db::Statement QryParked;
    platform::db::Statement QryAddParked;
    platform::db::Statement QryKeepParked;
    platform::db::Statement QryDropParked;
    platform::db::Statement QryDropItem;
};

// Parks rows already in the books (a split voucher's lines, after they were merged): the rows of
// one booking on the real VAT and revenue account that name its debtor move onto the interim
// accounts, the balances follow by exactly what moved, and the item holds it parked. Runs in the
// caller's transaction and throws on a database error.
class CashBasisParker {
public:
    CashBasisParker(platform::db::Connection& connection, JournalWriter& journal, ParkedAmounts& parked);

    void park(const CashBasisParking& parking, const CashBasisAccounts& interim);

private:
    platform::Money parkRows(const CashBasisParking& parking, int realNr, int interimNr, const QString& interimName,
                             bool vat);

    JournalWriter& journal_;
    ParkedAmounts& parked_;
    platform::db::Statement qryKontoIstVRows;
    platform::db::Statement qryUpdUStKontoIstV;
    platform::db::Statement qryUpdErtragsKontoIstV;
};

// Cash-basis VAT of debtor items: what their invoices and credit notes park, and its release when
// the money comes in. Runs in the caller's transaction and throws on a database error.
class CashBasisVat {
public:
    CashBasisVat(platform::db::Connection& connection, JournalWriter& journal, BookingRowWriter& rowWriter);

    // Parks a booking's rows that are already written (see CashBasisParker).
    void parkWrittenRows(const CashBasisParking& parking, const CashBasisAccounts& interim);
    // Whether the item holds anything parked.
    bool holdsParked(int opNr);
    // What each item holds parked: a booking adds to it, a payment moves it on under another number.
    ParkedAmounts& Parked() { return parked_; }

    // One booking per real account the item holds parked (VAT first, then revenue), from the
    // interim account to the real one, of the payment's share; the share released leaves the
    // item, so nothing is released twice. A payment that settles the item releases all that is
    // left. Returns the number of bookings.
    int release(const CashBasisRelease& release, const books::TContoCollection& accounts);
    // The release of a debtor's payment under the cash basis; nothing under the accrual basis.
    // Throws when the chart is not loaded.
    int releaseAtPayment(const CashBasisRelease& release, const books::BookkeepingState& state,
                         const books::TContoCollection* accounts);

private:
    ParkedAmounts parked_;
    CashBasisParker parker_;
    BookingRowWriter& rowWriter_;
};

}  // namespace posting

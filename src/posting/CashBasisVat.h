#pragma once

#include "posting/JournalRows.h"

#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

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

// The real accounts of one invoice booking whose VAT and revenue are parked.
struct CashBasisParking {
    QString Beleg_Nr;        // the invoice's voucher
    int Buchung_Nr = 0;      // the invoice's booking: only its rows move
    int Debitor_Nr = 0;      // the debtor invoiced, whose payment releases them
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

// One payment releasing what its debtor's invoice parked.
struct CashBasisRelease {
    int Debitor_Nr = 0;
    QString OPBeleg_Nr;      // the invoice's voucher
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
// entry's own rows move.
void ParkCashBasisRows(JournalEntry& entry, const CashBasisAccounts& interim, int ustKontoNr, int ertragsKontoNr);

// Parks rows already in the books (a split line's, after it was posted): the rows of one booking
// on the real VAT and revenue account that name its debtor move onto the interim accounts, and the
// balances follow by exactly what moved. Runs in the caller's transaction and throws on a database
// error.
class CashBasisParker {
public:
    CashBasisParker(platform::db::Connection& connection, JournalWriter& journal);

    void park(const CashBasisParking& parking, const CashBasisAccounts& interim);

private:
    void parkRows(const CashBasisParking& parking, int realNr, int interimNr, const QString& interimName, bool vat);

    JournalWriter& journal_;
    platform::db::Statement qryKontoIstVRows;
    platform::db::Statement qryUpdUStKontoIstV;
    platform::db::Statement qryUpdErtragsKontoIstV;
};

// Cash-basis VAT on rows already in the books: parking the rows of a booking, and releasing a
// debtor invoice's parked rows at its first payment. Runs in the caller's transaction and throws
// on a database error.
class CashBasisVat {
public:
    CashBasisVat(platform::db::Connection& connection, JournalWriter& journal, BookingRowWriter& rowWriter);

    // Parks the booking's rows on the real VAT and revenue accounts (see CashBasisParker).
    void parkWrittenRows(const CashBasisParking& parking, const CashBasisAccounts& interim);

    // One booking per row still parked for the debtor's invoice (VAT first, then revenue), from
    // the interim account to the real one, of the payment's share of the row; the part released
    // is marked with its release's journal number (a row released in part is split into the part
    // released and the part still parked), so nothing is released twice. Returns the number of
    // bookings.
    int release(const CashBasisRelease& release, const CashBasisAccounts& interim,
                const books::TContoCollection& accounts);
    // The release of a debtor's payment under the cash basis, on the bookkeeping's interim
    // accounts; nothing under the accrual basis. Throws when the chart is not loaded.
    int releaseAtPayment(const CashBasisRelease& release, const books::BookkeepingState& state,
                         const books::TContoCollection* accounts);

private:
    int releaseRows(const CashBasisRelease& release, int interimNr, const QString& interimName, int spalte, bool vat,
                    const books::TContoCollection& accounts);

    CashBasisParker parker_;
    BookingRowWriter& rowWriter_;
    platform::db::Statement qryGetUStKontoIstVPayed;
    platform::db::Statement qryGetErtragsKontoIstVPayed;
    platform::db::Statement qryMarkIstVReleased;
    platform::db::Statement qryInsertIstVReleasedPart;
    platform::db::Statement qryReduceIstVParked;
};

}  // namespace posting

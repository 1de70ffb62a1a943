#pragma once

#include "posting/JournalRows.h"

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace platform::db {
class Connection;
}

namespace posting {

class JournalWriter;
struct TBooking;

// A booking between two accounts in base currency: one journal row, a ledger row for the debit
// and one for the credit account, each account's balance changed by the class sign rule.
struct PlainBooking {
    QDate BelegDatum;
    QDate BuchungsDatum;
    int Soll_Spalte = 0;
    int Haben_Spalte = 0;
    QString Soll;
    QString Haben;
    int SollKonto_Nr = 0;
    int HabenKonto_Nr = 0;
    platform::Money BasisBetrag;
    QString Text;
    std::optional<QString> Beleg_Nr;
};

// The journal layout of a plain booking.
//
// Debit 1000 (class 1) against credit 3200 (class 4), 50.00: the ledger row of 1000 has
// SollBasis 50.00 and SHBasis +50.00, the row of 3200 HabenBasis 50.00 and SHBasis +50.00.
// An account of a class other than 1 to 4 gets its row with SHBasis 0 and no balance change.
JournalEntry PlainEntry(const PlainBooking& booking);

// The plain writers of bookings: `GenerateBuchung` for other features (the VAT parts of a cash
// discount, the settlement and cash-basis bookings of the posting) and the non-deductible input-
// tax part of a VAT split. They write inside the transaction the caller has open on the
// bookkeeping connection; without one, each booking runs in a transaction of its own. Database
// errors are thrown and nothing of the booking is left behind when the caller rolls back.
class BookingRowWriter {
public:
    BookingRowWriter(platform::db::Connection& connection, JournalWriter& journal);

    // Writes one plain booking and returns its journal number. `FW` and `Betrag` are not stored
    // (no foreign-currency columns); the rows carry `Text`.
    int GenerateBuchung(const QDate& Beleg_Datum, int Soll_Spalte, int Haben_Spalte, const QString& Soll,
                        const QString& Haben, int SollKonto_Nr, int HabenKonto_Nr, platform::Money BasisBetrag,
                        const QString& FW, platform::Money Betrag, const QString& Text, const QString& Beleg_Nr,
                        const QDate& Buchungs_Datum);

    // The part that moves a non-deductible share of input tax to its cost account, marked as
    // "KursDiffBuchung" with VAT type "TAB", without voucher number; `OP_Nr` only when the
    // booking has a partner side. Returns its journal number.
    int ThirdBookingGenerate(const TBooking& part, const QDate& belegDatum, const QDate& buchungsDatum,
                             const QString& text, std::optional<int> OP_Nr);

    // Writes any entry in the caller's transaction, or in one of its own when none is open.
    int write(const JournalEntry& entry);

private:
    platform::db::Connection& connection_;
    JournalWriter& journal_;
};

}  // namespace posting

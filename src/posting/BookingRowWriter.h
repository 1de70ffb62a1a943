#pragma once

#include "posting/JournalRows.h"

#include "books/BooksChanged.h"
#include "books/Messages.h"
#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace platform {
class Prompts;
}

namespace platform::db {
class Connection;
}

namespace posting {

class JournalWriter;
struct TBooking;

// A booking between two accounts in base currency: one journal row, a ledger row for the debit
// and one for the credit account, each account's balance changed by the class sign rule. A
// foreign amount given with it is recorded on the journal row; it moves no foreign balance.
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
    QString FW;                         // currency of `Betrag`; empty without a foreign amount
    platform::Money Betrag;             // the foreign amount
    QString Text;
    std::optional<QString> Beleg_Nr;
    std::optional<int> SollInfo;        // the debit side's category, where a feature records it
    std::optional<QString> BuchungsTyp; // "KursDiffBuchung" for a revaluation
    platform::Money Minderung_Prozent;  // the VAT rate a reduction's rows reduce (see LedgerRow)
};

// The journal layout of a plain booking.
//
// Debit 1000 (class 1) against credit 3200 (class 4), 50.00: the ledger row of 1000 has
// SollBasis 50.00 and SHBasis +50.00, the row of 3200 HabenBasis 50.00 and SHBasis +50.00.
// An account of a class other than 1 to 4 gets its row with SHBasis 0 and no balance change.
// Amounts must be in whole cents: the journal writer refuses any other (`TooManyDecimals`).
JournalEntry PlainEntry(const PlainBooking& booking);


// Reports a committed change to the books; a listener's database error is shown ("Fehler bei
// DB-Zugriff!"), as the booking itself is in the books.
void ReportCommitted(books::BooksChanged& notice,
                     const books::BooksChange& change, platform::Prompts& prompts);

// The plain writers of bookings: `GenerateBuchung` for other features (the VAT parts of a cash
// discount, the settlement and cash-basis bookings of the posting) and the non-deductible input-
// tax part of a VAT split. They write inside the transaction the caller has open on the
// bookkeeping connection; without one, each booking runs in a transaction of its own and is
// reported to `notice` after its commit (in the caller's transaction, the caller reports).
// Database errors are thrown and nothing of the booking is left behind when the caller rolls back.
class BookingRowWriter {
public:
    BookingRowWriter(platform::db::Connection& connection, JournalWriter& journal, books::BooksChanged& notice,
                     platform::Prompts& prompts);

    // Writes one plain booking and returns its journal number.
    int GenerateBuchung(const PlainBooking& booking);

    // The part that moves a non-deductible share of input tax to its cost account, marked as
    // "KursDiffBuchung" with VAT type "TAB", without voucher number; `OP_Nr` only when the
    // booking has a partner side. Returns its journal number.
    int ThirdBookingGenerate(const TBooking& part, const QDate& belegDatum, const QDate& buchungsDatum,
                             const QString& text, std::optional<int> OP_Nr);

    // Writes any entry in the caller's transaction, or in one of its own when none is open (run
    // again from the start after a lock conflict).
    int write(const JournalEntry& entry);

private:
    platform::db::Connection& connection_;
    JournalWriter& journal_;
    books::BooksChanged& notice_;
    platform::Prompts& prompts_;
};

}  // namespace posting

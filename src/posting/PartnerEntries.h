#pragma once

#include "books/AccountKind.h"

#include "posting/JournalRows.h"

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace posting {

// The arguments of the open-item and exchange-difference writers, in their order.
struct PartnerBookingArgs {
    int Soll_Spalte = 0;
    int Haben_Spalte = 0;
    QString Soll;
    QString Haben;
    int SollKonto_Nr = 0;
    int HabenKonto_Nr = 0;
    platform::Money BasisBetrag;
    QString Text;
    platform::Money FWZahlBetrag;      // the amount in foreign currency
    QString FW;                        // its currency; empty without one
    double Kurs = 0.0;
    bool FWBanc = false;               // the money or offset account is the booking's foreign-currency ledger account
    // The VAT rate a reduction (a discount, a shortfall or a rest written off) reduces: each of its
    // ledger rows records it; 0 for any other booking.
    platform::Money Minderung_Prozent;
    // How many amounts, each rounded to the cent on its own, its rows add up (see LedgerRow).
    int Rundungen = 1;
};

// What the writers take from their caller besides the arguments: whose personal account is
// booked and how the rows are marked.
struct PartnerBookingContext {
    books::AccountKind side = books::AccountKind::Debtor;
    int Partner_Nr = 0;                        // the personal account
    QString PartnerName;
    bool PersonKontoKursBuchung = false;       // the personal account is kept in a foreign currency
    bool SachKontoKursBuchung = false;         // a foreign-currency ledger account takes part
    QDate BelegDatum;
    QDate BuchungsDatum;
    QString Beleg_Nr;
    std::optional<QString> OPBeleg_Nr;         // the journal's; the engine's only while its field is enabled
    std::optional<QString> KostenStelle_ID;    // the personal row's voucher of the open item
    std::optional<QString> BookingText;        // the text the settlement rows store, the personal row's too
    // Marks a payment to or from a class-1 foreign-currency account with a foreign amount
    // "Kursbuchung" (the creditor's credit side gives `KursKonto` 2, the debtor's debit side 1).
    bool MarkKursbuchung = true;
    std::optional<int> OP_Nr;                  // the item settled, on the journal row
};

// The settlement entry of an open item (`GenerateOPBuchungDebitoren`/`-Kreditoren`): the money,
// offset or discount account, the collective account and the partner's personal account. The
// journal row names the personal account in place of the collective one; the personal row takes
// the voucher of the item in `KostenStelle_ID` and moves the personal balance by -B. A foreign
// amount goes to the personal row when the partner is kept in a foreign currency, and to the
// money account's row when it is the booking's foreign-currency ledger account (`FWBanc`).
//
// Debtor pays 980.00 to 1020 Bank: 1020 debit +980.00, 1100 Debitoren credit -980.00, personal
// 100001 -980.00; journal 1020 Bank / 100001 Muster AG.
JournalEntry OpenItemEntry(const PartnerBookingArgs& args, const PartnerBookingContext& context);

// The exchange difference of an item (`GenerateKursDiffBuchungDebitoren`/`-Kreditoren`): a gain
// (credit class 4) or a loss (debit class 3) against the collective account; the personal
// account moves with the collective one. Rows and journal store the text given ("Kursgewinn",
// "Kursverlust"), no foreign amount.
//
// Debtor gain 12.40: 1100 Debitoren +12.40, gain account +12.40, personal +12.40.
JournalEntry ExchangeDifferenceEntry(const PartnerBookingArgs& args, const PartnerBookingContext& context);

}  // namespace posting

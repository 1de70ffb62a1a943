#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace posting {

// One booking as a writer hands it to a `Poster`: the accounts by number, the amounts, the VAT
// code, dates, texts and vouchers. Built field by field:
//
//     posting::Booking sale;
//     sale.Soll = 1020;  sale.Haben = 3200;
//     sale.BelegDatum = QDate(2025, 3, 10);
//     sale.Text = QStringLiteral("Verkauf");  sale.Beleg_Nr = QStringLiteral("R-1");
//     sale.BasisBetrag = Money::fromCents(10770);
//     sale.MwSt_Code = QStringLiteral("V77");    // 100.00 net, 7.70 output tax
struct Booking {
    int Soll = 0;                               // debit account number
    int Haben = 0;                              // credit account number
    QDate BelegDatum;
    QDate BuchungsDatum;                        // taken while `In_BuchungsDatum` is set
    QString Text;
    std::optional<QString> Beleg_Nr;            // nullopt: drawn when saved (automatic numbering), else the last named
    QString OPBeleg_Nr;                         // the open item a payment settles or a refund pays back, if any
    platform::Money BasisBetrag;                // the base amount; ignored when a foreign amount is converted
    std::optional<platform::Money> FWBetrag;    // only where the accounts take one (`takesForeignAmount`)
    // Both amounts stand as given, the foreign one not converted (opening balances); a foreign
    // amount may then stand at base 0. The journal keeps the rate the two give.
    bool KeepBothAmounts = false;
    // Converts the foreign amount at this rate (foreign units per base unit, as the journal's
    // `Kurs`) instead of the table's: a booking read back from the journal.
    std::optional<double> Kurs;
    // nullopt keeps the code the accounts propose; "" (or "0") books without VAT; else the code.
    std::optional<QString> MwSt_Code;
    bool Split = false;                         // one line of a split voucher
    // A payment naming an item settles it by its amount alone: no discount, and no shortfall
    // written off, beside it. A journal read back holds those as bookings of their own.
    bool SettlesAsBooked = false;
};

}  // namespace posting

#pragma once

#include "platform/core/Money.h"

#include <QString>

namespace posting {

// One part booking of a VAT split: debit and credit account with the column class written for
// each side (it decides the sign of that side's balance change), and the amount in base and
// foreign currency.
struct TBooking {
    int SollSpalte = 0;
    int Soll_Nr = 0;
    QString Soll;
    int HabenSpalte = 0;
    int Haben_Nr = 0;
    QString Haben;
    platform::Money Basis_Betrag;
    platform::Money W_Betrag;           // 0 without a foreign-currency account
    bool Soll_KursKonto = false;        // the debit side is a foreign-currency ledger account
    bool Haben_KursKonto = false;

    bool operator==(const TBooking&) const = default;
};

}  // namespace posting

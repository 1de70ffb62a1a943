#pragma once

#include "platform/core/Money.h"
#include "posting/BookingRowWriter.h"
#include "posting/ExchangeRateLookup.h"

#include <QString>

#include <optional>

namespace closing {

inline const QString kKursgewinnText = QStringLiteral("Kursgewinn");
inline const QString kKursverlustText = QStringLiteral("Kursverlust");

// A foreign-currency account as the revaluation reads it from `Konto`.
struct KursKonto {
    int Konto_Nr = 0;
    int Spalten_Nr = 0;
    QString Name;
    QString Fremdwaehrung;
    platform::Money Saldo;
    platform::Money FW_Saldo;

    // Only balance-sheet accounts are revalued; expense and revenue accounts in a foreign
    // currency are read but never booked.
    bool isRevalued() const { return (Spalten_Nr == 1 || Spalten_Nr == 2) && !FW_Saldo.isZero(); }
};

// An account a revaluation books on: number, name and column class.
struct BookedAccount {
    int Konto_Nr = 0;
    QString Name;
    int Spalten_Nr = 0;
};

// The booking that brings an account's base balance to its foreign balance at the rate, or none
// when both agree in cents. S is the balance and V the foreign balance converted, each rounded half
// to even at cents, D = V - S; an asset that gained and a liability that shrank book "Kursgewinn",
// the other two "Kursverlust".
//
// Asset 1025 with FW_Saldo 1000.00 EUR and Saldo 1050.00 CHF at EUR -> CHF 1.10: V = 1100.00,
// D = 50.00, "Kursgewinn": debit 1025, credit the gain account, 50.00.
// The booking's dates are the run's.
std::optional<posting::PlainBooking> RevaluationOf(const KursKonto& konto, const posting::ExchangeRate& rate,
                                                   const BookedAccount& gewinn, const BookedAccount& verlust);

}  // namespace closing

#pragma once

#include <QString>

#include <vector>

namespace platform::db {
class Connection;
}

namespace partners {

// One own bank account that may pay or receive a merged payment (`QryBancs`): an account with a
// row in `ZahlBank`, in its currency (the base currency when the account keeps none).
struct PaymentBankEntry {
    int Konto_Nr = 0;
    QString Name;
    QString Waehrung;

    // "1020 Bank": the pick list's text.
    QString text() const { return QString::number(Konto_Nr) + QLatin1Char(' ') + Name; }
};

std::vector<PaymentBankEntry> readPaymentBanks(platform::db::Connection& connection, const QString& baseCurrency);

}  // namespace partners

/*
 * Lists the own accounts that have a ZahlBank row, ordered by account number, each with its name
 * and the currency it pays in.
 */
#include "partners/items/PaymentBanks.h"

#include "platform/db/Statement.h"

namespace partners {

std::vector<PaymentBankEntry> readPaymentBanks(platform::db::Connection& connection, const QString& baseCurrency)
{
    platform::db::Statement select(connection, QStringLiteral(
        "select Konto.Konto_Nr, Konto.Name, Konto.Fremdwaehrung from Konto, ZahlBank "
        "where Konto.Konto_Nr = ZahlBank.Konto_Nr order by Konto.Konto_Nr"));
    select.execute();
    const platform::db::ClosingRows closing(select);
    std::vector<PaymentBankEntry> banks;
    while (select.next()) {
        const QString currency = select.getString(QStringLiteral("Fremdwaehrung"));
        // An empty currency or the stored marker "e" means the account keeps none, so the base
        // currency is filled in.
        banks.push_back({static_cast<int>(select.getInt(QStringLiteral("Konto_Nr"))), select.getString(QStringLiteral("Name")),
                         currency.isEmpty() || currency == QStringLiteral("e") ? baseCurrency : currency});
    }
    return banks;
}

}  // namespace partners

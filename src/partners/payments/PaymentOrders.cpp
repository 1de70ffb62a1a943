#include "partners/payments/PaymentOrders.h"

#include "platform/db/Statement.h"
#include "platform/grid/GridData.h"

namespace partners::payments {

using platform::db::ClosingRows;
using platform::db::Statement;

PaymentOrderStore::PaymentOrderStore(platform::db::Connection& connection)
    : connection_(connection)
    // The members of a merged payment have left Kreditoren_OP; their snapshot rows keep the date.
    , documentDate_(connection, QStringLiteral(
          "select coalesce((select first 1 BelegDatum from KOP_Positionen where OP_Nr = :OP_Nr and BelegDatum is not null), "
          "(select first 1 BelegDatum from Kreditoren_OP where OP_Nr = :OP_Nr)) from rdb$database"))
    , markWritten_(connection, QStringLiteral(
          "update ZahlBuchungenKredi set DTA_erstellt = 1, InstrID = :InstrID "
          "where OP_Nr = :OP_Nr and Konto_Nr = :Konto_Nr and DTA = 1 and DTA_erstellt = 0"))
{
}

std::shared_ptr<platform::grid::GridData> PaymentOrderStore::banksForList()
{
    Statement select(connection_, QStringLiteral(
        "select Konto_Nr, PaymID, Bankkonto_Nr, Bank, IBAN, SWIFT, BankLand, Waehrung from ZahlBank order by Konto_Nr"));
    select.execute();
    return platform::grid::GridData::fromStatement(select);
}

std::shared_ptr<platform::grid::GridData> PaymentOrderStore::ordersForList()
{
    Statement select(connection_, QStringLiteral(
        "select DTA, DTA_erstellt, InstrID, Bank, IBAN, BIC, Bankkonto_Nr, BankLand, Konto_Nr, Betrag, Waehrung, "
        "OP_Nr, DK_Nr, DK_Name, Strasse, Ort, LaenderCode from ZahlBuchungenKredi order by Konto_Nr desc, OP_Nr"));
    select.execute();
    return platform::grid::GridData::fromStatement(select);
}

std::optional<PaymentBank> PaymentOrderStore::bank(int kontoNr)
{
    Statement select(connection_, QStringLiteral(
        "select Konto_Nr, Bank, IBAN, Bankkonto_Nr, SWIFT from ZahlBank where Konto_Nr = :Konto_Nr"));
    select.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    const ClosingRows closing(select);
    if (!select.next())
        return std::nullopt;
    return PaymentBank{static_cast<int>(select.getInt(0)), select.getString(1), select.getString(2),
                       select.getString(3), select.getString(4)};
}

std::vector<PaymentOrder> PaymentOrderStore::pendingOrders(int kontoNr)
{
    Statement select(connection_, QStringLiteral(
        "select Konto_Nr, OP_Nr, DK_Nr, DK_Name, Ort, LaenderCode, Betrag, Waehrung, BIC, IBAN, Bankkonto_Nr "
        "from ZahlBuchungenKredi where (Konto_Nr = :Konto_Nr) and (DTA = 1) and (DTA_Erstellt = 0)"));
    select.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    std::vector<PaymentOrder> orders;
    {
        const ClosingRows closing(select);
        while (select.next()) {
            PaymentOrder order;
            order.Konto_Nr = static_cast<int>(select.getInt(0));
            order.OP_Nr = static_cast<int>(select.getInt(1));
            order.DK_Nr = static_cast<int>(select.getInt(2));
            order.DK_Name = select.getString(3);
            order.Ort = select.getString(4);
            order.LaenderCode = select.getString(5);
            order.Betrag = select.getMoney(6);
            order.Waehrung = select.getString(7);
            order.BIC = select.getString(8);
            order.IBAN = select.getString(9);
            order.Bankkonto_Nr = select.getString(10);
            orders.push_back(std::move(order));
        }
    }
    for (PaymentOrder& order : orders)
        order.BelegDatum = documentDate(order.OP_Nr);
    return orders;
}

std::optional<QDate> PaymentOrderStore::documentDate(int opNr)
{
    documentDate_.setInt(QStringLiteral("OP_Nr"), opNr).execute();
    const ClosingRows closing(documentDate_);
    if (documentDate_.next() && !documentDate_.isNull(0))
        return documentDate_.getDate(0);
    return std::nullopt;
}

void PaymentOrderStore::setPaymId(int kontoNr, const QString& paymId)
{
    Statement update(connection_, QStringLiteral("update ZahlBank set PaymID = :PaymID where Konto_Nr = :Konto_Nr"));
    update.setString(QStringLiteral("PaymID"), paymId).setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
}

bool PaymentOrderStore::markWritten(const PaymentOrder& order, const QString& instrId)
{
    markWritten_.setString(QStringLiteral("InstrID"), instrId)
        .setInt(QStringLiteral("OP_Nr"), order.OP_Nr)
        .setInt(QStringLiteral("Konto_Nr"), order.Konto_Nr)
        .execute();
    return markWritten_.rowsAffected() == 1;
}

void PaymentOrderStore::setFlag(OrderFlag flag, int opNr, bool on)
{
    Statement update(connection_, flag == OrderFlag::CreditTransfer
                                      ? QStringLiteral("update ZahlBuchungenKredi set DTA = :Wert where OP_Nr = :OP_Nr")
                                      : QStringLiteral("update ZahlBuchungenKredi set DTA_erstellt = :Wert where OP_Nr = :OP_Nr"));
    update.setInt(QStringLiteral("Wert"), on ? 1 : 0).setInt(QStringLiteral("OP_Nr"), opNr).execute();
}

}  // namespace partners::payments

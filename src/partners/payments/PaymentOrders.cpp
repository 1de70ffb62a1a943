/*
 * Reads and updates the paying banks in ZahlBank and the payment orders in ZahlBuchungenKredi.
 * Column maps bind table columns to PaymentBank and PaymentOrder fields once for all calls. The
 * store keeps two prepared statements for its whole life: the document-date lookup, run once per
 * pending order, and the update that marks an order as written. The grid lists return all rows
 * unfiltered, while bank and pendingOrders read one bank and its flagged, unwritten orders.
 */
#include "partners/payments/PaymentOrders.h"

#include "platform/db/ColumnMap.h"
#include "platform/grid/GridData.h"

namespace partners::payments {

using platform::db::ClosingRows;
using platform::db::ColumnMap;
using platform::db::Statement;

namespace {

const ColumnMap<PaymentBank>& bankColumns()
{
    // The map is built on the first call and kept as a function-local static. The same map
    // supplies the select list and reads each row.
    static const auto columns = ColumnMap<PaymentBank>()
        .add("Konto_Nr", &PaymentBank::Konto_Nr)
        .add("Bank", &PaymentBank::Bank)
        .add("IBAN", &PaymentBank::IBAN)
        .add("Bankkonto_Nr", &PaymentBank::Bankkonto_Nr)
        .add("SWIFT", &PaymentBank::SWIFT);
    return columns;
}

// The order's own columns; the document date comes from its item.
const ColumnMap<PaymentOrder>& orderColumns()
{
    // BelegDatum is not mapped here, so pendingOrders fills it in separately.
    static const auto columns = ColumnMap<PaymentOrder>()
        .add("Konto_Nr", &PaymentOrder::Konto_Nr)
        .add("OP_Nr", &PaymentOrder::OP_Nr)
        .add("DK_Nr", &PaymentOrder::DK_Nr)
        .add("DK_Name", &PaymentOrder::DK_Name)
        .add("Ort", &PaymentOrder::Ort)
        .add("LaenderCode", &PaymentOrder::LaenderCode)
        .add("Betrag", &PaymentOrder::Betrag)
        .add("Waehrung", &PaymentOrder::Waehrung)
        .add("BIC", &PaymentOrder::BIC)
        .add("IBAN", &PaymentOrder::IBAN)
        .add("Bankkonto_Nr", &PaymentOrder::Bankkonto_Nr);
    return columns;
}

}  // namespace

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
    Statement select(connection_, QStringLiteral("select %1 from ZahlBank where Konto_Nr = :Konto_Nr")
                                      .arg(bankColumns().selectList()));
    select.setInt(QStringLiteral("Konto_Nr"), kontoNr).execute();
    const ClosingRows closing(select);
    if (!select.next())
        return std::nullopt;
    PaymentBank bank;
    bankColumns().read(select, bank);
    return bank;
}

std::vector<PaymentOrder> PaymentOrderStore::pendingOrders(int kontoNr)
{
    Statement select(connection_, QStringLiteral(
        "select %1 from ZahlBuchungenKredi where (Konto_Nr = :Konto_Nr) and (DTA = 1) and (DTA_Erstellt = 0)")
        .arg(orderColumns().selectList()));
    select.setInt(QStringLiteral("Konto_Nr"), kontoNr);
    std::vector<PaymentOrder> orders = orderColumns().readAll(select);
    // Runs one date query per order, through the prepared documentDate_.
    for (PaymentOrder& order : orders)
        order.BelegDatum = documentDate(order.OP_Nr);
    return orders;
}

std::optional<QDate> PaymentOrderStore::documentDate(int opNr)
{
    documentDate_.setInt(QStringLiteral("OP_Nr"), opNr).execute();
    const ClosingRows closing(documentDate_);
    // Both a missing row and a null date give nullopt.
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
    // Returns true only when exactly one row changed. An order that is already written, unflagged
    // or gone gives false.
    return markWritten_.rowsAffected() == 1;
}

void PaymentOrderStore::setFlag(OrderFlag flag, int opNr, bool on)
{
    // The flag chooses the column. Every row with this OP_Nr changes, whatever its bank account.
    Statement update(connection_, flag == OrderFlag::CreditTransfer
                                      ? QStringLiteral("update ZahlBuchungenKredi set DTA = :Wert where OP_Nr = :OP_Nr")
                                      : QStringLiteral("update ZahlBuchungenKredi set DTA_erstellt = :Wert where OP_Nr = :OP_Nr"));
    update.setInt(QStringLiteral("Wert"), on ? 1 : 0).setInt(QStringLiteral("OP_Nr"), opNr).execute();
}

}  // namespace partners::payments

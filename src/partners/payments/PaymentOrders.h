#pragma once

#include "platform/core/Money.h"
#include "platform/db/Statement.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform::grid {
class GridData;
}

namespace partners::payments {

// An own bank account that pays creditors (row of `ZahlBank`).
struct PaymentBank {
    int Konto_Nr = 0;
    QString Bank;
    QString IBAN;          // "e" or empty: none
    QString Bankkonto_Nr;  // used when there is no IBAN
    QString SWIFT;         // the bank's BIC
};

// A creditor payment order (row of `ZahlBuchungenKredi`), with the document date of the item it pays.
struct PaymentOrder {
    int Konto_Nr = 0;
    int OP_Nr = 0;
    int DK_Nr = 0;
    QString DK_Name;
    QString Ort;
    QString LaenderCode;
    platform::Money Betrag;
    QString Waehrung;
    QString BIC;
    QString IBAN;
    QString Bankkonto_Nr;
    std::optional<QDate> BelegDatum;
};

// Which check box of an order the list posts at once.
enum class OrderFlag { CreditTransfer /* DTA */, Written /* DTA_erstellt */ };

// The reads and writes of the payment orders and the paying banks; the statements an export runs
// once per order stay prepared.
class PaymentOrderStore {
public:
    explicit PaymentOrderStore(platform::db::Connection& connection);

    // The lists of the window: every bank, every order.
    std::shared_ptr<platform::grid::GridData> banksForList();
    std::shared_ptr<platform::grid::GridData> ordersForList();

    std::optional<PaymentBank> bank(int kontoNr);
    // The pending orders of a bank (`DTA` 1, `DTA_erstellt` 0), in the order the database returns
    // them, each with its document date: from the item's snapshot row of the merged payment, else
    // from the item itself, else none.
    std::vector<PaymentOrder> pendingOrders(int kontoNr);

    void setPaymId(int kontoNr, const QString& paymId);
    // Marks one pending order as written with its instruction id; false when it is no longer
    // pending (another user wrote it meanwhile).
    bool markWritten(const PaymentOrder& order, const QString& instrId);
    void setFlag(OrderFlag flag, int opNr, bool on);

private:
    std::optional<QDate> documentDate(int opNr);

    platform::db::Connection& connection_;
    platform::db::Statement documentDate_;
    platform::db::Statement markWritten_;
};

}  // namespace partners::payments

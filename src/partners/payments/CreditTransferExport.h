#pragma once

#include "partners/payments/PaymentOrders.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace platform::db {
class Connection;
}

namespace partners::payments {

struct CreditTransferRequest {
    QString templatePath;     // "<ActDir>/CT.xml"
    QString exportFolder;     // "<ActDir>/CT_Export", made when missing
    std::vector<int> banks;   // Konto_Nr of the selected banks, in list order
    QString messageIdPrefix;
    QDate executionDate;
    QDateTime now;
    QString company;
};

struct CreditTransferResult {
    enum class Kind { Written, Refused };
    Kind kind = Kind::Refused;
    QString message;          // the refusal's German text
    QString filePath;         // the file written
    int transfers = 0;
};

inline const QString kNoPendingOrdersText =
    QStringLiteral("Die gewählten Banken haben keine offenen Zahlungsaufträge!");
inline const QString kExportedMeanwhileText =
    QStringLiteral("Die Zahlungsaufträge wurden inzwischen von einem anderen Benutzer exportiert!");

// "CT-<dd.MM.yyyy>.xml" in the folder, or "CT-<date>-2.xml", "-3" ... when the name is taken:
// an earlier file handed to the bank is never replaced.
QString freeCreditTransferPath(const QString& folder, const QDate& today);

// Writes the pending orders of the selected banks into one credit-transfer file and marks
// exactly those orders, all or nothing: everything is read and checked first, in one
// transaction; the orders are marked (`InstrID`, `DTA_erstellt` 1) and the banks get their
// `PaymID`; then the file is saved whole and the transaction committed. A refusal, a database
// error or a failed save leaves no file and no mark. Database errors are thrown.
class CreditTransferExport {
public:
    explicit CreditTransferExport(platform::db::Connection& connection) : connection_(connection), store_(connection) {}

    CreditTransferResult run(const CreditTransferRequest& request);

private:
    platform::db::Connection& connection_;
    PaymentOrderStore store_;
};

}  // namespace partners::payments

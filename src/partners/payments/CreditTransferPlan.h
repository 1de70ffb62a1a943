#pragma once

#include "partners/payments/PaymentOrders.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace partners::payments {

// One transfer of a credit-transfer message, its texts already fit for the file.
struct CreditTransfer {
    PaymentOrder order;      // as read, for marking
    QString instrId;         // "<block>-<order in block>", e.g. "2-3"
    QString endToEndId;      // running number over the whole file
    QString amount;          // "1234.50"
    QString currency;
    QString creditorName;
    QStringList addressLines;  // town, country code
    QString bic;             // empty where the IBAN alone is enough
    QString iban;            // normalised; empty when the account number is used
    QString accountNumber;
    QString documentNumber;  // the item's number
    std::optional<QDate> documentDate;
};

// One payment block: the pending orders of one own bank.
struct PaymentBlock {
    int kontoNr = 0;
    QString pmtInfId;        // 1, 2, ... over the banks written
    QString iban;            // normalised; empty when the account number is used
    QString accountNumber;
    // The paying bank: its BIC, or, for a Swiss or Liechtenstein account kept without one, the
    // bank's clearing number (IID) from the IBAN ("762"); exactly one of the two is set.
    QString bic;
    QString clearingNumber;
    std::vector<CreditTransfer> transfers;
};

// The whole message, ready to be written.
struct CreditTransferMessage {
    QString msgId;
    QDateTime created;
    QString company;         // initiating party and debtor
    QDate executionDate;
    QString numberOfTransactions;
    QString controlSum;
    std::vector<PaymentBlock> blocks;
};

// The pending orders of the selected banks, in the order the bank list holds them.
struct BankOrders {
    PaymentBank bank;
    std::vector<PaymentOrder> orders;
};

struct CreditTransferInput {
    QString messageIdPrefix;  // the field "Message ID"
    QDateTime now;
    QString company;          // BH_Firma
    QDate executionDate;
    std::vector<BankOrders> banks;
};

// Checks every order and numbers blocks and transfers, or returns the first refusal's German
// text. Banks without pending orders are left out; numbering counts only the banks written.
//
//     bank 1020 with two orders, bank 1021 with one:
//         PmtInfId 1 (InstrId 1-1, 1-2; EndToEndId 1, 2), PmtInfId 2 (InstrId 2-1; EndToEndId 3)
std::variant<CreditTransferMessage, QString> planCreditTransfer(const CreditTransferInput& input);

// A text as the message may hold it: control characters (tabs, line ends) made blanks, characters
// outside the standard's Latin set made their nearest letters in it or ".", runs of blanks made one
// and the ends trimmed, cut to `maxLength` characters.
//
//     isoText("Łukasz Żółć Sp. z o.o.", 70) == "Lukasz Zólc Sp. z o.o."
QString isoText(const QString& text, int maxLength);

}  // namespace partners::payments

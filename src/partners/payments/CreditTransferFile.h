#pragma once

#include "partners/payments/CreditTransferPlan.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace partners::payments {

// The template file "CT.xml" could not be read or is not an empty credit-transfer message; the
// German text names the file and the fault.
class CreditTransferTemplateError : public std::runtime_error {
public:
    explicit CreditTransferTemplateError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// What the file takes from "CT.xml": the namespace and the names of the document and message
// elements. The template must hold the document element, as its first child the message element,
// and as the first child of that the group header with MsgId, CreDtTm, NbOfTxs, CtrlSum and
// InitgPty in this order.
struct CreditTransferTemplate {
    QString namespaceUri;      // "urn:iso:std:iso:20022:tech:xsd:pain.001.001.03"
    QString documentElement;   // "Document"
    QString messageElement;    // "CstmrCdtTrfInitn"
    QString groupHeaderElement;  // "GrpHdr"

    static CreditTransferTemplate read(const QString& path);
};

// The message as the file holds it: UTF-8, the template's namespace, the elements in the order
// the schema requires.
QByteArray writeCreditTransfer(const CreditTransferTemplate& layout, const CreditTransferMessage& message);

}  // namespace partners::payments

/*
 * Reads the namespace and element names from a template credit-transfer file and writes a full
 * message with them. read() walks only the document, message and group-header elements, and it
 * requires the header's five children in a fixed order. writeCreditTransfer() then emits the
 * header, one PmtInf per payment block and one CdtTrfTxInf per transfer. It does this through a
 * small Writer that puts every element into the template's namespace. The XML is built in memory
 * and returned as bytes for the caller to save.
 */
#include "partners/payments/CreditTransferFile.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace partners::payments {

namespace {

QString templateFault(const QString& path, const QString& fault)
{
    return QStringLiteral("Die Vorlage \"%1\" fehlt oder ist fehlerhaft: %2").arg(path, fault);
}

// The name of the next child element of the current element, or empty at its end.
QString nextChild(QXmlStreamReader& reader)
{
    // readNextStartElement is also false on a parse error, so an empty name may mean a fault;
    // read() checks hasError afterwards.
    return reader.readNextStartElement() ? reader.name().toString() : QString();
}

class Writer {
public:
    // Auto-formatting indents the output; every element is written in the one namespace given
    // here.
    Writer(QByteArray& out, const QString& ns) : xml_(&out), ns_(ns) { xml_.setAutoFormatting(true); }

    void start(const QString& name) { xml_.writeStartElement(ns_, name); }
    void end() { xml_.writeEndElement(); }
    void text(const QString& name, const QString& value) { xml_.writeTextElement(ns_, name, value); }
    // Opens all but the last name as nested elements, writes the last as a text element, then
    // closes the others: path({"Othr","Id"}, x) gives <Othr><Id>x</Id></Othr>. It needs at least
    // one name.
    void path(std::initializer_list<QString> names, const QString& value)
    {
        const auto last = names.end() - 1;
        for (auto name = names.begin(); name != last; ++name)
            start(*name);
        text(*last, value);
        for (auto name = names.begin(); name != last; ++name)
            end();
    }
    QXmlStreamWriter& xml() { return xml_; }

private:
    QXmlStreamWriter xml_;
    QString ns_;
};

QString isoDate(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

void writeAccount(Writer& w, const QString& element, const QString& iban, const QString& accountNumber)
{
    w.start(element);
    w.start(QStringLiteral("Id"));
    // An account is named either by IBAN or, without one, by its other id, never by both.
    if (!iban.isEmpty())
        w.text(QStringLiteral("IBAN"), iban);
    else
        w.path({QStringLiteral("Othr"), QStringLiteral("Id")}, accountNumber);
    w.end();
    w.end();
}

void writeAgent(Writer& w, const QString& element, const QString& bic)
{
    w.path({element, QStringLiteral("FinInstnId"), QStringLiteral("BIC")}, bic);
}

// The paying bank by its BIC, or by its member number in the Swiss clearing (CHBCC); never both.
void writeDebtorAgent(Writer& w, const PaymentBlock& block)
{
    if (!block.bic.isEmpty()) {
        writeAgent(w, QStringLiteral("DbtrAgt"), block.bic);
        return;
    }
    w.start(QStringLiteral("DbtrAgt"));
    w.start(QStringLiteral("FinInstnId"));
    w.start(QStringLiteral("ClrSysMmbId"));
    w.path({QStringLiteral("ClrSysId"), QStringLiteral("Cd")}, QStringLiteral("CHBCC"));
    w.text(QStringLiteral("MmbId"), block.clearingNumber);
    w.end();
    w.end();
    w.end();
}

void writeParty(Writer& w, const QString& element, const QString& name)
{
    w.start(element);
    // An empty name still writes the party element, only without Nm.
    if (!name.isEmpty())
        w.text(QStringLiteral("Nm"), name);
    w.end();
}

void writeTransfer(Writer& w, const CreditTransfer& t)
{
    w.start(QStringLiteral("CdtTrfTxInf"));
    w.start(QStringLiteral("PmtId"));
    w.text(QStringLiteral("InstrId"), t.instrId);
    w.text(QStringLiteral("EndToEndId"), t.endToEndId);
    w.end();
    w.start(QStringLiteral("Amt"));
    w.start(QStringLiteral("InstdAmt"));
    w.xml().writeAttribute(QStringLiteral("Ccy"), t.currency);
    w.xml().writeCharacters(t.amount);
    w.end();
    w.end();
    w.text(QStringLiteral("ChrgBr"), QStringLiteral("SHAR"));
    // The creditor agent is written only when a BIC is known.
    if (!t.bic.isEmpty())
        writeAgent(w, QStringLiteral("CdtrAgt"), t.bic);
    w.start(QStringLiteral("Cdtr"));
    if (!t.creditorName.isEmpty())
        w.text(QStringLiteral("Nm"), t.creditorName);
    if (!t.addressLines.isEmpty()) {
        w.start(QStringLiteral("PstlAdr"));
        for (const QString& line : t.addressLines)
            w.text(QStringLiteral("AdrLine"), line);
        w.end();
    }
    w.end();
    writeAccount(w, QStringLiteral("CdtrAcct"), t.iban, t.accountNumber);
    w.start(QStringLiteral("RmtInf"));
    w.start(QStringLiteral("Strd"));
    w.start(QStringLiteral("RfrdDocInf"));
    // Each transfer refers to its open item as document type CINV, with the item number and, when
    // set, its date.
    w.path({QStringLiteral("Tp"), QStringLiteral("CdOrPrtry"), QStringLiteral("Cd")}, QStringLiteral("CINV"));
    w.text(QStringLiteral("Nb"), t.documentNumber);
    if (t.documentDate)
        w.text(QStringLiteral("RltdDt"), isoDate(*t.documentDate));
    w.end();
    w.end();
    w.end();
    w.end();
}

}  // namespace

CreditTransferTemplate CreditTransferTemplate::read(const QString& path)
{
    QFile file(path);
    // The open failure carries the system's reason; the export turns this error into a refusal.
    if (!file.open(QIODevice::ReadOnly))
        throw CreditTransferTemplateError(templateFault(path, file.errorString()));
    QXmlStreamReader reader(&file);
    CreditTransferTemplate layout;
    // The first start element is taken as the document element; a file without one throws.
    if (!reader.readNextStartElement())
        throw CreditTransferTemplateError(templateFault(path, reader.hasError() ? reader.errorString()
                                                                                : QStringLiteral("kein Dokument-Element")));
    layout.namespaceUri = reader.namespaceUri().toString();
    layout.documentElement = reader.name().toString();
    // Each nextChild call descends one level: the message element is the document's first child,
    // and the group header is the message's first child.
    layout.messageElement = nextChild(reader);
    layout.groupHeaderElement = nextChild(reader);
    static const QStringList kHeader{QStringLiteral("MsgId"), QStringLiteral("CreDtTm"), QStringLiteral("NbOfTxs"),
                                     QStringLiteral("CtrlSum"), QStringLiteral("InitgPty")};
    QStringList children;
    // Collects the header's child names and skips their content until the header ends.
    if (!layout.groupHeaderElement.isEmpty()) {
        for (QString child = nextChild(reader); !child.isEmpty(); child = nextChild(reader)) {
            children << child;
            reader.skipCurrentElement();
        }
    }
    // Parse errors are checked before the shape, so the fault text names the XML error and its
    // line.
    if (reader.hasError())
        throw CreditTransferTemplateError(templateFault(
            path, QStringLiteral("%1 (Zeile %2)").arg(reader.errorString()).arg(reader.lineNumber())));
    // The children must equal kHeader exactly: a missing, extra or reordered child refuses the
    // template.
    if (layout.messageElement.isEmpty() || layout.groupHeaderElement.isEmpty() || children != kHeader)
        throw CreditTransferTemplateError(templateFault(
            path, QStringLiteral("der Gruppenkopf mit MsgId, CreDtTm, NbOfTxs, CtrlSum und InitgPty fehlt")));
    return layout;
}

QByteArray writeCreditTransfer(const CreditTransferTemplate& layout, const CreditTransferMessage& message)
{
    QByteArray out;
    Writer w(out, layout.namespaceUri);
    w.xml().writeStartDocument();
    // Declaring the namespace as the default keeps every element unprefixed.
    w.xml().writeDefaultNamespace(layout.namespaceUri);
    w.start(layout.documentElement);
    w.start(layout.messageElement);

    w.start(layout.groupHeaderElement);
    w.text(QStringLiteral("MsgId"), message.msgId);
    // Seconds precision, with no zone offset and no fractions.
    w.text(QStringLiteral("CreDtTm"), message.created.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")));
    w.text(QStringLiteral("NbOfTxs"), message.numberOfTransactions);
    w.text(QStringLiteral("CtrlSum"), message.controlSum);
    writeParty(w, QStringLiteral("InitgPty"), message.company);
    w.end();

    // One PmtInf per bank block; each repeats the message's execution date and the company as
    // debtor.
    for (const PaymentBlock& block : message.blocks) {
        w.start(QStringLiteral("PmtInf"));
        w.text(QStringLiteral("PmtInfId"), block.pmtInfId);
        w.text(QStringLiteral("PmtMtd"), QStringLiteral("TRA"));
        w.text(QStringLiteral("BtchBookg"), QStringLiteral("false"));
        w.text(QStringLiteral("ReqdExctnDt"), isoDate(message.executionDate));
        writeParty(w, QStringLiteral("Dbtr"), message.company);
        writeAccount(w, QStringLiteral("DbtrAcct"), block.iban, block.accountNumber);
        writeDebtorAgent(w, block);
        for (const CreditTransfer& transfer : block.transfers)
            writeTransfer(w, transfer);
        w.end();
    }

    w.end();
    w.end();
    w.xml().writeEndDocument();
    return out;
}

}  // namespace partners::payments

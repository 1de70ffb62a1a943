#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace partners::payments {

// An element of a status report: its local name, its text and its child elements.
struct XmlElement {
    QString name;
    QString text;
    std::vector<XmlElement> children;

    // The first child of that name, or nullptr.
    const XmlElement* child(const QString& childName) const;
    // The text of a path of first children ("Rsn/Cd"); empty when one is missing.
    QString valueAt(const QStringList& path) const;
    // Every child of that name, in document order.
    std::vector<const XmlElement*> all(const QString& childName) const;
};

// Reports larger than this are refused before they are read.
constexpr qint64 kMaxStatusReportBytes = 20 * 1024 * 1024;
// A report nests about ten levels; deeper files are refused.
constexpr int kMaxStatusReportDepth = 32;

// Reads an ISO 20022 payment status report (pain.002, elements by local name) into its
// `CstmrPmtStsRpt` element, or returns the German refusal naming the file and the line or the
// element: not well-formed, truncated, empty, nested deeper than `kMaxStatusReportDepth`, a DTD,
// another message's namespace, or no `CstmrPmtStsRpt` / `OrgnlGrpInfAndSts` / `OrgnlMsgId`.
std::variant<XmlElement, QString> readStatusReport(const QByteArray& content, const QString& fileName);

// The lines that show a report: the message, its group status and every rejected payment block
// and transaction with their reasons; `reasonTexts` maps a reason code to its German text.
//
//     group status ACCP -> "MESSAGE_ID: CT-1", "MESSAGE_ERSTELLT: 2025-03-15T12:00:00", " ", "Credit Transfer ok!"
QStringList statusReportLines(const XmlElement& report, const QMap<QString, QString>& reasonTexts);

}  // namespace partners::payments

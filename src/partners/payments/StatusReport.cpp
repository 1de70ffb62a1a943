/*
 * Turns the bytes of a pain.002 status report into a tree of XmlElement, and then into display
 * lines. readStatusReport refuses input that is too large, empty, carries a DTD, has a foreign
 * namespace, is nested too deep or is malformed. It also checks the three elements that
 * statusReportLines later relies on, so statusReportLines must only get a tree that
 * readStatusReport returned. The group status chooses the output: accepted or pending give one
 * line, a rejected group lists its reasons, and a partial or missing status walks the payment
 * blocks through addBlocks.
 */
#include "partners/payments/StatusReport.h"

#include <QXmlStreamReader>

namespace partners::payments {

namespace {

// The separator line put after each header and after each group of reason lines.
const QString kSpace = QStringLiteral(" ");

// Every refusal of readStatusReport is one sentence naming the file; the caller gets it as the
// QString side of the variant.
QString fault(const QString& fileName, const QString& what)
{
    return QStringLiteral("Der Status-Report \"%1\" ist fehlerhaft: %2").arg(fileName, what);
}

QString missing(const QString& fileName, const QString& element)
{
    return fault(fileName, QStringLiteral("das Element %1 fehlt.").arg(element));
}

// The reason codes of a status, in the order read, and what they add to the lines.
class Reasons {
public:
    // Keeps a reference to texts, so the map must outlive the object; each use here is a local
    // that lives only within one call.
    Reasons(const XmlElement& status, const QMap<QString, QString>& texts) : texts_(texts)
    {
        for (const XmlElement* reason : status.all(QStringLiteral("StsRsnInf")))
            reasons_.push_back(reason);
    }

    // A line with the additional information of a "NARR" reason, an empty one for any other; each
    // followed by " ".
    void addReasonLines(QStringList& lines) const
    {
        // Two lines per reason: its AddtlInf text when the code is NARR, otherwise an empty
        // string, then a space line. Example: reasons NARR with "Konto saldiert" and AC01 give
        // "Konto saldiert", " ", "", " ".
        for (const XmlElement* reason : reasons_) {
            lines << (code(*reason) == QLatin1String("NARR") ? reason->valueAt({QStringLiteral("AddtlInf")}) : QString());
            lines << kSpace;
        }
    }

    // "-> " and the text of each code once, for the codes with a text.
    void addCodeTexts(QStringList& lines) const
    {
        // Repeated codes print once: AC01, AC01, AM04, with both codes in the map, give "-> " plus
        // the AC01 text and "-> " plus the AM04 text. An empty code, from a reason without Rsn/Cd,
        // is recorded as seen but never printed, and a code missing from the map prints nothing.
        QStringList seen;
        for (const XmlElement* reason : reasons_) {
            const QString c = code(*reason);
            if (seen.contains(c))
                continue;
            seen << c;
            if (const auto text = texts_.find(c); text != texts_.end() && !c.isEmpty())
                lines << QStringLiteral("-> ") + *text;
        }
    }

private:
    static QString code(const XmlElement& reason) { return reason.valueAt({QStringLiteral("Rsn"), QStringLiteral("Cd")}); }

    const QMap<QString, QString>& texts_;
    std::vector<const XmlElement*> reasons_;
};

// A transaction without OrgnlInstrId still gets a header, with a German note in place of the id.
QString instructionId(const XmlElement& transaction)
{
    const XmlElement* id = transaction.child(QStringLiteral("OrgnlInstrId"));
    return id ? id->text : QStringLiteral("Nicht vorhanden im Report!");
}

// Compares the text of the first child named statusName with RJCT; a missing child reads as empty
// and so counts as not rejected.
bool rejected(const XmlElement& element, const QString& statusName)
{
    return element.valueAt({statusName}) == QLatin1String("RJCT");
}

enum class BlockForm { Detailed, Short };

// The detailed form (group status PART) scans the transactions only of blocks whose status is PART
// or RJCT, and adds the NARR reason lines. The short form (no group status) scans the transactions
// of every block and leaves those lines out. A rejected block's reason lines come before its
// PAYMENT-ID header, while a transaction's come after its INSTR-ID header.
void addBlocks(const XmlElement& report, const QMap<QString, QString>& texts, BlockForm form, QStringList& lines)
{
    const bool detailed = form == BlockForm::Detailed;
    for (const XmlElement* block : report.all(QStringLiteral("OrgnlPmtInfAndSts"))) {
        const QString blockStatus = block->valueAt({QStringLiteral("PmtInfSts")});
        if (blockStatus == QLatin1String("RJCT")) {
            const Reasons reasons(*block, texts);
            if (detailed)
                reasons.addReasonLines(lines);
            lines << QStringLiteral("FEHLER BEI PAYMENT-ID ") + block->valueAt({QStringLiteral("OrgnlPmtInfId")})
                         + QLatin1Char(':')
                  << kSpace;
            reasons.addCodeTexts(lines);
            lines << kSpace;
        }
        if (detailed && blockStatus != QLatin1String("PART") && blockStatus != QLatin1String("RJCT"))
            continue;
        for (const XmlElement* transaction : block->all(QStringLiteral("TxInfAndSts"))) {
            if (!rejected(*transaction, QStringLiteral("TxSts")))
                continue;
            const Reasons reasons(*transaction, texts);
            lines << QStringLiteral("FEHLER BEI INSTR-ID: ") + instructionId(*transaction) + QLatin1Char(':') << kSpace;
            if (detailed)
                reasons.addReasonLines(lines);
            reasons.addCodeTexts(lines);
            lines << kSpace;
        }
    }
}

}  // namespace

// Linear scan; with duplicate names the first in document order wins, and valueAt inherits that at
// each step of its path.
const XmlElement* XmlElement::child(const QString& childName) const
{
    for (const XmlElement& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

// Example: valueAt({"Rsn", "Cd"}) on a StsRsnInf returns the text of its first Rsn's first Cd; an
// empty path returns this element's own text.
QString XmlElement::valueAt(const QStringList& path) const
{
    const XmlElement* element = this;
    for (const QString& name : path) {
        element = element->child(name);
        if (!element)
            return {};
    }
    return element->text;
}

std::vector<const XmlElement*> XmlElement::all(const QString& childName) const
{
    std::vector<const XmlElement*> found;
    for (const XmlElement& c : children)
        if (c.name == childName)
            found.push_back(&c);
    return found;
}

// The size and blank checks run before parsing, so an oversize or whitespace-only file gets its
// own message; the 20 MB limit prints as 20.
std::variant<XmlElement, QString> readStatusReport(const QByteArray& content, const QString& fileName)
{
    if (content.size() > kMaxStatusReportBytes)
        return fault(fileName, QStringLiteral("die Datei ist grösser als %1 MB.").arg(kMaxStatusReportBytes / (1024 * 1024)));
    if (content.trimmed().isEmpty())
        return fault(fileName, QStringLiteral("die Datei ist leer."));
    QXmlStreamReader reader(content);
    XmlElement document;
    std::vector<XmlElement*> open;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::DTD)
            return fault(fileName, QStringLiteral("eine Dokumenttyp-Definition (DTD) ist nicht erlaubt (Zeile %1).")
                                       .arg(reader.lineNumber()));
        if (token == QXmlStreamReader::StartElement) {
            // The first start element is the root: only its namespace is checked, and it becomes
            // document itself rather than a child.
            if (open.empty()) {
                if (!reader.namespaceUri().contains(QLatin1String("pain.002")))
                    return fault(fileName, QStringLiteral("der Namensraum \"%1\" ist nicht der eines Status-Reports (pain.002).")
                                               .arg(reader.namespaceUri().toString()));
                document.name = reader.name().toString();
                open.push_back(&document);
            } else {
                // Bounded depth keeps copying and destroying the tree within the stack.
                if (static_cast<int>(open.size()) >= kMaxStatusReportDepth)
                    return fault(fileName, QStringLiteral("die Elemente sind tiefer als %1 Ebenen verschachtelt (Zeile %2).")
                                               .arg(kMaxStatusReportDepth)
                                               .arg(reader.lineNumber()));
                // The new child becomes the innermost open element. This push may move earlier
                // siblings in memory, but those are already closed and off the stack, and the
                // ancestors still on it live in other vectors.
                open.back()->children.push_back({reader.name().toString(), {}, {}});
                open.push_back(&open.back()->children.back());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Text is gathered across several Characters tokens and trimmed once at the close, so
            // the whitespace between child elements leaves a parent's text empty.
            open.back()->text = open.back()->text.trimmed();
            open.pop_back();
        } else if (token == QXmlStreamReader::Characters && !open.empty()) {
            open.back()->text += reader.text();
        }
    }
    // A parse error ends the loop through atEnd; the reader's message and line then become the
    // refusal.
    if (reader.hasError())
        return fault(fileName, QStringLiteral("%1 (Zeile %2).").arg(reader.errorString()).arg(reader.lineNumber()));
    // The report is searched among the root's children, so the root is never itself taken as the
    // report; the returned element is a copy of that subtree.
    const XmlElement* report = document.child(QStringLiteral("CstmrPmtStsRpt"));
    if (!report)
        return missing(fileName, QStringLiteral("CstmrPmtStsRpt"));
    const XmlElement* group = report->child(QStringLiteral("OrgnlGrpInfAndSts"));
    if (!group)
        return missing(fileName, QStringLiteral("OrgnlGrpInfAndSts"));
    if (!group->child(QStringLiteral("OrgnlMsgId")))
        return missing(fileName, QStringLiteral("OrgnlMsgId"));
    return *report;
}

QStringList statusReportLines(const XmlElement& report, const QMap<QString, QString>& reasonTexts)
{
    // Precondition: report comes from readStatusReport, which refuses any report without this
    // child.
    const XmlElement& group = *report.child(QStringLiteral("OrgnlGrpInfAndSts"));
    QStringList lines{QStringLiteral("MESSAGE_ID: ") + group.valueAt({QStringLiteral("OrgnlMsgId")}),
                      QStringLiteral("MESSAGE_ERSTELLT: ") + group.valueAt({QStringLiteral("OrgnlCreDtTm")}), kSpace};
    const XmlElement* status = group.child(QStringLiteral("GrpSts"));
    // Without GrpSts the status is kept per block, so every block is shown in short form.
    if (!status) {
        addBlocks(report, reasonTexts, BlockForm::Short, lines);
        return lines;
    }
    static const QStringList kAccepted{QStringLiteral("ACCP"), QStringLiteral("ACWC"), QStringLiteral("ACTC"),
                                       QStringLiteral("ACSP")};
    static const QStringList kPending{QStringLiteral("RCVD"), QStringLiteral("PDNG")};
    // ACCP, ACWC, ACTC and ACSP count as accepted, and RCVD and PDNG as pending, each giving one
    // summary line. A value other than these, RJCT or PART leaves only the three header lines.
    if (kAccepted.contains(status->text)) {
        lines << QStringLiteral("Credit Transfer ok!");
    } else if (kPending.contains(status->text)) {
        lines << QStringLiteral("Credit Transfer in Verarbeitung!");
    } else if (status->text == QLatin1String("RJCT")) {
        // For group-level reasons the NARR lines come first, then the rejection line, then the
        // code texts.
        const Reasons reasons(group, reasonTexts);
        reasons.addReasonLines(lines);
        lines << QStringLiteral("MESSAGE WURDE REJECTED!") << kSpace;
        reasons.addCodeTexts(lines);
        lines << kSpace;
    } else if (status->text == QLatin1String("PART")) {
        addBlocks(report, reasonTexts, BlockForm::Detailed, lines);
    }
    return lines;
}

}  // namespace partners::payments

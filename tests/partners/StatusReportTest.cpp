// The payment status report: the lines it shows for each kind of answer of the bank, the files it
// refuses, and that reading a report changes nothing in the books.

#include "PaymentFilesFixture.h"

#include "app/TForm1.h"
#include "partners/payments/PaymentFiles.h"
#include "partners/payments/StatusReport.h"
#include "partners/payments/TStatusReport.h"
#include "platform/ui/ModalDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace paymenttests;
using partners::payments::TStatusReport;

// The pain.002 namespace of every report built here; the "credit-transfer file" case swaps it for
// pain.001.001.03, and the refusal must name that value.
const char* const kNamespace = "urn:iso:std:iso:20022:tech:xsd:pain.002.001.03";

// With empty `info` no AddtlInf element is written, so the reason carries a code only.
QString reason(const QString& code, const QString& info = {})
{
    return QStringLiteral("<StsRsnInf><Rsn><Cd>%1</Cd></Rsn>%2</StsRsnInf>")
        .arg(code, info.isEmpty() ? QString() : QStringLiteral("<AddtlInf>%1</AddtlInf>").arg(info));
}

// An empty `instrId` leaves out OrgnlInstrId; the report then shows "Nicht vorhanden im Report!"
// in place of the id, as the "partly accepted" case expects.
QString transaction(const QString& instrId, const QString& status, const QString& reasons = {})
{
    return QStringLiteral("<TxInfAndSts>%1<TxSts>%2</TxSts>%3</TxInfAndSts>")
        .arg(instrId.isEmpty() ? QString() : QStringLiteral("<OrgnlInstrId>%1</OrgnlInstrId>").arg(instrId), status, reasons);
}

// An empty `status` leaves out PmtInfSts, so the block has no status of its own.
QString block(const QString& id, const QString& status, const QString& inside = {})
{
    return QStringLiteral("<OrgnlPmtInfAndSts><OrgnlPmtInfId>%1</OrgnlPmtInfId>%2%3</OrgnlPmtInfAndSts>")
        .arg(id, status.isEmpty() ? QString() : QStringLiteral("<PmtInfSts>%1</PmtInfSts>").arg(status), inside);
}

// A report of the message "CT-Lauf12:00:00" with the group status (none when empty) and blocks.
QString report(const QString& groupStatus, const QString& groupReasons = {}, const QString& blocks = {})
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"%1\"><CstmrPmtStsRpt>"
               "<GrpHdr><MsgId>ANTWORT-1</MsgId><CreDtTm>2025-03-16T08:00:00</CreDtTm></GrpHdr>"
               "<OrgnlGrpInfAndSts><OrgnlMsgId>CT-Lauf12:00:00</OrgnlMsgId><OrgnlMsgNmId>pain.001.001.03</OrgnlMsgNmId>"
               "<OrgnlCreDtTm>2025-03-15T12:00:00</OrgnlCreDtTm>%2%3</OrgnlGrpInfAndSts>%4</CstmrPmtStsRpt></Document>\n")
        .arg(QString::fromLatin1(kNamespace),
             groupStatus.isEmpty() ? QString() : QStringLiteral("<GrpSts>%1</GrpSts>").arg(groupStatus), groupReasons,
             blocks);
}

// Every read starts with these three lines, taken from OrgnlMsgId and OrgnlCreDtTm (not from the
// header's MsgId), then a spacer; each case's expectation is this head plus its tail.
const QStringList kHead{"MESSAGE_ID: CT-Lauf12:00:00", "MESSAGE_ERSTELLT: 2025-03-15T12:00:00", " "};

class StatusReportTest : public ::testing::Test {
protected:
    // All tests work on the one status report window that the session's payment files hold.
    TStatusReport& window() { return book.session().PaymentFiles().StatusReport(); }

    QString write(const QByteArray& content)
    {
        // The counter gives each file its own name (report-1.xml, report-2.xml, …), so a case
        // never reads an earlier case's file.
        const QString path = files.filePath(QStringLiteral("report-%1.xml").arg(++written));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    // Reads a report through "Status lesen" as the bookkeeper does.
    QStringList read(const QString& content)
    {
        // The scripted prompts answer the next file dialog with this path; the click reads that
        // file and the window's lines are returned.
        book.prompts().expectOpenFile(write(content.toUtf8()));
        window().bStatusClick();
        return window().reMemo;
    }

    PaymentFilesBook book;
    QTemporaryDir files;
    int written = 0;
};

TEST_F(StatusReportTest, EachGroupStatusGivesItsLines)
{
    // All cases use the one shown window; each read replaces reMemo rather than adding to it,
    // since every case compares the whole list against kHead plus its tail.
    ASSERT_TRUE(window().FormShow());
    struct Case { const char* name; QString content; QStringList tail; };
    // "rejected" traced: each reason gives its free text or "" for a non-NARR code, then " "; then
    // the rejection line; then each code once, in order of first appearance (NARR, FF01), as "->
    // text". An unknown group status gives the head only.
    const Case cases[] = {
        {"accepted", report("ACCP"), {"Credit Transfer ok!"}},
        {"accepted with change", report("ACWC"), {"Credit Transfer ok!"}},
        {"received", report("RCVD"), {"Credit Transfer in Verarbeitung!"}},
        {"pending", report("PDNG"), {"Credit Transfer in Verarbeitung!"}},
        {"unknown status", report("XXXX"), {}},
        // A second reason of another code shows an empty line, not the first one's text.
        {"rejected", report("RJCT", reason("NARR", "Datei doppelt eingereicht") + reason("FF01") + reason("NARR", "Zweiter Text")),
         {"Datei doppelt eingereicht", " ", "", " ", "Zweiter Text", " ", "MESSAGE WURDE REJECTED!", " ",
          "-> Grund im Freitext angegeben", "-> Dateiformat oder Nachrichtentyp ungültig", " "}},
        // An empty code has no text, whatever the first row of the table is.
        {"empty code", report("RJCT", reason("")), {"", " ", "MESSAGE WURDE REJECTED!", " ", " "}},
        {"partly accepted",
         report("PART", {},
                block("1", "ACCP") +
                    block("2", "PART", transaction("2-1", "ACCP") + transaction("2-2", "RJCT", reason("AC01"))) +
                    block("3", "RJCT", reason("NARR", "Konto saldiert") + reason("AM04") +
                                           transaction({}, "RJCT", reason("AM04")))),
         {"FEHLER BEI INSTR-ID: 2-2:", " ", "", " ", "-> Kontonummer ungültig oder fehlerhaft", " ",
          "Konto saldiert", " ", "", " ", "FEHLER BEI PAYMENT-ID 3:", " ", "-> Grund im Freitext angegeben",
          "-> Ungenügende Deckung", " ",
          "FEHLER BEI INSTR-ID: Nicht vorhanden im Report!:", " ", "", " ", "-> Ungenügende Deckung", " "}},
        // Without a group status every rejected transaction of every block is listed, codes only.
        {"no group status",
         report({}, {},
                block("1", "ACCP", transaction("1-1", "RJCT", reason("AC01") + reason("NARR", "Text"))) +
                    block("2", "RJCT", reason("AM04"))),
         {"FEHLER BEI INSTR-ID: 1-1:", " ", "-> Kontonummer ungültig oder fehlerhaft", "-> Grund im Freitext angegeben",
          " ", "FEHLER BEI PAYMENT-ID 2:", " ", "-> Ungenügende Deckung", " "}},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.content), kHead + c.tail);
    }
    // Valid reports never raise a message box, whatever their status.
    EXPECT_TRUE(book.prompts().messages().isEmpty()) << book.prompts().messages().join('\n').toStdString();
}

TEST_F(StatusReportTest, ReportsBeyondTenBlocksTransactionsAndReasonsAreListedWhole)
{
    window().FormShow();
    QString transactions;
    // Past ten of each kind: 12 rejected transactions in block 1, eleven accepted blocks, and one
    // rejected transaction with 12 reasons.
    QStringList expected = kHead;
    for (int n = 1; n <= 12; ++n) {
        transactions += transaction(QStringLiteral("1-%1").arg(n), "RJCT", reason("AC01"));
        // Each rejected AC01 transaction gives six lines: header, spacer, the empty reason line,
        // spacer, the code's text, spacer.
        expected << QStringLiteral("FEHLER BEI INSTR-ID: 1-%1:").arg(n) << " " << "" << " "
                 << "-> Kontonummer ungültig oder fehlerhaft" << " ";
    }
    QString blocks = block("1", "PART", transactions);
    for (int n = 2; n <= 12; ++n)
        blocks += block(QString::number(n), "ACCP");
    // Reasons alternate, AM04 at even r and AC01 at odd r, six of each.
    blocks += block("13", "RJCT", transaction("13-1", "RJCT", [] {
                        QString reasons;
                        for (int r = 0; r < 12; ++r)
                            reasons += reason(r % 2 ? "AC01" : "AM04");
                        return reasons;
                    }()));
    // Block 13 has no reasons of its own, so its header is followed by two spacers and then its
    // transaction's header.
    expected << "FEHLER BEI PAYMENT-ID 13:" << " " << " " << "FEHLER BEI INSTR-ID: 13-1:" << " ";
    for (int r = 0; r < 12; ++r)
        expected << "" << " ";
    // The code list removes repeats and keeps first-seen order: AM04 first (r = 0), then AC01.
    expected << "-> Ungenügende Deckung" << "-> Kontonummer ungültig oder fehlerhaft" << " ";
    EXPECT_EQ(read(report("PART", {}, blocks)), expected);
}

TEST_F(StatusReportTest, AFileThatIsNoStatusReportIsRefusedAndTheLinesStay)
{
    window().FormShow();
    // The lines of a valid read; no refused file and no cancel may change them.
    const QStringList before = read(report("ACCP"));
    const QString valid = report("ACCP");
    struct Case { const char* name; QByteArray content; const char* says; };
    const Case cases[] = {
        {"not well-formed", valid.toUtf8().replace("</GrpHdr>", "</GrpHdx>"), "(Zeile 2)"},
        {"truncated", valid.toUtf8().left(valid.size() / 2), "(Zeile 2)"},
        {"empty", QByteArray(), "die Datei ist leer."},
        {"document type", QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE Document [<!ENTITY x \"y\">]>\n")
                              + valid.toUtf8().mid(valid.indexOf("<Document")), "(DTD)"},
        {"credit-transfer file", valid.toUtf8().replace("pain.002.001.03", "pain.001.001.03"), "pain.001.001.03"},
        {"no report", valid.toUtf8().replace("CstmrPmtStsRpt", "CstmrCdtTrfInitn"), "das Element CstmrPmtStsRpt fehlt."},
        {"no group", valid.toUtf8().replace("OrgnlGrpInfAndSts", "OrgnlGrpInf"), "das Element OrgnlGrpInfAndSts fehlt."},
        {"no message id", valid.toUtf8().replace("OrgnlMsgId", "OrgnlMsgIdX"), "das Element OrgnlMsgId fehlt."},
        {"too large", valid.toUtf8().replace("<GrpHdr>", "<GrpHdr>" + QByteArray(21 * 1024 * 1024, ' ')), "grösser als 20 MB"},
        // 175,000 levels inside the group: 1.2 MB, far below the size limit.
        {"deeply nested", valid.toUtf8().replace("<GrpSts>", QByteArray("<a>").repeated(175000) + "<GrpSts>")
                              .replace("</GrpSts>", "</GrpSts>" + QByteArray("</a>").repeated(175000)),
         "tiefer als 32 Ebenen verschachtelt (Zeile 2)"},
        {"nested one level too deep", valid.toUtf8().replace("<GrpSts>", QByteArray("<a>").repeated(29) + "<GrpSts>")
                                          .replace("</GrpSts>", "</GrpSts>" + QByteArray("</a>").repeated(29)),
         "tiefer als 32 Ebenen verschachtelt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        book.prompts().clearMessages();
        const QString path = write(c.content);
        book.prompts().expectOpenFile(path);
        window().bStatusClick();
        // Each refused file gives exactly one message, which begins with the path and contains the
        // case's words.
        ASSERT_EQ(book.prompts().messages().size(), 1);
        const QString message = book.prompts().messages().front();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Der Status-Report \"%1\" ist fehlerhaft: ").arg(path))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_EQ(window().reMemo, before);
    }
    // Cancelling the file choice changes nothing either.
    book.prompts().clearMessages();
    // nullopt answers the file dialog as cancelled.
    book.prompts().expectOpenFile(std::nullopt);
    window().bStatusClick();
    EXPECT_EQ(window().reMemo, before);
    EXPECT_TRUE(book.prompts().messages().isEmpty());
}

TEST_F(StatusReportTest, TheMenuEntryShowsTheWindowAndReadingChangesNoRow)
{
    // Snapshots of order and bank rows and of the StatusCodes count, to show that reading writes
    // nothing.
    book.addBank(1020, QStringLiteral("CH9300762011623852957"), QStringLiteral("UBSWCHZH80A"));
    book.addOrder({.opNr = 11});
    const QString rows = book.ordersAndBanks();
    const auto codes = testsupport::scalar(book.connection(), "select count(*) from StatusCodes");
    const QString content = report("PART", {}, block("1", "RJCT", reason("AC01") + transaction("1-1", "RJCT")));
    int shown = 0;
    // The bound callback runs while the window is shown from the menu; it reads the same report
    // three times.
    book.session().dialogs().bind(window(), [&](TStatusReport& w) {
        ++shown;
        ASSERT_TRUE(w.FormShow());
        EXPECT_EQ(w.ReasonCodes.value(QStringLiteral("AC01")), QStringLiteral("Kontonummer ungültig oder fehlerhaft"));
        for (int n = 0; n < 3; ++n) {
            book.prompts().expectOpenFile(write(content.toUtf8()));
            w.bStatusClick();
        }
    });
    book.session().Form1().run(books::Command::mStatusReportClick);
    EXPECT_EQ(shown, 1);
    // The lines of the third read stay after the window closes: the block's AC01 reason has no
    // free text, so an empty line and a spacer follow the head.
    EXPECT_EQ(window().reMemo.mid(3, 2), (QStringList{"", " "}));
    EXPECT_EQ(book.ordersAndBanks(), rows);
    EXPECT_EQ(testsupport::scalar(book.connection(), "select count(*) from StatusCodes"), codes);
}

// Random mutations of a report with every kind of block: every outcome is lines or a refusal.
TEST(StatusReportReader, NeverCrashesOnRandomInput)
{
    // A fixed seed makes all 3000 mutations the same on every run.
    std::mt19937 random(44);
    const QByteArray good =
        report("PART", reason("NARR", "Text"),
               block("1", "PART", transaction("1-1", "RJCT", reason("AC01")) + transaction({}, "RJCT")) + block("2", "RJCT"))
            .toUtf8();
    const QMap<QString, QString> texts{{QStringLiteral("AC01"), QStringLiteral("Kontonummer ungültig")}};
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // Every fourth round cuts the file at a random length below its size; the other rounds
        // overwrite 1 to 6 bytes (1 + round % 6) with XML-significant characters, a space, a
        // letter, a UTF-8 lead byte or a NUL.
        if (round % 4 == 0) {
            bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
        } else {
            for (int k = 0; k < 1 + round % 6; ++k)
                bytes[static_cast<qsizetype>(random() % bytes.size())] = "<>/\"=&;: x\xC3\0"[random() % 13];
        }
        // The reader returns either the parsed element or the refusal text; both outcomes are
        // checked.
        const auto read = partners::payments::readStatusReport(bytes, QStringLiteral("r.xml"));
        // Any report that parses gives at least the three head lines, even when its content is
        // damaged.
        if (const auto* element = std::get_if<partners::payments::XmlElement>(&read))
            EXPECT_GE(partners::payments::statusReportLines(*element, texts).size(), 3);
        else
            EXPECT_TRUE(std::get<QString>(read).startsWith(QStringLiteral("Der Status-Report \"r.xml\" ist fehlerhaft: ")));
    }
}

}  // namespace

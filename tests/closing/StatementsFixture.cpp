/*
 * Helpers for the statements tests: one builds the statements over a bare books context with a
 * shell whose callbacks do nothing, and the other reads a report's text by writing it to PDF and
 * running pdftotext on it.
 */
#include "StatementsFixture.h"

#include "platform/report/PdfOutput.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace closingtest {

std::unique_ptr<closing::Statements> statementsWithoutWindow(books::Context& context)
{
    closing::StatementShell shell;
    shell.setStatusText = [](const QString&) {};
    shell.showPage = [](closing::StatementPage) {};
    shell.setLastTS = [](const QString&) {};
    shell.showVatCodes = [] {};
    return std::make_unique<closing::Statements>(context, std::move(shell), [] {});
}

QString pdfText(const platform::report::PreparedReport& report)
{
    // The temporary folder and the PDF in it go away when folder leaves scope, after the output
    // has been read.
    QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("report.pdf"));
    platform::report::writePdf(report, pdf);
    QProcess pdftotext;
    // -layout keeps the columns' positions in the text, and "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A process that fails to start, runs longer than 30 seconds or exits with a nonzero code
    // raises runtime_error instead of returning partial text.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        throw std::runtime_error("pdftotext failed");
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace closingtest

/*
 * Shows the status-report window and fills it from a chosen file. FormShow loads the reason texts
 * from the StatusCodes table into ReasonCodes. bStatusClick lets the user pick a file, and
 * readReport reads it, checks it and turns it into the lines of reMemo. readReport builds those
 * lines with whatever ReasonCodes holds at that moment, so the texts come from the last successful
 * FormShow.
 */
#include "partners/payments/TStatusReport.h"

#include "books/Context.h"
#include "books/Messages.h"
#include "partners/payments/StatusReport.h"
#include "platform/core/ProgramFolder.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"
#include "platform/ui/Prompts.h"

#include <QFile>

namespace partners::payments {

TStatusReport::TStatusReport(books::Context& context)
    : context_(context)
{
}

void TStatusReport::mStatusReportClick()
{
    context_.dialogs().showModal(*this);
}

bool TStatusReport::FormShow()
{
    try {
        platform::db::Statement select(context_.UniDBConnection1(),
                                       QStringLiteral("select Code, Bezeichnung from StatusCodes order by Code"));
        select.execute();
        QMap<QString, QString> codes;
        while (select.next())
            codes.insert(select.getString(0), select.getString(1));
        // The map is filled in a local first, so a database error partway through leaves
        // ReasonCodes as it was.
        ReasonCodes = std::move(codes);
        return true;
    } catch (const platform::db::DbError& error) {
        context_.prompts().message(books::messages::dbErrorWith(error), platform::MessageKind::Error);
        return false;
    }
}

void TStatusReport::bStatusClick()
{
    // Without a path nothing is read, and reMemo keeps its lines.
    const auto path = context_.prompts().openFile(Caption, context_.programFolder().actDir(), Filter);
    if (path)
        readReport(*path);
}

bool TStatusReport::readReport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        context_.prompts().message(QStringLiteral("Der Status-Report \"%1\" kann nicht geöffnet werden: %2")
                                       .arg(path, file.errorString()),
                                   platform::MessageKind::Error);
        return false;
    }
    // One byte beyond the limit is enough to know it is too large.
    const auto report = readStatusReport(file.read(kMaxStatusReportBytes + 1), path);
    // readStatusReport returns either the parsed root element or a refusal text. A refusal is
    // shown as an error and leaves reMemo untouched.
    if (const auto* refusal = std::get_if<QString>(&report)) {
        context_.prompts().message(*refusal, platform::MessageKind::Error);
        return false;
    }
    // Only reached when the variant holds an XmlElement, so std::get cannot throw here.
    reMemo = statusReportLines(std::get<XmlElement>(report), ReasonCodes);
    return true;
}

}  // namespace partners::payments

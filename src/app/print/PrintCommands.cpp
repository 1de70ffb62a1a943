/*
 * Installs the main window's print command and the five report-designer entries. PrintClick hands
 * the page active at the moment of the click to PrintDispatch. Each designer entry opens the
 * report engine's designer for one component, on the user design under "Individual Reports" in the
 * program folder. It also passes the standard template that a new design starts from. That
 * template name equals the user file name except for the income statement, whose standard file is
 * spelled differently.
 */
#include "app/print/PrintCommands.h"

#include "app/Session.h"
#include "app/TForm1.h"
#include "app/print/PrintDispatch.h"
#include "platform/report/ReportEngine.h"

#include <QDir>

#include <array>

namespace app {

namespace {

// One designer entry: the command that opens it, the report component and where its user design
// lives.
struct DesignerEntry {
    books::Command command;
    const char* component;
    const char* folder;     // under "Individual Reports"
    const char* fileName;   // the user design and the standard template it starts from
};

// Every name in the table is plain ASCII, which the fromLatin1 conversions rely on.
constexpr std::array<DesignerEntry, 5> kDesignerEntries{{
    {books::Command::mDesignerBilanzClick, "BilanzReport", "Bilanz", "BilanzReport.fr3"},
    {books::Command::mDesignerErfolgsrechnungClick, "ErfolgsrechnungReport", "ER", "ErfolgsrechnungReport.fr3"},
    {books::Command::mDesignerBWAClick, "BWAReportInd", "BWA", "BWAReport.fr3"},
    {books::Command::mDesignerRechnungClick, "RechnungReport", "Rechnung", "RechnungReport.fr3"},
    {books::Command::mDesignerMahnungClick, "MahnungReport", "Mahnung", "MahnungReport.fr3"},
}};

// The standard template a user design starts from: the income statement's standard file is
// spelled "ErfolgsRechnungReport.fr3".
QString standardFileFor(const DesignerEntry& entry)
{
    // Example: "ErfolgsrechnungReport.fr3" becomes "ErfolgsRechnungReport.fr3", while
    // "BWAReport.fr3" passes through unchanged.
    const QString file = QString::fromLatin1(entry.fileName);
    return file == QLatin1String("ErfolgsrechnungReport.fr3") ? QStringLiteral("ErfolgsRechnungReport.fr3") : file;
}

}  // namespace

QString userDesignPath(const platform::ProgramFolder& folder, const QString& kind, const QString& fileName)
{
    // Example: kind "Bilanz" and file "BilanzReport.fr3" give "<program folder>/Individual
    // Reports/Bilanz/BilanzReport.fr3".
    return QDir(folder.filePath(QStringLiteral("Individual Reports"))).filePath(kind + QLatin1Char('/') + fileName);
}

void installPrintCommands(Session& session)
{
    session.Form1().setCommand(books::Command::PrintClick, [&session] {
        // ActivePage is read at the click, not when the command is installed.
        session.PrintDispatcher().PrintClick(session.Form1().ActivePage);
    });
    for (const DesignerEntry& entry : kDesignerEntries)
        session.Form1().setCommand(entry.command, [&session, entry] {
            session.Reports().design(QString::fromLatin1(entry.component),
                                     userDesignPath(session.programFolder(), QString::fromLatin1(entry.folder),
                                                    QString::fromLatin1(entry.fileName)),
                                     standardFileFor(entry));
        });
}

}  // namespace app

#include "app/ui/QtDesktopShell.h"

#include <QDesktopServices>
#include <QProcess>

namespace app {

bool QtDesktopShell::openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktopShell::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

void QtDesktopShell::startProgram(const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& environment)
{
    QProcessEnvironment full = QProcessEnvironment::systemEnvironment();
    full.insert(environment);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(full);
    process.startDetached();
}

}  // namespace app

#include "app/ui/QtDesktopShell.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace app {
namespace {

// Whether the desktop names a program for a MIME type ("application/pdf",
// "x-scheme-handler/https"). xdg-open starts even when there is none and then fails unseen, so
// ask first; without xdg-mime, Qt's own answer stands.
bool desktopHandles(const QString& mimeType)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(3000))
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

bool QtDesktopShell::openDocument(const QString& path)
{
    if (!desktopHandles(QMimeDatabase().mimeTypeForFile(path).name()))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktopShell::openUrl(const QUrl& url)
{
    if (!desktopHandles(QStringLiteral("x-scheme-handler/") + url.scheme()))
        return false;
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

/*
 * Builds database name strings for single-user and multi-user mode. The multi-user form joins the
 * server address, the port and a server-side folder whose separator style follows the kind of path
 * given.
 */
#include "app/DatabaseName.h"

#include "platform/core/ProgramFolder.h"

#include <QRegularExpression>

namespace app {
namespace {

bool isWindowsPath(const QString& path)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // A backslash anywhere or a leading drive letter such as "D:" counts as Windows; "/srv/data"
    // does not.
    return path.contains(QLatin1Char('\\')) || drive.match(path).hasMatch();
}

}  // namespace

QString withTrailingSeparator(const QString& serverPath)
{
    if (serverPath.endsWith(QLatin1Char('/')) || serverPath.endsWith(QLatin1Char('\\')))
        return serverPath;
    return serverPath + (isWindowsPath(serverPath) ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString serverDatabaseName(const QString& ipServer, const QString& localServerPath, const QString& fileName)
{
    const QString folder = withTrailingSeparator(localServerPath);
    // folder is never empty, because an empty path gets "/", so back() is always its separator.
    // For example, "host", "/srv/brevalo" and "Muster.fdb" give
    // "host/3050:/srv/brevalo/DB/Muster.fdb".
    return ipServer + QLatin1Char('/') + kServerPort + QLatin1Char(':') + folder + QStringLiteral("DB")
           + folder.back() + fileName;
}

QString localDatabaseName(const platform::ProgramFolder& programFolder, const QString& fileName)
{
    // A forward slash works as the separator here on every platform Qt supports.
    return programFolder.filePath(QStringLiteral("DB/") + fileName);
}

}  // namespace app

/*
 * Holds the program folder as a cleaned absolute path. Moves the process's current directory back
 * to it when "A.ico" is missing there.
 */
#include "platform/core/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

ProgramFolder ProgramFolder::fromCurrentDirectory()
{
    return ProgramFolder(QDir::currentPath());
}

ProgramFolder::ProgramFolder(QString path)
    : path_(QDir::cleanPath(QDir(path).absolutePath()))
{
}

QString ProgramFolder::actVol() const
{
    // For a Unix path this gives "/:".
    return path_.isEmpty() ? QString() : path_.left(1) + QLatin1Char(':');
}

QString ProgramFolder::filePath(const QString& name) const
{
    return QDir(path_).filePath(name);
}

bool ProgramFolder::restoreCurrentDirectory() const
{
    if (QFileInfo::exists(QDir::current().filePath(QStringLiteral("A.ico"))))
        return false;
    // Also returns false when the change of directory fails.
    return QDir::setCurrent(path_);
}

}  // namespace platform

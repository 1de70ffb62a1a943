/*
 * Loads a status icon file from the program folder on its first request and keeps its bytes by
 * file name.
 */
#include "books/datamodule/StatusIcons.h"

#include <QFile>

namespace books {

StatusIcons::StatusIcons(platform::ProgramFolder folder)
    : folder_(std::move(folder))
{
}

const QByteArray& StatusIcons::icon(const QString& fileName)
{
    if (const auto found = read_.find(fileName); found != read_.end())
        return found->second;
    QFile file(folder_.filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw MissingStatusIcon(file.fileName());
    // std::map never moves its elements on insert, so the returned reference stays valid; a failed
    // open stores nothing, so a later call tries again.
    return read_.emplace(fileName, file.readAll()).first->second;
}

}  // namespace books

/*
 * Reads the administrator's default server password from the ini file in the program folder,
 * opening the file again on each call.
 */
#include "app/ProgramSettings.h"

#include "platform/core/ProgramFolder.h"

#include <QSettings>

namespace app {

ProgramSettings::ProgramSettings(const platform::ProgramFolder& programFolder)
    : path_(programFolder.filePath(FileName))
{
}

QString ProgramSettings::serverAdminDefaultPassword() const
{
    return QSettings(path_, QSettings::IniFormat).value(QStringLiteral("Server/AdminDefaultPassword")).toString();
}

}  // namespace app

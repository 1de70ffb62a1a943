#pragma once

#include <QString>

namespace platform {
class ProgramFolder;
}

namespace app {

// The port of the database server in multi-user mode.
inline const QString kServerPort = QStringLiteral("3050");

// A server-side folder with its trailing separator: one that ends in "/" or "\" stays as it
// is; otherwise the separator of the server's kind is added ("\" for a Windows path such as
// "C:\Brevalo" or "\\srv\share", "/" for any other).
QString withTrailingSeparator(const QString& serverPath);

// The database name in multi-user mode: server address, "/3050:", the program folder as the
// server sees it, "DB" and the file name, e.g. "192.168.1.5/3050:C:\Brevalo\DB\Muster.fdb".
QString serverDatabaseName(const QString& ipServer, const QString& localServerPath, const QString& fileName);

// The database name in single-user mode: the file in the program folder's "DB".
QString localDatabaseName(const platform::ProgramFolder& programFolder, const QString& fileName);

}  // namespace app

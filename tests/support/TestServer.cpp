#include "support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace testsupport {

std::optional<TestServer> TestServer::find()
{
    TestServer server;
    server.root = qEnvironmentVariable("BREVALO_FB_ROOT", QStringLiteral("/tmp/brevalo-firebird"));
    QFile passwordFile(QDir(server.root).filePath(QStringLiteral("sysdba.password")));
    if (!passwordFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    server.password = QString::fromUtf8(passwordFile.readAll()).trimmed();
    server.programFolder = QDir(server.root).filePath(QStringLiteral("program"));
    return server;
}

const char* TestServer::notRunningMessage()
{
    return "The Firebird test server is not running; start it with scripts/firebird-server.sh start "
           "(scripts/test.sh does) or leave these tests out with ctest -LE server.";
}

ServerDatabaseCopy::ServerDatabaseCopy(const TestServer& server, const QString& databaseFile)
{
    const QString name = QStringLiteral("Copy %1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    file_ = QDir(server.programFolder).filePath(QStringLiteral("DB/") + name);
    copied_ = QFile::copy(databaseFile, file_);
    // The server may run as a user of its own.
    QFile::setPermissions(file_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                     | QFile::ReadOther | QFile::WriteOther);
    // As the server sees the file: address, port, then its own path.
    params_.database = QStringLiteral("127.0.0.1/3050:") + file_;
    params_.password = server.password;
}

ServerDatabaseCopy::~ServerDatabaseCopy()
{
    QFile::remove(file_);
}

}  // namespace testsupport

#include "support/TestServer.h"

#include <QDir>
#include <QFile>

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

}  // namespace testsupport

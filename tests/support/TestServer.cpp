/*
 * Finds the Firebird test server from its root folder, copies database files into the server's DB
 * folder under unique names, runs the grant script with SYSDBA's credentials, and makes and drops
 * throwaway server users. Each copy and each user lasts as long as its object: the destructor
 * removes the file or drops the user.
 */
#include "support/TestServer.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUuid>

namespace testsupport {

std::optional<TestServer> TestServer::find()
{
    TestServer server;
    // A missing or unreadable password file under the root, from the environment or the fixed
    // folder under /tmp, means the server counts as not running.
    server.root = qEnvironmentVariable("BREVALO_FB_ROOT", QStringLiteral("/tmp/brevalo-firebird"));
    QFile passwordFile(QDir(server.root).filePath(QStringLiteral("sysdba.password")));
    if (!passwordFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Trimmed so that a trailing newline in the file does not become part of the password.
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
    // A fresh UUID per copy keeps tests running at the same time from meeting in the shared DB
    // folder.
    const QString name = QStringLiteral("Copy %1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    file_ = QDir(server.programFolder).filePath(QStringLiteral("DB/") + name);
    // A failed copy is only recorded; params are filled anyway, so callers check copied() before
    // connecting.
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

QString grantUserRights(const TestServer& server, const QString& user, const QString& database)
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    environment.insert(QStringLiteral("ISC_PASSWORD"), server.password);
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("bash"), {QStringLiteral(BREVALO_SCRIPTS_DIR "/grant-user.sh"), user, database});
    // Waits at most 60 seconds; the text returned on a timeout is not empty, so the caller sees a
    // failure.
    if (!script.waitForFinished(60000))
        return QStringLiteral("the script did not end");
    const QString output = QString::fromUtf8(script.readAll());
    // Success needs a normal exit with code 0; output and errors were merged, so the text returned
    // holds both.
    return script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0 ? QString() : output;
}

ServerUser::ServerUser(platform::db::Connection& administrator, const QString& password)
    : administrator_(administrator)
    , name_(QStringLiteral("BREVALO_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper()))
    , password_(password)
{
    // Names and passwords of users take no parameters; both are made here, not typed.
    QString quoted = password;
    // Doubling single quotes keeps the password inside its SQL string literal.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    administrator_.execute(QStringLiteral("create user %1 password '%2'").arg(name_, quoted));
}

ServerUser::~ServerUser()
{
    try {
        administrator_.execute(QStringLiteral("drop user %1").arg(name_));
    } catch (const platform::db::DbError&) {
        // A destructor cannot report; a user left behind has a name no other run takes.
    }
}

}  // namespace testsupport

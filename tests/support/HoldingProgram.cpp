/*
 * Keeps isql attached to the database as a separate process until destruction.
 */
#include "support/HoldingProgram.h"

namespace testsupport {

HoldingProgram::HoldingProgram(const QString& database)
{
    process_.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), database});
    process_.write("select 'gehalten' from rdb$database;\n");
    QByteArray output;
    // Reads until the marker appears or ten seconds pass with no output; holds_ is true only if
    // the query answered.
    while (process_.waitForReadyRead(10000) && !(output += process_.readAllStandardOutput()).contains("gehalten")) {
    }
    holds_ = output.contains("gehalten");
}

HoldingProgram::~HoldingProgram()
{
    process_.closeWriteChannel();
    process_.waitForFinished(10000);
}

}  // namespace testsupport

#include "support/BookkeepingFile.h"

#include "support/TempDatabase.h"

#include "books/datamodule/TDataModule1.h"
#include "platform/db/Connection.h"

namespace testsupport {

void writeBookkeepingFile(const QString& path, const books::BuchhaltungRow& settings)
{
    copyTemplate(path);
    platform::db::Connection connection;
    connection.attach(embeddedParams(path));
    books::TDataModule1(connection, connection).insertBuchhaltung(settings);
}

}  // namespace testsupport

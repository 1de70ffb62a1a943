#include "support/BookkeepingFile.h"

#include "support/TempDatabase.h"

#include "books/datamodule/SchemaUpgrade.h"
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

void dropAddedColumns(platform::db::Connection& connection)
{
    QString script;
    for (const books::AddedColumn& added : books::addedColumns())
        script += QStringLiteral("ALTER TABLE %1 DROP %2;").arg(QLatin1String(added.table), QLatin1String(added.column));
    connection.executeScript(script);
}

}  // namespace testsupport

#include "posting/RowInserter.h"

#include <QStringList>

namespace posting {

RowInserter::RowInserter(platform::db::Connection& connection, const char* table)
    : connection_(connection)
    , table_(QString::fromLatin1(table))
{
}

void RowInserter::insert(const std::vector<Column>& columns)
{
    QStringList names;
    for (const Column& column : columns)
        names << QString::fromLatin1(column.name);
    const QString key = names.join(QLatin1Char(','));
    auto& statement = statements_[key];
    if (!statement) {
        const QString sql = QStringLiteral("insert into %1 (%2) values (:%3)")
                                .arg(table_, names.join(QStringLiteral(", ")), names.join(QStringLiteral(", :")));
        statement = std::make_unique<platform::db::Statement>(connection_, sql);
    }
    for (const Column& column : columns)
        statement->set(QString::fromLatin1(column.name), column.value);
    statement->execute();
}

}  // namespace posting

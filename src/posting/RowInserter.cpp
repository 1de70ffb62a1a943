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
    std::vector<const char*> key;
    key.reserve(columns.size());
    for (const Column& column : columns)
        key.push_back(column.name);
    Shape& shape = shapes_[key];
    if (!shape.statement) {
        for (const Column& column : columns)
            shape.parameters << QString::fromLatin1(column.name).toUpper();
        const QString sql = QStringLiteral("insert into %1 (%2) values (:%3)")
                                .arg(table_, shape.parameters.join(QStringLiteral(", ")),
                                     shape.parameters.join(QStringLiteral(", :")));
        shape.statement = std::make_unique<platform::db::Statement>(connection_, sql);
    }
    for (std::size_t i = 0; i < columns.size(); ++i)
        shape.statement->set(shape.parameters[static_cast<qsizetype>(i)], columns[i].value);
    shape.statement->execute();
}

}  // namespace posting

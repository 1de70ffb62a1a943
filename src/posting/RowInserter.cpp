/*
 * Builds and caches one insert statement per shape of row, known by the key column, if any, and
 * the addresses of the column names. `insert` runs the statement; `insertWithKey` also reads back
 * the key the statement drew from a generator.
 */
#include "posting/RowInserter.h"

#include "platform/db/DbError.h"

namespace posting {

RowInserter::RowInserter(platform::db::Connection& connection, const char* table)
    : connection_(connection)
    , table_(QString::fromLatin1(table))
{
}

void RowInserter::insert(const std::vector<Column>& columns)
{
    bound(columns, std::nullopt).execute();
}

std::int64_t RowInserter::insertWithKey(const char* keyColumn, books::Generator generator,
                                        const std::vector<Column>& columns)
{
    platform::db::Statement& statement = bound(columns, Key{keyColumn, generator});
    statement.execute();
    const platform::db::ClosingRows closing(statement);
    // The `returning` clause yields one row holding the new key; getting no row is turned into a
    // database error.
    if (!statement.next())
        throw platform::db::DbError(QStringLiteral("Die neue Zeile in %1 hat keinen Schlüssel.").arg(table_));
    return statement.getInt(0);
}

// The statement of the row's shape, prepared on its first use, with the row's values set.
platform::db::Statement& RowInserter::bound(const std::vector<Column>& columns, const std::optional<Key>& key)
{
    std::vector<const char*> shapeKey;
    shapeKey.reserve(columns.size() + 1);
    // The key column leads the shape, or null without one, so the same columns inserted with and
    // without a drawn key get separate statements. Names are compared by address, not by text.
    shapeKey.push_back(key ? key->column : nullptr);
    for (const Column& column : columns)
        shapeKey.push_back(column.name);
    Shape& shape = shapes_[shapeKey];
    // The statement is built only on first use: for columns A and B with key ID it reads "insert
    // into T (ID, A, B) values (gen_id(G, 1), :A, :B) returning ID", with G the name from
    // `generatorName`.
    if (!shape.statement) {
        for (const Column& column : columns)
            shape.parameters << QString::fromLatin1(column.name);
        QString names = shape.parameters.join(QStringLiteral(", "));
        QString values = QLatin1Char(':') + shape.parameters.join(QStringLiteral(", :"));
        QString returning;
        if (key) {
            const QString keyColumn = QString::fromLatin1(key->column);
            names.prepend(keyColumn + QStringLiteral(", "));
            values.prepend(QStringLiteral("gen_id(%1, 1), ").arg(books::generatorName(key->generator)));
            returning = QStringLiteral(" returning ") + keyColumn;
        }
        shape.statement = std::make_unique<platform::db::Statement>(
            connection_, QStringLiteral("insert into %1 (%2) values (%3)%4").arg(table_, names, values, returning));
    }
    // Every call binds all values anew, matching them by position to the names stored for the
    // shape; the returned statement is shared by every row of that shape.
    for (std::size_t i = 0; i < columns.size(); ++i)
        shape.statement->set(shape.parameters[static_cast<qsizetype>(i)], columns[i].value);
    return *shape.statement;
}

}  // namespace posting

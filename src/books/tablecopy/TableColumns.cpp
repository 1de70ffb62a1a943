/*
 * Reads a table's stored columns from the Firebird catalogue and turns each catalogue row into a
 * TableColumn. The numeric field type becomes a ColumnKind and, for exact numbers, a storage
 * width. findColumn then looks a column up by name in such a list, so that TableCopier can compare
 * a source layout with a target layout.
 */
#include "books/tablecopy/TableColumns.h"

#include "platform/db/Statement.h"

namespace books {
namespace {

// Firebird's codes of RDB$FIELDS.RDB$FIELD_TYPE.
ColumnKind kindOf(int fieldType, int& storageBits)
{
    // Only the three exact codes set storageBits. For every other kind it keeps its default of 0.
    // A code not listed becomes Other, which the copier refuses.
    switch (fieldType) {
    case 7: storageBits = 16; return ColumnKind::Exact;
    case 8: storageBits = 32; return ColumnKind::Exact;
    case 16: storageBits = 64; return ColumnKind::Exact;
    case 10:
    case 27: return ColumnKind::Float;
    case 14:
    case 37: return ColumnKind::Text;
    case 12: return ColumnKind::Date;
    case 13: return ColumnKind::Time;
    case 35: return ColumnKind::Timestamp;
    case 261: return ColumnKind::Blob;
    case 23: return ColumnKind::Boolean;
    default: return ColumnKind::Other;
    }
}

}  // namespace

std::vector<TableColumn> readTableColumns(platform::db::Connection& connection, const QString& table)
{
    // The column's own null flag wins over its domain's. HasDefault is 1 when either the column or
    // its domain has a default source, or when the column is an identity.
    platform::db::Statement query(
        connection,
        QStringLiteral(
            "select trim(rf.rdb$field_name) as Name, f.rdb$field_type as FieldType, "
            "coalesce(f.rdb$field_scale, 0) as FieldScale, coalesce(f.rdb$character_length, 0) as CharLength, "
            "coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0) as NotNull, "
            "iif(rf.rdb$default_source is null and f.rdb$default_source is null "
            "and rf.rdb$identity_type is null, 0, 1) as HasDefault "
            "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
            "where rf.rdb$relation_name = :Tabelle and f.rdb$computed_blr is null "
            "order by rf.rdb$field_position"));
    // Upper-cased to match how the catalogue stores unquoted names.
    query.setString(QStringLiteral("Tabelle"), table.toUpper());
    query.execute();
    const platform::db::ClosingRows closing(query);
    std::vector<TableColumn> columns;
    while (query.next()) {
        TableColumn column;
        column.name = query.getString(QStringLiteral("Name"));
        column.kind = kindOf(static_cast<int>(query.getInt(QStringLiteral("FieldType"))), column.storageBits);
        column.scale = static_cast<int>(query.getInt(QStringLiteral("FieldScale")));
        column.characterLength = static_cast<int>(query.getInt(QStringLiteral("CharLength")));
        column.notNull = query.getInt(QStringLiteral("NotNull")) != 0;
        column.hasDefault = query.getInt(QStringLiteral("HasDefault")) != 0;
        columns.push_back(column);
    }
    return columns;
}

// The match ignores case, so "Konto_Nr" finds "KONTO_NR". The pointer refers into `columns` and is
// valid only while that vector is not reassigned.
const TableColumn* findColumn(const std::vector<TableColumn>& columns, const QString& name)
{
    for (const TableColumn& column : columns) {
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

}  // namespace books

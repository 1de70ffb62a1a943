/*
 * Reads and writes the lines of distribution keys through one column map that is built on first
 * use and shared. The map supplies the column names of the insert statement, binds a line's fields
 * for each insert, provides the select list of the read, and fills the lines from the result. Each
 * inserted line takes a fresh ID from the line generator and is stored under the given key number.
 */
#include "books/costs/KeyLine.h"

#include "platform/db/ColumnMap.h"

namespace books {
namespace {

using platform::db::ColumnMap;

const ColumnMap<KeyLine>& keyLineColumns()
{
    // The map is static, so it is built once. Its order sets the column order in both the insert
    // and the select.
    static const auto columns = ColumnMap<KeyLine>()
        .add("KostenStelle_Nr", &KeyLine::KostenStelle_Nr)
        .add("KostenStelle", &KeyLine::KostenStelle)
        .add("KostenTraeger_Nr", &KeyLine::KostenTraeger_Nr)
        .add("KostenTraeger", &KeyLine::KostenTraeger)
        .add("Menge", &KeyLine::Menge);
    return columns;
}

// The line's own columns after its ID and key.
QString insertSql()
{
    // The second join together with the leading colon in the template turns names into
    // placeholders. For columns A, B the result is "(ID, KostenVerteilungs_Nr, A, B) values (:ID,
    // :KostenVerteilungs_Nr, :A, :B)".
    const QStringList columns = keyLineColumns().columnNames();
    return QStringLiteral("insert into KostenVerteilung_Lists (ID, KostenVerteilungs_Nr, %1) "
                          "values (:ID, :KostenVerteilungs_Nr, :%2)")
        .arg(columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
}

}  // namespace

KeyLineStore::KeyLineStore(platform::db::Connection& connection)
    : lineId_(connection, Generator::KVerteilungPositionNr)
    , insert_(connection, insertSql())
    , QryKostenVerteilung_List_(connection, QStringLiteral("select %1 from KostenVerteilung_Lists "
                                                           "where KostenVerteilungs_Nr = :KostenVerteilungs_Nr order by ID")
                                                .arg(keyLineColumns().selectList()))
{
}

void KeyLineStore::insert(int kostenVerteilungsNr, const KeyLine& line)
{
    // The mapped fields are bound first; the ID, drawn anew for every line, and the key number are
    // set on top before executing.
    keyLineColumns().bind(insert_, line);
    insert_.setInt(QStringLiteral("ID"), lineId_.next())
        .setInt(QStringLiteral("KostenVerteilungs_Nr"), kostenVerteilungsNr)
        .execute();
}

void KeyLineStore::read(int kostenVerteilungsNr, std::vector<KeyLine>& lines)
{
    QryKostenVerteilung_List_.setInt(QStringLiteral("KostenVerteilungs_Nr"), kostenVerteilungsNr);
    // Closes the read when the method returns, also when filling the lines throws.
    const platform::db::ClosingRows closing(QryKostenVerteilung_List_);
    keyLineColumns().readAll(QryKostenVerteilung_List_, lines);
}

}  // namespace books

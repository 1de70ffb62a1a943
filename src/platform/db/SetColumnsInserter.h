#pragma once

#include "platform/db/ColumnMap.h"
#include "platform/db/DbError.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {

// A key column that the insert itself draws from a generator ("gen_id(<generator>, 1)") and returns.
// Both names come from the code.
struct GeneratedKey {
    QString column;
    QString generator;
};

// Inserts rows of one table through a ColumnMap, naming only the columns a row sets (an empty
// optional is not), so that the others keep their database defaults. One prepared statement per
// set of columns, reused for every row of that shape:
//
//     struct Probe { int ID = 0; std::optional<QString> Name; };   // Name has default 'e'
//     SetColumnsInserter<Probe>(connection, map, "Probe").insert(Probe{7, {}});
//                                                                  // insert into Probe (ID) values (:ID)
//     SetColumnsInserter<LedgerRow> ledger(connection, ledgerColumns(), "KontoPosition");
//     ledger.insert(row);                        // insert into KontoPosition (Konto_Nr, ...) values (...)
//
//     SetColumnsInserter<JournalRow> journal(connection, journalColumns(), "Buchung",
//                                            GeneratedKey{"Buchung_Nr", "GEN_BUCHUNG_NR"});
//     const std::int64_t buchungNr = journal.insertWithKey(row);
template <typename Row>
class SetColumnsInserter {
public:
    SetColumnsInserter(Connection& connection, const ColumnMap<Row>& map, QString table,
                       std::optional<GeneratedKey> key = std::nullopt)
        : connection_(connection)
        , map_(map)
        , table_(std::move(table))
        , key_(std::move(key))
    {
    }

    void insert(const Row& row) { bound(row).execute(); }

    // Inserts the row and returns the key the statement drew; needs a GeneratedKey.
    std::int64_t insertWithKey(const Row& row)
    {
        Statement& statement = bound(row);
        statement.execute();
        const ClosingRows closing(statement);
        if (!statement.next())
            throw DbError(QStringLiteral("Die neue Zeile in %1 hat keinen Schlüssel.").arg(table_));
        return statement.getInt(0);
    }

private:
    using Column = typename ColumnMap<Row>::Column;

    // The statement of the row's shape, prepared on its first use, with the row's values set.
    Statement& bound(const Row& row)
    {
        const std::vector<Column>& columns = map_.columns();
        std::vector<bool> shape(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            shape[i] = columns[i].isSet(row);
        std::unique_ptr<Statement>& statement = statements_[shape];
        if (!statement)
            statement = std::make_unique<Statement>(connection_, insertSql(shape));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (shape[i])
                statement->set(columns[i].name, columns[i].write(row));
        }
        return *statement;
    }

    QString insertSql(const std::vector<bool>& shape) const
    {
        QStringList names;
        QStringList values;
        if (key_) {
            names << key_->column;
            values << QStringLiteral("gen_id(%1, 1)").arg(key_->generator);
        }
        const std::vector<Column>& columns = map_.columns();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (shape[i]) {
                names << columns[i].name;
                values << QLatin1Char(':') + columns[i].name;
            }
        }
        QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(table_, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        if (key_)
            sql += QStringLiteral(" returning ") + key_->column;
        return sql;
    }

    Connection& connection_;
    const ColumnMap<Row>& map_;
    QString table_;
    std::optional<GeneratedKey> key_;
    std::map<std::vector<bool>, std::unique_ptr<Statement>> statements_;
};

}  // namespace platform::db

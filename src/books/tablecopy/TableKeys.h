#pragma once

#include "books/generators/Generators.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform::db {
class Connection;
}

namespace books {

// The tables the table import offers, in its order.
const QStringList& importableTables();

// The tables one bookkeeping may copy into another (the table import and the new booking
// period), as the program spells them. No other table name ever reaches the copier's SQL.
const QStringList& copyableTables();
bool isCopyableTable(const QString& table);

// A key column and the generator that draws its values.
struct KeyGenerator {
    QString column;
    Generator generator;
};

// The generators that draw the keys of a table (none for most tables). The journal number
// feeds both `Buchung` and the ledger rows of `KontoPosition`.
std::vector<KeyGenerator> keyGeneratorsOf(const QString& table);

// Raises each key generator of `table` to the table's highest key in `connection`, so that the
// next key drawn follows the copied rows; a generator already beyond is never lowered.
void raiseKeyGenerators(platform::db::Connection& connection, const QString& table);

}  // namespace books

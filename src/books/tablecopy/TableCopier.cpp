/*
 * Implements TableCopier. checkLayout reads both catalogues and builds fed_, which holds the
 * target column for each source column. copy then selects exactly those columns from the source
 * and inserts each row through a statement chosen by which of its values are non-NULL. Every value
 * is checked against its target column before it is bound, and a failing insert is rethrown with
 * its row number. The constructor admits only tables of copyableTables, copy ends by raising the
 * key generators, and committing is left to the caller's transaction.
 */
#include "books/tablecopy/TableCopier.h"

#include "books/tablecopy/TableKeys.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <QStringList>

#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace books {
namespace {

// Returns 1 for a zero or negative exponent. The callers pass only 0 to 4, far from int64
// overflow.
std::int64_t powerOfTen(int exponent)
{
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// The range an exact column stores, in its own units.
bool fitsStorage(std::int64_t scaled, int storageBits)
{
    switch (storageBits) {
    case 16: return scaled >= std::numeric_limits<std::int16_t>::min() && scaled <= std::numeric_limits<std::int16_t>::max();
    case 32: return scaled >= std::numeric_limits<std::int32_t>::min() && scaled <= std::numeric_limits<std::int32_t>::max();
    default: return true;
    }
}

const QString kOutOfRange = QStringLiteral("Wert ausserhalb des Zahlenbereichs");

// An exact number in ten-thousandths; none when it is beyond what that can hold.
std::optional<std::int64_t> unitsOf(const platform::db::Value& value)
{
    // Money already counts in ten-thousandths. A whole number is multiplied by 10000 once the
    // product is known to stay within int64, so 1234 becomes 12340000.
    if (const auto* money = std::get_if<platform::Money>(&value))
        return money->units();
    const auto* whole = std::get_if<std::int64_t>(&value);
    if (!whole)
        return 0;
    if (*whole > std::numeric_limits<std::int64_t>::max() / 10000 || *whole < std::numeric_limits<std::int64_t>::min() / 10000)
        return std::nullopt;
    return *whole * 10000;
}

}  // namespace

TableCopyError::TableCopyError(const QString& message)
    : std::runtime_error(message.toStdString())
    , message_(message)
{
}

TableCopier::TableCopier(platform::db::Connection& source, platform::db::Connection& target, QString table)
    : source_(source)
    , target_(target)
    , table_(std::move(table))
{
    // Because of this check, every table name that later reaches SQL comes from copyableTables.
    if (!isCopyableTable(table_))
        throw TableCopyError(QStringLiteral("Die Tabelle %1 kann nicht kopiert werden.").arg(table_));
}

void TableCopier::loadLayout()
{
    sourceColumns_ = readTableColumns(source_, table_);
    targetColumns_ = readTableColumns(target_, table_);
}

void TableCopier::checkLayout()
{
    loadLayout();
    if (sourceColumns_.empty())
        throw TableCopyError(QStringLiteral("Die Tabelle %1 fehlt in der Quell-Datenbank.").arg(table_));
    if (targetColumns_.empty())
        throw TableCopyError(QStringLiteral("Die Tabelle %1 fehlt in der geöffneten Buchhaltung.").arg(table_));
    // fed_ points into targetColumns_, which loadLayout has just replaced, so fed_ must be rebuilt
    // on every call.
    fed_.clear();
    for (const TableColumn& column : sourceColumns_) {
        const TableColumn* target = findColumn(targetColumns_, column.name);
        if (!target)
            throw TableCopyError(QStringLiteral("Die Spalte %2 der Tabelle %1 fehlt in der geöffneten Buchhaltung.")
                                     .arg(table_, column.name));
        // Other is refused even when both sides have it.
        if (target->kind != column.kind || target->kind == ColumnKind::Other)
            throw TableCopyError(
                QStringLiteral("Die Spalte %2 der Tabelle %1 hat in der geöffneten Buchhaltung einen anderen Typ.")
                    .arg(table_, column.name));
        fed_.push_back(target);
    }
    // A required target column that has no default and that the source does not supply would make
    // every insert fail. It is therefore refused before any row is written.
    for (const TableColumn& column : targetColumns_) {
        if (column.notNull && !column.hasDefault && !findColumn(sourceColumns_, column.name))
            throw TableCopyError(
                QStringLiteral("Die Spalte %2 der Tabelle %1 fehlt in der Quell-Datenbank und hat keinen Vorgabewert.")
                    .arg(table_, column.name));
    }
}

std::int64_t TableCopier::countSourceRows()
{
    platform::db::Statement count(source_, QStringLiteral("select count(*) from %1").arg(quotedIdentifier(table_.toUpper())));
    count.execute();
    const platform::db::ClosingRows closing(count);
    return count.next() ? count.getInt(0) : 0;
}

void TableCopier::checkFits(const platform::db::Value& value, const TableColumn& column, std::int64_t row) const
{
    QString problem;
    if (const auto* text = std::get_if<QString>(&value)) {
        // UTF-16 never has fewer units than characters: only a long text needs counting.
        const bool mayNotFit = column.kind == ColumnKind::Text && column.characterLength > 0
                               && text->size() > column.characterLength;
        // For example, take a limit of 10 and a text of 11 UTF-16 units containing one surrogate
        // pair. It counts as 10 characters and passes.
        const qsizetype characters = mayNotFit ? text->toUcs4().size() : 0;
        if (mayNotFit && characters > column.characterLength)
            problem = QStringLiteral("Text zu lang: %1 statt höchstens %2 Zeichen").arg(characters).arg(column.characterLength);
    } else if (column.kind == ColumnKind::Exact) {
        // Values are compared in ten-thousandths. Take a 32-bit column of scale -2: 12.345 is
        // 123450 units, and 123450 % 100 = 50 refuses it. 12.34 is 123400 units, which divides to
        // 1234 and fits 32 bits.
        const std::optional<std::int64_t> units = unitsOf(value);
        const int decimals = -column.scale;
        if (!units)
            problem = kOutOfRange;
        else if (decimals < 4 && *units % powerOfTen(4 - decimals) != 0)
            problem = QStringLiteral("mehr als %1 Nachkommastellen").arg(decimals);
        else if (decimals <= 4 && !fitsStorage(*units / powerOfTen(4 - decimals), column.storageBits))
            problem = kOutOfRange;
    }
    if (!problem.isEmpty())
        throw TableCopyError(QStringLiteral("Der Wert der Spalte %2 in Zeile %3 der Tabelle %1 passt nicht: %4.")
                                 .arg(table_, column.name)
                                 .arg(row)
                                 .arg(problem));
}

// Only columns whose shape entry is set are listed. Each keeps the parameter name P<i> from its
// position in fed_, so shape {1,0,1} gives values (:P0, :P2).
QString TableCopier::insertSql(const std::vector<bool>& shape, const QStringList& parameterNames) const
{
    QStringList columns;
    QStringList parameters;
    for (std::size_t i = 0; i < fed_.size(); ++i) {
        if (shape[i]) {
            columns << quotedIdentifier(fed_[i]->name);
            parameters << QLatin1Char(':') + parameterNames[static_cast<qsizetype>(i)];
        }
    }
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(quotedIdentifier(table_.toUpper()), columns.join(QStringLiteral(", ")), parameters.join(QStringLiteral(", ")));
}

std::int64_t TableCopier::copy(CopyMode mode, const Progress& progress)
{
    checkLayout();
    // The count costs an extra query, so it runs only when progress is reported. Otherwise total
    // stays 0.
    const std::int64_t total = progress ? countSourceRows() : 0;
    const QString table = quotedIdentifier(table_.toUpper());
    // Replace empties the target table inside the caller's transaction, so the deletion is undone
    // with the rest if the caller rolls back.
    if (mode == CopyMode::Replace)
        platform::db::Statement(target_, QStringLiteral("delete from %1").arg(table)).execute();

    QStringList names;
    for (const TableColumn* column : fed_)
        names << quotedIdentifier(column->name);
    // Selecting in fed_ order makes result position i match fed_[i] and parameter P<i>.
    platform::db::Statement rows(source_, QStringLiteral("select %1 from %2").arg(names.join(QStringLiteral(", ")), table));

    QStringList parameterNames;
    for (std::size_t i = 0; i < fed_.size(); ++i)
        parameterNames << QStringLiteral("P%1").arg(i);

    // One prepared insert per set of non-NULL columns: a NULL is left out, so the default fills it.
    std::map<std::vector<bool>, std::unique_ptr<platform::db::Statement>> inserts;
    std::vector<bool> shape(fed_.size());
    std::int64_t copied = 0;
    rows.execute();
    const platform::db::ClosingRows closing(rows);
    while (rows.next()) {
        // copied is counted before the row is written, so it doubles as the 1-based row number in
        // messages.
        ++copied;
        for (std::size_t i = 0; i < fed_.size(); ++i)
            shape[i] = !rows.isNull(static_cast<int>(i));
        // Finds or creates the statement for this row's pattern of NULLs. Later rows with the same
        // pattern reuse it, so there is one statement per distinct pattern.
        std::unique_ptr<platform::db::Statement>& insert = inserts[shape];
        if (!insert)
            insert = std::make_unique<platform::db::Statement>(target_, insertSql(shape, parameterNames));
        for (std::size_t i = 0; i < fed_.size(); ++i) {
            if (!shape[i])
                continue;
            const platform::db::Value value = rows.value(static_cast<int>(i));
            checkFits(value, *fed_[i], copied);
            insert->set(parameterNames[static_cast<qsizetype>(i)], value);
        }
        try {
            insert->execute();
        } catch (const platform::db::DbError& error) {
            throw platform::db::DbError(QStringLiteral("Zeile %1 der Tabelle %2: %3").arg(copied).arg(table_, error.message()),
                                        error.sqlCode(), error.gdsCode(), error.sqlState(), error.gdsCodes());
        }
        if (progress)
            progress(copied, total);
    }
    // This runs only after the last row has been inserted without an exception, so each generator
    // follows the highest key copied.
    raiseKeyGenerators(target_, table_);
    return copied;
}

}  // namespace books

/*
 * Keeps report datasets as named openers. Fixed rows are wrapped in a lambda that returns a copy
 * of them, and statement results are read once into rows. open runs the opener on every call, so
 * each caller gets its own rows.
 */
#include "platform/report/ReportDataSet.h"

#include "platform/db/Statement.h"
#include "platform/report/ReportError.h"

namespace platform::report {

ReportDataSet::ReportDataSet(QString name, QStringList fields)
    : name_(std::move(name)), fields_(std::move(fields))
{
}

ReportDataSet ReportDataSet::fromStatement(QString name, platform::db::Statement& statement)
{
    QStringList fields;
    for (int column = 0; column < statement.columnCount(); ++column)
        fields.append(statement.columnName(column));
    ReportDataSet dataSet(std::move(name), fields);
    platform::db::ClosingRows closing(statement);
    while (statement.next()) {
        std::vector<platform::db::Value> row;
        row.reserve(fields.size());
        for (int column = 0; column < fields.size(); ++column)
            row.push_back(statement.value(column));
        dataSet.addRow(std::move(row));
    }
    return dataSet;
}

std::optional<int> ReportDataSet::fieldIndex(const QString& field) const
{
    // Linear search where the first match wins: with fields "Saldo" and "SALDO" both present,
    // either spelling returns index 0.
    for (int index = 0; index < fields_.size(); ++index)
        if (fields_[index].compare(field, Qt::CaseInsensitive) == 0)
            return index;
    return std::nullopt;
}

void ReportDataSet::addRow(std::vector<platform::db::Value> row)
{
    // Short rows are padded with default values and long rows are cut, so every row has exactly
    // one value per field and any index from fieldIndex is in range.
    row.resize(fields_.size());
    rows_.push_back(std::move(row));
}

void ReportDataSets::add(const QString& name, Opener open)
{
    // Adding under a name that is already present replaces its opener; dataset names compare
    // case-sensitively, unlike field names.
    openers_[name] = std::move(open);
}

void ReportDataSets::add(ReportDataSet rows)
{
    const QString name = rows.name();
    openers_[name] = [rows = std::move(rows)] { return rows; };
}

void ReportDataSets::remove(const QString& name)
{
    openers_.erase(name);
}

bool ReportDataSets::has(const QString& name) const
{
    return openers_.contains(name);
}

QStringList ReportDataSets::names() const
{
    QStringList names;
    for (const auto& [name, opener] : openers_)
        names.append(name);
    return names;
}

ReportDataSet ReportDataSets::open(const QString& name) const
{
    const auto found = openers_.find(name);
    if (found == openers_.end())
        throw ReportError(QStringLiteral("Der Report verwendet den Datensatz \"%1\", den es nicht gibt.").arg(name));
    return found->second();
}

}  // namespace platform::report

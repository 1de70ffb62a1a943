#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace platform::db {
class Statement;
}

namespace platform::report {

// A named source of rows for the templates ("BH", "KontoDataSet", …): the rows of a statement
// read in one pass, or rows filled by code. Field names match without regard to case, as the
// database reports them in capitals.
class ReportDataSet {
public:
    ReportDataSet() = default;
    ReportDataSet(QString name, QStringList fields);

    // Reads every row of an executed statement.
    static ReportDataSet fromStatement(QString name, platform::db::Statement& statement);

    const QString& name() const { return name_; }
    const QStringList& fields() const { return fields_; }
    std::optional<int> fieldIndex(const QString& field) const;

    void addRow(std::vector<platform::db::Value> row);
    const std::vector<std::vector<platform::db::Value>>& rows() const { return rows_; }
    std::size_t rowCount() const { return rows_.size(); }

private:
    QString name_;
    QStringList fields_;
    std::vector<std::vector<platform::db::Value>> rows_;
};

// The report datasets by their user names. Each is opened when a report that names it is shown,
// so its rows are those of that moment.
class ReportDataSets {
public:
    using Opener = std::function<ReportDataSet()>;

    void add(const QString& name, Opener open);
    // A dataset of fixed rows (tests, rows filled by code).
    void add(ReportDataSet rows);
    void remove(const QString& name);
    bool has(const QString& name) const;
    QStringList names() const;
    ReportDataSet open(const QString& name) const;  // ReportError for an unknown name

private:
    std::map<QString, Opener> openers_;
};

}  // namespace platform::report

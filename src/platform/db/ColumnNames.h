#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

namespace platform::db {

// The output columns of a prepared statement by name or alias, case-insensitive. A reader asks for
// the same few names on every row, mostly spelled by the same literals, so each spelling is resolved
// once: the column it named is kept by where the spelling's characters lie, and a later lookup from
// those characters only confirms the name against that column's. A string freed and another made in
// its place names another column there, fails the confirmation and is resolved again.
//
//     ColumnNames columns({"KONTO_NR", "NAME"});
//     columns.find(QStringLiteral("Name"))    == 1    // upper-cased and hashed once
//     columns.find(QStringLiteral("Name"))    == 1    // the same literal: confirmed, nothing hashed
//     columns.find(QStringLiteral("Saldo"))   == -1
class ColumnNames {
public:
    ColumnNames() = default;
    explicit ColumnNames(QStringList names);

    int count() const { return static_cast<int>(names_.size()); }
    // As the engine spells it; empty for a column out of range.
    QString name(int column) const { return names_.value(column); }
    // The first column of that name, -1 for none.
    int find(const QString& name) const;

private:
    // A spelling kept: where its characters lay and the column they named.
    struct Kept {
        const QChar* data = nullptr;   // none kept in this slot
        qsizetype size = 0;
        int column = -1;
    };
    // Open addressing by address; when it is three quarters full it starts afresh.
    static constexpr std::size_t kSlots = 64;
    static constexpr int kMostKept = 48;

    static std::size_t slotOf(const QChar* data);
    int resolve(const QString& name) const;
    void forgetKept() const;

    QStringList names_;
    QStringList keys_;   // upper case, one per column
    QHash<QString, int> columnsByKey_;
    mutable std::array<Kept, kSlots> kept_{};
    mutable int keptCount_ = 0;
};

}  // namespace platform::db

/*
 * Builds the report rows of the cost sheet. Instance names and kinds, and account names, are first
 * read into two hash lookups. Then the caller's grouped-sum statement is walked once, and each row
 * is completed from the lookups. Each row is placed in one of three buckets: centres, objects, or
 * unknown instances. The buckets are emitted in that order, and each keeps the order of the
 * grouped read.
 */
#include "books/costs/CostSheet.h"

#include "platform/db/Statement.h"

#include <QHash>

#include <array>

namespace books {

namespace {

using platform::db::Value;

// Name and `ST` kind of a cost instance, as read from `Kosten_ST`.
struct Instance {
    QString name;
    std::int64_t kind = 0;
};

}  // namespace

platform::report::ReportDataSet costSheetRows(platform::db::Connection& connection, platform::db::Statement& groupedSums)
{
    QHash<std::int64_t, Instance> instances;
    platform::db::Statement instanceRows(connection, QStringLiteral("select KS_Nr, KS_Name, ST from Kosten_ST"));
    instanceRows.execute();
    while (instanceRows.next())
        instances.insert(instanceRows.getInt(0), {instanceRows.getString(1), instanceRows.getInt(2)});
    QHash<std::int64_t, QString> accounts;
    // Rows with account number 0 are left out of the name lookup.
    platform::db::Statement accountRows(connection, QStringLiteral("select Konto_Nr, Name from Konto where Konto_Nr <> 0"));
    accountRows.execute();
    while (accountRows.next())
        accounts.insert(accountRows.getInt(0), accountRows.getString(1));

    // Centres, objects, then instances that are gone; the grouped read gives the order within each.
    std::array<std::vector<std::vector<Value>>, 3> parts;
    groupedSums.execute();
    // Closes the grouped read when this scope ends, also when an exception leaves the loop.
    platform::db::ClosingRows closing(groupedSums);
    while (groupedSums.next()) {
        const std::int64_t ksNr = groupedSums.getInt(QStringLiteral("Kosten_ST_Nr"));
        const std::int64_t kontoNr = groupedSums.getInt(QStringLiteral("KostenArt_Nr"));
        const auto instance = instances.constFind(ksNr);
        const auto account = accounts.constFind(kontoNr);
        const bool known = instance != instances.cend();
        // An unknown instance leaves its number, name and kind empty, but `KOSTEN_ST_NR` still
        // carries the number. An unknown account likewise empties only `KONTO_NR` and `NAME`. The
        // value order must match the field list given to the data set below.
        std::vector<Value> row{
            known ? Value(ksNr) : Value(),
            known ? Value(instance->name) : Value(),
            known ? Value(instance->kind) : Value(),
            groupedSums.value(QStringLiteral("Monat")),
            groupedSums.value(QStringLiteral("Jahr")),
            Value(kontoNr),
            Value(ksNr),
            groupedSums.value(QStringLiteral("Betrag")),
            account != accounts.cend() ? Value(kontoNr) : Value(),
            account != accounts.cend() ? Value(*account) : Value(),
        };
        // An unknown instance goes to bucket 2 and kind 1 to bucket 1. Every other kind, not only
        // 0, counts as a centre in bucket 0.
        const std::size_t part = !known ? 2 : instance->kind == 1 ? 1 : 0;
        parts[part].push_back(std::move(row));
    }
    platform::report::ReportDataSet rows(QStringLiteral("BABDataSet"),
                                         {QStringLiteral("KS_NR"), QStringLiteral("KS_NAME"), QStringLiteral("ST"),
                                          QStringLiteral("MONAT"), QStringLiteral("JAHR"), QStringLiteral("KOSTENART_NR"),
                                          QStringLiteral("KOSTEN_ST_NR"), QStringLiteral("BETRAG"), QStringLiteral("KONTO_NR"),
                                          QStringLiteral("NAME")});
    // Rows were appended in read order, so joining the buckets keeps the grouped order inside each
    // one.
    for (auto& part : parts)
        for (auto& row : part)
            rows.addRow(std::move(row));
    return rows;
}

}  // namespace books

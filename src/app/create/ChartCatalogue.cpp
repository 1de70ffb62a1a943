/*
 * Reads from the template database the chart templates offered to a new bookkeeping, the default
 * accounts of a KontenPlan row and the default dunning texts. The default-account columns are
 * described once in a static ColumnMap. Both the select list and the reading of a row come from
 * that map, so adding a column there changes both. Each read uses a Statement on the caller's
 * connection and lets DbError pass through.
 */
#include "app/create/ChartCatalogue.h"

#include "platform/db/ColumnMap.h"
#include "platform/db/Statement.h"

namespace app {
namespace {

using platform::db::Statement;

QString textOrEmpty(const Statement& row, int column)
{
    // A NULL column reads as an empty string rather than failing.
    return row.isNull(column) ? QString() : row.getString(column);
}

// An account of the template: its number column and the name column beside it.
template <AccountPair ChartDefaults::*pair>
void addAccountPair(platform::db::ColumnMap<ChartDefaults>& columns, const char* numberColumn, const char* nameColumn)
{
    // The member pointer comes from the template argument, so the lambdas capture nothing; each
    // returns a reference into the row's pair for the map to fill.
    columns.addAccess(QString::fromLatin1(numberColumn), [](ChartDefaults& row) -> int& { return (row.*pair).Nr; })
        .addAccess(QString::fromLatin1(nameColumn), [](ChartDefaults& row) -> QString& { return (row.*pair).Name; });
}

const platform::db::ColumnMap<ChartDefaults>& chartDefaultsColumns()
{
    // Built on the first call only; a function-local static is initialised once, also with several
    // threads.
    static const auto columns = [] {
        platform::db::ColumnMap<ChartDefaults> map;
        addAccountPair<&ChartDefaults::Debitor>(map, "DebitorKonto_Nr", "DebitorKonto");
        addAccountPair<&ChartDefaults::Kreditor>(map, "KreditorKonto_Nr", "KreditorKonto");
        addAccountPair<&ChartDefaults::ErhalteneSkonti>(map, "ErhalteneSkonti_Nr", "ErhalteneSkonti");
        addAccountPair<&ChartDefaults::GewaehrteSkonti>(map, "GewaehrteSkonti_Nr", "GewaehrteSkonti");
        addAccountPair<&ChartDefaults::KGewinn>(map, "KGewinnKonto_Nr", "KGewinnKonto");
        addAccountPair<&ChartDefaults::KVerlust>(map, "KVerlustKonto_Nr", "KVerlustKonto");
        // The four VAT-method fields are mapped directly to their optional members instead of as
        // account pairs.
        map.add("UStIstVKonto_Nr", &ChartDefaults::UStIstVKonto_Nr)
            .add("UStIstVKonto", &ChartDefaults::UStIstVKonto)
            .add("ErtragIstVKonto_Nr", &ChartDefaults::ErtragIstVKonto_Nr)
            .add("ErtragIstVKonto", &ChartDefaults::ErtragIstVKonto);
        return map;
    }();
    return columns;
}

}  // namespace

std::vector<ChartEntry> readOfferedCharts(platform::db::Connection& connection)
{
    // Every row of chart type 3 becomes one entry, and a NULL Bezeichnung becomes an empty name.
    Statement select(connection, QStringLiteral("select Bezeichnung from KontenPlan where KontenPlan_ID = :ID"));
    select.setInt(QStringLiteral("ID"), kOfferedChartType).execute();
    std::vector<ChartEntry> entries;
    while (select.next())
        entries.push_back({textOrEmpty(select, 0), TKPObj{kOfferedChartType}});
    return entries;
}

std::optional<ChartDefaults> readChartDefaults(platform::db::Connection& connection, int kontenplanId)
{
    // "first 1" keeps the result at one row even when several rows share the chart type.
    Statement select(connection, QStringLiteral("select first 1 %1 from KontenPlan where KontenPlan_ID = :ID")
                                     .arg(chartDefaultsColumns().selectList()));
    select.setInt(QStringLiteral("ID"), kontenplanId).execute();
    if (!select.next())
        return std::nullopt;
    ChartDefaults defaults;
    chartDefaultsColumns().read(select, defaults);
    select.close();
    return defaults;
}

std::array<QString, 3> readDefaultDunningTexts(platform::db::Connection& connection)
{
    // Without an MTexte row all three texts stay empty.
    Statement select(connection, QStringLiteral("select first 1 Mahntext1, Mahntext2, Mahntext3 from MTexte"));
    select.execute();
    std::array<QString, 3> texts;
    if (select.next()) {
        // Result columns 0 to 2 are Mahntext1 to Mahntext3 in select order.
        for (int i = 0; i < 3; ++i)
            texts[static_cast<std::size_t>(i)] = textOrEmpty(select, i);
        select.close();
    }
    return texts;
}

}  // namespace app

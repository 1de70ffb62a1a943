#include "app/create/ChartCatalogue.h"

#include "platform/db/Statement.h"

namespace app {
namespace {

using platform::db::Statement;

QString textOrEmpty(const Statement& row, int column)
{
    return row.isNull(column) ? QString() : row.getString(column);
}

AccountPair accountPair(const Statement& row, int numberColumn)
{
    return {row.isNull(numberColumn) ? 0 : static_cast<int>(row.getInt(numberColumn)), textOrEmpty(row, numberColumn + 1)};
}

}  // namespace

std::vector<ChartEntry> readOfferedCharts(platform::db::Connection& connection)
{
    Statement select(connection, QStringLiteral("select Bezeichnung from KontenPlan where KontenPlan_ID = :ID"));
    select.setInt(QStringLiteral("ID"), kOfferedChartType).execute();
    std::vector<ChartEntry> entries;
    while (select.next())
        entries.push_back({textOrEmpty(select, 0), TKPObj{kOfferedChartType}});
    return entries;
}

std::optional<ChartDefaults> readChartDefaults(platform::db::Connection& connection, int kontenplanId)
{
    Statement select(connection, QStringLiteral(
        "select first 1 DebitorKonto_Nr, DebitorKonto, KreditorKonto_Nr, KreditorKonto, "
        "ErhalteneSkonti_Nr, ErhalteneSkonti, GewaehrteSkonti_Nr, GewaehrteSkonti, "
        "KGewinnKonto_Nr, KGewinnKonto, KVerlustKonto_Nr, KVerlustKonto, "
        "UStIstVKonto_Nr, UStIstVKonto, ErtragIstVKonto_Nr, ErtragIstVKonto "
        "from KontenPlan where KontenPlan_ID = :ID"));
    select.setInt(QStringLiteral("ID"), kontenplanId).execute();
    if (!select.next())
        return std::nullopt;
    ChartDefaults defaults;
    defaults.Debitor = accountPair(select, 0);
    defaults.Kreditor = accountPair(select, 2);
    defaults.ErhalteneSkonti = accountPair(select, 4);
    defaults.GewaehrteSkonti = accountPair(select, 6);
    defaults.KGewinn = accountPair(select, 8);
    defaults.KVerlust = accountPair(select, 10);
    if (!select.isNull(12))
        defaults.UStIstVKonto_Nr = static_cast<int>(select.getInt(12));
    if (!select.isNull(13))
        defaults.UStIstVKonto = select.getString(13);
    if (!select.isNull(14))
        defaults.ErtragIstVKonto_Nr = static_cast<int>(select.getInt(14));
    if (!select.isNull(15))
        defaults.ErtragIstVKonto = select.getString(15);
    select.close();
    return defaults;
}

std::array<QString, 3> readDefaultDunningTexts(platform::db::Connection& connection)
{
    Statement select(connection, QStringLiteral("select first 1 Mahntext1, Mahntext2, Mahntext3 from MTexte"));
    select.execute();
    std::array<QString, 3> texts;
    if (select.next()) {
        for (int i = 0; i < 3; ++i)
            texts[static_cast<std::size_t>(i)] = textOrEmpty(select, i);
        select.close();
    }
    return texts;
}

}  // namespace app

#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace platform::db {
class Connection;
}

namespace app {

// The chart type that a new bookkeeping is offered (the template `KR_EFIRMA`).
inline constexpr int kOfferedChartType = 3;

// The object of a chart-list entry: the chart type it stands for.
struct TKPObj {
    int KontenPlan_ID = 0;
};

// One entry of the chart list: the template's name and its chart type.
struct ChartEntry {
    QString Bezeichnung;
    TKPObj Object;
};

// Number and name of an account for automatic bookings.
struct AccountPair {
    int Nr = 0;
    QString Name;
};

// The default accounts of a chart template (one `KontenPlan` row).
struct ChartDefaults {
    AccountPair Debitor;
    AccountPair Kreditor;
    AccountPair ErhalteneSkonti;
    AccountPair GewaehrteSkonti;
    AccountPair KGewinn;
    AccountPair KVerlust;
    std::optional<int> UStIstVKonto_Nr;
    std::optional<QString> UStIstVKonto;
    std::optional<int> ErtragIstVKonto_Nr;
    std::optional<QString> ErtragIstVKonto;
};

// The `KontenPlan` rows of the offered chart type, in table order. Throws DbError.
std::vector<ChartEntry> readOfferedCharts(platform::db::Connection& connection);
// The defaults of the first `KontenPlan` row of a chart type; nullopt when it has none. Throws DbError.
std::optional<ChartDefaults> readChartDefaults(platform::db::Connection& connection, int kontenplanId);
// `Mahntext1` to `Mahntext3` of the first `MTexte` row; empty texts when there is none. Throws DbError.
std::array<QString, 3> readDefaultDunningTexts(platform::db::Connection& connection);

}  // namespace app

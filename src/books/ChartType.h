#pragma once

#include <QString>

#include <optional>

namespace books {

// The chart type of a bookkeeping (`KontenPlan_ID` of `Buchhaltung` and `KontenPlan`). Each known
// type has its chart template and its VAT code table; these names are the only ones that reach
// SQL where the table depends on the chart type. A stored number that names no known type keeps
// its value (so messages can show it) and has no tables.
enum class ChartType : int {
    Kmu = 1,
    KmuSystem = 2,
    EFirma = 3,
};

struct ChartTables {
    QString chartTemplate;   // the template rows copied into `Konto`
    QString vatCodes;        // the VAT codes of the bookkeeping
};

constexpr ChartType chartTypeFromDatabase(int kontenplanId) { return static_cast<ChartType>(kontenplanId); }
constexpr int toDatabase(ChartType type) { return static_cast<int>(type); }

// The tables of a known chart type; none for any other number.
std::optional<ChartTables> chartTables(ChartType type);

}  // namespace books

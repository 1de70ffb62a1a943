#pragma once

#include <QString>

#include <optional>

namespace books {

// The chart type of a bookkeeping (`KontenPlan_ID` of `Buchhaltung` and `KontenPlan`). Each type
// has its chart template and its VAT code table; these names are the only ones that reach SQL
// where the table depends on the chart type.
enum class ChartType {
    Kmu = 1,
    KmuSystem = 2,
    EFirma = 3,
};

struct ChartTables {
    QString chartTemplate;   // the template rows copied into `Konto`
    QString vatCodes;        // the VAT codes of the bookkeeping
};

// The type a stored `KontenPlan_ID` names; none for any other number.
std::optional<ChartType> chartTypeFromDatabase(int kontenplanId);
constexpr int toDatabase(ChartType type) { return static_cast<int>(type); }

ChartTables chartTables(ChartType type);

}  // namespace books

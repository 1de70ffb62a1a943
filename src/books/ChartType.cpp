/*
 * Gives each of the three known chart types its template table and its VAT code table.
 */
#include "books/ChartType.h"

namespace books {

std::optional<ChartTables> chartTables(ChartType type)
{
    switch (type) {
    case ChartType::Kmu: return ChartTables{QStringLiteral("KR_KMU"), QStringLiteral("Mehrwertsteuer_KMU")};
    case ChartType::KmuSystem:
        return ChartTables{QStringLiteral("KR_KMU_SYSTEM"), QStringLiteral("Mehrwertsteuer_KMU_System")};
    case ChartType::EFirma: return ChartTables{QStringLiteral("KR_EFIRMA"), QStringLiteral("Mehrwertsteuer_EFirma")};
    }
    // A number outside the three cases, which chartTypeFromDatabase keeps as it is, gives no
    // tables.
    return std::nullopt;
}

}  // namespace books

#include "books/ChartType.h"

namespace books {

std::optional<ChartType> chartTypeFromDatabase(int kontenplanId)
{
    switch (kontenplanId) {
    case 1: return ChartType::Kmu;
    case 2: return ChartType::KmuSystem;
    case 3: return ChartType::EFirma;
    default: return std::nullopt;
    }
}

ChartTables chartTables(ChartType type)
{
    switch (type) {
    case ChartType::Kmu: return {QStringLiteral("KR_KMU"), QStringLiteral("Mehrwertsteuer_KMU")};
    case ChartType::KmuSystem: return {QStringLiteral("KR_KMU_SYSTEM"), QStringLiteral("Mehrwertsteuer_KMU_System")};
    case ChartType::EFirma: return {QStringLiteral("KR_EFIRMA"), QStringLiteral("Mehrwertsteuer_EFirma")};
    }
    return {};
}

}  // namespace books

#pragma once

#include "platform/report/ReportDataSet.h"

namespace platform::db {
class Connection;
class Statement;
}

namespace books {

// The rows of the provisional cost-centre sheet ("BABDataSet"): one per cost instance, cost type,
// year and month with `Betrag` summed, cost centres first, then cost objects, then postings whose
// instance is gone; within each by instance, cost type, year and month. A posting whose instance or
// account is gone still counts, with empty names. Fields: KS_NR, KS_NAME, ST, MONAT, JAHR,
// KOSTENART_NR, KOSTEN_ST_NR, BETRAG, KONTO_NR, NAME.
//
// The sums are read grouped (in that order) and the names put in from two small lookups, which
// is cheaper than joining the names in the database before sorting.
platform::report::ReportDataSet costSheetRows(platform::db::Connection& connection, platform::db::Statement& groupedSums);

// The grouped read `costSheetRows` takes.
inline constexpr const char* kCostSheetSumsSql =
    "Select Kosten_ST_Nr, KostenArt_Nr, Jahr, Monat, sum(Betrag) as Betrag from Kosten_ST_Positionen"
    " group by Kosten_ST_Nr, KostenArt_Nr, Jahr, Monat order by Kosten_ST_Nr, KostenArt_Nr, Jahr, Monat";

}  // namespace books

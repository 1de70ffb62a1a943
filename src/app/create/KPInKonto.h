#pragma once

#include "books/ChartType.h"

namespace platform::db {
class Connection;
}

namespace app {

// Copies the chart template of a chart type (`books::chartTables`) into
// the chart `Konto`, in the order "Spalten_Nr, Konto_Nr". Without VAT (`ustFrei`) the input-tax
// and VAT accounts (`MwSt_Konto` "V" and "M") are left out.
//
// The copy is one transaction: it is complete or not there at all. A chart that already holds
// rows is left as it is, so running the chart step again never copies the template twice.
// Returns the number of rows copied. Throws DbError, also for an unknown chart type.
int KPInKonto(platform::db::Connection& connection, books::ChartType chartType, bool ustFrei);

}  // namespace app

#pragma once

#include "books/ChartType.h"

namespace platform::db {
class Connection;
}

namespace app {

// Copies the chart template of a chart type (`books::chartTables`) into
// the chart `Konto`, in the order "Spalten_Nr, Konto_Nr". Without VAT codes (`ustFrei`: saldo
// method or none) the input-tax and VAT accounts (`MwSt_Konto` "V" and "M") are left out and the
// accounts take the saldo return's figures (`closing::VatMethodFigures::deriveFor`).
//
// The copy is one transaction: it is complete or not there at all. A chart that already holds
// rows is left as it is, so running the chart step again never copies the template twice.
// Returns the number of rows copied. Throws DbError, also for an unknown chart type.
int KPInKonto(platform::db::Connection& connection, books::ChartType chartType, bool ustFrei);

// Copies the template's input-tax and VAT accounts whose numbers the chart does not hold, in the
// caller's transaction: what a chart made without them needs for VAT codes. Returns the number of
// rows copied; none for a chart type without a template. Throws DbError.
int addTemplateVatAccounts(platform::db::Connection& connection, books::ChartType chartType);
// How many accounts `addTemplateVatAccounts` would copy now. Throws DbError.
int missingTemplateVatAccounts(platform::db::Connection& connection, books::ChartType chartType);

}  // namespace app

/*
 * Shared fixtures for the grid tests: a six-row ledger as GridData with upper-case column names,
 * the matching GridColumn list whose keys are in mixed case, and a helper that turns decimal text
 * into exact Money.
 */
#pragma once

#include "platform/core/Money.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridData.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QString>

#include <memory>
#include <ostream>
#include <vector>

namespace platform {
// Declared in Money's namespace so gtest finds it by argument lookup and failed comparisons print
// the exact amount.
inline void PrintTo(const Money& amount, std::ostream* out)
{
    *out << amount.toExactString().toStdString();
}
}  // namespace platform

namespace gridtest {

using platform::Money;
using platform::db::Value;
using platform::grid::CellFormat;
using platform::grid::GridColumn;
using platform::grid::GridData;

inline Money money(const char* text)
{
    // The parse result is dereferenced without a check, so every text passed in must be a valid
    // amount.
    return *Money::parse(QString::fromLatin1(text));
}

// Six ledger rows: journal number, account, date, text, amount (with fractions of a cent),
// rate. Row 5 has no account, no text and no amount.
inline std::shared_ptr<GridData> ledgerRows()
{
    auto data = std::make_shared<GridData>(
        QStringList{"BUCHUNG_NR", "KONTO_NR", "BELEGDATUM", "TEXT1", "BASISBETRAG", "KURS"});
    data->appendRow({std::int64_t{1}, std::int64_t{1020}, QDate(2026, 3, 5), QString("Bank Miete"), money("1234.5049"), 1.0});
    data->appendRow({std::int64_t{2}, std::int64_t{1000}, QDate(2026, 3, 31), QString("Kasse"), money("-0.0150"), 1.0});
    data->appendRow({std::int64_t{3}, std::int64_t{1020}, QDate(2026, 4, 1), QString("bankspesen"), money("15.25"), 1.08123456});
    data->appendRow({std::int64_t{4}, std::int64_t{3200}, QDate(2025, 12, 31), QString("Ärzte"), money("1000000.0001"), 1.0});
    data->appendRow({std::int64_t{5}, Value{}, QDate(2026, 1, 15), Value{}, Value{}, 1.0});
    data->appendRow({std::int64_t{6}, std::int64_t{1020}, QDate(2026, 3, 5), QString("Zins"), money("0.0001"), 1.0});
    return data;
}

inline std::vector<GridColumn> ledgerColumns()
{
    // Only BasisBetrag has its footer sum on, and Kurs shows eight decimals so 1.08123456 appears
    // in full, as the rate filter cases need.
    return {
        {.key = "Buchung_Nr", .caption = "Journal Nr", .format = CellFormat::Integer},
        {.key = "Konto_Nr", .caption = "Konto Nr", .format = CellFormat::Integer},
        {.key = "BelegDatum", .caption = "Belegdatum", .format = CellFormat::Date},
        {.key = "Text1", .caption = "Text", .format = CellFormat::Text},
        {.key = "BasisBetrag", .caption = "Betrag", .format = CellFormat::Money, .footerSum = true},
        {.key = "Kurs", .caption = "Kurs", .format = CellFormat::Rate, .decimals = 8},
    };
}

}  // namespace gridtest

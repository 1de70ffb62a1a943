#pragma once

#include "platform/core/Money.h"
#include "platform/db/Value.h"
#include "platform/grid/GridColumn.h"

#include <QString>

#include <optional>

namespace platform::grid {

// The text a cell shows, and the typed readings of a value that sums, filters and sorting use.
namespace CellText {

// Money "1'234.50", dates "dd.MM.yyyy", rates with the column's decimals, check boxes
// "Ja"/"Nein", icons and NULL as "".
QString display(const db::Value& value, const GridColumn& column);

// Numbers are right-aligned in the grid and in every export.
bool isNumeric(CellFormat format);

// A value as an exact amount: Money as it is, whole numbers as whole amounts; nullopt for
// NULL, texts and other types. A double is never turned into money here.
std::optional<Money> exactAmount(const db::Value& value);

// A check-box value: checked when it is 1.
bool isChecked(const db::Value& value);

// What the user typed into an editable cell, as a value of the column's format; nullopt
// when it does not fit (an empty text is NULL).
std::optional<db::Value> parse(const QString& text, CellFormat format);

// The format that suits a value (for a column that a layout brings and the code did not define).
CellFormat formatFor(const db::Value& value);

// A key under which equal values meet (master–detail links): 1020 and Money 1020 give the same.
QString linkKey(const db::Value& value);

}  // namespace CellText

// Orders two values of one column: NULL first, numbers by amount, dates by date, texts
// without regard to case. Returns <0, 0 or >0.
int compareValues(const db::Value& a, const db::Value& b);

}  // namespace platform::grid

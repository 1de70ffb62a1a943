#pragma once

#include "platform/db/Value.h"
#include "platform/grid/GridColumn.h"

#include <QDate>
#include <QRegularExpression>
#include <QString>

namespace platform::grid {

// What the user typed into one cell of the filter row, understood for the column's format:
//
//   Text        "Ban"  begins with (any case)    "=Bank" equal    "<>Bank" not equal
//   all         "*bank*", "10??"  wildcards (* or % for any run, ? or _ for one character)
//               matched against the shown text
//   numbers     "1020", "1'234.50"  equal (money to the shown cent, rates to the shown
//               decimals)   ">=1000", "<0", "<>0"
//   dates       "05.03.2026"  that day    "03.2026"  that month    "2026"  that year
//               with "<", "<=", ">", ">=", "<>" before the start or after the end of it
//   check box   "1"/"Ja"/"x" checked, "0"/"Nein" unchecked
//
// Text that does not fit the format (">abc" under an amount) is invalid: it filters nothing,
// so that a half-typed condition never empties the grid.
class FilterCondition {
public:
    FilterCondition() = default;
    static FilterCondition parse(const QString& text, CellFormat format);

    bool isEmpty() const { return op_ == Op::None; }
    bool isValid() const { return valid_; }
    // Whether the condition holds for a value of the column; an empty or invalid one holds always.
    bool matches(const db::Value& value, const GridColumn& column) const;

private:
    enum class Op { None, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, BeginsWith, Pattern, NotPattern };

    bool matchesText(const QString& text) const;
    bool matchesAmount(const db::Value& value, const GridColumn& column) const;
    bool matchesDate(const db::Value& value) const;
    bool matchesCheck(const db::Value& value) const;
    template <typename T>
    bool compare(const T& value, const T& operand) const;

    Op op_ = Op::None;
    bool valid_ = true;
    QString text_;
    db::Value amount_;  // Money operand of money and integer columns
    double rate_ = 0;   // operand of rate columns
    QDate from_, until_;
    bool checked_ = false;
    QRegularExpression pattern_;
};

}  // namespace platform::grid

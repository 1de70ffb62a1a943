#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace platform::csv {

// The typed values of CSV fields, never read by the machine's locale. Blanks around a number,
// an amount or a date are ignored.
//
//     toInteger(" 1020 ") == 1020          toAmount("1'234.50") == toAmount("1234,5")
//     toDate("5.3.2025") == toDate("2025-03-05 14:30") == QDate(2025, 3, 5)
std::optional<std::int32_t> toInteger(const QString& text);
std::optional<Money> toAmount(const QString& text);
// Whether an amount's text has a non-zero digit past the cents, which `toAmount` would round.
//
//     hasSubCentDigits("100.005") && hasSubCentDigits("12,3456")
//     !hasSubCentDigits("100.50") && !hasSubCentDigits("100.5000") && !hasSubCentDigits("1'234")
bool hasSubCentDigits(const QString& text);
// "d.M.yyyy" or "yyyy-MM-dd", each optionally followed by a time (dropped).
std::optional<QDate> toDate(const QString& text);

// A text that a spreadsheet would take for a formula (it begins with "=", "+", "-", "@", a tab
// or a CR, after any number of "'") is written with one "'" in front; reading drops exactly that.
//
//     guardedText("=SUM(A1)") == "'=SUM(A1)"     unguardedText("'=SUM(A1)") == "=SUM(A1)"
//     guardedText("'-5") == "''-5"                unguardedText("'Anmerkung") == "'Anmerkung"
QString guardedText(const QString& text);
QString unguardedText(const QString& text);

}  // namespace platform::csv

#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace books {

// The Swiss normal VAT rate in percent in force on a day: 7.5 from 1999, 7.6 from 2001, 8.0 from
// 2011, 7.7 from 2018, 8.1 from 2024.
platform::Money swissNormalRate(const QDate& day);

// The rate of a rate line of the effective return (302/303, 312/313, 342/343, 382/383) for a
// period starting on `von`: the lines ending in 2 take the rates before 2024 (those in force at
// `von` for an earlier period), the lines ending in 3 the rates since; nullopt for other figures.
//     vatLineRate(313, 01.04.2025) == 2.6;   vatLineRate(302, 01.04.2025) == 7.7;   vatLineRate(3035, …) == nullopt
std::optional<platform::Money> vatLineRate(int figure, const QDate& von);
// The same for an account's figure as the chart keeps it (`Konto.Kennzahl`, text).
std::optional<platform::Money> vatLineRate(const QString& figure, const QDate& von);

// Whether an account's figure (`Konto.Kennzahl`) declares turnover without tax on a line of its
// own, by either method: exempted (220), abroad (221), transferred by notification (225) or
// excluded from the tax (230).
//     declaresWithoutTax("230") == true;   declaresWithoutTax("303") == false;   declaresWithoutTax("321") == false
bool declaresWithoutTax(const QString& figure);

}  // namespace books

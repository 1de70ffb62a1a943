#pragma once

#include "platform/core/Money.h"

#include <QDate>

#include <optional>

namespace partners {

// Late-payment interest of one dunned item (`BerechneVerzugsZins`): simple interest on the
// amount at the yearly rate in per cent for the calendar days from the dunning date to today, on
// a year of 360 days, exact and rounded half to even at four decimals once. Swiss law charges no
// interest on interest, so the interest does not compound. No interest while the rate is 0 or
// less, without a dunning date, or when the dunning date lies after today.
//
// Example: 1'000.00 at 5 % for the 36 days from 01.03. to 06.04. gives 1000 × 5 × 36 / 36000
// = 5.0000.
platform::Money BerechneVerzugsZins(platform::Money amount, const QDate& today, const std::optional<QDate>& dunningDate,
                                    double yearlyRate);

}  // namespace partners

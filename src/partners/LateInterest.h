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

// The day an item first fell due: late interest runs from it whatever the item's level, and the
// dunning letter shows it. It is the voucher date plus the debtor's dunning days, the day the
// item came due. `MahnDatum` moves on by the days between levels at every new level, and once
// more when a remainder comes due again after a part payment, so it bounds that day only from
// above: `MahnDatum` − days between levels × level. Without a voucher date or dunning days the
// bound is the day; where the debtor's dunning days have grown since, the earlier of the two.
//
// Example, 30 dunning days and 15 between levels: an invoice of 10.04.2026 fell due on 10.05.2026.
// At level 2 its `MahnDatum` is 09.06.2026; paid in part and due again at level 1, also 09.06.2026.
// Either way it fell due on 10.05.2026.
std::optional<QDate> FirstDueDate(const std::optional<QDate>& belegDatum, int dunningDays,
                                  const std::optional<QDate>& mahnDatum, int level, int daysBetweenLevels);

}  // namespace partners

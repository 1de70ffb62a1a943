/*
 * Computes one dunned item's late-payment interest and the day it first fell due; both give
 * nothing (zero interest, no date) instead of a guess when a date, rate or term is missing.
 */
#include "partners/LateInterest.h"

#include <algorithm>

namespace partners {

platform::Money BerechneVerzugsZins(platform::Money amount, const QDate& today, const std::optional<QDate>& dunningDate,
                                    double yearlyRate)
{
    if (yearlyRate <= 0.0 || !dunningDate || !dunningDate->isValid() || *dunningDate > today)
        return {};
    // daysTo counts calendar days, so 01.03. to 06.04. gives 36; a dunning date equal to today
    // gives 0 days and so zero interest.
    const qint64 days = dunningDate->daysTo(today);
    // amount × days is exact; the rate is applied once, by its decimal form.
    return (amount * days).scaled(yearlyRate, 36000.0);
}

std::optional<QDate> FirstDueDate(const std::optional<QDate>& belegDatum, int dunningDays,
                                  const std::optional<QDate>& mahnDatum, int level, int daysBetweenLevels)
{
    std::optional<QDate> bound;
    if (mahnDatum && mahnDatum->isValid())
        bound = mahnDatum->addDays(-static_cast<qint64>(daysBetweenLevels) * std::max(level, 0));
    if (!belegDatum || !belegDatum->isValid() || dunningDays <= 0)
        return bound;
    const QDate byTerms = belegDatum->addDays(dunningDays);
    return bound && *bound < byTerms ? bound : byTerms;
}

}  // namespace partners

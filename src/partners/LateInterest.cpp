#include "partners/LateInterest.h"

namespace partners {

platform::Money BerechneVerzugsZins(platform::Money amount, const QDate& today, const std::optional<QDate>& dunningDate,
                                    double yearlyRate)
{
    if (yearlyRate <= 0.0 || !dunningDate || !dunningDate->isValid() || *dunningDate > today)
        return {};
    const qint64 days = dunningDate->daysTo(today);
    // amount × days is exact; the rate is applied once, by its decimal form.
    return (amount * days).scaled(yearlyRate, 36000.0);
}

}  // namespace partners

/*
 * Three rules on optional dates that fit together: `noDiscountDate` yields a date that
 * `offersNoDiscount` then reads as no offer, and `inDiscountTime` dereferences the discount date
 * only once `offersNoDiscount` has made sure it is there.
 */
#include "books/partners/DiscountDate.h"

namespace books {

std::optional<QDate> noDiscountDate(const std::optional<QDate>& belegDatum)
{
    if (!belegDatum || !belegDatum->isValid())
        return std::nullopt;
    return belegDatum->addDays(-1);
}

bool offersNoDiscount(const std::optional<QDate>& skontoDatum, const std::optional<QDate>& belegDatum)
{
    // Without a voucher date, any discount date that is there counts as an offer.
    return !skontoDatum || (belegDatum && *skontoDatum < *belegDatum);
}

bool inDiscountTime(const std::optional<QDate>& skontoDatum, const std::optional<QDate>& belegDatum, const QDate& paid)
{
    return paid.isValid() && !offersNoDiscount(skontoDatum, belegDatum) && paid <= *skontoDatum;
}

}  // namespace books

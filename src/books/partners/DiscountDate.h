#pragma once

#include <QDate>

#include <optional>

namespace books {

// The discount date of an open item that offers no cash discount (any more): the day before its
// voucher date, so that no payment of it is ever in time, whatever day the payment is dated.
// None for an item without a voucher date.
//
// Example: a remainder of the invoice of 10.03.2025 keeps SkontoDatum 09.03.2025.
std::optional<QDate> noDiscountDate(const std::optional<QDate>& belegDatum);

// Whether a stored discount date offers nothing: none at all, or before the voucher date.
bool offersNoDiscount(const std::optional<QDate>& skontoDatum, const std::optional<QDate>& belegDatum);

// Whether a payment dated `paid` is in time for the item's discount: the item offers one and
// `paid` is not after its discount date. A payment dated before the voucher of an item that
// offers no discount (any more) is not, nor is one without a date.
//
// Example: invoice of 10.03.2025, paid in part: SkontoDatum 09.03.2025; paid on 05.03.2025: not in time.
bool inDiscountTime(const std::optional<QDate>& skontoDatum, const std::optional<QDate>& belegDatum, const QDate& paid);

}  // namespace books

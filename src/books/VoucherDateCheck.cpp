/*
 * Checks voucher dates against the booking period and lock date held as text in
 * `BookkeepingState`. A bound whose text does not parse is ignored, so the date is not limited on
 * that side.
 */
#include "books/VoucherDateCheck.h"

#include "books/BookkeepingState.h"
#include "platform/core/DateText.h"
#include "platform/core/NoneMarker.h"

namespace books {

QDate ProposedDate(const QDate& today, const BookkeepingState& state)
{
    const auto beginn = platform::DateText::parse(state.Periode_Beginn);
    const auto ende = platform::DateText::parse(state.Periode_Ende);
    // An unparsed start or end leaves today unclamped on that side.
    if (beginn && today < *beginn)
        return *beginn;
    if (ende && today > *ende)
        return *ende;
    return today;
}

std::optional<QString> VoucherDateRefusal(const QDate& belegDatum, const books::BookkeepingState& state)
{
    const auto beginn = platform::DateText::parse(state.Periode_Beginn);
    const auto ende = platform::DateText::parse(state.Periode_Ende);
    // The period check comes first, so a date outside the period is reported as outside even when
    // it also lies before the lock date.
    if ((beginn && belegDatum < *beginn) || (ende && belegDatum > *ende))
        return kAusserhalbPeriodeText;
    // The none marker is tested before parsing, so "e" never reaches the date parser. A lock text
    // that does not parse also refuses nothing.
    if (!platform::NoneMarker::isNone(state.DatumSperre)) {
        const auto sperre = platform::DateText::parse(state.DatumSperre);
        if (sperre && belegDatum <= *sperre)
            return kInSperreText;
    }
    return std::nullopt;
}

}  // namespace books

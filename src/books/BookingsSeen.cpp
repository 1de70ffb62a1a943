/*
 * Uses the journal's generator value as a mark of how far a window has read. Comparing that mark
 * with the current value tells whether anything was booked. A query for KontoPosition rows with a
 * higher Buchung_Nr lists the accounts those bookings touched.
 */
#include "books/BookingsSeen.h"

#include "books/generators/Generators.h"

#include <utility>

namespace books {

BookingsSeen::BookingsSeen(platform::db::Connection& connection)
    : connection_(connection)
    , accountsSince_(connection, QStringLiteral("select distinct Konto_Nr from KontoPosition where Buchung_Nr > :Seen"))
{
}

std::int64_t BookingsSeen::journalNow()
{
    return generatorValue(connection_, Generator::BuchungNr);
}

void BookingsSeen::note()
{
    seen_ = journalNow();
}

bool BookingsSeen::changed()
{
    // A journal that was never noted always counts as changed, so a new window reads.
    return !seen_ || journalNow() != *seen_;
}

std::optional<std::set<int>> BookingsSeen::bookedSince()
{
    const std::int64_t now = journalNow();
    if (seen_ && now == *seen_)
        return std::nullopt;
    // seen_ moves to the current value before the query runs, so a throwing query still leaves the
    // journal noted.
    const std::optional<std::int64_t> before = std::exchange(seen_, now);
    std::set<int> accounts;
    // Never noted: everything counts as new, which only a window that has read nothing asks.
    accountsSince_.setInt(QStringLiteral("Seen"), before.value_or(0)).execute();
    while (accountsSince_.next())
        accounts.insert(static_cast<int>(accountsSince_.getInt(0)));
    return accounts;
}

}  // namespace books

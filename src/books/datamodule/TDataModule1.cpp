#include "books/datamodule/TDataModule1.h"

namespace books {

TDataModule1::TDataModule1(platform::db::Connection& bookkeeping, platform::db::Connection& second)
    : QryBookingsTable(bookkeeping, QStringLiteral("Select * from Buchung"))
    , QryBookingPositions(bookkeeping, QStringLiteral("Select * from BookingPositions where Booking_Nr = :Buchung_Nr"))
    , bookkeeping_(bookkeeping)
    , second_(second)
    , accounts_(bookkeeping)
    , partners_(bookkeeping)
    , openItems_(bookkeeping)
    , pendingBookings_(bookkeeping)
    , settingsRow_(bookkeeping)
    , vatCodes_(bookkeeping)
    , costs_(bookkeeping)
    , reports_(bookkeeping)
{
}

}  // namespace books

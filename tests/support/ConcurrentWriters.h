#pragma once

#include "posting/Booking.h"
#include "platform/db/ConnectionParams.h"

#include <QStringList>

#include <functional>

namespace testsupport {

// Several users posting into one posting bookkeeping at the same moment, each on a thread of its
// own with a session and connection of its own (the embedded engine, or a server when the
// parameters name one), the state from the posting bookkeeping's settings, the account collection
// loaded and the engine initialised. The writers start together and each posts its bookings one
// after the other through a poster of its own.
struct WriterRun {
    int posted = 0;
    QStringList failures;        // "writer 2, booking 17: <message> <detail>"
    qint64 slowestMs = 0;        // the longest single booking
    qint64 elapsedMs = 0;        // from the common start to the last booking of all writers

    double bookingsPerSecond() const { return elapsedMs > 0 ? posted * 1000.0 / elapsedMs : 0.0; }
};

// The booking `index` of writer `writer`.
using WriterBooking = std::function<posting::Booking(int writer, int index)>;

WriterRun runConcurrentWriters(const platform::db::ConnectionParams& database, int writers, int bookingsEach,
                               const WriterBooking& booking);

}  // namespace testsupport

#pragma once

#include "common/BareBookings.h"
#include "common/EngineWork.h"
#include "common/Rounds.h"

#include "platform/db/Connection.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace benchsupport {

// What a stretch of writing cost: its time and the pages it wrote, per booking. With forced
// writes each page write is one synchronous disk write. The processor time and what the engine
// did for the writing attachment do not move with the machine's load.
struct WriteCost {
    int bookings = 0;
    double ms = 0.0;
    std::optional<double> pageWrites;   // in all; none where they could not be counted
    double cpuMs = 0.0;
    EngineWork work;

    // Nothing yet, with page writes counted: the sum that stretches are added to.
    static WriteCost empty()
    {
        WriteCost cost;
        cost.pageWrites = 0.0;
        return cost;
    }

    double msPerBooking() const { return bookings > 0 ? ms / bookings : 0.0; }
    std::optional<double> pageWritesPerBooking() const
    {
        return pageWrites && bookings > 0 ? std::optional<double>(*pageWrites / bookings) : std::nullopt;
    }
    // Adds the cost of a further stretch of the same writing.
    WriteCost& operator+=(const WriteCost& more)
    {
        bookings += more.bookings;
        ms += more.ms;
        cpuMs += more.cpuMs;
        work += more.work;
        pageWrites = pageWrites && more.pageWrites ? std::optional<double>(*pageWrites + *more.pageWrites) : std::nullopt;
        return *this;
    }
    // This cost per booking against `base`'s.
    double ratioTo(const WriteCost& base) const
    {
        return base.msPerBooking() > 0.0 ? msPerBooking() / base.msPerBooking() : 0.0;
    }
    // The same in processor time.
    double cpuRatioTo(const WriteCost& base) const
    {
        return bookings > 0 && base.bookings > 0 && base.cpuMs > 0.0 ? (cpuMs / bookings) / (base.cpuMs / base.bookings) : 0.0;
    }
};

// Runs `work`, which writes `bookings` bookings into the database of `connection`, and measures it.
// The page writes are those of the whole database, every attachment's.
WriteCost measureWrites(platform::db::Connection& connection, int bookings, const std::function<void()>& work);

// Writes `count` bookings, `make(i)` for i = 0 … count - 1, by bare prepared statements into a fresh
// posting bookkeeping of the test chart, in the write mode set for new databases, and measures it.
// Throws when a booking cannot be written.
WriteCost bareBaseline(int count, const std::function<BareBooking(int)>& make);

// The comparison each writing benchmark prints in every write mode: one line per writer with its
// bookings, time, time per booking, ratio against the bare baseline and page writes per booking
// ("n/a" where they could not be counted).
//
//     printCostHeader();
//     printCost("bare", bare, bare);
//     printCost("engine", engine, bare);
//     writer            bookings         ms   ms/booking  vs bare  page writes/booking
//     bare                 10000       2210        0.221     1.00                 15.0
//     engine               10000       3970        0.397     1.80                 18.2
void printCostHeader();
void printCost(const char* writer, const WriteCost& cost, const WriteCost& bare);

// The same comparison over rounds: each round records its writers' costs, and the table prints
// each writer's medians with the spread of its ratio to the bare writes.
//
//     rounds.run([&](int) {
//         const WriteCost bare = bareBaseline(1000, make);
//         recordCost(rounds, "bare", bare, bare);
//         recordCost(rounds, "engine", measureWrites(...), bare);
//     });
//     printCosts(rounds, {"bare", "engine"});
//     writer                 ms/booking  vs bare  5 rounds vs bare   page writes/booking
//     bare                        0.221     1.00      1.00 to 1.00                  15.0
//     engine                      0.397     1.80      1.71 to 1.92                  18.2
void recordCost(Rounds& rounds, const std::string& writer, const WriteCost& cost, const WriteCost& bare);
void printCosts(const Rounds& rounds, const std::vector<std::string>& writers);
// The figure `recordCost` keeps a writer's ratio to the bare writes under, for `Rounds::print`.
std::string vsBare(const std::string& writer);

}  // namespace benchsupport

// The year-end closing of a year of 100,000 bookings (200,000 ledger rows) on 1,000 accounts with
// 5,000 open items: the closing by phase, against a bare copy of the database file, and the
// refresh of the prior-year comparison values, with forced writes on and then off; the opening
// bookings alone (posted again in the new file as the closing posts them, from the zeroed balances
// to the commit) against as many bare prepared writes. Each figure is the median of five rounds
// after a warm-up, every round on a fresh year of 20,000 bookings (or the number given as argument).

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"
#include "common/WriteCost.h"

#include "YearFill.h"

#include "support/TempDatabase.h"
#include "support/WriteModes.h"
#include "support/YearBookkeeping.h"

#include "app/Session.h"
#include "books/BookkeepingState.h"
#include "books/integrity/BooksCheck.h"
#include "closing/OpeningBookings.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "platform/ui/Progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Money;
using platform::db::Statement;

// Records the time at each phase the closing reports.
class PhaseTimes final : public platform::Progress {
public:
    void start(const QString&, std::int64_t) override { clock_.start(); }
    void step(std::int64_t) override { times_.push_back(clock_.elapsed()); }
    void finish() override {}
    const std::vector<qint64>& times() const { return times_; }

private:
    QElapsedTimer clock_;
    std::vector<qint64> times_;
};

// The opening bookings once more, in the new period's file that the session has open after the
// closing: the same balances zeroed and opened again by the same code in one transaction, timed
// from start to commit, without the attaching, chart loading and detaching around them in the
// closing. The journal then holds them twice; every balance stands as the closing left it.
benchsupport::WriteCost openingBookings(benchsupport::Rounds& rounds, app::Session& newPeriod)
{
    platform::db::Connection& connection = newPeriod.UniDBConnection1();
    const int bookings = static_cast<int>(testsupport::scalar(connection, QStringLiteral("select count(*) from Buchung")));
    const std::map<std::int64_t, Money> closed = balancesOf(connection);
    books::BookkeepingState& state = newPeriod.State();
    state.BH_NewPeriod = true;
    benchsupport::settleDisk();
    const benchsupport::WriteCost cost = benchsupport::measureWrites(connection, bookings, [&] {
        closing::OpeningBookings(newPeriod).post();
    });
    state.BH_NewPeriod = false;
    rounds.check(balancesOf(connection) == closed, "the opening bookings posted again leave every balance as it was");
    return cost;
}

// One round: the closing of a year of `bookings` in the write mode set for new databases.
void closeYear(benchsupport::Rounds& rounds, int bookings)
{
    testsupport::YearBookkeeping book;
    fillYear(book, bookings);
    book.session().UniDBConnection1().execute(QStringLiteral("update Konto set SaldoPM = 0"));

    // What an opening after an unclean close waits for on a grown year, which holds together.
    QStringList faults;
    rounds.time("books checked after an unclean close", [&] { faults = books::BooksCheck(book.connection()).faults(); });
    rounds.check(faults.isEmpty(), "the grown year's books hold together: " + faults.join(u'\n').toStdString());

    const QString copy = book.dbFolder() + QStringLiteral("/copy.fdb");
    benchsupport::settleDisk();
    const double bare = rounds.time("bare copy of the database file", [&] { QFile::copy(book.oldPath(), copy); });
    QFile::remove(copy);

    auto phases = std::make_unique<PhaseTimes>();
    PhaseTimes& times = *phases;
    book.yearEnd().setProgress(std::move(phases));
    bool closed = false;
    benchsupport::settleDisk();
    const double closing = rounds.time("closing, whole", [&] {
        closed = book.close() == closing::PeriodClosing::Outcome::Closed;
    });
    if (!rounds.check(closed, "the year closes: " + book.prompts().messages().join(u'\n').toStdString()))
        return;
    // The file steps come first: generators, chart, the 24 tables, prior-year values; then one per
    // account of the opening bookings, the new file built, and the file in place.
    const std::vector<qint64>& t = times.times();
    if (!rounds.check(t.size() >= 29, "the closing reports its phases"))
        return;
    const qint64 built = t[t.size() - 2];
    rounds.record("  generators", t[0]);
    rounds.record("  VAT codes, categories, chart", t[1] - t[0]);
    rounds.record("  settings row and carried tables", t[25] - t[1]);
    rounds.record("  prior-year values", t[26] - t[25]);
    rounds.record("  new file: attach, chart, opening bookings, detach", built - t[26]);
    rounds.record("  file in place, marks, switch, balance sheet", closing - built);
    rounds.record("ratio closing / bare copy", closing / bare);
    // Each opening booking opens an account against an opening account, as the bare writes do.
    const benchsupport::WriteCost opening = openingBookings(rounds, book.session());
    benchsupport::settleDisk();
    const benchsupport::WriteCost bareOpening = benchsupport::bareBaseline(opening.bookings, [](int i) {
        return benchsupport::BareBooking::plain(QDate(2026, 1, 1), QStringLiteral("E-%1").arg(i), 1020, 9000,
                                                Money::fromCents(1000 + i % 50000));
    });
    benchsupport::recordCost(rounds, "bare", bareOpening, bareOpening);
    benchsupport::recordCost(rounds, "opening bookings", opening, bareOpening);
    // What does not move with the load: each side's processor time and engine work per booking.
    rounds.record("opening bookings / bare, processor time", opening.cpuRatioTo(bareOpening));
    for (const auto& [side, cost] : {std::pair{"bare", &bareOpening}, std::pair{"opening bookings", &opening}}) {
        const benchsupport::EngineWork work = cost->work.per(cost->bookings);
        rounds.record(std::string(side) + ": fetches a booking", work.fetches);
        rounds.record(std::string(side) + ": record reads a booking", work.recordReads);
    }

    book.prompts().expectOpenFile(book.oldPath());
    book.prompts().expectInput(QStringLiteral("2025"));
    benchsupport::settleDisk();
    rounds.time("prior-year values refreshed", [&] { book.yearEnd().mVergleichswerteClick(); });
}

bool closeYears(int bookings)
{
    benchsupport::Rounds rounds;
    rounds.run([&](int) { closeYear(rounds, bookings); });
    std::printf("%d bookings a round\n", bookings);
    for (const char* step : {"books checked after an unclean close", "bare copy of the database file", "closing, whole", "  generators", "  VAT codes, categories, chart",
                             "  settings row and carried tables", "  prior-year values",
                             "  new file: attach, chart, opening bookings, detach",
                             "  file in place, marks, switch, balance sheet", "prior-year values refreshed"})
        rounds.print(step, benchsupport::Aim::none(), "ms");
    rounds.print("ratio closing / bare copy", benchsupport::Aim::none());
    benchsupport::printCosts(rounds, {"bare", "opening bookings"});
    // Posted as any writer posts, against bare prepared writes in the same mode.
    rounds.print(benchsupport::vsBare("opening bookings"), benchsupport::Aim::atMost(1.5));
    rounds.print("opening bookings / bare, processor time", benchsupport::Aim::none());
    for (const char* figure : {"bare: fetches a booking", "bare: record reads a booking",
                               "opening bookings: fetches a booking", "opening bookings: record reads a booking"})
        rounds.print(figure, benchsupport::Aim::none());
    return rounds.sound();
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QApplication application(argc, argv);
    const int bookings = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : benchsupport::Sized{20000, 500};
    return testsupport::forEachWriteMode([bookings](const testsupport::WriteMode&) { return closeYears(bookings); }) ? 0 : 1;
}

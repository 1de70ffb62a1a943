// In a bookkeeping of 100,000 journal rows, 1,000 vouchers of five debtor lines with VAT posted
// by "Stapel buchen" as split vouchers (each posted whole and merged), and in a second one the
// same 5,000 lines posted singly; prints both times and their ratio (aim <= 1.5), with forced writes
// on and then off. The two run in rounds of a tenth of the vouchers each, taking turns at going
// first, so that a busy machine and what one side leaves behind weigh on both alike; the ratio is
// the median of the nine rounds after the first, with their spread.

#include "JournalFill.h"
#include "common/BookSize.h"
#include "common/EngineWork.h"
#include "common/Options.h"
#include "common/Rounds.h"
#include "support/BatchBookkeeping.h"
#include "support/TimedStep.h"
#include "support/WriteModes.h"

#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

using namespace testsupport;

namespace {

constexpr benchsupport::Sized kJournalRows{100000, 1000};
constexpr int kLines = 5;
constexpr int kRounds = 10;

// One run in the write mode set; false when a check failed (a voucher or a line left pending).
bool run(int vouchers)
{
    BatchBookkeeping split;
    BatchBookkeeping single;
    timed("setup: two journals of the rows", [&] {
        for (BatchBookkeeping* books : {&split, &single}) {
            fillJournal(*books, kJournalRows);
            books::setGenerator(books->connection(), books::Generator::BuchungNr, kJournalRows);
            books::setGenerator(books->connection(), books::Generator::BookingPositionsId, kJournalRows);
        }
    });
    // Each side's time and what the engine did for it.
    struct Side {
        double ms = 0;
        benchsupport::EngineWork work;
    };
    const auto post = [](BatchBookkeeping& books, Side& side) {
        const benchsupport::EngineWork before = benchsupport::EngineWork::of(books.connection());
        const benchsupport::Timing timing = benchsupport::timingOf([&] { books.session().Batch().bBookingOutClick(); });
        side.ms += timing.ms;
        side.work += benchsupport::EngineWork::of(books.connection()) - before;
        return timing;
    };
    Side merged;
    Side lines;
    int staged = 0;   // vouchers
    benchsupport::Rounds rounds(kRounds - 1);
    rounds.run([&](int index) {
        const int round = index + 1;   // the first round warms up
        const int first = round * vouchers / kRounds + 1;
        const int last = (round + 1) * vouchers / kRounds;
        split.stageVouchers(first, last, kLines, true);
        staged += last - first + 1;
        single.stageVouchers(first, last, kLines, false);
        benchsupport::Timing roundMerged;
        benchsupport::Timing roundLines;
        // The staged lines' pages reach the disk before each side is timed.
        benchsupport::bothInTurn(
            index,
            [&] {
                benchsupport::settleDisk();
                roundMerged = post(split, merged);
            },
            [&] {
                benchsupport::settleDisk();
                roundLines = post(single, lines);
            });
        rounds.record("ratio merged / singly", roundMerged.ms / std::max(roundLines.ms, 1.0));
        rounds.record("ratio merged / singly, processor time", roundMerged.cpuMs / std::max(roundLines.cpuMs, 1.0));
    });
    std::printf("%-56s %8.0f ms\n", "split vouchers, posted whole and merged", merged.ms);
    std::printf("%-56s %8.0f ms\n", "the same lines posted singly", lines.ms);
    std::printf("vouchers %d of %d lines: merged %.0f ms, singly %.0f ms, ratio %.2f (aim <= 1.5); "
                "pending left %d / %d, merged bookings %d\n",
                staged, kLines, merged.ms, lines.ms, lines.ms > 0 ? merged.ms / lines.ms : 0.0, split.rows("CBuchung"),
                single.rows("CBuchung"), (split.rows("BookingPositions") - kJournalRows / 10 * 2) / kLines);
    // Counted over every round, the warm-up's too.
    std::printf("per voucher, merged: %s\n", merged.work.per(staged).describe().c_str());
    std::printf("per voucher, singly: %s\n", lines.work.per(staged).describe().c_str());
    rounds.print("ratio merged / singly", benchsupport::Aim::atMost(1.5));
    rounds.print("ratio merged / singly, processor time", benchsupport::Aim::none());
    rounds.check(split.rows("CBuchung") == 0 && single.rows("CBuchung") == 0, "every pending line posted");
    rounds.check((split.rows("BookingPositions") - kJournalRows / 10 * 2) / kLines == staged, "every voucher merged");
    return rounds.sound();
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QApplication app(argc, argv);
    const int vouchers = argc > 1 ? std::atoi(argv[1]) : benchsupport::Sized{1000, 50};
    return forEachWriteMode([vouchers](const WriteMode&) { return run(vouchers); }) ? 0 : 1;
}

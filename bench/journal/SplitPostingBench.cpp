// In a bookkeeping of 100,000 journal rows, 1,000 vouchers of five debtor lines with VAT posted
// by "Stapel buchen" as split vouchers (each posted whole and merged), and in a second one the
// same 5,000 lines posted singly; prints both times and their ratio (aim <= 1.5), with forced writes
// on and then off. The two run in alternating rounds of a tenth of the vouchers each, so that a busy
// machine weighs on both alike; the ratio is the median of the nine rounds after the first, with
// their spread.

#include "JournalFill.h"
#include "common/Rounds.h"
#include "support/BatchBookkeeping.h"
#include "support/TimedStep.h"
#include "support/WriteModes.h"

#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace testsupport;

namespace {

constexpr int kJournalRows = 100000;
constexpr int kLines = 5;
constexpr int kRounds = 10;

// One run in the write mode set; false when a check failed (a voucher or a line left pending).
bool run(int vouchers)
{
    BatchBookkeeping split;
    BatchBookkeeping single;
    timed("setup: two journals of 100,000 rows", [&] {
        for (BatchBookkeeping* books : {&split, &single}) {
            fillJournal(*books, kJournalRows);
            books::setGenerator(books->connection(), books::Generator::BuchungNr, kJournalRows);
            books::setGenerator(books->connection(), books::Generator::BookingPositionsId, kJournalRows);
        }
    });
    const auto post = [](BatchBookkeeping& books) {
        QElapsedTimer timer;
        timer.start();
        books.session().Batch().bBookingOutClick();
        return timer.elapsed();
    };
    qint64 merged = 0;
    qint64 lines = 0;
    benchsupport::Rounds rounds(kRounds - 1);
    rounds.run([&](int index) {
        const int round = index + 1;   // the first round warms up
        const int first = round * vouchers / kRounds + 1;
        const int last = (round + 1) * vouchers / kRounds;
        split.stageVouchers(first, last, kLines, true);
        single.stageVouchers(first, last, kLines, false);
        const qint64 roundMerged = post(split);
        const qint64 roundLines = post(single);
        merged += roundMerged;
        lines += roundLines;
        rounds.record("ratio merged / singly", static_cast<double>(roundMerged) / static_cast<double>(std::max<qint64>(roundLines, 1)));
    });
    std::printf("%-56s %8lld ms\n", "split vouchers, posted whole and merged", static_cast<long long>(merged));
    std::printf("%-56s %8lld ms\n", "the same lines posted singly", static_cast<long long>(lines));
    std::printf("vouchers %d of %d lines: merged %lld ms, singly %lld ms, ratio %.2f (aim <= 1.5); "
                "pending left %d / %d, merged bookings %d\n",
                vouchers, kLines, static_cast<long long>(merged), static_cast<long long>(lines),
                lines > 0 ? static_cast<double>(merged) / static_cast<double>(lines) : 0.0, split.rows("CBuchung"),
                single.rows("CBuchung"), (split.rows("BookingPositions") - kJournalRows / 10 * 2) / kLines);
    rounds.print("ratio merged / singly", benchsupport::Aim::atMost(1.5));
    rounds.check(split.rows("CBuchung") == 0 && single.rows("CBuchung") == 0, "every pending line posted");
    rounds.check((split.rows("BookingPositions") - kJournalRows / 10 * 2) / kLines == vouchers, "every voucher merged");
    return rounds.sound();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int vouchers = argc > 1 ? std::atoi(argv[1]) : 1000;
    return forEachWriteMode([vouchers](const WriteMode&) { return run(vouchers); }) ? 0 : 1;
}

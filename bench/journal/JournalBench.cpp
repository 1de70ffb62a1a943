// Saves 2,000 pending bookings through "Speichern" (OKBtnClick) of the batch window into a batch
// that already holds 10,000 pending rows, and inserts the same rows with one prepared statement
// each in its own transaction into a second bookkeeping with the same batch. Prints the ratio of
// both times as the median of five rounds after a warm-up. Both batches must end with the same
// rows.
//
// A single run swung from 1.03 to 2.68: the side timed right after a fill paid the writeback of
// its 10,000 rows, the first round paid the preparation of every statement, and a burst of load
// on the machine fell on one side only. Each round fills two fresh bookkeepings and writes the
// disk's dirty pages out before timing, and times both sides in turns of 100 rows, so that both
// meet the same load.

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/Rounds.h"
#include "support/BatchBookkeeping.h"

#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/TBookingStapel.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

using namespace testsupport;

namespace {

constexpr benchsupport::Sized kBatch{10000, 200};
constexpr benchsupport::Sized kSaves{2000, 200};
constexpr int kTurn = 100;

Money amount(int i)
{
    return Money::fromCents(1000 + (i * 7919) % 500000);
}

// The batch of 10,000 rows already pending, written in one transaction.
void fillBatch(BatchBookkeeping& books)
{
    books::PendingBookingStore& store = books.session().DataModule1().PendingBookings();
    books::GeneratorDraw numbers(books.connection(), books::Generator::CBuchungNr);
    platform::db::TransactionGuard transaction(books.connection());
    for (int i = 0; i < kBatch; ++i) {
        books::CBuchungRow row;
        row.CBuchung_Nr = numbers.next();
        row.BelegDatum = QDate(2025, 1, 1).addDays(i % 365);
        row.BuchungsDatum = QDate(2025, 3, 15);
        row.Text1 = QStringLiteral("Vorhanden %1").arg(i);
        row.SollKonto_Nr = 1000;
        row.Soll = books.label(1000);
        row.HabenKonto_Nr = 1020;
        row.Haben = books.label(1020);
        row.BasisBetrag = amount(i);
        row.Beleg_Nr = QString::number(i);
        store.insert(row);
    }
    transaction.commit();
}

// The entry line of save `i`: material against the bank with E77, or cash without VAT.
void fillEntry(BatchBookkeeping& books, int i)
{
    journal::TBookingStapel& stapel = books.stapel();
    if (i < 2) {
        books.enter(QDate(2025, 3, 10), i == 0 ? 4000 : 1000, 1020, "1.00", i == 0 ? QString() : QStringLiteral("-"));
    }
    stapel.eBeleg_Nr = QString::number(kBatch + i);
    stapel.eBasisBetrag.setValue(amount(i));
}

// Saves `from` … `to` - 1 through the window; false when one was refused.
bool saveThroughWindow(BatchBookkeeping& books, int from, int to)
{
    journal::TBookingStapel& stapel = books.stapel();
    for (int i = from; i < to; ++i) {
        fillEntry(books, i);
        if (stapel.OKBtnClick() != journal::SaveResult::Saved) {
            std::printf("save %d refused: %s\n", i, qPrintable(books.prompts().lastMessage()));
            return false;
        }
    }
    return true;
}

// The rows the window wrote, by bare statements, one transaction each.
class BareInserts {
public:
    explicit BareInserts(BatchBookkeeping& books)
        : books_(books)
        , insert_(books.connection(), books::CBuchungColumns().insertSql(QStringLiteral("CBuchung")))
        , numbers_(books.connection(), books::Generator::CBuchungNr)
    {
    }

    void insert(books::CBuchungRow row)
    {
        platform::db::TransactionGuard transaction(books_.connection());
        row.CBuchung_Nr = numbers_.next();
        books::CBuchungColumns().bind(insert_, row);
        insert_.execute();
        transaction.commit();
    }

private:
    BatchBookkeeping& books_;
    platform::db::Statement insert_;
    books::GeneratorDraw numbers_;
};

// The columns that must agree (the numbers of both batches run alike too).
bool sameRows(const std::vector<books::CBuchungRow>& a, const std::vector<books::CBuchungRow>& b)
{
    if (a.size() != b.size())
        return false;
    const auto& columns = books::CBuchungColumns().columns();
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (const auto& column : columns) {
            if (!(column.write(a[i]) == column.write(b[i])))
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QCoreApplication application(argc, argv);
    std::printf("%d saves into a batch of %d pending rows\n", int{kSaves}, int{kBatch});
    benchsupport::Rounds rounds;
    std::vector<books::CBuchungRow> saved;   // what the window wrote in the warm-up, inserted bare
    rounds.run([&](int) {
        auto window = std::make_unique<BatchBookkeeping>();
        auto bare = std::make_unique<BatchBookkeeping>();
        fillBatch(*window);
        fillBatch(*bare);
        window->stapel().reloadRows();
        BareInserts inserts(*bare);
        const bool warmUp = saved.empty();
        double windowMs = 0;
        double bareMs = 0;
        bool savedAll = true;
        benchsupport::settleDisk();
        for (int from = 0; from < kSaves && savedAll; from += kTurn) {
            windowMs += benchsupport::msOf([&] { savedAll = saveThroughWindow(*window, from, from + kTurn); });
            if (warmUp)
                continue;
            bareMs += benchsupport::msOf([&] {
                for (int i = from; i < from + kTurn; ++i)
                    inserts.insert(saved[static_cast<std::size_t>(i)]);
            });
        }
        if (warmUp && savedAll) {
            // The warm-up's window rows are the bare side's rows from now on.
            const auto rows = window->pendingRows();
            saved.assign(rows.end() - kSaves, rows.end());
            for (const books::CBuchungRow& row : saved)
                inserts.insert(row);
        }
        if (!rounds.check(savedAll, "every save through the window"))
            return;
        rounds.check(sameRows(window->pendingRows(), bare->pendingRows()), "both batches hold the same rows");
        rounds.check(window->prompts().messages().empty(), "no message shown while saving");
        rounds.record("window saves, ms", windowMs);
        rounds.record("bare inserts, ms", bareMs);
        rounds.record("window / bare", windowMs / bareMs);
    });
    rounds.print("window saves, ms", benchsupport::Aim::none(), "ms");
    rounds.print("bare inserts, ms", benchsupport::Aim::none(), "ms");
    rounds.print("window / bare", benchsupport::Aim::atMost(1.4));
    return rounds.exitCode();
}

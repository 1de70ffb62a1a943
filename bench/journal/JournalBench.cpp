// Saves 2,000 pending bookings through "Speichern" (OKBtnClick) of the batch window into a batch
// that already holds 10,000 pending rows, then inserts the same rows with one prepared statement
// each in its own transaction into a second bookkeeping with the same batch, and prints both
// times and their ratio. Both batches must end with the same rows.

#include "support/BatchBookkeeping.h"

#include "books/datamodule/PendingBookingStore.h"
#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/TBookingStapel.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

using namespace testsupport;

namespace {

constexpr int kBatch = 10000;
constexpr int kSaves = 2000;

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

qint64 saveThroughWindow(BatchBookkeeping& books)
{
    journal::TBookingStapel& stapel = books.stapel();
    stapel.reloadRows();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kSaves; ++i) {
        fillEntry(books, i);
        if (stapel.OKBtnClick() != journal::SaveResult::Saved) {
            std::printf("save %d refused: %s\n", i, qPrintable(books.prompts().lastMessage()));
            return -1;
        }
    }
    return timer.elapsed();
}

// The rows the window wrote, by bare statements.
qint64 insertBare(BatchBookkeeping& books, const std::vector<books::CBuchungRow>& rows)
{
    const auto& columns = books::CBuchungColumns();
    platform::db::Statement insert(books.connection(), columns.insertSql(QStringLiteral("CBuchung")));
    books::GeneratorDraw numbers(books.connection(), books::Generator::CBuchungNr);
    QElapsedTimer timer;
    timer.start();
    for (books::CBuchungRow row : rows) {
        platform::db::TransactionGuard transaction(books.connection());
        row.CBuchung_Nr = numbers.next();
        columns.bind(insert, row);
        insert.execute();
        transaction.commit();
    }
    return timer.elapsed();
}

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
    QCoreApplication application(argc, argv);
    std::printf("%d saves into a batch of %d pending rows; the first run warms up\n", kSaves, kBatch);
    std::printf("%-6s %12s %12s %8s %6s\n", "run", "window ms", "bare ms", "ratio", "same");
    for (int run = 1; run <= 2; ++run) {
        auto window = std::make_unique<BatchBookkeeping>();
        fillBatch(*window);
        const qint64 windowMs = saveThroughWindow(*window);
        if (windowMs < 0)
            return 1;
        const auto windowRows = window->pendingRows();
        const std::vector<books::CBuchungRow> saved(windowRows.end() - kSaves, windowRows.end());

        auto bare = std::make_unique<BatchBookkeeping>();
        fillBatch(*bare);
        const qint64 bareMs = insertBare(*bare, saved);
        const bool same = sameRows(windowRows, bare->pendingRows());
        std::printf("%-6d %12lld %12lld %8.2f %6s\n", run, static_cast<long long>(windowMs),
                    static_cast<long long>(bareMs), static_cast<double>(windowMs) / static_cast<double>(bareMs),
                    same ? "yes" : "NO");
        std::printf("window %.0f saves/s, bare %.0f inserts/s, messages shown %lld\n",
                    kSaves * 1000.0 / static_cast<double>(windowMs), kSaves * 1000.0 / static_cast<double>(bareMs),
                    static_cast<long long>(window->prompts().messages().size()));
    }
    return 0;
}

// Posts 10,000 pending rows (plain, gross VAT, foreign-currency, debtor invoices and their
// payments) by "Stapel buchen" in one bookkeeping, and the same bookings by a poster into a
// second one, and prints both times and their ratio. Both books must end with equal journals.

#include "support/BatchBookkeeping.h"

#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace testsupport;

namespace {

int rowCount(int argc, char** argv)
{
    return argc > 1 ? std::atoi(argv[1]) : 10000;
}

// Pending row `i` of the mix: the kind cycles through five bookings.
books::CBuchungRow pendingRow(BatchBookkeeping& books, int i)
{
    books::CBuchungRow row;
    row.BelegDatum = QDate(2025, 1, 1).addDays((i / 5) % 360);
    row.BuchungsDatum = row.BelegDatum;
    row.Text1 = QStringLiteral("Bench %1").arg(i);
    row.Beleg_Nr = QStringLiteral("B%1").arg(i);
    row.BasisBetrag = Money::fromCents(1000 + (i * 7919) % 500000);
    auto accounts = [&](int soll, int haben) {
        row.SollKonto_Nr = soll;
        row.Soll = books.label(soll);
        row.HabenKonto_Nr = haben;
        row.Haben = books.label(haben);
    };
    switch (i % 5) {
    case 0: accounts(1000, 1020); break;
    case 1: accounts(4000, 1020); row.MwSt_Code = QStringLiteral("E77"); break;
    case 2: accounts(1025, 1020); row.Betrag = row.BasisBetrag; break;
    case 3: accounts(100001, 3200); row.Beleg_Nr = QStringLiteral("R%1").arg(i); break;
    case 4:
        accounts(1020, 100001);
        row.OPBeleg_Nr = QStringLiteral("R%1").arg(i - 1);
        row.BasisBetrag = Money::fromCents(1000 + ((i - 1) * 7919) % 500000);
        break;
    }
    return row;
}

QStringList journalOf(BatchBookkeeping& books)
{
    platform::db::Statement s(books.connection(),
                              QStringLiteral("select Beleg_Nr, BasisBetrag, OP_Nr from Buchung order by Buchung_Nr"));
    QStringList rows;
    for (s.execute(); s.next();)
        rows << s.getString(0) + QLatin1Char('|') + s.getString(1) + QLatin1Char('|') + s.getString(2);
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = rowCount(argc, argv);
    BatchBookkeeping batched;
    BatchBookkeeping direct;
    std::vector<books::CBuchungRow> rows;
    {
        books::GeneratorDraw numbers(batched.connection(), books::Generator::CBuchungNr);
        platform::db::TransactionGuard transaction(batched.connection());
        for (int i = 0; i < n; ++i) {
            books::CBuchungRow row = pendingRow(batched, i);
            row.CBuchung_Nr = numbers.next();
            batched.session().DataModule1().PendingBookings().insert(row);
            rows.push_back(row);
        }
        transaction.commit();
    }
    batched.prompts().clearMessages();

    QElapsedTimer clock;
    clock.start();
    const auto run = batched.session().Batch().bBookingOutClick();
    const double batchSeconds = clock.elapsed() / 1000.0;
    int committed = 0;
    for (const auto& row : run)
        committed += row.outcome.committed() ? 1 : 0;

    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.BelegDatum != b.BelegDatum ? a.BelegDatum < b.BelegDatum : a.CBuchung_Nr < b.CBuchung_Nr;
    });
    clock.restart();
    for (const books::CBuchungRow& row : rows)
        direct.post(journal::PendingRowBooking(row, row.SollKonto_Nr, row.HabenKonto_Nr, !row.Betrag.isZero()));
    const double directSeconds = clock.elapsed() / 1000.0;

    std::printf("Stapel buchen:  %d rows, %d posted, %.2f s (%.2f ms/row)\n", n, committed, batchSeconds,
                1000.0 * batchSeconds / n);
    std::printf("Poster:         %d rows, %.2f s (%.2f ms/row)\n", n, directSeconds, 1000.0 * directSeconds / n);
    std::printf("ratio:          %.2f (aim <= 1.2)\n", batchSeconds / directSeconds);
    const bool equal = journalOf(batched) == journalOf(direct);
    std::printf("journals equal: %s\n", equal ? "yes" : "NO");
    return equal ? 0 : 1;
}

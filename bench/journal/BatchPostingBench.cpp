// Posts 10,000 pending rows (plain, gross VAT, foreign-currency, debtor invoices and their
// payments) by "Stapel buchen" in one bookkeeping, and the same bookings by a poster into a
// second one, and prints both times and their ratio, then both against bare prepared writes of the
// same rows with the page writes per row; with forced writes on (half the rows) and then off. Both
// books must end with equal journals.

#include "common/WriteCost.h"

#include "support/BatchBookkeeping.h"
#include "support/WriteModes.h"

#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>

#include <cstdio>

using namespace testsupport;
using benchsupport::WriteCost;
using benchsupport::measureWrites;
using benchsupport::printCost;
using benchsupport::printCostHeader;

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

// The bare counterpart of pending row `i`: its journal and ledger rows on chart accounts (the
// debtor's invoice and payment on the collective account, without the partner's rows and items).
benchsupport::BareBooking bareRow(int i)
{
    using benchsupport::BareBooking;
    const QDate date = QDate(2025, 1, 1).addDays((i / 5) % 360);
    const QString beleg = QStringLiteral("B%1").arg(i);
    const Money amount = Money::fromCents(1000 + (i * 7919) % 500000);
    switch (i % 5) {
    case 0: return BareBooking::plain(date, beleg, 1000, 1020, amount);
    case 1: return BareBooking::withVat(date, beleg, 4000, 1020, amount, QStringLiteral("E77"), 1170, BareBooking::Tax::Input);
    case 2: return BareBooking::plain(date, beleg, 1025, 1020, amount);
    case 3: return BareBooking::plain(date, beleg, 1100, 3200, amount);
    default: return BareBooking::plain(date, beleg, 1020, 1100, Money::fromCents(1000 + ((i - 1) * 7919) % 500000));
    }
}

// "Stapel buchen" of `n` pending rows against a poster and against bare prepared writes, in the
// write mode set for new databases; true when both journals are equal.
bool run(int n)
{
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

    int committed = 0;
    const WriteCost batch = measureWrites(batched.connection(), n, [&] {
        for (const auto& row : batched.session().Batch().bBookingOutClick())
            committed += row.outcome.committed() ? 1 : 0;
    });

    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.BelegDatum != b.BelegDatum ? a.BelegDatum < b.BelegDatum : a.CBuchung_Nr < b.CBuchung_Nr;
    });
    const WriteCost poster = measureWrites(direct.connection(), n, [&] {
        for (const books::CBuchungRow& row : rows)
            direct.post(journal::PendingRowBooking(row, row.SollKonto_Nr, row.HabenKonto_Nr, !row.Betrag.isZero()));
    });
    const WriteCost bare = benchsupport::bareBaseline(n, bareRow);

    if (forcedWrites())
        std::printf("(half the rows of a run without forced writes: every commit waits for the disk)\n");
    std::printf("Stapel buchen:  %d rows, %d posted, %.2f s (%.2f ms/row)\n", n, committed, batch.ms / 1000.0,
                batch.msPerBooking());
    std::printf("Poster:         %d rows, %.2f s (%.2f ms/row)\n", n, poster.ms / 1000.0, poster.msPerBooking());
    std::printf("ratio:          %.2f (aim <= 1.2)\n", batch.ms / poster.ms);
    printCostHeader();
    printCost("bare", bare, bare);
    printCost("Stapel buchen", batch, bare);
    printCost("Poster", poster, bare);
    const bool equal = journalOf(batched) == journalOf(direct);
    std::printf("journals equal: %s\n", equal ? "yes" : "NO");
    return equal;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = rowCount(argc, argv);
    // Forced writes cost a disk write per page: half the rows keep that run within minutes.
    return forEachWriteMode([n](const WriteMode& mode) { return run(mode.forced ? n / 2 : n); }) ? 0 : 1;
}

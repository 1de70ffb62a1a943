// Posts 2,000 pending rows (plain, gross VAT, foreign-currency, debtor invoices and their
// payments) by "Stapel buchen" in one bookkeeping, and the same bookings by a poster into a
// second one, and prints the ratio of both times, then both against bare prepared writes of the
// same rows with the page writes per row; each the median of five rounds after a warm-up, with
// forced writes on (half the rows) and then off. Both books must end with equal journals.
// "Stapel buchen" and the poster run in turns of 200 rows: timed whole, one after the other, their
// ratio swung from 1.2 to 2.0 on a loaded machine.

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/WriteCost.h"

#include "support/BatchBookkeeping.h"
#include "support/WriteModes.h"

#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

using namespace testsupport;
using benchsupport::WriteCost;
using benchsupport::measureWrites;
using benchsupport::recordCost;

namespace {

// Rows a turn of each side; a multiple of the five kinds, so that a payment meets its invoice.
constexpr int kTurn = 200;

int rowCount(int argc, char** argv)
{
    return argc > 1 ? std::atoi(argv[1]) : benchsupport::Sized{2000, 40};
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

// One round: "Stapel buchen" of `n` pending rows against a poster and against bare prepared
// writes, in the write mode set for new databases; both journals must be equal. Both sides run in
// turns of kTurn rows, so that a burst of load on the machine meets both alike.
void round(benchsupport::Rounds& rounds, int n)
{
    BatchBookkeeping batched;
    BatchBookkeeping direct;
    books::GeneratorDraw numbers(batched.connection(), books::Generator::CBuchungNr);
    int committed = 0;
    WriteCost batch = WriteCost::empty();
    WriteCost poster = WriteCost::empty();
    benchsupport::settleDisk();
    for (int from = 0; from < n; from += kTurn) {
        std::vector<books::CBuchungRow> rows;
        {
            platform::db::TransactionGuard transaction(batched.connection());
            for (int i = from; i < std::min(n, from + kTurn); ++i) {
                books::CBuchungRow row = pendingRow(batched, i);
                row.CBuchung_Nr = numbers.next();
                batched.session().DataModule1().PendingBookings().insert(row);
                rows.push_back(row);
            }
            transaction.commit();
        }
        batched.prompts().clearMessages();
        const int count = static_cast<int>(rows.size());
        batch += measureWrites(batched.connection(), count, [&] {
            for (const auto& row : batched.session().Batch().bBookingOutClick())
                committed += row.outcome.committed() ? 1 : 0;
        });
        // The batch posts by date, then by number.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.BelegDatum != b.BelegDatum ? a.BelegDatum < b.BelegDatum : a.CBuchung_Nr < b.CBuchung_Nr;
        });
        poster += measureWrites(direct.connection(), count, [&] {
            for (const books::CBuchungRow& row : rows)
                direct.post(journal::PendingRowBooking(row, row.SollKonto_Nr, row.HabenKonto_Nr, !row.Betrag.isZero()));
        });
    }
    benchsupport::settleDisk();
    const WriteCost bare = benchsupport::bareBaseline(n, bareRow);

    rounds.check(committed == n, "Stapel buchen posts every row: " + batched.prompts().lastMessage().toStdString());
    rounds.check(journalOf(batched) == journalOf(direct), "both journals are equal");
    rounds.record("Stapel buchen / Poster", batch.ms / poster.ms);
    recordCost(rounds, "bare", bare, bare);
    recordCost(rounds, "Stapel buchen", batch, bare);
    recordCost(rounds, "Poster", poster, bare);
}

bool run(int n)
{
    if (forcedWrites())
        std::printf("(half the rows of a run without forced writes: every commit waits for the disk)\n");
    std::printf("%d rows a round\n", n);
    benchsupport::Rounds rounds;
    rounds.run([&](int) { round(rounds, n); });
    rounds.print("Stapel buchen / Poster", benchsupport::Aim::atMost(1.2));
    benchsupport::printCosts(rounds, {"bare", "Stapel buchen", "Poster"});
    return rounds.sound();
}

}  // namespace

int main(int argc, char** argv)
{
    benchsupport::readOptions(argc, argv);
    QCoreApplication app(argc, argv);
    const int n = rowCount(argc, argv);
    // Forced writes cost a disk write per page: half the rows keep that run within minutes.
    return forEachWriteMode([n](const WriteMode& mode) { return run(mode.forced ? n / 2 : n); }) ? 0 : 1;
}

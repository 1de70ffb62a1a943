// What a committed booking costs on disk. With forced writes every page a commit changed is
// written synchronously, so the page writes per booking are its disk writes. In each write mode,
// forced writes first:
//  - one booking per commit through the poster: plain, with VAT, a debtor invoice, its payment;
//  - "Stapel buchen" of pending rows of the same four kinds, against the same bookings posted by
//    a poster one per commit into a second bookkeeping (what a run cost before rows were
//    committed in groups). Both journals must be equal and both books balance.
// The first argument gives the number of bookings of each kind (default 500) and of pending rows
// (default 2,000).

#include "support/BatchBookkeepingOn.h"
#include "support/PostingBookkeeping.h"
#include "support/WriteModes.h"

#include "books/datamodule/TDataModule1.h"
#include "books/generators/Generators.h"
#include "journal/BatchPosting.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

using namespace testsupport;

namespace {

constexpr int kDebtor = 100001;

enum class Kind { Plain, Vat, Invoice, Payment };
constexpr Kind kKinds[] = {Kind::Plain, Kind::Vat, Kind::Invoice, Kind::Payment};

const char* nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Plain: return "plain (4000 / 1020)";
    case Kind::Vat: return "with VAT (1020 / 3200, V77)";
    case Kind::Invoice: return "debtor invoice (100001 / 3200)";
    case Kind::Payment: return "its payment (1020 / 100001)";
    }
    return "";
}

Money amountOf(int i)
{
    return Money::fromCents(1000 + (i * 7919) % 500000);
}

// Booking `i` of a kind as a poster takes it; an invoice and its payment share the voucher.
posting::Booking bookingOf(PostingBookkeeping& books, Kind kind, int i)
{
    posting::Booking booking;
    switch (kind) {
    case Kind::Plain: booking = books.request(4000, 1020, "0"); break;
    case Kind::Vat: booking = books.request(1020, 3200, "0", QStringLiteral("V77")); break;
    case Kind::Invoice: booking = books.invoiceRequest(kDebtor, QStringLiteral("R%1").arg(i), amountOf(i)); break;
    case Kind::Payment: booking = books.payment(kDebtor, QStringLiteral("R%1").arg(i), amountOf(i)); break;
    }
    booking.BasisBetrag = amountOf(i);
    booking.Beleg_Nr = kind == Kind::Payment ? QStringLiteral("Z%1").arg(i) : QStringLiteral("B%1").arg(i);
    if (kind == Kind::Invoice)
        booking.Beleg_Nr = QStringLiteral("R%1").arg(i);
    return booking;
}

struct Cost {
    double ms = 0.0;
    double pageWrites = 0.0;
};

// Posts `n` bookings, one per commit, and returns the cost of one.
Cost postEach(PostingBookkeeping& books, int n, const std::function<posting::Booking(int)>& booking)
{
    PageWriteCount writes(books.connection());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < n; ++i) {
        const auto outcome = books.post(booking(i));
        if (!outcome.committed()) {
            std::printf("booking %d not posted: %s\n", i, qPrintable(outcome.message));
            return {-1.0, 0.0};
        }
    }
    return {static_cast<double>(timer.nsecsElapsed()) / 1e6 / n, writes.perUnit(n)};
}

void printCost(const char* what, const Cost& cost)
{
    std::printf("  %-44s %8.3f ms %8.1f page writes\n", what, cost.ms, cost.pageWrites);
    std::fflush(stdout);
}

bool balances(const PostingBookkeeping& books, const char* which)
{
    const QStringList violations = books.bookViolations();
    for (const QString& violation : violations)
        std::printf("  %s: %s\n", which, qPrintable(violation));
    return violations.isEmpty();
}

bool singleBookings(int n)
{
    PostingBookkeeping books;
    std::printf("one booking per commit, %d of each kind:\n", n);
    bool sound = true;
    for (Kind kind : kKinds) {
        const Cost cost = postEach(books, n, [&](int i) { return bookingOf(books, kind, i); });
        printCost(nameOf(kind), cost);
        sound = sound && cost.ms >= 0;
    }
    return balances(books, "single bookings") && sound;
}

// Pending row `i`: the four kinds in turn, the payment of an invoice right after it.
books::CBuchungRow pendingRow(BareBatchBookkeeping& books, int i)
{
    const Kind kind = kKinds[i % 4];
    const int invoice = kind == Kind::Payment ? i - 1 : i;
    const posting::Booking b = bookingOf(books, kind, invoice);
    books::CBuchungRow row;
    row.BelegDatum = QDate(2025, 1, 1).addDays((i / 4) % 360);
    row.BuchungsDatum = row.BelegDatum;
    row.Text1 = QStringLiteral("Bench %1").arg(i);
    row.Beleg_Nr = b.Beleg_Nr.value_or(QString());
    row.OPBeleg_Nr = kind == Kind::Payment ? QStringLiteral("R%1").arg(invoice) : QString();
    row.BasisBetrag = b.BasisBetrag;
    row.MwSt_Code = b.MwSt_Code.value_or(QString());
    row.SollKonto_Nr = b.Soll;
    row.Soll = books.label(b.Soll);
    row.HabenKonto_Nr = b.Haben;
    row.Haben = books.label(b.Haben);
    return row;
}

QStringList journalOf(PostingBookkeeping& books)
{
    platform::db::Statement s(books.connection(),
                              QStringLiteral("select Beleg_Nr, BasisBetrag, OP_Nr from Buchung order by Buchung_Nr"));
    QStringList rows;
    for (s.execute(); s.next();)
        rows << s.getString(0) + QLatin1Char('|') + s.getString(1) + QLatin1Char('|') + s.getString(2);
    return rows;
}

bool batchRun(int n)
{
    BareBatchBookkeeping batched;
    BareBatchBookkeeping direct;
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

    std::printf("\"Stapel buchen\" of %d pending rows (the four kinds in turn):\n", n);
    PageWriteCount batchWrites(batched.connection());
    QElapsedTimer timer;
    timer.start();
    const std::vector<journal::RowPosting> run = batched.batch().bBookingOutClick();
    const Cost batch{static_cast<double>(timer.nsecsElapsed()) / 1e6 / n, batchWrites.perUnit(n)};
    int posted = 0;
    for (const auto& row : run)
        posted += row.outcome.committed() ? 1 : 0;

    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.BelegDatum != b.BelegDatum ? a.BelegDatum < b.BelegDatum : a.CBuchung_Nr < b.CBuchung_Nr;
    });
    const Cost each = postEach(direct, n, [&](int i) {
        const books::CBuchungRow& row = rows[static_cast<std::size_t>(i)];
        return journal::PendingRowBooking(row, row.SollKonto_Nr, row.HabenKonto_Nr, false);
    });
    printCost("\"Stapel buchen\", per row", batch);
    printCost("the same by a poster, one per commit", each);
    std::printf("  %-44s %8.2f (aim >= 3 with forced writes)\n", "speed-up", batch.ms > 0 ? each.ms / batch.ms : 0.0);
    const bool equal = journalOf(batched) == journalOf(direct);
    std::printf("  %-44s %d of %d, journals equal: %s\n", "posted", posted, n, equal ? "yes" : "NO");
    return posted == n && equal && balances(batched, "batch") && balances(direct, "poster");
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 500;
    const bool sound = forEachWriteMode([&](const WriteMode&) { return singleBookings(n) && batchRun(4 * n); });
    return sound ? 0 : 1;
}

// Posts 10,000 bookings, half plain and half with VAT, through the posting engine into an embedded
// bookkeeping (in the second run followed by invoices and payments of open items), then writes the same journal rows, ledger rows and balance increments with bare
// prepared statements in one transaction per booking into a second one, and prints both times
// and their ratio. Then the contended run: one, two and four writers, each with a connection of
// its own, post the same kind of bookings on the same accounts at the same moment; it prints the
// bookings per second against the single writer and the slowest booking. Every book must keep the
// book invariants.

#include "OpenItemRun.h"

#include "support/ConcurrentWriters.h"
#include "support/PostingBookkeeping.h"
#include "support/TestServer.h"

#include "posting/VatAmounts.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>
#include <optional>

using namespace testsupport;
using platform::db::Statement;

namespace {

constexpr int kBookings = 10000;
// A chart of realistic size: accounts and partners beside the fixture's own.
constexpr int kFillerAccounts = 600;

struct Booking {
    QDate date;
    Money amount;
    bool vat = false;      // 1020 / 3200 with V77, else 4000 / 1020 without VAT
};

Booking booking(int i)
{
    const QDate date = QDate(2025, 1, 1).addDays(i % 365);
    const Money amount = Money::fromCents(1000 + (i * 7919) % 500000);
    return {date, amount, i % 2 == 1};
}

void addFiller(PostingBookkeeping& books)
{
    for (int i = 0; i < kFillerAccounts; ++i)
        books.addKonto(30000 + i, QStringLiteral("Konto %1").arg(i), 1 + i % 4);
}

// The engine's request for booking `i`: 1020 / 3200 with V77, or 4000 / 1020 without VAT.
posting::Booking engineRequest(PostingBookkeeping& books, int i)
{
    const Booking b = booking(i);
    auto request = b.vat ? books.request(1020, 3200, "0", QStringLiteral("V77")) : books.request(4000, 1020, "0");
    request.BelegDatum = b.date;
    request.BasisBetrag = b.amount;
    request.Beleg_Nr = QString::number(i + 1);
    return request;
}

qint64 postThroughEngine(PostingBookkeeping& books)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kBookings; ++i) {
        const auto outcome = books.post(engineRequest(books, i));
        if (!outcome.committed()) {
            std::printf("booking %d not posted: %s %s\n", i, qPrintable(outcome.message), qPrintable(outcome.detail));
            return -1;
        }
    }
    return timer.elapsed();
}

// The rows the engine writes for the two kinds of booking, by hand.
class BareWriter {
public:
    explicit BareWriter(platform::db::Connection& connection)
        : connection_(connection)
        , draw_(connection, QStringLiteral("select gen_id(GEN_BUCHUNG_NR, 1) from rdb$database"))
        , journal_(connection, QStringLiteral(
              "insert into Buchung (Buchung_Nr, BelegDatum, BuchungsDatum, BasisBetrag, Soll, Haben, SollKonto_Nr, "
              "HabenKonto_Nr, Soll_Spalte_Nr, Haben_Spalte_Nr, Text1, Beleg_Nr, SollInfo, HabenInfo, BuchungsTyp, "
              "Netto, MwSt, MwSt_Code) values (:Nr, :BelegDatum, :BuchungsDatum, :Betrag, :Soll, :Haben, :SollNr, "
              ":HabenNr, :SollSpalte, :HabenSpalte, :Text, :Beleg, 0, 0, ' ', :Netto, :MwSt, :Code)"))
        , ledger_(connection, QStringLiteral(
              "insert into KontoPosition (Buchung_Nr, Konto_Nr, Konto_Name, Gegenkonto_Nr, GegenKonto_Name, BelegDatum, "
              "BuchungsDatum, SHBasis, Text1, Beleg_Nr, SollBasis, HabenBasis, MwStID) values (:Nr, :Konto, :Name, "
              ":Gegen, :GegenName, :BelegDatum, :BuchungsDatum, :SH, :Text, :Beleg, :S, :H, :MwSt)"))
        , saldo_(connection, QStringLiteral(
              "Update Konto Set Saldo = Saldo + :Differenz, FinalContoChanged = 1 where Konto_Nr = :Konto_Nr"))
    {
    }

    void write(int i, const Booking& b, const QDate& today)
    {
        platform::db::TransactionGuard transaction(connection_);
        draw_.execute();
        draw_.next();
        const auto nr = draw_.getInt(0);
        draw_.close();
        const QString beleg = QString::number(i + 1);
        const int soll = b.vat ? 1020 : 4000;
        const int haben = b.vat ? 3200 : 1020;
        posting::VatSplit split{b.amount, Money()};
        if (b.vat)
            split = posting::SplitBaseAmount(b.amount, posting::VatRate(7.7), false);
        journal_.setInt(QStringLiteral("Nr"), nr).setDate(QStringLiteral("BelegDatum"), b.date)
            .setDate(QStringLiteral("BuchungsDatum"), today).setMoney(QStringLiteral("Betrag"), b.amount)
            .setString(QStringLiteral("Soll"), name(soll)).setString(QStringLiteral("Haben"), name(haben))
            .setInt(QStringLiteral("SollNr"), soll).setInt(QStringLiteral("HabenNr"), haben)
            .setInt(QStringLiteral("SollSpalte"), soll == 4000 ? 3 : 1).setInt(QStringLiteral("HabenSpalte"), haben == 3200 ? 4 : 1)
            .setString(QStringLiteral("Text"), QStringLiteral("Testbuchung")).setString(QStringLiteral("Beleg"), beleg)
            .setMoney(QStringLiteral("Netto"), b.vat ? split.Netto : Money())
            .setMoney(QStringLiteral("MwSt"), split.MwSt).setString(QStringLiteral("Code"), b.vat ? QStringLiteral("V77") : QStringLiteral("e"));
        journal_.execute();
        const QString code = b.vat ? QStringLiteral("V77") : QStringLiteral("e");
        if (b.vat) {
            row(nr, 1020, 3200, b, beleg, today, b.amount, true, code);
            row(nr, 3200, 1020, b, beleg, today, split.Netto, false, code);
            row(nr, 2200, 1020, b, beleg, today, split.MwSt, false, code);
            increment(1020, b.amount);
            increment(3200, split.Netto);
            increment(2200, split.MwSt);
        } else {
            row(nr, 4000, 1020, b, beleg, today, b.amount, true, code);
            row(nr, 1020, 4000, b, beleg, today, b.amount, false, code);
            increment(4000, b.amount);
            increment(1020, -b.amount);
        }
        transaction.commit();
    }

private:
    static QString name(int nr)
    {
        switch (nr) {
        case 1020: return QStringLiteral("Bank");
        case 2200: return QStringLiteral("Geschuldete MWST");
        case 3200: return QStringLiteral("Warenertrag");
        default: return QStringLiteral("Materialaufwand");
        }
    }

    void row(std::int64_t nr, int konto, int gegen, const Booking& b, const QString& beleg, const QDate& today,
             Money amount, bool debit, const QString& code)
    {
        ledger_.setInt(QStringLiteral("Nr"), nr).setInt(QStringLiteral("Konto"), konto)
            .setString(QStringLiteral("Name"), name(konto)).setInt(QStringLiteral("Gegen"), gegen)
            .setString(QStringLiteral("GegenName"), name(gegen)).setDate(QStringLiteral("BelegDatum"), b.date)
            .setDate(QStringLiteral("BuchungsDatum"), today).setMoney(QStringLiteral("SH"), amount)
            .setString(QStringLiteral("Text"), QStringLiteral("Testbuchung")).setString(QStringLiteral("Beleg"), beleg)
            .setMoney(QStringLiteral("S"), debit ? amount : Money()).setMoney(QStringLiteral("H"), debit ? Money() : amount)
            .setString(QStringLiteral("MwSt"), code);
        // The expense's credit row is the only one whose balance falls.
        if (!debit && konto == 1020)
            ledger_.setMoney(QStringLiteral("SH"), -amount);
        ledger_.execute();
    }

    void increment(int konto, Money amount)
    {
        saldo_.setMoney(QStringLiteral("Differenz"), amount).setInt(QStringLiteral("Konto_Nr"), konto).execute();
    }

    platform::db::Connection& connection_;
    Statement draw_;
    Statement journal_;
    Statement ledger_;
    Statement saldo_;
};

qint64 writeBare(PostingBookkeeping& books)
{
    BareWriter writer(books.connection());
    const QDate today = books.clock().today();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kBookings; ++i)
        writer.write(i, booking(i), today);
    return timer.elapsed();
}

struct Run {
    qint64 engineMs = 0;
    qint64 bareMs = 0;
    bool same = false;
    qsizetype messages = 0;
};

// Prints what breaks the book invariants; true when nothing does.
bool booksBalance(const PostingBookkeeping& books, const char* which)
{
    const QStringList violations = books.bookViolations();
    for (const QString& violation : violations)
        std::printf("%s books: %s\n", which, qPrintable(violation));
    return violations.isEmpty();
}

// One engine run and one bare run, each into a fresh bookkeeping of the same chart; with open
// items, the engine's books go on to the open-item run.
Run run(bool withOpenItems)
{
    Run result;
    PostingBookkeeping bareBooks;
    addFiller(bareBooks);
    result.bareMs = writeBare(bareBooks);

    PostingBookkeeping engineBooks;
    addFiller(engineBooks);
    engineBooks.reload();
    result.engineMs = postThroughEngine(engineBooks);
    result.messages = engineBooks.prompts().messages().size();

    result.same = result.engineMs >= 0 && engineBooks.rows("KontoPosition") == bareBooks.rows("KontoPosition");
    for (int konto : {1020, 2200, 3200, 4000})
        result.same = result.same && engineBooks.saldo(konto) == bareBooks.saldo(konto);
    const bool bareBalance = booksBalance(bareBooks, "bare");
    const bool engineBalance = booksBalance(engineBooks, "engine");
    result.same = result.same && bareBalance && engineBalance;
    if (withOpenItems && result.engineMs > 0)
        result.same = runOpenItems(engineBooks, static_cast<double>(result.engineMs) / kBookings) && result.same;
    return result;
}

constexpr int kContendedBookings = 4000;

// `writers` writers sharing kContendedBookings bookings on the accounts every booking touches,
// through the embedded engine or the test server; prints the figures against the single writer's
// rate and returns the rate, or -1 when a booking failed or the books broke.
double contended(int writers, double singleRate, const std::optional<TestServer>& server)
{
    PostingBookkeeping books;
    addFiller(books);
    std::unique_ptr<ServerDatabaseCopy> copy;
    if (server) {
        books.connection().detach();
        copy = std::make_unique<ServerDatabaseCopy>(*server, books.databaseParams().database);
        books.connection().attach(copy->params());
    }
    const int each = kContendedBookings / writers;
    const WriterRun run = runConcurrentWriters(copy ? copy->params() : books.databaseParams(), writers, each,
                                               [&](int writer, int index) { return engineRequest(books, writer * each + index); });
    for (const QString& failure : run.failures)
        std::printf("%s\n", qPrintable(failure));
    const bool sound = booksBalance(books, "contended") && run.failures.isEmpty() && run.posted == writers * each;
    if (copy) {
        books.connection().detach();
        copy.reset();
        books.connection().attach(books.databaseParams());
    }
    const double rate = run.bookingsPerSecond();
    std::printf("%-8s %-8d %10d %12lld %12.0f %10.2f %12lld %6s\n", server ? "server" : "embedded", writers, run.posted,
                static_cast<long long>(run.elapsedMs), rate, singleRate > 0 ? rate / singleRate : 1.0,
                static_cast<long long>(run.slowestMs), sound ? "yes" : "NO");
    return sound ? rate : -1.0;
}

bool contendedRuns(const std::optional<TestServer>& server)
{
    const double single = contended(1, 0.0, server);
    bool sound = single > 0;
    for (int writers : {2, 4})
        sound = contended(writers, single, server) > 0 && sound;
    return sound;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);

    std::printf("bookings per run %d (half with VAT), chart of %d accounts; the first run warms the engine up\n",
                kBookings, kFillerAccounts + 18);
    std::printf("%-6s %12s %12s %8s %6s\n", "run", "engine ms", "bare ms", "ratio", "same");
    Run last;
    bool same = true;
    for (int i = 1; i <= 2; ++i) {
        const Run r = run(i == 2);
        std::printf("%-6d %12lld %12lld %8.2f %6s\n", i, static_cast<long long>(r.engineMs),
                    static_cast<long long>(r.bareMs), static_cast<double>(r.engineMs) / static_cast<double>(r.bareMs),
                    r.same ? "yes" : "NO");
        same = same && r.same;
        last = r;
    }
    std::printf("engine %.0f bookings/s, bare %.0f bookings/s, messages shown %lld\n",
                kBookings * 1000.0 / static_cast<double>(last.engineMs), kBookings * 1000.0 / static_cast<double>(last.bareMs),
                static_cast<long long>(last.messages));
    std::printf("\ncontended: %d bookings on shared accounts, each writer with a connection of its own\n",
                kContendedBookings);
    std::printf("%-8s %-8s %10s %12s %12s %10s %12s %6s\n", "engine", "writers", "bookings", "ms", "per second",
                "vs one", "slowest ms", "sound");
    bool contendedSound = contendedRuns(std::nullopt);
    // Through the server too, when scripts/firebird-server.sh runs it; a server that does not answer skips the
    // step rather than ending the benchmark.
    std::fflush(stdout);
    if (const auto server = TestServer::find()) {
        try {
            contendedSound = contendedRuns(server) && contendedSound;
        } catch (const platform::db::DbError& error) {
            std::printf("server: skipped, the test server does not answer (%s)\n", qPrintable(error.message()));
        }
    } else {
        std::printf("server: skipped, no test server (scripts/firebird-server.sh start)\n");
    }
    return same && contendedSound ? 0 : 1;
}

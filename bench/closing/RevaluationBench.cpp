// The exchange-rate work over a large bookkeeping (year 2025): 1,000 foreign-currency accounts that
// all need a revaluation booking, 10,000 foreign open items (which the run leaves alone) and 20,000
// foreign-currency journal rows. The revaluation against 1,000 plain postings through the engine and
// bare prepared writes, with forced writes on and then off; after them the bookings page read and a
// year's rounding compensation over 100,000 ledger rows. Each figure is the median of five rounds
// after a warm-up, every round on fresh books.

#include "common/BookSize.h"
#include "common/Options.h"
#include "common/WriteCost.h"

#include "app/Session.h"
#include "closing/ExchangeRates.h"
#include "closing/RoundingCompensation.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "support/Amount.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/WriteModes.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <iterator>
#include <string>

namespace {

constexpr benchsupport::Sized kForeignAccounts{1000, 20};
constexpr benchsupport::Sized kOpenItems{10000, 100};
constexpr benchsupport::Sized kKursbuchungen{20000, 200};
constexpr benchsupport::Sized kLedgerRows{100000, 1460};
constexpr int kFirstAccount = 20000;
// A credit a cent short every so many rows: each month is left unbalanced.
constexpr benchsupport::Sized kShortEvery{1000, 10};

using platform::Money;
using platform::db::Statement;
using testsupport::m;
using benchsupport::WriteCost;
using benchsupport::measureWrites;
using benchsupport::recordCost;

// Foreign banks 20000 to 20999, each 1000.00 EUR booked at 1.08 against 1020 Bank (ledger rows and
// balances agree); foreign items of debtor 100002 and journal rows of foreign bookings.
void fillForeign(platform::db::Connection& connection)
{
    platform::db::TransactionGuard transaction(connection);
    Statement account(connection, QStringLiteral(
        "insert into Konto (Spalten_Nr, Spalten_Name, Konto_Nr, Name, Kurs_Konto, Fremdwaehrung, Saldo, FW_Saldo) "
        "values (1, 'Aktiven', :K, :N, 'Aktiv', 'EUR', 1080, 1000)"));
    Statement row(connection, QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, SollBasis, HabenBasis, SHBasis, SH) "
        "values (:B, :K, '2025-01-05', :Soll, :Haben, :SH, :FW)"));
    for (int i = 0; i < kForeignAccounts; ++i) {
        const int nr = kFirstAccount + i;
        account.setInt("K", nr).setString("N", QStringLiteral("Bank EUR %1").arg(i)).execute();
        row.setInt("B", 900000 + i).setInt("K", nr).setMoney("Soll", m("1080.00")).setMoney("Haben", Money())
            .setMoney("SH", m("1080.00")).setMoney("FW", m("1000.00")).execute();
        row.setInt("B", 900000 + i).setInt("K", 1020).setMoney("Soll", Money()).setMoney("Haben", m("1080.00"))
            .setMoney("SH", m("-1080.00")).setMoney("FW", Money()).execute();
    }
    Statement bank(connection, QStringLiteral("update Konto set Saldo = Saldo - :Betrag where Konto_Nr = 1020"));
    bank.setMoney("Betrag", m("1080.00").times(kForeignAccounts)).execute();

    Statement item(connection, QStringLiteral(
        "insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, BelegDatum, OffenerBetrag, OffenerBasisBetrag, Status_Sign) "
        "values (:Nr, 100002, :Beleg, '2025-02-01', 100, 108, 'A')"));
    for (int i = 0; i < kOpenItems; ++i)
        item.setInt("Nr", 500000 + i).setString("Beleg", QStringLiteral("R-%1").arg(i)).execute();

    Statement journal(connection, QStringLiteral(
        "insert into Buchung (Buchung_Nr, BelegDatum, BuchungsDatum, Text1, SollKonto_Nr, HabenKonto_Nr, Soll, Haben, "
        "BasisBetrag, FremdWaehrung, Kurs, Betrag, BuchungsTyp) values (:B, '2025-02-01', '2025-02-01', 'Zahlung', "
        "1025, 1020, 'Bank EUR', 'Bank', 108, 'EUR', 0.92592593, 100, 'Kursbuchung')"));
    for (int i = 0; i < kKursbuchungen; ++i)
        journal.setInt("B", 700000 + i).execute();
    transaction.commit();
}

// 100,000 ledger rows over 2025 on 1000 Kasse and 3200 Warenertrag, a cent short every 1,000th.
void fillLedger(platform::db::Connection& connection)
{
    platform::db::TransactionGuard transaction(connection);
    Statement row(connection, QStringLiteral(
        "insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, SollBasis, HabenBasis, Text1) "
        "values (0, :K, :D, :Soll, :Haben, 'Rest')"));
    for (int i = 0; i < kLedgerRows; ++i) {
        const bool debit = i % 2 == 0;
        Money amount = Money::fromCents(1000 + (i / 2) % 5000);
        if (!debit && i % kShortEvery == 1)
            amount -= Money::fromCents(1);
        row.setInt("K", debit ? 1000 : 3200).setDate("D", QDate(2025, 1, 1).addDays((i / 2) % 365))
            .setMoney("Soll", debit ? amount : Money()).setMoney("Haben", debit ? Money() : amount).execute();
    }
    transaction.commit();
}

// What this attachment's statements have read so far, from the monitoring tables.
struct ReadCounts {
    std::int64_t indexedRecords = 0;
    std::int64_t sequentialRecords = 0;
    std::int64_t pageFetches = 0;
    std::int64_t pageReads = 0;
};

ReadCounts readCounts(platform::db::Connection& connection)
{
    Statement query(connection, QStringLiteral(
        "select r.MON$RECORD_IDX_READS, r.MON$RECORD_SEQ_READS, i.MON$PAGE_FETCHES, i.MON$PAGE_READS "
        "from MON$ATTACHMENTS a join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID "
        "join MON$IO_STATS i on i.MON$STAT_ID = a.MON$STAT_ID where a.MON$ATTACHMENT_ID = current_connection"));
    query.execute();
    query.next();
    const ReadCounts counts{query.getInt(0), query.getInt(1), query.getInt(2), query.getInt(3)};
    query.close();
    return counts;
}

const char* const kReadFigures[] = {": records read by index", ": records read in sequence", ": page fetches",
                                    ": page reads"};

// Times one step of the compensation and records what it read on the way, so the benchmark says
// where the time goes.
void timedReads(benchsupport::Rounds& rounds, const std::string& step, platform::db::Connection& connection,
                const std::function<void()>& work)
{
    const ReadCounts before = readCounts(connection);
    rounds.time(step, work);
    const ReadCounts after = readCounts(connection);
    const std::int64_t read[] = {after.indexedRecords - before.indexedRecords,
                                 after.sequentialRecords - before.sequentialRecords,
                                 after.pageFetches - before.pageFetches, after.pageReads - before.pageReads};
    for (std::size_t i = 0; i < std::size(read); ++i)
        rounds.record(step + kReadFigures[i], static_cast<double>(read[i]));
}

void printReads(const benchsupport::Rounds& rounds, const std::string& step)
{
    for (const char* figure : kReadFigures)
        rounds.print(step + figure, benchsupport::Aim::none());
}

using Book = testsupport::InSession<testsupport::PostingBookkeeping>;

// One round: the revaluation of the foreign accounts against as many plain postings through the
// engine and bare prepared writes, on fresh books in the write mode set for new databases; every
// account must be revalued, the open items stay and the books hold.
void revaluation(benchsupport::Rounds& rounds)
{
    Book book;
    fillForeign(book.connection());
    if (!rounds.check(book.reload(), "the books open"))
        return;
    app::Session& session = book.session();
    Statement items(book.connection(), QStringLiteral("select count(*), sum(OffenerBasisBetrag) from Debitoren_OP"));
    const auto itemsNow = [&] {
        items.execute();
        items.next();
        const QString text = QString::number(items.getInt(0)) + QLatin1Char('/') + items.getMoney(1).toDisplayString();
        items.close();
        return text;
    };
    const QString itemsBefore = itemsNow();

    book.setExchangeRate(1.10);
    int booked = 0;
    benchsupport::settleDisk();
    const WriteCost run = measureWrites(book.connection(), kForeignAccounts, [&] {
        booked = session.ExchangeRates().RevaluationRun().Wechselkursdifferenzenerstellen().value_or(-1);
    });
    benchsupport::settleDisk();
    const WriteCost postings = measureWrites(book.connection(), kForeignAccounts, [&] {
        for (int i = 0; i < kForeignAccounts; ++i)
            book.post(book.request(1000, 1020, "10.00"));
    });
    // A revaluation booking moves a foreign account's base balance against the exchange gains.
    const WriteCost bare = benchsupport::bareBaseline(kForeignAccounts, [](int i) {
        return benchsupport::BareBooking::plain(QDate(2025, 12, 31), QString::number(i + 1), 1025, 6950, m("20.00"));
    });
    rounds.record("revaluation of 1,000 accounts", run.ms);
    rounds.record("1,000 plain postings through the engine", postings.ms);
    rounds.record("ratio revaluation / postings", run.ms / postings.ms);
    recordCost(rounds, "bare", bare, bare);
    recordCost(rounds, "revaluation", run, bare);
    recordCost(rounds, "plain postings", postings, bare);
    rounds.check(booked == kForeignAccounts, "every foreign account revalued");
    rounds.check(itemsNow() == itemsBefore, "the open items unchanged");
    QStringList broken;
    for (const QString& line : book.bookViolations())
        if (line.startsWith(QStringLiteral("account")) || line.startsWith(QStringLiteral("booking")))
            broken << line;
    rounds.check(broken.isEmpty(), "no broken account or booking invariant: " + broken.join('\n').toStdString());
}

bool revaluations()
{
    benchsupport::Rounds rounds;
    rounds.run([&](int) { revaluation(rounds); });
    rounds.print("revaluation of 1,000 accounts", benchsupport::Aim::none(), "ms");
    rounds.print("1,000 plain postings through the engine", benchsupport::Aim::none(), "ms");
    rounds.print("ratio revaluation / postings", benchsupport::Aim::atMost(1.5));
    benchsupport::printCosts(rounds, {"bare", "revaluation", "plain postings"});
    return rounds.sound();
}

// The bookings page read and the rounding compensation of a year, each round on fresh books.
bool pageAndRounding()
{
    benchsupport::Rounds rounds;
    int rows = 0;
    rounds.run([&](int) {
        Book book;
        fillForeign(book.connection());
        if (!rounds.check(book.reload(), "the books open"))
            return;
        app::Session& session = book.session();
        rounds.time("bookings page read (20,000 + 1,000 rows)", [&] { session.ExchangeRates().KursBuchungen().read(); });
        fillLedger(book.connection());
        benchsupport::settleDisk();
        // Where the compensation's time goes: the month sums alone (a read of the year's ledger
        // rows), then the whole run, which reads them again, writes the rows and commits.
        closing::RoundingCompensation& rounding = session.Rounding();
        std::size_t unbalanced = 0;
        timedReads(rounds, "month sums of 2025 alone", book.connection(),
                   [&] { unbalanced = rounding.unbalancedMonths(2025).size(); });
        timedReads(rounds, "rounding compensation of 2025", book.connection(), [&] { rows = rounding.compensate(2025); });
        rounds.check(unbalanced == 12 && rows == 12, "the compensation writes a row for each of the 12 months");
    });
    rounds.print("bookings page read (20,000 + 1,000 rows)", benchsupport::Aim::atMost(500), "ms");
    rounds.print("month sums of 2025 alone", benchsupport::Aim::none(), "ms");
    printReads(rounds, "month sums of 2025 alone");
    rounds.print("rounding compensation of 2025", benchsupport::Aim::atMost(1000), "ms");
    printReads(rounds, "rounding compensation of 2025");
    benchsupport::Rounds::printOnce("compensation rows", rows);
    return rounds.sound();
}

}  // namespace

int main(int argc, char* argv[])
{
    benchsupport::readOptions(argc, argv);
    QCoreApplication application(argc, argv);
    // The revaluation writes bookings: both write modes. The page read and the rounding after them.
    const bool sound = testsupport::forEachWriteMode([](const testsupport::WriteMode&) { return revaluations(); });
    std::printf("\n== forced writes off ==\n");
    return sound && pageAndRounding() ? 0 : 1;
}

// The exchange-rate work over a large bookkeeping (year 2025): 1,000 foreign-currency accounts that
// all need a revaluation booking, 10,000 foreign open items (which the run leaves alone) and 20,000
// foreign-currency journal rows. The revaluation against 1,000 plain postings through the engine and
// bare prepared writes, with forced writes on and then off; once after them the bookings page read
// and a year's rounding compensation over 100,000 ledger rows.

#include "common/WriteCost.h"

#include "app/Session.h"
#include "closing/ExchangeRates.h"
#include "closing/RoundingCompensation.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "support/Amount.h"
#include "support/PostingBookkeeping.h"
#include "support/TestSession.h"
#include "support/TimedStep.h"
#include "support/WriteModes.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kForeignAccounts = 1000;
constexpr int kOpenItems = 10000;
constexpr int kKursbuchungen = 20000;
constexpr int kLedgerRows = 100000;
constexpr int kFirstAccount = 20000;

using platform::Money;
using platform::db::Statement;
using testsupport::m;
using benchsupport::WriteCost;
using benchsupport::measureWrites;
using benchsupport::printCost;
using benchsupport::printCostHeader;
using testsupport::timed;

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
        if (!debit && i % 1000 == 1)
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

// Times one step of the compensation and prints what it read on the way.
void timedReads(const char* step, platform::db::Connection& connection, const std::function<void()>& work)
{
    const ReadCounts before = readCounts(connection);
    timed(step, work);
    const ReadCounts after = readCounts(connection);
    std::printf("  records read by index %lld, in sequence %lld; page fetches %lld, page reads %lld\n",
                static_cast<long long>(after.indexedRecords - before.indexedRecords),
                static_cast<long long>(after.sequentialRecords - before.sequentialRecords),
                static_cast<long long>(after.pageFetches - before.pageFetches),
                static_cast<long long>(after.pageReads - before.pageReads));
}

using Book = testsupport::InSession<testsupport::PostingBookkeeping>;

// The revaluation of the foreign accounts against as many plain postings through the engine and
// bare prepared writes, on `book` filled in the write mode set for new databases; true when every
// account was revalued, the open items stayed and the books hold.
bool revaluation(Book& book)
{
    timed("1,000 foreign accounts, 10,000 items, 20,000 journal rows (setup)", [&] { fillForeign(book.connection()); });
    if (!book.reload())
        return false;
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
    const WriteCost run = measureWrites(book.connection(), kForeignAccounts, [&] {
        booked = session.ExchangeRates().RevaluationRun().Wechselkursdifferenzenerstellen().value_or(-1);
    });
    std::printf("%-56s %8.0f ms\n", "revaluation of 1,000 accounts", run.ms);
    const WriteCost postings = measureWrites(book.connection(), kForeignAccounts, [&] {
        for (int i = 0; i < kForeignAccounts; ++i)
            book.post(book.request(1000, 1020, "10.00"));
    });
    std::printf("%-56s %8.0f ms\n", "1,000 plain postings through the engine", postings.ms);
    // A revaluation booking moves a foreign account's base balance against the exchange gains.
    const WriteCost bare = benchsupport::bareBaseline(kForeignAccounts, [](int i) {
        return benchsupport::BareBooking::plain(QDate(2025, 12, 31), QString::number(i + 1), 1025, 6950, m("20.00"));
    });
    std::printf("%-56s %8d\n", "revaluation bookings", booked);
    std::printf("%-56s %8.2f (aim 1.5)\n", "ratio revaluation / postings", postings.ms > 0 ? run.ms / postings.ms : 0.0);
    printCostHeader();
    printCost("bare", bare, bare);
    printCost("revaluation", run, bare);
    printCost("plain postings", postings, bare);
    const bool itemsKept = itemsNow() == itemsBefore;
    std::printf("%-56s %s\n", "open items unchanged", itemsKept ? "yes" : "NO");
    int broken = 0;
    for (const QString& line : book.bookViolations())
        if (line.startsWith(QStringLiteral("account")) || line.startsWith(QStringLiteral("booking"))) {
            std::printf("  %s\n", qPrintable(line));
            ++broken;
        }
    std::printf("%-56s %8d\n", "broken account and booking invariants", broken);
    return booked == kForeignAccounts && itemsKept && broken == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The revaluation writes bookings: both write modes. The page read and the rounding run once,
    // on the books of the last mode.
    std::unique_ptr<Book> book;
    bool sound = testsupport::forEachWriteMode([&](const testsupport::WriteMode&) {
        book.reset();
        book = std::make_unique<Book>();
        return revaluation(*book);
    });
    std::printf("\n== once, forced writes off ==\n");
    app::Session& session = book->session();
    closing::KursBuchungenPage& page = session.ExchangeRates().KursBuchungen();
    timed("bookings page read (20,000 + 1,000 rows, aim 500 ms)", [&] { page.read(); });

    timed("100,000 ledger rows (setup)", [&] { fillLedger(book->connection()); });
    // Where the compensation's time goes: the month sums alone (a read of the year's ledger rows),
    // then the whole run, which reads them again, writes the rows and commits.
    closing::RoundingCompensation& rounding = session.Rounding();
    std::size_t unbalanced = 0;
    timedReads("  month sums of 2025 alone (reads)", book->connection(),
               [&] { unbalanced = rounding.unbalancedMonths(2025).size(); });
    int rows = 0;
    timedReads("rounding compensation of 2025 (aim 1000 ms)", book->connection(),
               [&] { rows = rounding.compensate(2025); });
    std::printf("%-56s %8d\n", "compensation rows", rows);
    sound = sound && unbalanced == 12 && rows == 12;
    return sound ? 0 : 1;
}

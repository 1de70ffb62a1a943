/*
 * Tests the revaluation run behind revaluate on RevaluationBook: which gain and loss bookings it
 * makes, at what rate and dates, when it refuses, and that a failure rolls everything back. booked
 * reads every revaluation booking back from the journal, checking the columns they all share.
 * expectSoundAndDone checks the book afterwards and that a second run books nothing. Cases that
 * revalue run in loops on a fresh book each, because a run changes the balances the next case
 * would start from. The last test compares the bookings page's grids with the database's own
 * ordering.
 */
#include "RevaluationFixture.h"

#include "books/Messages.h"
#include "books/VoucherDateCheck.h"
#include "closing/ExchangeRateBookings.h"
#include "closing/Revaluation.h"
#include "platform/db/Statement.h"
#include "platform/grid/GridData.h"
#include "support/Amount.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <tuple>

using closing::WechselkursRow;
using platform::Money;
using testsupport::m;

namespace {

const QString EUR = QStringLiteral("EUR");
const QString CHF = QStringLiteral("CHF");

// One revaluation booking as the journal holds it.
struct Booked {
    QString text;
    int soll;
    int haben;
    Money betrag;
    // A defaulted equality lets whole vectors of bookings be compared in one EXPECT_EQ.
    bool operator==(const Booked&) const = default;
};

// gtest uses this PrintTo to show a Booked in failure messages instead of raw bytes.
void PrintTo(const Booked& b, std::ostream* out)
{
    *out << b.text.toStdString() << ' ' << b.soll << '/' << b.haben << ' ' << b.betrag.toDisplayString().toStdString();
}

// The revaluation bookings of a book, checking the columns every one of them carries.
std::vector<Booked> booked(closingtest::RevaluationBook& book, const QDate& beleg = QDate(2025, 3, 15))
{
    // Ordered by Buchung_Nr, so the bookings come back in the order the run wrote them.
    platform::db::Statement select(book.connection(), QStringLiteral(
        "select Text1, SollKonto_Nr, HabenKonto_Nr, BasisBetrag, BelegDatum, BuchungsDatum, MwSt_Code "
        "from Buchung where BuchungsTyp = 'KursDiffBuchung' order by Buchung_Nr"));
    select.execute();
    std::vector<Booked> rows;
    while (select.next()) {
        rows.push_back({select.getString(0), static_cast<int>(select.getInt(1)), static_cast<int>(select.getInt(2)),
                        select.getMoney(3)});
        // BelegDatum defaults to 15.03.2025, the book's today; BuchungsDatum must always be the
        // clock's date and MwSt_Code "e".
        EXPECT_EQ(select.getDate(4), beleg);
        EXPECT_EQ(select.getDate(5), book.clock().now().date());
        EXPECT_EQ(select.getString(6), QStringLiteral("e"));
    }
    return rows;
}

// After a run: a sound book, the foreign balances as they were, and a second run that books nothing.
void expectSoundAndDone(closingtest::RevaluationBook& book, const char* fwBank = "1000.00")
{
    EXPECT_TRUE(book.bookViolations().isEmpty()) << book.bookViolations().join('\n').toStdString();
    EXPECT_EQ(book.fwSaldo(1025), m(fwBank));
    EXPECT_EQ(book.fwSaldo(2030), m("500.00"));
    const int journal = book.rows("Buchung");
    // A second run must return 0 and add no journal row.
    EXPECT_EQ(book.revaluate(), 0);
    EXPECT_EQ(book.rows("Buchung"), journal);
}

class RevaluationTest : public ::testing::Test {
protected:
    closingtest::RevaluationBook book;
};

TEST_F(RevaluationTest, BooksGainAndLossByClassAndSign)
{
    struct Case {
        const char* name;
        double rate;
        std::vector<Booked> bookings;
        const char* bank;
        const char* loan;
    };
    // euro_rises at 1.10: the bank goes from 1080.00 to 1100.00, a gain of 20.00 booked 1025/6950;
    // the loan goes from 540.00 to 550.00, a loss of 10.00 booked 6940/2030. euro_falls at 1.05:
    // the bank drops to 1050.00, a loss of 30.00; the loan drops to 525.00, a gain of 15.00.
    const std::vector<Case> cases{
        {"euro_rises", 1.10,
         {{QStringLiteral("Kursgewinn"), 1025, 6950, m("20.00")}, {QStringLiteral("Kursverlust"), 6940, 2030, m("10.00")}},
         "1100.00", "550.00"},
        {"euro_falls", 1.05,
         {{QStringLiteral("Kursverlust"), 6940, 1025, m("30.00")}, {QStringLiteral("Kursgewinn"), 2030, 6950, m("15.00")}},
         "1050.00", "525.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closingtest::RevaluationBook fresh;
        fresh.setExchangeRate(c.rate);
        // 4050 holds 100.00 EUR as well, so its balance is taken before the run to show the run
        // leaves it alone.
        const Money expense = fresh.saldo(4050);
        EXPECT_EQ(fresh.revaluate(), static_cast<int>(c.bookings.size()));
        EXPECT_TRUE(fresh.prompts().messages().isEmpty()) << fresh.prompts().lastMessage().toStdString();
        EXPECT_EQ(booked(fresh), c.bookings);
        // Each revalued balance is its euros at the rate, in cents.
        EXPECT_EQ(fresh.saldo(1025), m(c.bank));
        EXPECT_EQ(fresh.saldo(2030), m(c.loan));
        // The expense account in euros is read but never booked.
        EXPECT_EQ(fresh.saldo(4050), expense);
        expectSoundAndDone(fresh);
    }
}

TEST_F(RevaluationTest, TakesThePairInTheEnginesOrder)
{
    struct Case {
        const char* name;
        std::initializer_list<WechselkursRow> rows;
        const char* bank;
        const char* loan;
    };
    // The engine reads (base, foreign) first: CHF -> EUR 0.8 is 1.25 CHF per euro.
    const Case cases[] = {
        {"reverse_only", {{CHF, EUR, {}, 0.8}}, "1250.00", "625.00"},
        {"both_ways", {{EUR, CHF, {}, 1.10}, {CHF, EUR, {}, 0.8}}, "1250.00", "625.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closingtest::RevaluationBook fresh;
        fresh.setRates(c.rows);
        EXPECT_EQ(fresh.revaluate(), 2);
        EXPECT_EQ(fresh.saldo(1025), m(c.bank));
        EXPECT_EQ(fresh.saldo(2030), m(c.loan));
        expectSoundAndDone(fresh);
        // A posting now converts at the same rate: the next run has nothing to book.
        fresh.bookForeign(1025, 1020, "100.00");
        // 100.00 EUR at 1.25 adds 125.00, which shows the posting uses the rate the run used.
        EXPECT_EQ(fresh.saldo(1025), m(c.bank) + m("125.00"));
        EXPECT_EQ(fresh.revaluate(), 0);
    }
}

TEST_F(RevaluationTest, SkipsWhatHasNothingToRevalue)
{
    // A difference that rounds to 0 in cents books nothing.
    book.setExchangeRate(1.080004);
    EXPECT_EQ(book.revaluate(), 0);
    EXPECT_EQ(book.revaluationBookings(), 0);

    // An account whose euros are all gone keeps its base balance, whatever it is.
    closingtest::RevaluationBook emptied;
    emptied.setExchangeRate(1.10);
    // Taking the 1000.00 EUR back out at 1.10 removes 1100.00 from 1080.00, leaving -20.00 with no
    // euros behind it.
    emptied.bookForeign(1020, 1025, "1000.00");
    emptied.bookForeign(2030, 1020, "500.00");
    const Money bank = emptied.saldo(1025);
    EXPECT_EQ(bank, m("-20.00"));
    EXPECT_EQ(emptied.revaluate(), 0);
    EXPECT_EQ(emptied.saldo(1025), bank);
    EXPECT_TRUE(emptied.bookViolations().isEmpty());
}

TEST_F(RevaluationTest, RevaluesAnOverdrawnForeignBank)
{
    book.bookForeign(1020, 1025, "1500.00");   // 500.00 EUR overdrawn, -540.00 CHF
    book.setExchangeRate(1.10);
    // At -500.00 EUR the bank goes from -540.00 to -550.00, a loss of 10.00 booked against 1025;
    // the loan adds the second booking.
    EXPECT_EQ(book.revaluate(), 2);
    EXPECT_EQ(book.saldo(1025), m("-550.00"));
    const std::vector<Booked> rows = booked(book);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Booked{QStringLiteral("Kursverlust"), 6940, 1025, m("10.00")}));
    expectSoundAndDone(book, "-500.00");
}

TEST_F(RevaluationTest, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(closingtest::RevaluationBook&)> arrange;
        QString message;
    };
    // no_foreign_bookings has nothing to revalue. second_of_three_without_rate drops the USD rate
    // after posting, so the run is refused even though EUR and GBP both have rates.
    // lock_date_today locks the run's own date, 15.03.2025.
    const Case cases[] = {
        {"no_foreign_bookings", [](closingtest::RevaluationBook&) {}, closing::kKeineKursbuchungenText},
        {"second_of_three_without_rate",
         [](closingtest::RevaluationBook& b) {
             b.addKonto(1026, QStringLiteral("Bank USD"), 1, 124, {}, QStringLiteral("Aktiv"), QStringLiteral("USD"));
             b.addKonto(1027, QStringLiteral("Bank GBP"), 1, 124, {}, QStringLiteral("Aktiv"), QStringLiteral("GBP"));
             b.setRates({{EUR, CHF, {}, 1.08}, {QStringLiteral("USD"), CHF, {}, 0.9}, {QStringLiteral("GBP"), CHF, {}, 1.1}});
             ASSERT_TRUE(b.reload());
             b.bookForeign(1025, 1020, "100.00");
             b.bookForeign(1026, 1020, "100.00");
             b.bookForeign(1027, 1020, "100.00");
             b.setRates({{EUR, CHF, {}, 1.20}, {QStringLiteral("GBP"), CHF, {}, 1.2}});
         },
         books::messages::kRateMissing},
        {"lock_date_today",
         [](closingtest::RevaluationBook& b) {
             b.bookForeign(1025, 1020, "100.00");
             b.setExchangeRate(1.20);
             b.session().State().DatumSperre = QStringLiteral("15.03.2025");
         },
         books::kInSperreText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built with false, so only what each case arranges is in the books.
        closingtest::RevaluationBook fresh(false);
        c.arrange(fresh);
        const Money total = fresh.balanceTotal();
        const Money bank = fresh.saldo(1025);
        const int journal = fresh.rows("Buchung");
        const int ledger = fresh.rows("KontoPosition");
        // The arranged postings may have raised prompts; clearing them leaves the refusal as the
        // only message to compare.
        fresh.prompts().clearMessages();
        EXPECT_EQ(fresh.revaluate(), std::nullopt);
        EXPECT_EQ(fresh.prompts().messages(), QStringList{c.message});
        EXPECT_EQ(fresh.rows("Buchung"), journal);
        EXPECT_EQ(fresh.rows("KontoPosition"), ledger);
        EXPECT_EQ(fresh.balanceTotal(), total);
        EXPECT_EQ(fresh.saldo(1025), bank);
    }
}

TEST_F(RevaluationTest, AnErrorAtTheSecondBookingRollsTheRunBack)
{
    // The trigger fails every ledger insert on 2030. The gain on 1025 is written before the loan's
    // booking fails, so it must be undone as well: 1025 stays at 1080.00.
    book.execute(QStringLiteral("create exception E_TEST 'Testfehler'"));
    book.execute(QStringLiteral(
        "create trigger T_TEST for KontoPosition before insert as begin "
        "if (new.Konto_Nr = 2030) then exception E_TEST; end"));
    book.setExchangeRate(1.10);
    const Money total = book.balanceTotal();
    const int journal = book.rows("Buchung");
    EXPECT_EQ(book.revaluate(), std::nullopt);
    ASSERT_EQ(book.prompts().messages().size(), 1);
    // The single message starts with the database access error text.
    EXPECT_TRUE(book.prompts().lastMessage().startsWith(QStringLiteral("Fehler bei DB-Zugriff!\n")));
    EXPECT_EQ(book.rows("Buchung"), journal);
    EXPECT_EQ(book.balanceTotal(), total);
    EXPECT_EQ(book.saldo(1025), m("1080.00"));
    EXPECT_TRUE(book.bookViolations().isEmpty());
}

TEST_F(RevaluationTest, BooksTodayWithinThePeriodAndTheVoucherDateAtItsNearerEnd)
{
    struct Case {
        QDate today;
        QDate beleg;
    };
    // voucherDate keeps today when it lies in the period and otherwise takes the nearer end:
    // 10.01.2026 gives 31.12.2025 and 20.12.2024 gives 01.01.2025.
    const QString von = QStringLiteral("01.01.2025");
    const QString bis = QStringLiteral("31.12.2025");
    const Case cases[] = {
        {QDate(2025, 3, 15), QDate(2025, 3, 15)},
        {QDate(2026, 1, 10), QDate(2025, 12, 31)},
        {QDate(2024, 12, 20), QDate(2025, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(closing::Revaluation::voucherDate(c.today, von, bis), c.beleg) << c.today.toString().toStdString();

    // A year-end revaluation made in January of the next year.
    book.clock().set(QDate(2026, 1, 10));
    book.setExchangeRate(1.10);
    EXPECT_EQ(book.revaluate(), 2);
    platform::db::Statement select(book.connection(), QStringLiteral(
        "select distinct p.BelegDatum, p.BuchungsDatum from KontoPosition p join Buchung b on b.Buchung_Nr = p.Buchung_Nr "
        "where b.BuchungsTyp = 'KursDiffBuchung'"));
    select.execute();
    ASSERT_TRUE(select.next());
    EXPECT_EQ(select.getDate(0), QDate(2025, 12, 31));
    EXPECT_EQ(select.getDate(1), QDate(2026, 1, 10));
    EXPECT_FALSE(select.next());
    select.close();
}

TEST_F(RevaluationTest, EachBookingIsOneJournalRowWithTwoLedgerRows)
{
    book.setExchangeRate(1.10);
    EXPECT_EQ(book.revaluate(), 2);
    // Sorting by HabenBasis puts each booking's debit row, whose HabenBasis is 0, before its
    // credit row.
    platform::db::Statement select(book.connection(), QStringLiteral(
        "select p.Konto_Nr, p.Gegenkonto_Nr, p.SollBasis, p.HabenBasis, p.SHBasis, p.Text1 from KontoPosition p "
        "join Buchung b on b.Buchung_Nr = p.Buchung_Nr where b.BuchungsTyp = 'KursDiffBuchung' "
        "order by p.Buchung_Nr, p.HabenBasis"));
    select.execute();
    struct Row {
        int konto, gegen;
        const char *soll, *haben, *sh;
    };
    // Gain: 1025 up (asset), 6950 up (revenue); loss: 6940 up (expense), 2030 up (liability).
    const Row expected[] = {{1025, 6950, "20.00", "0", "20.00"}, {6950, 1025, "0", "20.00", "20.00"},
                            {6940, 2030, "10.00", "0", "10.00"}, {2030, 6940, "0", "10.00", "10.00"}};
    for (const Row& r : expected) {
        ASSERT_TRUE(select.next());
        EXPECT_EQ(select.getInt(0), r.konto);
        EXPECT_EQ(select.getInt(1), r.gegen);
        EXPECT_EQ(select.getMoney(2), m(r.soll));
        EXPECT_EQ(select.getMoney(3), m(r.haben));
        EXPECT_EQ(select.getMoney(4), m(r.sh));
    }
    EXPECT_FALSE(select.next());
    select.close();
    expectSoundAndDone(book);
}

TEST_F(RevaluationTest, TheBookingsPageListsInTheDatabasesOrder)
{
    // Written out of order, with a currency that differs only by a trailing blank and one beyond ASCII.
    platform::db::Statement insert(book.connection(), QStringLiteral(
        "insert into Buchung (Buchung_Nr, BelegDatum, BuchungsDatum, Text1, FremdWaehrung, BuchungsTyp) "
        "values (:Nr, '2025-02-01', '2025-02-01', :Text, :FW, :Typ)"));
    // Seven Kursbuchung rows in an order unlike their numbers, and three KursDiffBuchung rows,
    // also out of order.
    const std::vector<std::tuple<int, const char*, const char*>> rows{
        {903, "e", "KursDiffBuchung"}, {701, "USD", "Kursbuchung"}, {702, "EUR", "Kursbuchung"},
        {901, "e", "KursDiffBuchung"}, {703, "USD", "Kursbuchung"}, {704, "GBP", "Kursbuchung"},
        {705, "EUR ", "Kursbuchung"},  {706, "EUR", "Kursbuchung"},  {707, "ÄUD", "Kursbuchung"},
        {902, "e", "KursDiffBuchung"}};
    for (const auto& [nr, currency, typ] : rows)
        insert.setInt("Nr", nr).setString("Text", QStringLiteral("Zahlung %1").arg(nr))
            .setString("FW", QString::fromUtf8(currency)).setString("Typ", QString::fromLatin1(typ)).execute();

    closing::KursBuchungenPage& page = book.rates().KursBuchungen();
    ASSERT_TRUE(page.read());
    // Each row whole: number, currency and text as the database's own ORDER BY lists them.
    const auto listed = [](const platform::grid::GridData& grid, bool withCurrency) {
        QStringList lines;
        for (int row = 0; row < grid.rowCount(); ++row)
            lines << QString::number(std::get<std::int64_t>(grid.value(row, QStringLiteral("Buchung_Nr")))) + '|' +
                         (withCurrency ? std::get<QString>(grid.value(row, QStringLiteral("FremdWaehrung"))) : QString()) +
                         '|' + std::get<QString>(grid.value(row, QStringLiteral("Text1")));
        return lines;
    };
    // The reference query goes through the same grid conversion, so both sides become identical
    // strings for EXPECT_EQ.
    const auto ordered = [&](const char* sql, bool withCurrency) {
        platform::db::Statement select(book.connection(), QString::fromLatin1(sql));
        return listed(*platform::grid::GridData::fromStatement(select), withCurrency);
    };
    // The expected order comes from the database's ORDER BY, so its collation of "EUR " and "ÄUD"
    // decides, not Qt's comparison.
    const QStringList kurs = ordered("select Buchung_Nr, FremdWaehrung, Text1 from Buchung where BuchungsTyp = 'Kursbuchung' "
                                     "order by FremdWaehrung, Buchung_Nr desc", true);
    ASSERT_EQ(kurs.size(), 9);  // seven written here, two of the fixture (its expense booking is none)
    EXPECT_EQ(listed(*page.cxGrid6, true), kurs);
    EXPECT_EQ(listed(*page.cxGrid7, false),
              ordered("select Buchung_Nr, Text1 from Buchung where BuchungsTyp = 'KursDiffBuchung' order by Buchung_Nr", false));
    // Exactly the three revaluation rows written here, none from the fixture.
    EXPECT_EQ(page.cxGrid7->rowCount(), 3);
}

}  // namespace

/*
 * Checks the rounding compensation action. For each month of the chosen year whose ledger rows do
 * not balance, the action writes one row on account 1100, dated the first of that month, that
 * takes up the difference. The fixture inserts unbalanced rows directly, answers the year prompt,
 * calls mRundungClick and reads back the written rows by their text 'Rundungsausgleich'. The tests
 * cover which accounts and dates count, February's last day in leap and common years, cancelling,
 * bad input and a failing insert. They also check that the written rows change no balance and
 * raise no book violation.
 */
#include "RevaluationFixture.h"

#include "platform/db/Statement.h"
#include "support/Amount.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::Money;
using testsupport::m;

namespace {

// A compensation row as the ledger holds it.
struct Compensation {
    QDate belegDatum;
    Money soll;
    Money haben;
    // Signed amount of the row: a debit gives a positive value and a credit a negative one, so a
    // 0.05 credit reads -0.05.
    Money sh;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of rows field by field.
    bool operator==(const Compensation&) const = default;
};

// GoogleTest finds this through argument lookup, so a failed comparison prints the date and the
// three amounts.
void PrintTo(const Compensation& c, std::ostream* out)
{
    *out << c.belegDatum.toString(Qt::ISODate).toStdString() << ' ' << c.soll.toDisplayString().toStdString() << ' '
         << c.haben.toDisplayString().toStdString() << ' ' << c.sh.toDisplayString().toStdString();
}

class RoundingCompensationTest : public ::testing::Test {
protected:
    closingtest::RevaluationBook book{false};

    // A ledger row that no booking balances, as rounding leaves them.
    void unbalanced(int konto, const QDate& date, const char* soll, const char* haben)
    {
        // Every row gets booking number 77 and text 'Rest'. The text keeps these rows out of
        // compensations(), which selects only 'Rundungsausgleich'.
        platform::db::Statement insert(book.connection(), QStringLiteral(
            "insert into KontoPosition (Buchung_Nr, Konto_Nr, BelegDatum, SollBasis, HabenBasis, Text1) "
            "values (77, :Konto, :Datum, :Soll, :Haben, 'Rest')"));
        insert.setInt(QStringLiteral("Konto"), konto)
            .setDate(QStringLiteral("Datum"), date)
            .setMoney(QStringLiteral("Soll"), m(soll))
            .setMoney(QStringLiteral("Haben"), m(haben))
            .execute();
    }
    // Returns all compensation rows in date order, so the comparison with an expected vector does
    // not depend on insert order. For each row it also checks account 1100, booking number 0 and
    // counter account 0.
    std::vector<Compensation> compensations()
    {
        platform::db::Statement select(book.connection(), QStringLiteral(
            "select BelegDatum, SollBasis, HabenBasis, SHBasis, Konto_Nr, Buchung_Nr, Gegenkonto_Nr, Konto_Name "
            "from KontoPosition where Text1 = 'Rundungsausgleich' order by BelegDatum"));
        select.execute();
        std::vector<Compensation> rows;
        while (select.next()) {
            rows.push_back({select.getDate(0), select.getMoney(1), select.getMoney(2), select.getMoney(3)});
            EXPECT_EQ(select.getInt(4), 1100);
            EXPECT_EQ(select.getInt(5), 0);
            EXPECT_EQ(select.getInt(6), 0);
        }
        return rows;
    }
    // Queues year as the answer to the four-character year prompt, then runs the action. A nullopt
    // answer is the cancelled prompt. The result is the number of rows written, or nullopt when
    // the run stops.
    std::optional<int> run(const std::optional<QString>& year)
    {
        book.prompts().expectInput(year, QStringLiteral("Jahr (4 Zeichen)"));
        return book.rounding().mRundungClick();
    }
};

TEST_F(RoundingCompensationTest, BalancesEachMonthOnTheCollectiveDebtorAccount)
{
    book.post(book.request(1000, 3200, "250.00"));   // balanced bookings leave their months alone
    unbalanced(1000, QDate(2025, 1, 20), "10000.05", "0");          // debits above
    unbalanced(3200, QDate(2025, 1, 21), "0", "10000.00");
    unbalanced(1020, QDate(2025, 2, 28), "0", "0.10");              // credits above, last day of February
    unbalanced(100001, QDate(2025, 4, 2), "5.00", "0");             // class 6 is ignored
    unbalanced(9000, QDate(2025, 5, 31), "0.03", "0");              // class 5 counts
    unbalanced(1000, QDate(2026, 1, 1), "1.00", "0");               // another year
    // Taken before the run, to show afterwards that the compensation rows move no balance.
    const Money total = book.balanceTotal();

    // January is 0.05 over on debits, February 0.10 over on credits and May 0.03 over on debits.
    // The April row on 100001 and the 2026 row are left out. That gives three rows, each on the
    // side opposite its month's excess.
    EXPECT_EQ(run(QStringLiteral("2025")), 3);
    EXPECT_EQ(book.prompts().messages(), QStringList{QStringLiteral("Ausgleich erfolgreich!")});
    EXPECT_EQ(compensations(), (std::vector<Compensation>{
                                   {QDate(2025, 1, 1), Money(), m("0.05"), m("-0.05")},
                                   {QDate(2025, 2, 1), m("0.10"), Money(), m("0.10")},
                                   {QDate(2025, 5, 1), Money(), m("0.03"), m("-0.03")},
                               }));
    // No balance changes; the rows take part in the months' sums, so a second run writes nothing.
    EXPECT_EQ(book.balanceTotal(), total);
    EXPECT_EQ(run(QStringLiteral("2025")), 0);
    EXPECT_EQ(compensations().size(), 3u);
}

TEST_F(RoundingCompensationTest, FebruaryEndsAsTheCalendarSays)
{
    struct Case {
        int year;
        QDate lastDay;
        bool counted;
    };
    // Each case books 0.01 on the given day and expects the compensation in February only when
    // that day lies in February of its year.
    const Case cases[] = {
        {2016, QDate(2016, 2, 29), true},
        {2015, QDate(2015, 2, 28), true},
        {2100, QDate(2100, 2, 28), true},
        {2100, QDate(2100, 3, 1), false},   // March, not February: 2100 has no 29 February
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastDay.toString(Qt::ISODate).toStdString());
        // Clearing the ledger keeps rows from earlier cases, and the compensations they caused,
        // out of this case's count of one.
        book.execute(QStringLiteral("delete from KontoPosition"));
        unbalanced(1000, c.lastDay, "0.01", "0");
        EXPECT_EQ(run(QString::number(c.year)), 1);
        const auto rows = compensations();
        ASSERT_EQ(rows.size(), 1u);
        // 2016 is a leap year and 2100 is not, since it divides by 100 but not by 400. So
        // 2016-02-29 counts as February, while 2100-03-01 is March.
        EXPECT_EQ(rows[0].belegDatum, QDate(c.year, c.counted ? 2 : 3, 1));
    }
}

TEST_F(RoundingCompensationTest, CancelNonNumbersAndErrorsWriteNothing)
{
    unbalanced(1000, QDate(2025, 1, 20), "0.05", "0");
    unbalanced(1000, QDate(2025, 3, 20), "0.05", "0");
    book.prompts().clearMessages();
    // A cancelled prompt returns nullopt and shows no message at all.
    EXPECT_EQ(run(std::nullopt), std::nullopt);
    EXPECT_TRUE(book.prompts().messages().isEmpty());
    EXPECT_EQ(run(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(book.prompts().messages(), QStringList{QStringLiteral("'x' ist kein gültiger Integerwert.")});

    // The trigger fails only the insert dated 2025-03-01, which is March's compensation. January
    // needs one too, so the empty result below shows that no row of a failing run is kept.
    book.execute(QStringLiteral("create exception E_TEST 'Testfehler'"));
    book.execute(QStringLiteral(
        "create trigger T_TEST for KontoPosition before insert as begin "
        "if (new.BelegDatum = '2025-03-01') then exception E_TEST; end"));
    book.prompts().clearMessages();
    EXPECT_EQ(run(QStringLiteral("2025")), std::nullopt);
    EXPECT_TRUE(book.prompts().lastMessage().startsWith(QStringLiteral("Fehler bei DB-Zugriff!\n")));
    EXPECT_TRUE(compensations().empty());
    EXPECT_TRUE(book.prompts().unexpected().isEmpty());
}

TEST_F(RoundingCompensationTest, TheBookInvariantsLeaveTheCompensationRowsOut)
{
    book.post(book.request(1000, 3200, "250.00"));
    // A month made unbalanced by hand in a booking's own row.
    book.execute(QStringLiteral("update KontoPosition set SollBasis = SollBasis + 0.02 where Konto_Nr = 1000"));
    // Adding 0.02 to the debit of account 1000's row leaves that month 0.02 over, so exactly one
    // compensation row is written.
    EXPECT_EQ(run(QStringLiteral("2025")), 1);
    const QStringList violations = book.bookViolations();
    // Only the row changed by hand shows; the compensation row is no booking and moves no balance.
    EXPECT_EQ(violations.size(), 1) << violations.join('\n').toStdString();
}

}  // namespace

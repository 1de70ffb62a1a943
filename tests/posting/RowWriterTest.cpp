// The plain booking writer that other features call: the text it is given, the class sign rule,
// its own transaction when the caller has none, and the caller's rollback.

#include "PostingFixture.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/TransactionGuard.h"
#include "posting/BookingRowWriter.h"
#include "posting/JournalWriter.h"

#include <functional>

namespace postingtest {
namespace {

using platform::db::Statement;

int writePlain(posting::TBuchungsErfassung& engine, int soll, int sollSpalte, int haben, int habenSpalte, const char* amount)
{
    return engine.GenerateBuchung({QDate(2025, 3, 1), QDate(2025, 3, 2), sollSpalte, habenSpalte, QStringLiteral("Soll"),
                                   QStringLiteral("Haben"), soll, haben, m(amount), QStringLiteral("EUR"), m("1.00"),
                                   QStringLiteral("Skonto"), QStringLiteral("B-7")});
}

TEST_F(PostingFixture, GenerateBuchungStoresItsTextAndFollowsTheClassSignRule)
{
    engine().cbStammText.Text = QStringLiteral("Anderer Text");
    const int buchungNr = writePlain(engine(), 1020, 1, 9000, 5, "50.00");
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_EQ(saldo(1020), m("50.00"));
    EXPECT_TRUE(saldo(9000).isZero());

    Statement rowsOf(connection(), QStringLiteral(
        "select Konto_Nr, Text1, SollBasis, HabenBasis, SHBasis, Beleg_Nr, FremdWaehrung from KontoPosition "
        "where Buchung_Nr = :Nr order by Konto_Nr"));
    rowsOf.setInt(QStringLiteral("Nr"), buchungNr).execute();
    QStringList rows;
    while (rowsOf.next()) {
        rows << QStringLiteral("%1 %2 %3/%4 %5 %6 %7").arg(rowsOf.getInt(0)).arg(rowsOf.getString(1))
                    .arg(rowsOf.getMoney(2).toString(), rowsOf.getMoney(3).toString(), rowsOf.getMoney(4).toString(),
                         rowsOf.getString(5), rowsOf.getString(6));
    }
    EXPECT_EQ(rows, (QStringList{"1020 Skonto 50.00/0.00 50.00 B-7 e", "9000 Skonto 0.00/50.00 0.00 B-7 e"}));
    expectBooksBalance();
}

TEST_F(PostingFixture, GenerateBuchungWritesInTheCallersTransaction)
{
    platform::db::TransactionGuard transaction(connection());
    const int first = writePlain(engine(), 4000, 3, 2000, 2, "10.00");
    const int second = writePlain(engine(), 2000, 2, 1020, 1, "10.00");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(saldo(4000), m("10.00"));
    EXPECT_TRUE(saldo(2000).isZero());
    EXPECT_EQ(saldo(1020), m("-10.00"));
    transaction.rollback();

    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_TRUE(balanceTotal().isZero());
}

TEST_F(PostingFixture, GenerateBuchungOnAnUnknownAccountThrowsAndLeavesNothing)
{
    EXPECT_THROW(writePlain(engine(), 1020, 1, 7777, 4, "10.00"), platform::db::DbError);
    EXPECT_FALSE(connection().inTransaction());
    EXPECT_EQ(rows("Buchung"), 0);
    EXPECT_TRUE(balanceTotal().isZero());
}

// Rows that balance at four decimals but not once each is kept in cents are refused before
// anything is written: 3.335 + 3.335 + 3.33 is 10.00, stored half to even it would be 10.01.
TEST_F(PostingFixture, JournalWriterRefusesAnAmountThatIsNotInWholeCents)
{
    struct Case {
        const char* name;
        std::function<void(posting::JournalEntry&)> change;
        QString field;
        const char* amount;
    };
    const Case cases[] = {
        {"a booking amount", [](posting::JournalEntry& e) { e.journal.BasisBetrag = m("10.005"); },
         QStringLiteral("Buchung.BasisBetrag"), "10.0050"},
        {"a foreign amount", [](posting::JournalEntry& e) { e.journal.Betrag = m("9.9999"); },
         QStringLiteral("Buchung.Betrag"), "9.9999"},
        {"ledger rows that add up only at four decimals",
         [](posting::JournalEntry& e) {
             posting::LedgerRow third = e.ledger[1];
             e.ledger[1].HabenBasis = m("3.335");
             e.ledger[1].SHBasis = m("3.335");
             third.HabenBasis = m("3.335");
             third.SHBasis = m("3.335");
             e.ledger.push_back(third);
             third.HabenBasis = m("3.33");
             third.SHBasis = m("3.33");
             e.ledger.push_back(third);
         },
         QStringLiteral("KontoPosition.SHBasis"), "3.3350"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posting::JournalEntry entry = posting::PlainEntry({QDate(2025, 3, 1), QDate(2025, 3, 2), 1, 4,
                                                           QStringLiteral("Bank"), QStringLiteral("Ertrag"), 1020,
                                                           3200, m("10.00")});
        c.change(entry);
        try {
            engine().RowWriter().write(entry);
            ADD_FAILURE() << "written";
        } catch (const platform::db::TooManyDecimals& error) {
            EXPECT_EQ(error.field(), c.field);
            EXPECT_EQ(error.amount().toExactString(), c.amount);
        }
        EXPECT_FALSE(connection().inTransaction());
        EXPECT_EQ(rows("Buchung"), 0);
        EXPECT_EQ(rows("KontoPosition"), 0);
        EXPECT_TRUE(balanceTotal().isZero());
    }
}

// Held balance changes move the balances when applied, none when the hold is dropped with the
// rollback; a hold inside a hold leaves the applying to the outer one.
TEST_F(PostingFixture, HeldBalancesMoveEachAccountOnceWhenAppliedAndNotAtAllWhenDropped)
{
    const auto entry = [](int soll, int sollSpalte, int haben, int habenSpalte, const char* amount) {
        return posting::PlainEntry({QDate(2025, 3, 1), QDate(2025, 3, 2), sollSpalte, habenSpalte, QStringLiteral("Soll"),
                                    QStringLiteral("Haben"), soll, haben, m(amount)});
    };
    posting::JournalWriter& journal = engine().Journal();
    {
        platform::db::TransactionGuard transaction(connection());
        const posting::HeldBalances balances(journal);
        journal.write(entry(1020, 1, 3200, 4, "1081.00"));    // the payment
        journal.write(entry(3200, 4, 1020, 1, "21.62"));      // its discount, on the same two accounts
        journal.holdBalances();
        journal.write(entry(1020, 1, 3200, 4, "1.00"));
        journal.applyHeldBalances();                          // the inner hold: nothing applied yet
        EXPECT_TRUE(saldo(1020).isZero());
        journal.applyHeldBalances();
        EXPECT_EQ(journal.takeWritten().balances.size(), 2u);  // 1020 and 3200
        transaction.commit();
    }
    EXPECT_EQ(saldo(1020), m("1060.38"));
    EXPECT_EQ(saldo(3200), m("1060.38"));
    {
        platform::db::TransactionGuard transaction(connection());
        const posting::HeldBalances balances(journal);
        journal.write(entry(1020, 1, 3200, 4, "500.00"));
        transaction.rollback();
    }
    journal.takeWritten();
    // Nothing of the dropped hold is applied by the next write.
    engine().RowWriter().write(entry(1020, 1, 3200, 4, "10.00"));
    EXPECT_EQ(saldo(1020), m("1070.38"));
    EXPECT_EQ(saldo(3200), m("1070.38"));
    expectBooksBalance();
}

}  // namespace
}  // namespace postingtest

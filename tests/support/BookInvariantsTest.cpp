/*
 * Checks the invariant checker, and the program's own integrity check, against one book written by
 * hand. The fixture builds a sound book in its constructor. Each parameterized case runs one more
 * script on it and compares the whole list of messages in order, so a case that also broke a
 * second invariant would fail. The checker's messages come through the fixture's bookViolations
 * and the program's through books::BooksCheck::faults. A last test shows that balances present
 * when a BookInvariants is made count as openings, while later changes do not.
 */
#include "support/BookInvariants.h"
#include "support/TemplateBookkeeping.h"

#include "books/integrity/BooksCheck.h"

#include <gtest/gtest.h>

namespace {

using testsupport::BookInvariants;

// A sound book written by hand: the debtor 100001 owes a sale of 100.00 (its own row beside the
// collective account 1100, its open item 1 named on the journal row), and 50.00 EUR came into the
// foreign bank account at 54.00 CHF.
class BookInvariantsTest : public ::testing::Test {
protected:
    BookInvariantsTest()
    {
        // Every figure the invariants compare is written on both sides: journal row, ledger rows
        // and balance change together. Booking 1 puts 100 on 1100, on 3200 and on the partner's
        // own row 100001, and open item 1 has 100 open. Booking 2 puts 54 CHF on 1025 with 50 in
        // its foreign column SH, so FW_Saldo moves by 50 and Saldo by 54.
        books.connection().executeScript(QStringLiteral(R"(
            insert into Konto (Konto_Nr, Name, Spalten_Nr) values (1000, 'Kasse', 1);
            insert into Konto (Konto_Nr, Name, Spalten_Nr, Kurs_Konto, Fremdwaehrung) values (1025, 'Bank EUR', 1, 'Aktiv', 'EUR');
            insert into Konto (Konto_Nr, Name, Spalten_Nr) values (1100, 'Debitoren', 1);
            insert into Konto (Konto_Nr, Name, Spalten_Nr) values (3200, 'Warenertrag', 4);
            insert into Konto (Konto_Nr, Name, Spalten_Nr) values (100001, 'Muster AG', 6);
            insert into Debitoren (Debitor_Nr, Name, Waehrung) values (100001, 'Muster AG', 'CHF');

            insert into Buchung (Buchung_Nr, SollKonto_Nr, HabenKonto_Nr, BasisBetrag, OP_Nr) values (1, 100001, 3200, 100, 1);
            insert into Debitoren_OP (OP_Nr, Debitor_Nr, Beleg, OffenerBetrag, OffenerBasisBetrag, Status_Sign)
                values (1, 100001, 'R-1', 100, 100, 'A');
            insert into KontoPosition (Buchung_Nr, Konto_Nr, SollBasis, SHBasis) values (1, 1100, 100, 100);
            insert into KontoPosition (Buchung_Nr, Konto_Nr, HabenBasis, SHBasis) values (1, 3200, 100, 100);
            insert into KontoPosition (Buchung_Nr, Konto_Nr, SollBasis, SHBasis) values (1, 100001, 100, 100);
            update Konto set Saldo = Saldo + 100 where Konto_Nr in (1100, 3200, 100001);

            insert into Buchung (Buchung_Nr, SollKonto_Nr, HabenKonto_Nr, BasisBetrag) values (2, 1025, 3200, 54);
            insert into KontoPosition (Buchung_Nr, Konto_Nr, SollBasis, SHBasis, SH) values (2, 1025, 54, 54, 50);
            insert into KontoPosition (Buchung_Nr, Konto_Nr, HabenBasis, SHBasis) values (2, 3200, 54, 54);
            update Konto set Saldo = Saldo + 54, FW_Saldo = FW_Saldo + 50 where Konto_Nr = 1025;
            update Konto set Saldo = Saldo + 54 where Konto_Nr = 3200;
        )"));
    }

    // gtest makes a fresh fixture for each test, so this member is constructed anew and each case
    // starts from the book written above.
    testsupport::TemplateBookkeeping books;
};

TEST_F(BookInvariantsTest, SoundBookHasNoViolation)
{
    EXPECT_EQ(books.bookViolations(), QStringList());
}

// Each case breaks the sound book in one way, and the checker names exactly that.
struct BrokenCase {
    // Becomes the test's name suffix through the lambda at the end of each instantiation, so it
    // may hold only letters, digits and underscores.
    const char* name;
    // SQL run on top of the sound book, several statements in one string separated by semicolons.
    const char* script;
    // Every message expected, in the order the check returns them; an empty list would assert that
    // the change went unnoticed.
    QStringList expected;
};

// Reuses the sound-book fixture, so every case starts from the same book.
class BrokenBook : public BookInvariantsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenBook, NamesTheBrokenInvariant)
{
    // Converted as Latin-1, so the scripts must keep to that character set.
    books.connection().executeScript(QString::fromLatin1(GetParam().script));
    // In foreign_balance_without_its_rows, FW_Saldo goes from 50 to 55 while the rows' SH stays at
    // 50. In booking_naming_another_item, no booking names item 1 any more, so it shows 0 booked
    // while the partner's sums stay untouched.
    EXPECT_EQ(books.bookViolations(), GetParam().expected);
}

// In ledger_row_without_its_balance_change only 3200's Saldo moves, so 1000 shows rows of 10
// against a change of 0, and booking 3 still balances. In
// personal_account_beside_the_collective_share the partner's row is not counted in the booking's
// sums, so debits and credits stay at 100. Its own account of 101 then differs from the 100 on
// 1100 and from item 1's 100 open, and the item reads 101 booked. In the 4711 case, 1000's row
// carries SHBasis -5 and its Saldo falls by 5, so only the missing account is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenBook,
    ::testing::Values(
        BrokenCase{"ledger_row_without_its_balance_change",
                   "insert into KontoPosition (Buchung_Nr, Konto_Nr, SollBasis, SHBasis) values (3, 1000, 10, 10);"
                   "insert into KontoPosition (Buchung_Nr, Konto_Nr, HabenBasis, SHBasis) values (3, 3200, 10, 10);"
                   "update Konto set Saldo = Saldo + 10 where Konto_Nr = 3200;",
                   {"account 1000: ledger rows 10.0000, balance change 0.0000"}},
        BrokenCase{"unbalanced_journal",
                   "insert into KontoPosition (Buchung_Nr, Konto_Nr, SollBasis, SHBasis) values (3, 1000, 10, 10);"
                   "insert into KontoPosition (Buchung_Nr, Konto_Nr, HabenBasis, SHBasis) values (3, 3200, 9, 9);"
                   "update Konto set Saldo = Saldo + 10 where Konto_Nr = 1000;"
                   "update Konto set Saldo = Saldo + 9 where Konto_Nr = 3200;",
                   {"booking 3: debits 10.0000, credits 9.0000"}},
        BrokenCase{"foreign_balance_without_its_rows",
                   "update Konto set FW_Saldo = FW_Saldo + 5 where Konto_Nr = 1025;",
                   {"account 1025: foreign ledger rows 50.0000, foreign balance change 55.0000"}},
        BrokenCase{"personal_account_beside_the_collective_share",
                   "update KontoPosition set SHBasis = 101 where Konto_Nr = 100001;"
                   "update Konto set Saldo = 101 where Konto_Nr = 100001;",
                   {"partner 100001: own account 101.0000, share of the collective account 100.0000",
                    "partner 100001: own account 101.0000, open items 100.0000",
                    "item D 1 of partner 100001: open 100.0000, booked 101.0000"}},
        BrokenCase{"open_item_changed_without_a_booking",
                   "update Debitoren_OP set OffenerBasisBetrag = 90 where OP_Nr = 1;",
                   {"partner 100001: own account 100.0000, open items 90.0000",
                    "item D 1 of partner 100001: open 90.0000, booked 100.0000"}},
        BrokenCase{"booking_naming_another_item",
                   "update Buchung set OP_Nr = 2 where Buchung_Nr = 1;",
                   {"item D 1 of partner 100001: open 100.0000, booked 0.0000"}},
        BrokenCase{"ledger_rows_of_an_account_the_chart_lacks",
                   "insert into KontoPosition (Buchung_Nr, Konto_Nr, SollBasis, SHBasis) values (3, 4711, 5, 5);"
                   "insert into KontoPosition (Buchung_Nr, Konto_Nr, HabenBasis, SHBasis) values (3, 1000, 5, -5);"
                   "update Konto set Saldo = Saldo - 5 where Konto_Nr = 1000;",
                   {"account 4711: ledger rows without an account in the chart"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// The program's own check after an unclean close reads the same book whole, without openings, and
// names in German each figure that disagrees and where.
TEST_F(BookInvariantsTest, TheProgramsCheckFindsASoundBookSound)
{
    // The program's check reads the whole book without openings, so every balance must equal its
    // rows outright; the fixture raises each balance only together with its rows.
    EXPECT_EQ(books::BooksCheck(books.connection()).faults(), QStringList());
}

class BrokenForTheProgram : public BookInvariantsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenForTheProgram, NamesWhatAndWhere)
{
    books.connection().executeScript(QString::fromLatin1(GetParam().script));
    EXPECT_EQ(books::BooksCheck(books.connection()).faults(), GetParam().expected);
}

// Messages are in German, and amounts have two decimals with an apostrophe as thousands separator
// (1'090.00). ledger_rows_without_their_journal_row adds rows for a booking 3 that has no Buchung
// row, giving one message per account. a_torn_ledger_row changes only HabenBasis and leaves
// SHBasis at 100, so booking 1's Soll and Haben columns disagree. The interim case makes 1025 the
// VAT interim account, so its balance of 54.00 meets the 7.70 parked on item 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenForTheProgram,
    ::testing::Values(
        BrokenCase{"ledger_rows_without_their_journal_row",
                   "insert into KontoPosition (Buchung_Nr, Konto_Nr, SollBasis, SHBasis) values (3, 1000, 10, 10);"
                   "insert into KontoPosition (Buchung_Nr, Konto_Nr, HabenBasis, SHBasis) values (3, 3200, 10, 10);",
                   {"Buchung 3: Kontopositionen auf Konto 1000 ohne Buchung im Journal",
                    "Buchung 3: Kontopositionen auf Konto 3200 ohne Buchung im Journal"}},
        BrokenCase{"ledger_rows_of_an_account_the_chart_lost",
                   "delete from Konto where Konto_Nr = 1000;"
                   "insert into KontoPosition (Buchung_Nr, Konto_Nr, SollBasis, SHBasis) values (2, 1000, 0, 0);",
                   {"Konto 1000: Kontopositionen eines Kontos, das im Kontenplan fehlt"}},
        BrokenCase{"a_torn_ledger_row",
                   "update KontoPosition set HabenBasis = 90 where Buchung_Nr = 1 and Konto_Nr = 3200;",
                   {"Buchung 1: Soll 100.00, Haben 90.00"}},
        BrokenCase{"an_item_beside_its_partners_account",
                   "update Debitoren_OP set OffenerBasisBetrag = 1090 where OP_Nr = 1;",
                   {"Personenkonto 100001: Saldo 100.00, offene Posten 1'090.00"}},
        BrokenCase{"an_interim_account_beside_what_the_items_hold",
                   "update Buchhaltung set UStIstVKonto_Nr = 1025;"
                   "insert into DOP_IstV (OP_Nr, Konto_Nr, IstVKonto_Nr, BasisBetrag, MwSt_Prozent) values (1, 2200, 1025, 7.70, 7.7);",
                   {"Zwischenkonto 1025: Saldo 54.00, in den offenen Posten zurückgestellt 7.70"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Balances that were there when the checker was made are opening values; a change after it is not.
TEST_F(BookInvariantsTest, OpeningValuesAreTheBalancesWithoutRowsWhenTheCheckerIsMade)
{
    // This change is made before the checker exists. Saldo is 554 against rows of 54, giving an
    // opening of 500. FW_Saldo is 20 against SH rows of 50, giving an opening of -30. So nothing
    // is reported.
    books.execute(QStringLiteral("update Konto set Saldo = Saldo + 500, FW_Saldo = 20 where Konto_Nr = 1025"));
    const BookInvariants invariants(books.connection());
    EXPECT_EQ(invariants.violations(), QStringList());

    // This change comes after the checker is made. 555 less the opening of 500 is 55 against rows
    // of 54. The same object reports it, because its openings are kept from construction while
    // each call to violations reads the database as it stands.
    books.execute(QStringLiteral("update Konto set Saldo = Saldo + 1 where Konto_Nr = 1025"));
    EXPECT_EQ(invariants.violations(), QStringList{"account 1025: ledger rows 54.0000, balance change 55.0000"});
}

}  // namespace

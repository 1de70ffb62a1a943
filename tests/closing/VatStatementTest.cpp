/*
 * Tests the VAT returns of the effective and saldo methods over a VatBook with bookings already in
 * place. Some tests drive the dialog objects: FormShow first, then the period boxes, then
 * DatenAufbauen or cxButton1Click, and then read the row the run wrote through book.result. Others
 * call VatStatementCore::compute directly and check its figures and its list of disagreements.
 * expectFigures compares tables of hand-worked amounts, and expectFormChecksHold applies the
 * form's own checks of turnover against tax. Further tests cover periods and titles, cent
 * rounding, reductions spread over rate lines, acquisition tax, the cash basis, the printed
 * reports and the Qt dialogs' wiring.
 */
#include "StatementsFixture.h"
#include "VatFixture.h"

#include "books/BookkeepingState.h"
#include "books/datamodule/TDataModule1.h"
#include "closing/ui/VatStatementDialogs.h"
#include "platform/db/Statement.h"
#include "platform/ui/ModalDialogs.h"
#include "support/Amount.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using closing::VatMethod;
using closing::VatPeriodChoice;
using platform::Money;
using testsupport::m;
using Kind = closing::VatPeriodChoice::Kind;

namespace {

// Each test gets a fresh book. effektiv() and saldo() hand out the statement objects of that book,
// so a period or rate set in one call is still there in the next.
class VatStatementTest : public ::testing::Test {
protected:
    closingtest::VatBook book;

    closing::TMwStEffektiv& effektiv() { return book.statements().MwStEffektiv(); }
    closing::TMwStSaldo& saldo() { return book.statements().MwStSaldo(); }

    // cxRadioGroup1PropertiesChange runs before the index is written, so the box switch it
    // triggers happens first. The index goes to the box of the kind: Monat to cxComboBox2, Quartal
    // to cxComboBox3, Halbjahr to cxComboBox1. An index of -1 leaves the chosen box empty.
    static void choose(VatPeriodChoice& period, Kind kind, int index, const QString& year = QStringLiteral("2025"))
    {
        period.cxRadioGroup1 = kind;
        period.cxRadioGroup1PropertiesChange();
        (kind == Kind::Monat ? period.cxComboBox2 : kind == Kind::Quartal ? period.cxComboBox3 : period.cxComboBox1) = index;
        period.Year.cbJahr = year;
    }
    // FormShow proposes a period of its own (see the last test), so the choice is made after it.
    // The return value is the stored result row, even when the run was refused.
    std::map<int, Money> runEffektiv(Kind kind, int index)
    {
        effektiv().FormShow();
        choose(effektiv().Period, kind, index);
        EXPECT_TRUE(effektiv().DatenAufbauen()) << book.prompts().lastMessage().toStdString();
        return book.result(VatMethod::Effektiv);
    }
    // Runs the calculation without the dialog, over von..bis inclusive and with no title. Rates
    // are only read by the saldo method. A missing result returns an empty map, so every expected
    // figure then fails instead of the test dereferencing nothing.
    std::map<int, Money> computed(VatMethod method, const QDate& von, const QDate& bis, closing::SaldoRates rates = {})
    {
        closing::VatStatementCore core(book.session());
        const auto computed = core.compute(method, {von, bis, QString()}, rates);
        EXPECT_TRUE(computed.has_value());
        if (!computed)
            return {};
        // Any disagreement fails the test here, so a rounding difference that is not a mis-coding
        // must not produce one.
        EXPECT_EQ(computed->disagreements, QStringList()) << von.toString().toStdString();
        return computed->figures;
    }
    // Moves the two revenue accounts onto the saldo form's two rate lines, 321 and 331, and 1170
    // onto 470. Nothing is reloaded here.
    void useSaldoFigures()
    {
        book.setKennzahl(3200, QStringLiteral("321"));
        book.setKennzahl(3210, QStringLiteral("331"));
        book.setKennzahl(1170, QStringLiteral("470"));
    }
};

struct Figure {
    int figure;
    const char* amount;
};

// A figure missing from the result counts as zero, so "0" expectations pass for absent columns.
// Figures that are not listed go unchecked.
void expectFigures(const std::map<int, Money>& result, std::initializer_list<Figure> figures)
{
    for (const Figure& f : figures) {
        const auto found = result.find(f.figure);
        EXPECT_EQ(found == result.end() ? Money() : found->second, m(f.amount)) << "Ziffer" << f.figure;
    }
}

// The figures of a return over a period, by hand.
struct PeriodCase {
    const char* name;
    // Both dates are included in the period, as the month ends used throughout show.
    QDate von, bis;
    std::initializer_list<Figure> figures;
};

// The rate lines of a return: what the form checks of each (turnover × rate = tax) and of all (= 299).
void expectFormChecksHold(const std::map<int, Money>& result, const QDate& von)
{
    // The tax figure of line L is L*10+5, e.g. 303 → 3035. Each tax must equal the cent-rounded
    // percentage of its turnover exactly: 950.00 at 8.1 % gives 76.95. vatLineRate is
    // dereferenced, so only rate lines belong in the list.
    Money lines;
    for (int line : {302, 303, 312, 313, 342, 343, 382, 383}) {
        const Money turnover = result.count(line) ? result.at(line) : Money();
        const Money tax = result.count(line * 10 + 5) ? result.at(line * 10 + 5) : Money();
        EXPECT_EQ(closing::percentOfInCents(turnover, *closing::vatLineRate(line, von)), tax) << "Ziffer" << line;
        // 382 and 383 are the acquisition lines; they are taxed but stay out of the 299 total,
        // which sums only the supply lines.
        if (line / 10 != 38)
            lines += turnover;
    }
    EXPECT_EQ(lines, result.at(299));
}

TEST_F(VatStatementTest, TheFirstQuarterByTheEffectiveMethodLeavesTheOpeningOutAndTotalsTheReturn)
{
    const Money bank = book.saldo(1020);
    // The totals by hand: 289 = 220+230+235+280 = 900.00; 200 = 299+289 = 1900.00; 399 =
    // 3.85+76.95+81.00 = 161.80; 479 = 400−415 = 103.40; 500 = 399−479 = 58.40.
    const auto result = runEffektiv(Kind::Quartal, 0);
    // Worked by hand in the fixture: the discount at 8.1 % and the credit note at 7.7 % leave
    // their rate lines, the non-deductible fifth of the input tax stays out of 400, the
    // correction booked against the input tax is subtracted.
    expectFigures(result, {{220, "500.00"}, {230, "300.00"}, {235, "100.00"}, {280, "0"}, {289, "900.00"},
                           {302, "50.00"}, {303, "950.00"}, {200, "1900.00"}, {299, "1000.00"},
                           {3025, "3.85"}, {3035, "76.95"}, {383, "1000.00"}, {3835, "81.00"}, {399, "161.80"},
                           {400, "113.40"}, {415, "10.00"}, {479, "103.40"}, {500, "58.40"}, {510, "0"}, {205, "0"}});
    expectFormChecksHold(result, QDate(2025, 1, 1));
    EXPECT_EQ(book.mwStTitle(), QStringLiteral("1.Quartal 2025"));
    // Running the statement books nothing: the bank balance is unchanged.
    EXPECT_EQ(book.saldo(1020), bank);
    EXPECT_EQ(book.saldo(6510), m("8.10"));
    EXPECT_EQ(book.bookViolations(), QStringList());
}

// A correction of the input tax is entered positive and subtracted, whichever class its account
// has; booked the other way it adds to the input tax.
TEST_F(VatStatementTest, InputTaxCorrectionsCountOnTheFormsSide)
{
    book.addKonto(2290, QStringLiteral("Vorsteuerkürzung Subventionen"), 2);
    book.setKennzahl(2290, QStringLiteral("420"));
    ASSERT_TRUE(book.reload());
    // June: a sale of 3'245.68 at 8.1 % (262.90 tax), a purchase with 631.80 input tax and the
    // usual correction, the expense against the correction account.
    book.book(1000, 3200, "3508.58", QDate(2025, 6, 2), QStringLiteral("AU81"));
    book.book(4000, 1020, "8431.80", QDate(2025, 6, 3), QStringLiteral("E81"));
    book.book(6000, 1179, "10.00", QDate(2025, 6, 10));
    expectFigures(computed(VatMethod::Effektiv, QDate(2025, 6, 1), QDate(2025, 6, 10)),
                  {{303, "3245.68"}, {3035, "262.90"}, {399, "262.90"}, {400, "631.80"}, {415, "10.00"},
                   {479, "621.80"}, {500, "0"}, {510, "358.90"}});

    // Each case books 10.00 on a day of its own (20th to 23rd) and computes that day alone, so
    // only its own booking counts. With no input tax that day, 479 is the negated sum of 415 and
    // 420.
    struct Case { const char* name; int soll; int haben; const char* z415; const char* z420; const char* z479; };
    const Case cases[] = {
        {"correction on an asset account", 6000, 1179, "10.00", "0", "-10.00"},
        {"correction reversed", 1179, 6000, "-10.00", "0", "10.00"},
        {"cut on a liability account", 6000, 2290, "0", "10.00", "-10.00"},
        {"cut reversed", 2290, 6000, "0", "-10.00", "10.00"},
    };
    int day = 20;
    for (const Case& c : cases) {
        const QDate date(2025, 6, day++);
        book.book(c.soll, c.haben, "10.00", date);
        SCOPED_TRACE(c.name);
        expectFigures(computed(VatMethod::Effektiv, date, date), {{415, c.z415}, {420, c.z420}, {479, c.z479}});
    }
}

// Mis-coded bookings make a return the authority refuses: the statement names the figure that
// disagrees and the accounts whose turnover and tax do not go together, writes nothing and shows no
// report. Books at 7.7 % on the account of 8.1 % are refused when they are booked; an account moved
// to another figure after its bookings still makes a return that refuses itself.
TEST_F(VatStatementTest, AReturnThatFailsTheFormsChecksIsRefusedNamingTheFigureAndTheAccounts)
{
    // March's stored row and title are the baseline: each refused run below must leave both
    // untouched.
    const auto march = runEffektiv(Kind::Monat, 2);
    using Core = closing::VatStatementCore;
    posting::Booking onTheNormalRate = book.request(1000, 3200, "107.70", QStringLiteral("U77"));
    onTheNormalRate.BelegDatum = QDate(2025, 6, 10);
    EXPECT_EQ(book.post(onTheNormalRate).result, posting::PostingResult::Refused);
    struct Case {
        const char* name;
        int month;
        int soll, haben;
        const char* amount;
        const char* code;
        QStringList lines;
        const char* movedTo = nullptr;   // 3210's figure after the booking, until the return ran
    };
    const Case cases[] = {
        {"a reduction without tax", 5, 3800, 1000, "100.00", "",
         {Core::LinesDisagreeText.arg(QStringLiteral("0.00"), QStringLiteral("-100.00")),
          Core::NoRateText.arg(235).arg(QStringLiteral("100.00"))}},
        {"a 7.7 % supply on an account moved to 8.1 %", 6, 1000, 3210, "107.70", "U77",
         {Core::TaxDisagreesText.arg(302).arg(QStringLiteral("7.70"), QStringLiteral("0.00"), QStringLiteral("7.7"),
                                              QStringLiteral("0.00")),
          Core::TaxDisagreesText.arg(303).arg(QStringLiteral("0.00"), QStringLiteral("100.00"), QStringLiteral("8.1"),
                                              QStringLiteral("8.10")),
          Core::TaxElsewhereText.arg(QStringLiteral("3210 Warenertrag alter Satz")).arg(303).arg(QStringLiteral("100.00"))
              .arg(3025).arg(QStringLiteral("2204 Geschuldete MWST alter Satz"))},
         "303"},
        {"tax without its turnover", 7, 1000, 2200, "5.00", "",
         {Core::TaxDisagreesText.arg(303).arg(QStringLiteral("5.00"), QStringLiteral("0.00"), QStringLiteral("8.1"),
                                              QStringLiteral("0.00")),
          Core::LineAccountsText.arg(303).arg(QStringLiteral("3200 Warenertrag"), QStringLiteral("2200 Geschuldete MWST"))}},
        {"turnover without its tax", 8, 1000, 3200, "100.00", "",
         {Core::TaxDisagreesText.arg(303).arg(QStringLiteral("0.00"), QStringLiteral("100.00"), QStringLiteral("8.1"),
                                              QStringLiteral("8.10")),
          Core::WithoutTaxText.arg(QStringLiteral("3200 Warenertrag")).arg(303).arg(QStringLiteral("100.00"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses its own month, 5 to 8, so earlier cases' bookings stay out of its period.
        book.book(c.soll, c.haben, c.amount, QDate(2025, c.month, 10), QString::fromLatin1(c.code));
        if (c.movedTo) {
            book.setKennzahl(3210, QString::fromLatin1(c.movedTo));
            ASSERT_TRUE(book.reload());
        }
        book.prompts().clearMessages();
        effektiv().FormShow();
        choose(effektiv().Period, Kind::Monat, c.month - 1);
        // The run button reports a refusal as a single message: ChecksFailedMessage followed by
        // one line per disagreement.
        effektiv().cxButton1Click();
        EXPECT_EQ(book.prompts().messages(),
                  QStringList{Core::ChecksFailedMessage + QLatin1Char('\n') + c.lines.join(QLatin1Char('\n'))});
        EXPECT_EQ(book.result(VatMethod::Effektiv), march);
        EXPECT_EQ(book.mwStTitle(), QStringLiteral("März 2025"));
        // 3210 is put back on 302 so the cases after this one see the book's own figure.
        if (c.movedTo) {
            book.setKennzahl(3210, QStringLiteral("302"));
            ASSERT_TRUE(book.reload());
        }
    }
    // No refused run showed a report.
    EXPECT_TRUE(book.shown.empty());
}

// A property sale: the building taxed at 8.1 %, the land an untaxed share of the consideration
// on an account of figure 280. The form counts every consideration into 200 and deducts the land
// again; a 280 row booked with tax reduces its rate line like a discount.
TEST_F(VatStatementTest, UntaxedSharesOfAConsiderationCountIntoTwoHundredAndAreDeducted)
{
    book.addKonto(3400, QStringLiteral("Verkauf Gebäude"), 4);
    book.addKonto(3420, QStringLiteral("Verkauf Boden"), 4);
    book.setKennzahl(3400, QStringLiteral("303"));
    book.setKennzahl(3420, QStringLiteral("280"));
    ASSERT_TRUE(book.reload());
    // July: the sale. August: a sale of goods, 20'000.00 off the land's price and a discount of
    // 100.00 + 8.10 booked on the 280 account. September: the land's price reduced without a sale.
    book.book(1020, 3400, "500000.00", QDate(2025, 7, 15), QStringLiteral("U81N"));
    book.book(1020, 3420, "200000.00", QDate(2025, 7, 15));
    book.book(1000, 3200, "1081.00", QDate(2025, 8, 4), QStringLiteral("AU81"));
    book.book(3420, 1020, "20000.00", QDate(2025, 8, 5));
    // The discount on 3890 adds 100.00 to 280 and takes 100.00 and 8.10 off 303 and 3035. August
    // is then 303 = 1000.00−100.00 = 900.00 and 280 = −20000.00+100.00 = −19900.00.
    book.book(3890, 1000, "108.10", QDate(2025, 8, 6), QStringLiteral("GS81"));
    book.book(3420, 1020, "5000.00", QDate(2025, 9, 8));

    // The quarter adds up the months: 280 = 200000.00−19900.00−5000.00 = 175100.00, and 200 =
    // 500900.00+175100.00 = 676000.00.
    const PeriodCase cases[] = {
        {"the property sale", {2025, 7, 1}, {2025, 7, 31},
         {{200, "700000.00"}, {280, "200000.00"}, {289, "200000.00"}, {299, "500000.00"}, {303, "500000.00"},
          {3035, "40500.00"}, {399, "40500.00"}, {500, "40500.00"}}},
        // 280 = the land's −20'000.00 and the discount's 100.00.
        {"a credit on the land and a taxed reduction", {2025, 8, 1}, {2025, 8, 31},
         {{200, "-19000.00"}, {280, "-19900.00"}, {289, "-19900.00"}, {299, "900.00"}, {303, "900.00"},
          {3035, "72.90"}, {399, "72.90"}}},
        {"an untaxed reduction alone", {2025, 9, 1}, {2025, 9, 30},
         {{200, "-5000.00"}, {280, "-5000.00"}, {289, "-5000.00"}, {299, "0"}, {303, "0"}}},
        {"the quarter", {2025, 7, 1}, {2025, 9, 30},
         {{200, "676000.00"}, {280, "175100.00"}, {289, "175100.00"}, {299, "500900.00"}, {303, "500900.00"},
          {3035, "40572.90"}, {399, "40572.90"}}},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = computed(VatMethod::Effektiv, c.von, c.bis);
        expectFigures(result, c.figures);
        expectFormChecksHold(result, c.von);
        EXPECT_EQ(result.at(200) - result.at(289), result.at(299));
    }
    // The dialog writes the quarter the form accepts.
    expectFigures(runEffektiv(Kind::Quartal, 2), {{200, "676000.00"}, {280, "175100.00"}, {299, "500900.00"}});

    // By the saldo method, without tax codes: the same counting, the building at the first rate.
    useSaldoFigures();
    book.setKennzahl(3400, QStringLiteral("321"));
    book.book(1020, 3400, "100000.00", QDate(2025, 10, 15));
    book.book(1020, 3420, "40000.00", QDate(2025, 10, 15));
    // Only the first rate is given, and the second is zero: 100000.00 at 6.10 % = 6100.00.
    expectFigures(computed(VatMethod::Saldo, QDate(2025, 10, 1), QDate(2025, 12, 31), {m("6.10"), Money()}),
                  {{200, "140000.00"}, {280, "40000.00"}, {289, "40000.00"}, {299, "100000.00"}, {321, "100000.00"},
                   {3215, "6100.00"}, {399, "6100.00"}});
}

// A reduction on an account of its own (235) that names no rate (booked without a code) is taken off the
// rate lines by their turnover of the period; 299 = 321 + 331 and 200 = 299 + 289 in every case.
TEST_F(VatStatementTest, TheSaldoReturnTakesReductionsOffItsRateLines)
{
    useSaldoFigures();
    struct Booked { int soll, haben; const char* amount; };
    struct Case {
        const char* name;
        int month;
        std::vector<Booked> bookings;
        const char* rate2;
        std::initializer_list<Figure> figures;
    };
    // 3200 is on 321, 3210 on 331, 3890 on 280, 3800 and 3810 on 235.
    const Case cases[] = {
        {"one rate: the sale, the land and a credit note", 7,
         {{1020, 3200, "10000.00"}, {1020, 3890, "3000.00"}, {3810, 1020, "500.00"}}, "0",
         {{200, "13000.00"}, {280, "3000.00"}, {235, "500.00"}, {289, "3500.00"}, {299, "9500.00"}, {321, "9500.00"},
          {3215, "579.50"}, {399, "579.50"}, {500, "579.50"}}},
        {"two rates: in proportion to their turnover", 8,
         {{1020, 3200, "6000.00"}, {1020, 3210, "4000.00"}, {3800, 1020, "500.00"}}, "2.80",
         {{200, "10000.00"}, {289, "500.00"}, {299, "9500.00"}, {321, "5700.00"}, {331, "3800.00"},
          {3215, "347.70"}, {3315, "106.40"}, {399, "454.10"}}},
        {"the first share rounded to the cent, the second the rest", 9,
         {{1020, 3200, "1000.00"}, {1020, 3210, "2000.00"}, {3800, 1020, "100.00"}}, "2.80",
         {{200, "3000.00"}, {289, "100.00"}, {299, "2900.00"}, {321, "966.67"}, {331, "1933.33"},
          {3215, "58.97"}, {3315, "54.13"}}},
        {"a reduction on the revenue account lowers its line already", 10,
         {{1020, 3200, "10000.00"}, {3200, 1020, "500.00"}}, "2.80",
         {{200, "9500.00"}, {289, "0"}, {299, "9500.00"}, {321, "9500.00"}, {3215, "579.50"}}},
        {"only the second line has turnover", 11,
         {{1020, 3210, "2000.00"}, {3800, 1020, "200.00"}}, "2.80",
         {{200, "2000.00"}, {289, "200.00"}, {299, "1800.00"}, {321, "0"}, {331, "1800.00"}, {3315, "50.40"}}},
        {"a reduction without turnover comes off the first line", 12,
         {{3800, 1020, "100.00"}}, "2.80",
         {{200, "0"}, {289, "100.00"}, {299, "-100.00"}, {321, "-100.00"}, {3215, "-6.10"}, {399, "-6.10"},
          {510, "6.10"}}},
    };
    // The bookings fall on the 5th of each case's month, and the period is that whole month, so
    // every case stands alone. The 6.10 % first rate is fixed; the second rate varies by case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDate von(2025, c.month, 1);
        for (const Booked& b : c.bookings)
            book.book(b.soll, b.haben, b.amount, von.addDays(4));
        // Case 8 by hand: 500.00 split 6000:4000 gives 300.00 and 200.00. That leaves 5700.00 ×
        // 6.10 % = 347.70 and 3800.00 × 2.80 % = 106.40. Case 9: 100.00 × 1000/3000 = 33.33, the
        // rest 66.67, hence 966.67 and 1933.33.
        const auto result = computed(VatMethod::Saldo, von, von.addMonths(1).addDays(-1), {m("6.10"), m(c.rate2)});
        expectFigures(result, c.figures);
        const auto figure = [&](int number) { return result.count(number) ? result.at(number) : Money(); };
        EXPECT_EQ(figure(321) + figure(331), figure(299));
        EXPECT_EQ(figure(200), figure(299) + figure(289));
    }
    // The splitting helper on its own: 500.00 over turnovers 6000.00 and 4000.00 gives 300.00 and
    // 200.00.
    EXPECT_EQ(closing::saldoLineShares(m("500.00"), m("6000.00"), m("4000.00")), std::make_pair(m("300.00"), m("200.00")));
}

// A service from abroad booked with the template's acquisition-tax code BZ81 (input tax on 1171,
// figure 405, and the acquisition tax on 2203, 3835) and a credit note in part naming its invoice: the credit note takes
// its share off 383, 3835 and 405 in its own period, and every return passes the form's checks.
TEST_F(VatStatementTest, ACreditNoteWithAnAcquisitionTaxCodeReducesTheAcquisitionAndItsInputTax)
{
    book.addKonto(1171, QStringLiteral("Vorsteuer Investitionen"), 1);
    book.setKennzahl(1171, QStringLiteral("405"));
    book.addVatCode(QStringLiteral("BZ81G"), 8.1, 1171, 2203, 0);  // the template's BZ81, splitting a gross amount
    ASSERT_TRUE(book.reload());
    // Both dates are set so the booking falls in the period of that date. Beleg_Nr and OPBeleg_Nr
    // tie each credit note to its invoice.
    const auto post = [&](int soll, int haben, const char* amount, const QDate& date, const char* code,
                          const char* beleg, const char* opBeleg) {
        posting::Booking r = book.request(soll, haben, amount, QString::fromLatin1(code));
        r.BelegDatum = date;
        r.BuchungsDatum = date;
        r.Beleg_Nr = QString::fromLatin1(beleg);
        r.OPBeleg_Nr = QString::fromLatin1(opBeleg);
        const auto outcome = book.post(r);
        ASSERT_EQ(outcome.result, posting::PostingResult::Posted) << beleg << ": " << outcome.message.toStdString();
    };
    // May, net code: 1'000.00 + 81.00, credited 400.00 + 32.40. June, gross code: 1'081.00,
    // credited 432.40 (the same shares). September to October: 1'000.00 net, 400.00 credited in
    // the next quarter.
    const int creditor = 200001;
    // By hand: May 1000.00 − 400.00 = 600.00 on 383, taxed 48.60. June's gross 1081.00 and 432.40
    // split into 1000.00 + 81.00 and 400.00 + 32.40, again 600.00. The acquisition tax and its
    // input tax match, so 500 and 510 stay zero.
    post(4400, creditor, "1000.00", QDate(2025, 5, 5), "BZ81", "K-1", "");
    post(creditor, 4400, "400.00", QDate(2025, 5, 20), "BZ81", "G-1", "K-1");
    post(4400, creditor, "1081.00", QDate(2025, 6, 2), "BZ81G", "K-2", "");
    post(creditor, 4400, "432.40", QDate(2025, 6, 16), "BZ81G", "G-2", "K-2");
    post(4400, creditor, "1000.00", QDate(2025, 9, 15), "BZ81", "K-3", "");
    post(creditor, 4400, "400.00", QDate(2025, 10, 10), "BZ81", "G-3", "K-3");
    EXPECT_EQ(book.saldo(creditor), m("1800.00"));
    EXPECT_EQ(book.bookViolations(), QStringList());

    const PeriodCase cases[] = {
        {"net code, same month", {2025, 5, 1}, {2025, 5, 31},
         {{383, "600.00"}, {3835, "48.60"}, {405, "48.60"}, {399, "48.60"}, {479, "48.60"}, {500, "0"}, {510, "0"}}},
        {"gross code, same month", {2025, 6, 1}, {2025, 6, 30},
         {{383, "600.00"}, {3835, "48.60"}, {405, "48.60"}, {399, "48.60"}, {479, "48.60"}}},
        {"invoice's quarter", {2025, 7, 1}, {2025, 9, 30},
         {{383, "1000.00"}, {3835, "81.00"}, {405, "81.00"}, {399, "81.00"}, {479, "81.00"}, {500, "0"}}},
        {"credit note's quarter", {2025, 10, 1}, {2025, 12, 31},
         {{383, "-400.00"}, {3835, "-32.40"}, {405, "-32.40"}, {399, "-32.40"}, {479, "-32.40"}, {500, "0"},
          {510, "0"}}},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = computed(VatMethod::Effektiv, c.von, c.bis);
        expectFigures(result, c.figures);
        expectFormChecksHold(result, c.von);
    }
    // The second quarter as the dialog writes it: both credited invoices beside April's sale of
    // 2'000.00 + 162.00.
    expectFigures(runEffektiv(Kind::Quartal, 1),
                  {{303, "2000.00"}, {3035, "162.00"}, {383, "1200.00"}, {3835, "97.20"}, {405, "97.20"},
                   {399, "259.20"}, {479, "97.20"}, {500, "162.00"}});
}

// Each sale's tax is rounded on its own: ten sales of 10.05 net carry 0.81 each, 8.10 against the
// line's 8.14. Rounding is no mis-coding; the return goes through.
TEST_F(VatStatementTest, TheTaxOfARateLineMayDifferByTheRoundingOfItsBookings)
{
    // 10.86 with AU81 splits into 10.05 + 0.81 (10.05 × 8.1 % = 0.81405). The line's 100.50 would
    // give 8.14, so expectFormChecksHold, which demands the exact product, is not called. computed
    // still requires no disagreements.
    for (int day = 1; day <= 10; ++day)
        book.book(1000, 3200, "10.86", QDate(2025, 6, day), QStringLiteral("AU81"));
    expectFigures(computed(VatMethod::Effektiv, QDate(2025, 6, 1), QDate(2025, 6, 10)),
                  {{303, "100.50"}, {3035, "8.10"}, {399, "8.10"}});
}

// A discount taken at payment, or a shortfall written off, books its net part and its tax as
// bookings of their own under the payment's voucher: the voucher gives the discount its rate line,
// also where its tax rounds to 0.00. March beside the fixture's reductions (303 −50.00, 3035
// −4.05, 235 100.00 with 302's):
//   1'081.00 (1'000.00 + 81.00), 2 % taken: 21.62 = 20.00 + 1.62 off;
//   0.54 (0.50 + 0.04), 0.53 paid within the 2 %: 0.01 off, its tax 0.0007 rounds to 0.00;
//   108.10 (100.00 + 8.10), 108.09 paid within a 1 % tolerance: 0.01 written off, tax 0.00.
TEST_F(VatStatementTest, ADiscountAtPaymentLeavesTheRateLineOfItsInvoice)
{
    struct Case {
        const char* name;
        testsupport::PostingBookkeeping::Terms terms;
        const char* invoice;
        const char* paid;
        const char* z303;
        const char* z3035;
        const char* z235;
    };
    const Case cases[] = {
        {"two_percent", {.skontoTage = 30, .skontoSatz = 2.0}, "1081.00", "1059.38", "930.00", "75.33", "120.00"},
        {"a_cent_whose_tax_rounds_to_nothing", {.skontoTage = 30, .skontoSatz = 2.0}, "0.54", "0.53", "-49.51", "-4.01",
         "100.01"},
        {"a_cent_written_off", {.ausbuchenProzent = 1.0}, "108.10", "108.09", "49.99", "4.05", "100.01"},
    };
    // A fresh book per case keeps each payment's discount out of the other cases. Terms are set
    // before the invoice. Case one: −50.00 + 1000.00 − 20.00 = 930.00 on 303, −4.05 + 81.00 − 1.62
    // = 75.33 tax, and 100.00 + 20.00 = 120.00 on 235.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closingtest::VatBook fresh;
        fresh.setTerms(100001, c.terms);
        fresh.invoice(100001, QStringLiteral("R-7"), c.invoice, QStringLiteral("AU81"));
        ASSERT_EQ(fresh.post(fresh.payment(100001, QStringLiteral("R-7"), c.paid)).result, posting::PostingResult::PaymentPosted);
        closing::VatStatementCore core(fresh.session());
        const auto march = core.compute(VatMethod::Effektiv, {QDate(2025, 3, 1), QDate(2025, 3, 31), QString()});
        ASSERT_TRUE(march);
        EXPECT_EQ(march->disagreements, QStringList());
        expectFigures(march->figures, {{303, c.z303}, {3035, c.z3035}, {302, "-50.00"}, {235, c.z235}});
        expectFormChecksHold(march->figures, QDate(2025, 3, 1));
    }
}

// A discount's rows record the rate they reduce, and the return places them by it; rows of a
// file written before record none and keep the place their voucher gives them.
TEST_F(VatStatementTest, AReductionIsPlacedByTheRateItRecordsAndAnOlderOneByItsVoucher)
{
    book.setTerms(100001, {.skontoTage = 30, .skontoSatz = 2.0});
    book.invoice(100001, QStringLiteral("R-7"), "1081.00", QStringLiteral("AU81"));
    ASSERT_EQ(book.post(book.payment(100001, QStringLiteral("R-7"), "1059.38")).result,
              posting::PostingResult::PaymentPosted);
    // The discount's net row on 3800 and its tax row on 2200 each record the 8.1 % they reduce.
    // The count expects exactly these two.
    platform::db::Statement recorded(book.connection(), QStringLiteral(
        "select count(*) from KontoPosition where Konto_Nr in (3800, 2200) and SollBasis > 0 and Minderung_Prozent = 8.1"));
    recorded.execute();
    ASSERT_TRUE(recorded.next());
    EXPECT_EQ(recorded.getInt(0), 2) << "the discount's net and its tax record 8.1 %";
    recorded.close();
    const auto march = [this] {
        closing::VatStatementCore core(book.session());
        return core.compute(VatMethod::Effektiv, {QDate(2025, 3, 1), QDate(2025, 3, 31), QString()});
    };
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "written before" : "recorded");
        if (older)
            platform::db::Statement(book.connection(), QStringLiteral("update KontoPosition set Minderung_Prozent = 0")).execute();
        const auto figures = march();
        ASSERT_TRUE(figures);
        EXPECT_EQ(figures->disagreements, QStringList());
        expectFigures(figures->figures, {{303, "930.00"}, {3035, "75.33"}, {235, "120.00"}});
    }
}

TEST_F(VatStatementTest, MonthsSumToTheirQuarterAndQuartersToTheYearForEveryFigure)
{
    const auto year = computed(VatMethod::Effektiv, QDate(2025, 1, 1), QDate(2025, 12, 31));
    std::map<int, Money> quarters;
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const closing::StatementPeriod q = closing::PeriodBuilder::quarter(2025, quarter);
        const auto quarterFigures = computed(VatMethod::Effektiv, q.Von, q.Bis);
        std::map<int, Money> months;
        // Months 3q−2 to 3q, e.g. 4 to 6 for the second quarter.
        for (int month = 3 * quarter - 2; month <= 3 * quarter; ++month) {
            const auto p = closing::PeriodBuilder::month(2025, month, closing::MonthSpelling::Umlaut);
            for (const auto& [figure, amount] : computed(VatMethod::Effektiv, p.Von, p.Bis))
                months[figure] += figure == 510 ? -amount : amount;
        }
        for (const auto& [figure, amount] : quarterFigures) {
            quarters[figure] += figure == 510 ? -amount : amount;
            // A balance is worked out per period: a month's credit can net against another month's
            // amount due. So 500 and 510 are compared only as a net below. In the first quarter,
            // 88.70 + 0 − 30.30 = 58.40, the quarter's 500.
            if (figure != 500 && figure != 510) {
                EXPECT_EQ(months[figure], amount) << "quarter " << quarter << " Ziffer" << figure;
            }
        }
        EXPECT_EQ(months[500] + months[510], quarterFigures.at(500) - quarterFigures.at(510)) << quarter;
    }
    for (const auto& [figure, amount] : year) {
        if (figure != 500 && figure != 510) {
            EXPECT_EQ(quarters[figure], amount) << "Ziffer" << figure;
        }
    }
    // The year's 3035 is 2950.00 × 8.1 % = 238.95, as expectFormChecksHold would demand.
    expectFigures(year, {{303, "2950.00"}, {3035, "238.95"}});
}

TEST_F(VatStatementTest, TheBalanceDueOrCreditOrNeitherByMonth)
{
    struct Case { int month; const char* z399; const char* z479; const char* z500; const char* z510; };
    const Case cases[] = {
        {1, "88.70", "0", "88.70", "0"},       // tax only
        {2, "0", "0", "0", "0"},               // neither
        {3, "73.10", "103.40", "0", "30.30"},  // input tax exceeds
    };
    for (const Case& c : cases) {
        const auto result = runEffektiv(Kind::Monat, c.month - 1);
        expectFigures(result, {{399, c.z399}, {479, c.z479}, {500, c.z500}, {510, c.z510}});
    }
    // The last run was March, so its title is the one stored.
    EXPECT_EQ(book.mwStTitle(), QStringLiteral("März 2025"));
}

TEST_F(VatStatementTest, PeriodsAndTitlesOfTheBoxes)
{
    struct Case { Kind kind; int index; const char* year; QDate von, bis; const char* title; };
    // Indexes count from 0. 2016 is a leap year, so its February ends on the 29th, and a year with
    // spaces around it is accepted.
    const Case cases[] = {
        {Kind::Monat, 1, "2016", {2016, 2, 1}, {2016, 2, 29}, "Februar 2016"},
        {Kind::Monat, 1, "2025", {2025, 2, 1}, {2025, 2, 28}, "Februar 2025"},
        {Kind::Monat, 7, "2024", {2024, 8, 1}, {2024, 8, 31}, "August 2024"},
        {Kind::Quartal, 3, "2015", {2015, 10, 1}, {2015, 12, 31}, "4.Quartal 2015"},
        {Kind::Halbjahr, 1, "2016", {2016, 7, 1}, {2016, 12, 31}, "2.Halbjahr 2016"},
        {Kind::Halbjahr, 0, " 2025 ", {2025, 1, 1}, {2025, 6, 30}, "1.Halbjahr 2025"},
    };
    for (const Case& c : cases) {
        VatPeriodChoice period;
        choose(period, c.kind, c.index, QString::fromLatin1(c.year));
        const auto chosen = period.period(book.session());
        ASSERT_TRUE(chosen) << c.title;
        EXPECT_EQ(chosen->Von, c.von) << c.title;
        EXPECT_EQ(chosen->Bis, c.bis) << c.title;
        EXPECT_EQ(chosen->Title, QString::fromUtf8(c.title));
    }
    // The month items carry a trailing space.
    EXPECT_EQ(VatPeriodChoice::monthItems().at(7), QStringLiteral("August "));
}

TEST_F(VatStatementTest, ARefusedRunWritesNothing)
{
    const auto january = runEffektiv(Kind::Monat, 0);
    struct Case { const char* name; std::function<void()> setUp; QString message; };
    const Case cases[] = {
        {"empty box of the chosen kind",
         [&] { choose(effektiv().Period, Kind::Quartal, -1); effektiv().Period.cxComboBox2 = 3; },
         VatPeriodChoice::NoPeriodMessage},
        {"year no number", [&] { choose(effektiv().Period, Kind::Monat, 1, QStringLiteral("x")); },
         QStringLiteral("'x' ist kein gültiger Integerwert.")},
        {"figure without column",
         [&] {
             choose(effektiv().Period, Kind::Monat, 1);
             // This row stays in the catalogue for the rest of the test, which is why this case
             // comes last.
             book.execute(QStringLiteral("insert into Kennziffern values ('999')"));
         },
         closing::VatStatementCore::NoColumnMessage.arg(QStringLiteral("999"))},
    };
    for (const Case& c : cases) {
        book.prompts().clearMessages();
        c.setUp();
        effektiv().cxButton1Click();
        EXPECT_EQ(book.prompts().messages(), QStringList{c.message}) << c.name;
        // January's stored row and title are still in place after each refusal.
        EXPECT_EQ(book.result(VatMethod::Effektiv), january) << c.name;
        EXPECT_EQ(book.mwStTitle(), QStringLiteral("Januar 2025")) << c.name;
    }
    EXPECT_TRUE(book.shown.empty());
}

TEST_F(VatStatementTest, EachFigureCountsOnceWhateverTheCatalogueHolds)
{
    // The duplicate '303' and ' 3035', which has a leading space, must not double these figures:
    // the amounts are the same as the first quarter's in the first test.
    book.execute(QStringLiteral("insert into Kennziffern values ('303')"));
    book.execute(QStringLiteral("insert into Kennziffern values (' 3035')"));
    const auto result = runEffektiv(Kind::Quartal, 0);
    expectFigures(result, {{303, "950.00"}, {3035, "76.95"}, {299, "1000.00"}, {399, "161.80"}});
}

TEST_F(VatStatementTest, TheSaldoMethodTaxesTurnoverAtItsRatesAndAcquisitionAtTheNormalRate)
{
    useSaldoFigures();
    saldo().FormShow();
    choose(saldo().Period, Kind::Quartal, 0);
    saldo().ceFirstPercent.setValue(m("6.10"));
    saldo().ceSecondPercent.setValue(m("0.60"));
    // By hand: 321 = 1000.00 − 50.00 = 950.00 at 6.10 % = 57.95, and 331 = 100.00 − 50.00 = 50.00
    // at 0.60 % = 0.30. 383 is taxed at the normal 8.1 %, giving 81.00, so 399 = 139.25. 500 =
    // 139.25 − 113.40 = 25.85.
    ASSERT_TRUE(saldo().DatenAufbauen());
    // The fixture's reductions (235) are credit notes at the rates of the two lines' accounts,
    // each booking its tax: 50.00 at 8.1 % off 3200's 1'000.00 (321), 50.00 at 7.7 % off 3210's
    // 100.00 (331).
    expectFigures(book.result(VatMethod::Saldo),
                  {{321, "950.00"}, {331, "50.00"}, {299, "1000.00"}, {235, "100.00"}, {289, "900.00"},
                   {200, "1900.00"}, {3215, "57.95"}, {3315, "0.30"}, {383, "1000.00"}, {3835, "81.00"},
                   {399, "139.25"}, {470, "113.40"}, {479, "113.40"}, {500, "25.85"}, {510, "0"}});

    // Zero rates and no acquisition: the input tax becomes a credit.
    book.setKennzahl(4400, QStringLiteral("0"));
    saldo().ceFirstPercent.setValue(Money());
    saldo().ceSecondPercent.setValue(Money());
    choose(saldo().Period, Kind::Halbjahr, 0);
    ASSERT_TRUE(saldo().DatenAufbauen());
    expectFigures(book.result(VatMethod::Saldo), {{399, "0"}, {479, "113.40"}, {500, "0"}, {510, "113.40"}});
    EXPECT_EQ(book.mwStTitle(), QStringLiteral("1.Halbjahr 2025"));
}

TEST(VatRatesTest, TheNormalRateInForceAndCentsRoundedHalfToEven)
{
    struct RateCase { QDate day; const char* rate; };
    const RateCase rates[] = {{{1999, 1, 1}, "7.5"},  {{2010, 12, 31}, "7.6"}, {{2016, 6, 30}, "8.0"},
                              {{2017, 12, 31}, "8.0"}, {{2023, 12, 31}, "7.7"}, {{2024, 1, 1}, "8.1"}};
    for (const RateCase& c : rates)
        EXPECT_EQ(closing::swissNormalRate(c.day), m(c.rate)) << c.day.toString().toStdString();
    // The rate lines: those ending in 2 at the rates before 2024 (a late 7.7 % supply of 2025 goes
    // there), those ending in 3 at the rates since.
    struct LineCase { int figure; QDate von; const char* rate; };
    // 342 and 343 in July 2025: the line ending in 2 carries the earlier rate, 3.7, and the one
    // ending in 3 the current rate, 3.8.
    const LineCase lines[] = {{302, {2025, 1, 1}, "7.7"}, {303, {2025, 1, 1}, "8.1"}, {302, {2016, 4, 1}, "8.0"},
                              {312, {2019, 1, 1}, "2.5"}, {313, {2024, 1, 1}, "2.6"}, {342, {2016, 4, 1}, "3.8"},
                              {342, {2025, 7, 1}, "3.7"}, {343, {2025, 7, 1}, "3.8"}, {382, {2020, 1, 1}, "7.7"},
                              {383, {2020, 1, 1}, "8.1"}};
    for (const LineCase& c : lines)
        EXPECT_EQ(closing::vatLineRate(c.figure, c.von), m(c.rate)) << c.figure << " " << c.von.year();
    // Tax figures and totals are not rate lines and have no rate.
    EXPECT_EQ(closing::vatLineRate(3035, QDate(2025, 1, 1)), std::nullopt);
    EXPECT_EQ(closing::vatLineRate(200, QDate(2025, 1, 1)), std::nullopt);
    // The acquisition tax of 1000.00 in 2016 is 80.00 whatever rates the user enters.
    EXPECT_EQ(closing::percentOfInCents(m("1000.00"), closing::swissNormalRate(QDate(2016, 3, 31))), m("80.00"));

    struct PercentCase { const char* amount; const char* percent; const char* cents; };
    // Ties go to the even cent: 0.25 × 50 % = 0.125 → 0.12, 0.75 × 50 % = 0.375 → 0.38, and −0.125
    // → −0.12. Values off a tie round to the nearest cent: 1.5015 → 1.50, 0.1485 → 0.15, 0.1665 →
    // 0.17, and 0.00005 → 0.
    const PercentCase cases[] = {
        {"10000.00", "6.10", "610.00"}, {"0.25", "50", "0.12"}, {"0.75", "50", "0.38"},
        {"-0.25", "50", "-0.12"},        {"0.01", "0.5", "0"},    {"1001.00", "0.15", "1.50"},
        {"3.30", "4.5", "0.15"},         {"3.70", "4.5", "0.17"},
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(closing::percentOfInCents(m(c.amount), m(c.percent)), m(c.cents)) << c.amount << " × " << c.percent;
}

TEST(VatCashBasisTest, AMarchInvoicePaidInAprilCountsInTheSecondQuarter)
{
    // On the cash basis the March invoice's 81.00 is left out of the first quarter, which keeps
    // the book's 76.95. The second quarter's 243.00 is that 81.00 plus the book's April tax of
    // 162.00.
    closingtest::VatBook book(testsupport::PostingBookkeeping::cashBasisSettings());
    book.invoice(100001, QStringLiteral("R-9"), "1081.00", QStringLiteral("AU81"));
    posting::Booking pay = book.payment(100001, QStringLiteral("R-9"), "1081.00");
    pay.BelegDatum = QDate(2025, 4, 10);
    pay.BuchungsDatum = QDate(2025, 4, 10);
    ASSERT_EQ(book.post(pay).result, posting::PostingResult::PaymentPosted);
    closing::VatStatementCore core(book.session());
    const auto first = core.compute(VatMethod::Effektiv, closing::PeriodBuilder::quarter(2025, 1));
    const auto second = core.compute(VatMethod::Effektiv, closing::PeriodBuilder::quarter(2025, 2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->figures.at(3035), m("76.95"));
    EXPECT_EQ(second->figures.at(3035), m("243.00"));
    EXPECT_EQ(first->disagreements, QStringList());
    EXPECT_EQ(second->disagreements, QStringList());
}

TEST_F(VatStatementTest, BothTemplatesPrintTheReturnOfTheRun)
{
    book.execute(QStringLiteral("update Buchhaltung set Steuernummer = 'CHE-123.456.789 MWST'"));
    effektiv().FormShow();
    choose(effektiv().Period, Kind::Quartal, 0);
    effektiv().cxButton1Click();
    useSaldoFigures();
    saldo().FormShow();
    choose(saldo().Period, Kind::Monat, 2);
    saldo().ceFirstPercent.setValue(m("6.10"));
    saldo().cxButton1Click();
    // book.shown keeps the reports in order: 0 is the effective quarter and 1 the saldo March.
    ASSERT_EQ(book.shown.size(), 2u) << book.prompts().messages().join(QLatin1Char('|')).toStdString();

    struct Case { std::size_t shown; std::vector<const char*> lines; };
    const Case cases[] = {
        {0, {"Muster Treuhand GmbH", "MWST-Nr. CHE-123.456.789 MWST", "MWST-Abrechnung effektive Methode 1.Quartal 2025",
             "200 Total der vereinbarten bzw. vereinnahmten Entgelte 1'900.00",
             "303 Leistungen zum Normalsatz 8.1 % 950.00 76.95",
             "302 Leistungen zum Normalsatz 7.7 % (bis 31.12.2023) 50.00 3.85", "399 Total geschuldete Steuer 161.80",
             "479 Total Vorsteuer 103.40", "500 Zu bezahlender Betrag 58.40"}},
        // March at 6.10 %: no turnover; each credit note comes off the line of its rate (8.1 %
        // 3200's, 7.7 % 3210's); the acquisition tax 81.00, input tax 113.40.
        {1, {"MWST-Abrechnung Saldosteuersatz März 2025",
             "321 Leistungen zum 1. bewilligten Saldosteuersatz (6.10 %) -50.00 -3.05",
             "331 Leistungen zum 2. bewilligten Saldosteuersatz (0.00 %) -50.00 0.00",
             "383 Bezugsteuer zum Normalsatz (8.10 %) 1'000.00 81.00", "510 Guthaben der steuerpflichtigen Person 35.45"}},
    };
    for (const Case& c : cases) {
        const QString text = closingtest::pdfText(book.shown[c.shown]);
        for (const char* line : c.lines) {
            // Each word is escaped and joined with \s+, so any spacing or line break the PDF text
            // puts between words still matches.
            QStringList words = QString::fromUtf8(line).split(QLatin1Char(' '));
            for (QString& word : words)
                word = QRegularExpression::escape(word);
            EXPECT_TRUE(QRegularExpression(words.join(QStringLiteral("\\s+"))).match(text).hasMatch())
                << line << "\n" << text.toStdString();
        }
    }
}

TEST_F(VatStatementTest, TheDialogsSwitchTheirBoxesAndShowTheReport)
{
    effektiv().FormShow();
    closing::MwStEffektivDialog dialog(effektiv(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("MwSt-Abrechnung Effektiv"));
    // The effective dialog starts on months and has no half-year box. Clicking the radio labelled
    // Quartal must swap which box is enabled.
    auto* months = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox2"));
    auto* quarters = dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox3"));
    auto* year = dialog.findChild<QComboBox*>(QStringLiteral("cbJahr"));
    ASSERT_TRUE(months && quarters && year);
    EXPECT_TRUE(months->isEnabled());
    EXPECT_FALSE(quarters->isEnabled());
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox1")), nullptr);
    for (QRadioButton* button : dialog.findChildren<QRadioButton*>())
        if (button->text() == QStringLiteral("Quartal"))
            button->click();
    EXPECT_FALSE(months->isEnabled());
    EXPECT_TRUE(quarters->isEnabled());
    quarters->setCurrentIndex(0);
    year->setEditText(QStringLiteral("2025"));
    auto* run = dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"));
    EXPECT_EQ(run->text(), QStringLiteral("Report Daten für Effektive Abrechnung"));
    run->click();
    ASSERT_EQ(book.shown.size(), 1u) << book.prompts().messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(book.mwStTitle(), QStringLiteral("1.Quartal 2025"));

    saldo().FormShow();
    closing::MwStSaldoDialog saldoDialog(saldo(), nullptr);
    EXPECT_EQ(saldoDialog.windowTitle(), QStringLiteral("MwSt-Abrechnung Saldosteuersätze/Pauschal"));
    auto* halfYears = saldoDialog.findChild<QComboBox*>(QStringLiteral("cxComboBox1"));
    auto* first = saldoDialog.findChild<QLineEdit*>(QStringLiteral("ceFirstPercent"));
    ASSERT_TRUE(halfYears && first);
    EXPECT_FALSE(halfYears->isEnabled());
    for (QRadioButton* button : saldoDialog.findChildren<QRadioButton*>())
        if (button->text() == QStringLiteral("Halbjahr"))
            button->click();
    EXPECT_TRUE(halfYears->isEnabled());
    EXPECT_FALSE(saldoDialog.findChild<QComboBox*>(QStringLiteral("cxComboBox2"))->isEnabled());
    // QLineEdit emits editingFinished only on Return or focus loss, never on setText, so the test
    // emits it to push the value into ceFirstPercent.
    first->setText(QStringLiteral("6.1"));
    emit first->editingFinished();
    EXPECT_EQ(saldo().ceFirstPercent.Value(), m("6.10"));
}

// Every figure of both catalogues, fed by an account of its own, lands in its own column once.
TEST(VatCatalogueTest, EveryFigureOfBothCataloguesLandsInItsColumn)
{
    closingtest::VatBook book;
    for (VatMethod method : {VatMethod::Effektiv, VatMethod::Saldo}) {
        // Every account, including those added by the previous method's pass, is reset to figure
        // 0, so only this pass's new accounts feed figures.
        book.execute(QStringLiteral("update Konto set Kennzahl = '0'"));
        platform::db::Statement catalogue(book.connection(), method == VatMethod::Effektiv
                                                                 ? QStringLiteral("select Kennziffer from Kennziffern")
                                                                 : QStringLiteral("select Kennziffer from Kennziffern2"));
        catalogue.execute();
        QStringList figures;
        while (catalogue.next())
            figures << catalogue.getString(0).trimmed();
        ASSERT_FALSE(figures.isEmpty());
        std::map<int, Money> booked;
        for (int i = 0; i < figures.size(); ++i) {
            const int kontoNr = (method == VatMethod::Effektiv ? 50000 : 60000) + i;
            book.addKonto(kontoNr, QStringLiteral("Ziffer ") + figures[i], 4);
            book.setKennzahl(kontoNr, figures[i]);
            // Amounts 10, 20, 30 … differ by figure, so a figure landing in the wrong column
            // shows.
            booked[figures[i].toInt()] = Money::fromWhole(10 * (i + 1));
        }
        ASSERT_TRUE(book.reload());
        // Each new account is credited against the bank.
        for (int i = 0; i < figures.size(); ++i)
            book.book(1020, (method == VatMethod::Effektiv ? 50000 : 60000) + i,
                      qPrintable(booked[figures[i].toInt()].toString()), QDate(2025, 5, 5));
        closing::VatStatementCore core(book.session());
        const auto result = core.compute(method, {QDate(2025, 5, 1), QDate(2025, 5, 31), QString()});
        ASSERT_TRUE(result);
        // Credits to revenue accounts: the figures counted by their debits come out negative.
        // By the saldo method the reduction (235) comes off the rate lines, which make up 299.
        const auto figure = [&](int number) { return result->figures.count(number) ? result->figures.at(number) : Money(); };
        for (const auto& [number, amount] : booked) {
            if (method == VatMethod::Saldo && (number == 321 || number == 331))
                continue;
            EXPECT_EQ(figure(number), closing::countsDebits(number) ? -amount : amount) << "Ziffer" << number;
        }
        if (method == VatMethod::Saldo) {
            // By the saldo method the new 235 account's amount is spread over 321 and 331, so only
            // their sum is checked.
            EXPECT_EQ(figure(321) + figure(331), booked[321] + booked[331] - figure(235));
            EXPECT_EQ(figure(321) + figure(331), figure(299));
        }
        EXPECT_EQ(figure(200), figure(299) + figure(289));
    }
}

}  // namespace

namespace {

// The year closed in December: in the new period's file the dialog proposes the open period, not
// the year it showed in the old file nor today's; within one file the choice made stays.
TEST_F(VatStatementTest, TheDialogProposesTheOpenPeriodOfTheFileOpened)
{
    books::BookkeepingState& state = book.session().State();
    // Builds a fresh Qt dialog each time and reads the year, quarter and month it shows.
    const auto shown = [this] {
        closing::MwStEffektivDialog dialog(effektiv(), nullptr);
        return QStringLiteral("%1 %2 %3")
            .arg(dialog.findChild<QComboBox*>(QStringLiteral("cbJahr"))->currentText(),
                 dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox3"))->currentText(),
                 dialog.findChild<QComboBox*>(QStringLiteral("cxComboBox2"))->currentText());
    };
    // The clock is in December 2026 and the open period is 2026, so the proposal is 2026's fourth
    // quarter and December.
    book.clock().set(QDate(2026, 12, 14));
    state.Periode_Beginn = QStringLiteral("01.01.2026");
    state.Periode_Ende = QStringLiteral("31.12.2026");
    effektiv().FormShow();
    EXPECT_EQ(shown(), QStringLiteral("2026 4.Quartal Dezember"));
    choose(effektiv().Period, Kind::Quartal, 2, QStringLiteral("2026"));
    effektiv().FormShow();
    EXPECT_EQ(effektiv().Period.cxComboBox3, 2) << "the choice stays in the same file";

    // Renaming the file makes it another file for the dialogs. The proposal moves to the start of
    // the open period, 2027, though the clock is still in 2026.
    state.BH_FileName += QStringLiteral(" 2027");
    state.Periode_Beginn = QStringLiteral("01.01.2027");
    state.Periode_Ende = QStringLiteral("31.12.2027");
    effektiv().FormShow();
    EXPECT_EQ(shown(), QStringLiteral("2027 1.Quartal Januar"));
    saldo().FormShow();
    EXPECT_EQ(saldo().Period.Year.cbJahr, QStringLiteral("2027"));
    // The saldo dialog proposes the first half-year of 2027.
    EXPECT_EQ(saldo().Period.cxComboBox1, 0);
}

}  // namespace

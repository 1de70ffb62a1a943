// The effective VAT return of every quarter of 2025 after the ways a debtor's item is settled,
// by hand figures: an item of two rates (a split voucher of 1'081.00 at 8.1 % and 513.00 at 2.6 %)
// settles rate by rate whether paid with discount, credited at one rate, offset with a credit item
// of its own or paid short and written off; "Verrechnen" and "OP löschen" of the debtor window
// book on the "Datum" typed, whatever day the clock shows; "OP löschen" of an item still open
// writes its rest off (with its tax) or takes it as settled outside the items; a credit beyond
// what is open counts when the money goes back. A euro item holds what it declared and gives it up
// by its euro amounts, paid in the engine or in the window, or offset with money taken at another
// rate; a share is rounded once; a cent the rate's rounding leaves is no reduction, nor is a rest
// without tax written off one the return cannot place; a creditor's item with acquisition tax
// that an offset gave another code's input tax takes that back. An item of a file kept before items
// held what each rate holds settles the same once the upgrade has given it that. On the cash basis only money
// received reaches a return, in the quarter it moved. After every step the books hold (each
// partner's account equals its items, the interim accounts what the items have parked) and every
// quarter's return passes the form's checks.

#include "TwoRatesBook.h"

#include "books/datamodule/SchemaUpgrade.h"
#include "closing/VatMethodFigures.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <map>
#include <vector>

namespace {

using platform::Answer;
using platform::Money;
using testsupport::m;

constexpr int kDebtor = partnertests::TwoRatesBook::kDebtor;
constexpr int kCreditor = 200001;
constexpr int kEuroDebtor = 100002;
constexpr int kEuroCreditor = 200003;

// What each quarter of 2025 declares: figure → amount; figures not named are 0.
using Figures = std::map<int, const char*>;
const int kShownFigures[] = {200, 230, 235, 289, 299, 303, 3035, 313, 3135, 399, 400};

// One step, dated `dated` (a window's "Datum"); a window operation runs with the clock at `today`
// when that is another day.
using Lines = std::vector<partnertests::TwoRatesBook::SplitLine>;

struct Step {
    enum Kind {
        Split,      // voucher S-1 of the batch window to `partner`: `lines`, by default 1'081.00 AU81 on
                    // 3400 and 513.00 AU26 on 3410
        Invoice,    // `amount` with `code` under `beleg`: a debtor's on 3400 (AU81; 3410 for AU26), a creditor's
                    // on 4000 (EV81)
        Pay,        // 1020 / partner `amount` under `beleg`, naming `names` ("" names none: a credit item)
        Credit,     // `account` / debtor `amount` (a euro debtor's in euros) with `code` under `beleg`, naming
                    // `names` or none
        Refund,     // debtor / 1020 `amount` under `beleg`: money paid back (to the credit item of that voucher)
        Window,     // "Zahlen" of the partner's items `names` ("R-1,R-2": chosen together) in the window, in
                    // part `amount` ("" in full), and "Buchen" under `beleg`
        Batch,      // the batch window's voucher `beleg`: 1020 / debtor `amount` naming `names` (none for ""),
                    // and 3800 / debtor `discount` without a code naming it, posted together (a creditor's:
                    // creditor / 1020 and creditor / 4900)
        Offset,     // "Verrechnen" of the partner's items `names` ("G-1,Z-1"), all of them for ""
        Delete,     // "OP löschen" of the item `names` (all the partner's items for ""), answering `answer`
        Tolerance,  // the debtor's write-off tolerance becomes 1 %
        Rate,       // today's exchange rate becomes `amount`
        Older,      // the file as a version before the holdings left it (its items hold only what they
                    // parked, standing for nothing recorded), opened again: the upgrade gives them what
                    // each rate holds and what that stands for in their currency
    } kind;
    const char* amount = "";
    QDate dated;
    QString beleg;
    QString names;
    int account = 3800;
    QString code;
    std::optional<Answer> answer = Answer::Yes;  // Delete: written off (Yes), settled outside (No), not asked
    QDate today;
    int partner = kDebtor;
    Lines lines = partnertests::TwoRatesBook::twoRates();
    const char* discount = "";
};

struct ReturnsCase {
    const char* name;
    bool cashBasis;
    std::vector<Step> steps;
    std::array<Figures, 4> quarters;
    std::map<int, const char*> balances = {};  // accounts' balances at the end
};

// Plays the steps of a case: bookings through the engine, the split voucher through the batch
// window, "Verrechnen" and "OP löschen" through the debtor window.
class SettlementReturnsBook : public partnertests::TwoRatesBook {
public:
    using TwoRatesBook::TwoRatesBook;

    void run(const Step& step)
    {
        clock().set(step.dated);
        const QStringList named = step.names.isEmpty() ? QStringList() : step.names.split(QLatin1Char(','));
        switch (step.kind) {
        case Step::Split: return splitVoucher(step.dated, QStringLiteral("S-1"), step.lines, step.partner);
        case Step::Invoice: {
            posting::Booking invoice =
                isDebtor(step.partner)
                    ? request(step.partner, step.code == QStringLiteral("AU26") ? 3410 : 3400, step.amount,
                              step.code.isEmpty() ? QStringLiteral("AU81") : step.code)
                    : request(4000, step.partner, step.amount, step.code.isEmpty() ? QStringLiteral("EV81") : step.code);
            if (step.partner == kEuroDebtor || step.partner == kEuroCreditor)
                invoice.FWBetrag = invoice.BasisBetrag;
            return post(invoice, step);
        }
        case Step::Pay: return post(payment(step.partner, step.names, step.amount), step);
        case Step::Credit: {
            posting::Booking credit = request(step.account, step.partner, step.amount, step.code);
            if (step.partner == kEuroDebtor)
                credit.FWBetrag = credit.BasisBetrag;
            return post(credit, step);
        }
        case Step::Refund: return post(request(kDebtor, 1020, step.amount, QString()), step);
        case Step::Tolerance: return setTerms(kDebtor, {10, 2.0, 30, 1.0});
        case Step::Rate: return setExchangeRate(m(step.amount).toDouble());
        case Step::Older: return olderFile();
        case Step::Window:
            return payInWindow(step.dated, step.beleg, step.names.split(QLatin1Char(',')), step.partner,
                               *step.amount ? std::optional<Money>(m(step.amount)) : std::nullopt);
        case Step::Batch: {
            const bool debtor = isDebtor(step.partner);
            const auto line = [&](int account, const char* amount) {
                return debtor ? partnertests::TwoRatesBook::BatchLine{account, step.partner, amount, step.names}
                              : partnertests::TwoRatesBook::BatchLine{step.partner, account, amount, step.names};
            };
            std::vector<partnertests::TwoRatesBook::BatchLine> lines;
            if (*step.amount)
                lines.push_back(line(1020, step.amount));
            lines.push_back(line(debtor ? 3800 : 4900, step.discount));
            return batchVoucher(step.dated, step.beleg, lines);
        }
        case Step::Offset:
            return offset(step.dated, step.today.isValid() ? step.today : step.dated, named, step.partner);
        case Step::Delete:
            return remove(step.dated, step.today.isValid() ? step.today : step.dated, named, step.answer, step.partner);
        }
    }

private:
    void olderFile()
    {
        connection().executeScript(QStringLiteral(
            "delete from DOP_IstV where IstVKonto_Nr = 0; delete from KOP_IstV; update DOP_IstV set Betrag = null;"));
        books::upgradeSchema(connection());
    }

    void post(posting::Booking booking, const Step& step)
    {
        booking.Beleg_Nr = step.beleg;
        booking.OPBeleg_Nr = step.names;
        booking.BelegDatum = step.dated;
        booking.BuchungsDatum = step.dated;
        const posting::PostingOutcome outcome = TwoRatesBook::post(booking);
        ASSERT_TRUE(outcome.committed()) << outcome.message.toStdString();
    }
};

class SettlementReturnsTest : public testing::TestWithParam<ReturnsCase> {};

TEST_P(SettlementReturnsTest, EachQuarterDeclaresWhatItsDayMoved)
{
    const ReturnsCase& c = GetParam();
    SettlementReturnsBook book(c.cashBasis);
    int index = 0;
    for (const Step& step : c.steps) {
        SCOPED_TRACE("step " + std::to_string(++index));
        book.run(step);
        if (testing::Test::HasFatalFailure())
            return;
        const QStringList found = book.unsound();
        ASSERT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
    for (int q = 1; q <= 4; ++q) {
        SCOPED_TRACE("quarter " + std::to_string(q));
        const closing::VatReturn declared = book.quarter(q);
        for (const int figure : kShownFigures) {
            const auto want = c.quarters[static_cast<std::size_t>(q - 1)].find(figure);
            const auto got = declared.figures.find(figure);
            EXPECT_EQ((got == declared.figures.end() ? Money() : got->second).toString(),
                      (want == c.quarters[static_cast<std::size_t>(q - 1)].end() ? Money() : m(want->second)).toString())
                << "figure " << figure;
        }
    }
    for (const auto& [konto, saldo] : c.balances)
        EXPECT_EQ(book.saldo(konto).toString(), m(saldo).toString()) << "account " << konto;
}

const QDate kFeb10(2025, 2, 10);
const QDate kFeb15(2025, 2, 15);
const QDate kFeb28(2025, 2, 28);
const QDate kMar10(2025, 3, 10);
const QDate kMar20(2025, 3, 20);
const QDate kMar25(2025, 3, 25);
const QDate kApr10(2025, 4, 10);
const QDate kMay20(2025, 5, 20);
const QDate kJun1(2025, 6, 1);
const QDate kJun15(2025, 6, 15);
const QDate kDec14(2025, 12, 14);

// 1'594.00 of two rates received whole in the second quarter, less a credit of 102.60 (100.00 +
// 2.60) at 2.6 %: 1'000.00 / 81.00 at 8.1 % and 400.00 / 10.40 at 2.6 %.
const Figures kTwoRatesLessCredit{{200, "1400.00"}, {299, "1400.00"}, {303, "1000.00"}, {3035, "81.00"},
                                  {313, "400.00"},  {3135, "10.40"}, {399, "91.40"}};
// 540.50 = 500.00 + 40.50 at 8.1 %, and the same as a reduction.
const Figures kInvoice540{{200, "500.00"}, {299, "500.00"}, {303, "500.00"}, {3035, "40.50"}, {399, "40.50"}};
// The split vouchers of the cases below.
const Lines kBooksAndMore{{"2162.00", 3400, "AU81"}, {"769.50", 3410, "AU26"}};
const Lines kTaxedAndExempt{{"1081.00", 3400, "AU81"}, {"200.00", 3430, "-"}};
const Lines kTwoRatesAndExempt{{"1081.00", 3400, "AU81"}, {"513.00", 3410, "AU26"}, {"50.00", 3430, "-"}};
const Lines kFiveLinesAtOneRate{{"1.03", 3410, "AU26"}, {"1.03", 3410, "AU26"}, {"1.03", 3410, "AU26"},
                                 {"1.03", 3410, "AU26"}, {"1.03", 3410, "AU26"}};
const Lines kCreditorLines{{"1081.00", 4000, "EV81"}, {"540.50", 4000, "EV81"}};

// 1'594.00 of two rates paid in time less 2 %: 1'562.12, the discount 31.88 falls on each rate by
// its gross, 21.62 (20.00 + 1.62) at 8.1 % and 10.26 (10.00 + 0.26) at 2.6 %.
const Figures kTwoRatesPaidWithDiscount{{200, "1500.00"}, {235, "30.00"}, {289, "30.00"}, {299, "1470.00"},
                                        {303, "980.00"},  {3035, "79.38"}, {313, "490.00"}, {3135, "12.74"},
                                        {399, "92.12"}};
const Figures kReduction540{{235, "500.00"}, {289, "500.00"}, {299, "-500.00"}, {303, "-500.00"}, {3035, "-40.50"},
                            {399, "-40.50"}};

// EUR 0.26 at 2.6 % to a euro debtor at 1.08, EUR 0.25 paid in time at 1.10: its discount is the
// EUR 0.01 left, worth CHF 0.00.
const std::vector<Step> kCentWorthNothing{
    {.kind = Step::Invoice, .amount = "0.26", .dated = kFeb10, .beleg = "R-1", .code = "AU26", .partner = kEuroDebtor},
    {.kind = Step::Rate, .amount = "1.10", .dated = kFeb15},
    {.kind = Step::Pay, .amount = "0.25", .dated = kFeb15, .beleg = "Z-1", .names = "R-1", .partner = kEuroDebtor}};
const Figures kCentOfASale{{200, "0.27"}, {299, "0.27"}, {313, "0.27"}, {3135, "0.01"}, {399, "0.01"}};

// EUR 1'081.00 at 8.1 % (CHF 1'167.48 = 1'080.00 + 87.48) and a credit note of its own of EUR
// 1'081.00 at 2.6 % on 3800 (CHF 1'167.48 = 1'137.89 + 29.59), both at 1.08, offset with EUR 500.00
// received without naming either: what the two hold stands for nothing of the EUR −500.00 left
// open, so all of it falls due with the offset.
const std::vector<Step> kEuroInvoiceAndCreditOffset{
    {.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
    {.kind = Step::Credit, .amount = "1081.00", .dated = kFeb10, .beleg = "G-1", .code = "GS26", .partner = kEuroDebtor},
    {.kind = Step::Pay, .amount = "500.00", .dated = kFeb28, .beleg = "Z-1", .partner = kEuroDebtor},
    {.kind = Step::Offset, .dated = kMar10, .partner = kEuroDebtor}};
const Figures kEuroInvoiceAndCredit{{200, "1080.00"}, {235, "1137.89"},  {289, "1137.89"}, {299, "-57.89"},
                                    {303, "1080.00"}, {3035, "87.48"},   {313, "-1137.89"}, {3135, "-29.59"},
                                    {399, "57.89"}};
const std::map<int, const char*> kEuroInvoiceAndCreditBalances{{2200, "87.48"}, {2202, "-29.59"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, SettlementReturnsTest,
    testing::Values(
        // Paid in time less 2 %: 1'562.12, the discount 31.88 falls on each rate by its gross,
        // 21.62 (20.00 + 1.62) at 8.1 % and 10.26 (10.00 + 0.26) at 2.6 %.
        ReturnsCase{"two_rates_paid_with_discount",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10},
                     {.kind = Step::Pay, .amount = "1562.12", .dated = kFeb15, .beleg = "Z-1", .names = "S-1"}},
                    {Figures{{200, "1500.00"}, {235, "30.00"}, {289, "30.00"}, {299, "1470.00"}, {303, "980.00"},
                             {3035, "79.38"}, {313, "490.00"}, {3135, "12.74"}, {399, "92.12"}}}},
        ReturnsCase{"two_rates_paid_with_discount_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10},
                     {.kind = Step::Pay, .amount = "1562.12", .dated = kFeb15, .beleg = "Z-1", .names = "S-1"}},
                    {Figures{{200, "1500.00"}, {235, "30.00"}, {289, "30.00"}, {299, "1470.00"}, {303, "980.00"},
                             {3035, "79.38"}, {313, "490.00"}, {3135, "12.74"}, {399, "92.12"}}}},
        // J 1'081.00 at 8.1 % and K 513.00 at 2.6 % chosen together in the debtor window, "Zahlen"
        // within the discount days and "Buchen": bank 1'562.12, discount 21.62 (20.00 + 1.62) and
        // 10.26 (10.00 + 0.26), each reduction on its own rate's line by what it records.
        ReturnsCase{"two_items_of_two_rates_paid_together_with_discount",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "J"},
                     {.kind = Step::Invoice, .amount = "513.00", .dated = kFeb10, .beleg = "K", .code = "AU26"},
                     {.kind = Step::Window, .dated = kFeb15, .beleg = "Z-1", .names = "J,K"}},
                    {kTwoRatesPaidWithDiscount},
                    {{1020, "1562.12"}, {3800, "-30.00"}, {kDebtor, "0.00"}}},
        ReturnsCase{"two_items_of_two_rates_paid_together_with_discount_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "J"},
                     {.kind = Step::Invoice, .amount = "513.00", .dated = kFeb10, .beleg = "K", .code = "AU26"},
                     {.kind = Step::Window, .dated = kFeb15, .beleg = "Z-1", .names = "J,K"}},
                    {kTwoRatesPaidWithDiscount},
                    {{1020, "1562.12"}, {3800, "-30.00"}, {kDebtor, "0.00"}}},
        // A creditor's J 1'081.00 at 8.1 % and K 513.00 at 2.6 % paid together within the discount
        // days: 1.62 and 0.26 of input tax go back, 92.12 are left.
        ReturnsCase{"creditor_two_items_of_two_rates_paid_together_with_discount",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "J", .partner = kCreditor},
                     {.kind = Step::Invoice, .amount = "513.00", .dated = kFeb10, .beleg = "K", .code = "EV26",
                      .partner = kCreditor},
                     {.kind = Step::Window, .dated = kFeb15, .beleg = "Z-1", .names = "J,K", .partner = kCreditor}},
                    {Figures{{400, "92.12"}}},
                    {{1020, "-1562.12"}, {1170, "92.12"}, {kCreditor, "0.00"}}},
        ReturnsCase{"creditor_two_items_of_two_rates_paid_together_with_discount_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "J", .partner = kCreditor},
                     {.kind = Step::Invoice, .amount = "513.00", .dated = kFeb10, .beleg = "K", .code = "EV26",
                      .partner = kCreditor},
                     {.kind = Step::Window, .dated = kFeb15, .beleg = "Z-1", .names = "J,K", .partner = kCreditor}},
                    {Figures{{400, "92.12"}}},
                    {{1020, "-1562.12"}, {1170, "92.12"}, {kCreditor, "0.00"}}},
        // A discount line of 21.62 alone against R-1 (1'081.00 at 8.1 %): 20.00 / 1.62 off, the item
        // keeps 1'059.38 open, paid in the next quarter.
        ReturnsCase{"discount_line_leaves_the_rest_open",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1"},
                     {.kind = Step::Batch, .dated = kMar10, .beleg = "B-1", .names = "R-1", .discount = "21.62"},
                     {.kind = Step::Pay, .amount = "1059.38", .dated = kApr10, .beleg = "Z-1", .names = "R-1"}},
                    {Figures{}, Figures{{200, "980.00"}, {299, "980.00"}, {303, "980.00"}, {3035, "79.38"}, {399, "79.38"}}},
                    {{2200, "79.38"}, {3800, "0.00"}, {kDebtor, "0.00"}}},
        ReturnsCase{"discount_line_leaves_the_rest_open_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1"},
                     {.kind = Step::Batch, .dated = kMar10, .beleg = "B-1", .names = "R-1", .discount = "21.62"},
                     {.kind = Step::Pay, .amount = "1059.38", .dated = kApr10, .beleg = "Z-1", .names = "R-1"}},
                    {Figures{{200, "1000.00"}, {235, "20.00"}, {289, "20.00"}, {299, "980.00"}, {303, "980.00"},
                             {3035, "79.38"}, {399, "79.38"}}},
                    {{2200, "79.38"}, {3800, "-20.00"}, {kDebtor, "0.00"}}},
        // A creditor's R-1 of 1'081.00 (1'000.00 + 81.00 input tax) paid 1'059.38 past the discount
        // days, and 4900 21.62 without a code naming it: 20.00 / 1.62 off what it holds.
        ReturnsCase{"creditor_discount_line_of_the_batch_window",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1", .partner = kCreditor},
                     {.kind = Step::Batch, .amount = "1059.38", .dated = kMar10, .beleg = "B-1", .names = "R-1",
                      .partner = kCreditor, .discount = "21.62"}},
                    {Figures{{400, "79.38"}}},
                    {{1170, "79.38"}, {4900, "-20.00"}, {kCreditor, "0.00"}}},
        ReturnsCase{"creditor_discount_line_of_the_batch_window_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1", .partner = kCreditor},
                     {.kind = Step::Batch, .amount = "1059.38", .dated = kMar10, .beleg = "B-1", .names = "R-1",
                      .partner = kCreditor, .discount = "21.62"}},
                    {Figures{{400, "79.38"}}},
                    {{1170, "79.38"}, {4900, "-20.00"}, {kCreditor, "0.00"}}},
        // A holds after a credit note 1'000.00 / 81.00 at 8.1 %, 400.00 / 10.40 at 2.6 % and 50.00
        // without VAT (1'541.40). The batch window's voucher pays 1'510.57 naming A, past the
        // discount days, and books 3800 30.83 without a code naming A: the payment releases
        // 980.00 / 79.38, 392.00 / 10.19 and 49.00; the discount line is a discount of A by what
        // each rate holds (20.00 / 1.62, 8.00 / 0.21 and 1.00 without VAT) and releases nothing.
        ReturnsCase{"discount_line_of_the_batch_window",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kTwoRatesAndExempt},
                     {.kind = Step::Credit, .amount = "102.60", .dated = kFeb10, .beleg = "G-1", .names = "S-1",
                      .code = "GS26"},
                     {.kind = Step::Batch, .amount = "1510.57", .dated = kMar10, .beleg = "B-1", .names = "S-1",
                      .discount = "30.83"}},
                    {Figures{{200, "1421.00"}, {230, "49.00"}, {289, "49.00"}, {299, "1372.00"}, {303, "980.00"},
                             {3035, "79.38"}, {313, "392.00"}, {3135, "10.19"}, {399, "89.57"}}},
                    {{2200, "79.38"}, {2202, "10.19"}, {3430, "49.00"}, {3800, "0.00"}, {kDebtor, "0.00"}}},
        ReturnsCase{"discount_line_of_the_batch_window_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kTwoRatesAndExempt},
                     {.kind = Step::Credit, .amount = "102.60", .dated = kFeb10, .beleg = "G-1", .names = "S-1",
                      .code = "GS26"},
                     {.kind = Step::Batch, .amount = "1510.57", .dated = kMar10, .beleg = "B-1", .names = "S-1",
                      .discount = "30.83"}},
                    {Figures{{200, "1549.00"}, {230, "49.00"}, {235, "128.00"}, {289, "177.00"}, {299, "1372.00"},
                             {303, "980.00"}, {3035, "79.38"}, {313, "392.00"}, {3135, "10.19"}, {399, "89.57"}}},
                    {{2200, "79.38"}, {2202, "10.19"}, {3430, "49.00"}, {3800, "-128.00"}, {kDebtor, "0.00"}}},
        // A credit item at 2.6 % offset against an invoice at 8.1 % reduces the 2.6 % line; the rest,
        // 978.40, paid in time less 19.57, which falls on what each rate holds: 21.62 (20.00 + 1.62)
        // at 8.1 % and −2.05 (−2.00 − 0.05) on the credit's 2.6 %.
        ReturnsCase{"credit_at_another_rate_offset_then_paid_with_discount",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1"},
                     {.kind = Step::Credit, .amount = "102.60", .dated = kFeb15, .beleg = "G-1", .code = "GS26"},
                     {.kind = Step::Offset, .dated = kFeb15},
                     {.kind = Step::Pay, .amount = "958.83", .dated = kFeb15, .beleg = "Z-1", .names = "R-1"}},
                    {Figures{{200, "1000.00"}, {235, "118.00"}, {289, "118.00"}, {299, "882.00"}, {303, "980.00"},
                             {3035, "79.38"}, {313, "-98.00"}, {3135, "-2.55"}, {399, "76.83"}}}},
        // The credit note's quarter declares nothing; the rest is paid in the next.
        ReturnsCase{"credit_note_at_one_rate_on_the_reduction_account",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10},
                     {.kind = Step::Credit, .amount = "102.60", .dated = kMar20, .beleg = "G-1", .names = "S-1",
                      .code = "GS26"},
                     {.kind = Step::Pay, .amount = "1491.40", .dated = kApr10, .beleg = "Z-1", .names = "S-1"}},
                    {Figures{}, kTwoRatesLessCredit}},
        ReturnsCase{"credit_note_at_one_rate_on_its_revenue",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10},
                     {.kind = Step::Credit, .amount = "102.60", .dated = kMar20, .beleg = "G-1", .names = "S-1",
                      .account = 3410, .code = "GS26"},
                     {.kind = Step::Pay, .amount = "1491.40", .dated = kApr10, .beleg = "Z-1", .names = "S-1"}},
                    {Figures{}, kTwoRatesLessCredit}},
        // The same credit as a credit item of its own, offset: nothing falls due before money comes in.
        ReturnsCase{"credit_item_at_one_rate_offset",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10},
                     {.kind = Step::Credit, .amount = "102.60", .dated = kMar20, .beleg = "G-1", .code = "GS26"},
                     {.kind = Step::Offset, .dated = kMar20},
                     {.kind = Step::Pay, .amount = "1491.40", .dated = kApr10, .beleg = "Z-1", .names = "S-1"}},
                    {Figures{}, kTwoRatesLessCredit}},
        // 14.00 short, within 1 %, written off: 9.49 (8.78 + 0.71) at 8.1 % and 4.51 (4.40 + 0.11)
        // at 2.6 % never came in.
        ReturnsCase{"two_rates_paid_short_and_written_off",
                    true,
                    {{.kind = Step::Tolerance, .dated = kFeb10},
                     {.kind = Step::Split, .dated = kFeb10},
                     {.kind = Step::Pay, .amount = "1580.00", .dated = kFeb28, .beleg = "Z-1", .names = "S-1"}},
                    {Figures{{200, "1486.82"}, {299, "1486.82"}, {303, "991.22"}, {3035, "80.29"}, {313, "495.60"},
                             {3135, "12.89"}, {399, "93.18"}}}},
        // A refund of 15.06. for a credit note after payment, joined to its credit item with
        // "Verrechnen" on 14.12. dated 15.06.: the reduction falls in the second quarter.
        ReturnsCase{"refund_offset_later_falls_on_its_date",
                    true,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kMar25, .beleg = "Z-1", .names = "R-1"},
                     {.kind = Step::Credit, .amount = "540.50", .dated = kJun1, .beleg = "G-1", .code = "GS81"},
                     {.kind = Step::Refund, .amount = "540.50", .dated = kJun15, .beleg = "RF-1"},
                     {.kind = Step::Offset, .dated = kJun15, .today = kDec14}},
                    {kInvoice540, kReduction540}},
        // A credit beyond what is open (the invoice paid) counts when the money goes back.
        ReturnsCase{"credit_paid_back_next_quarter",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "1081.00", .dated = kFeb28, .beleg = "Z-1", .names = "R-1"},
                     {.kind = Step::Credit, .amount = "540.50", .dated = kMar20, .beleg = "G-1", .names = "R-1",
                      .code = "GS81"},
                     {.kind = Step::Refund, .amount = "540.50", .dated = kApr10, .beleg = "G-1"}},
                    {Figures{{200, "1000.00"}, {299, "1000.00"}, {303, "1000.00"}, {3035, "81.00"}, {399, "81.00"}},
                     kReduction540}},
        ReturnsCase{"credit_paid_back_next_quarter_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "1081.00", .dated = kFeb28, .beleg = "Z-1", .names = "R-1"},
                     {.kind = Step::Credit, .amount = "540.50", .dated = kMar20, .beleg = "G-1", .names = "R-1",
                      .code = "GS81"},
                     {.kind = Step::Refund, .amount = "540.50", .dated = kApr10, .beleg = "G-1"}},
                    {Figures{{200, "1000.00"}, {235, "500.00"}, {289, "500.00"}, {299, "500.00"}, {303, "500.00"},
                             {3035, "40.50"}, {399, "40.50"}}}},
        // Never paid, deleted and written off: no money came in, nothing is declared; the
        // debtor's account follows its items.
        ReturnsCase{"never_paid_deleted_written_off",
                    true,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .today = kDec14}},
                    {}},
        ReturnsCase{"never_paid_deleted_written_off_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .today = kDec14}},
                    {kInvoice540, kReduction540}},
        // 510.50 received, the 30.00 left written off: 472.25 / 38.25 declared, 27.75 / 2.25 never.
        ReturnsCase{"rest_of_a_short_payment_deleted_written_off",
                    true,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "510.50", .dated = kMar25, .beleg = "Z-1", .names = "R-1"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes}},
                    {Figures{{200, "472.25"}, {299, "472.25"}, {303, "472.25"}, {3035, "38.25"}, {399, "38.25"}}}},
        ReturnsCase{"rest_of_a_short_payment_deleted_written_off_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "510.50", .dated = kMar25, .beleg = "Z-1", .names = "R-1"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes}},
                    {kInvoice540, Figures{{235, "27.75"}, {289, "27.75"}, {299, "-27.75"}, {303, "-27.75"},
                                          {3035, "-2.25"}, {399, "-2.25"}}}},
        // The same rest of an item of a file kept before the holdings: its lines give it 27.75 / 2.25.
        ReturnsCase{"older_file_rest_of_a_short_payment_deleted_written_off_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "510.50", .dated = kMar25, .beleg = "Z-1", .names = "R-1"},
                     {.kind = Step::Older, .dated = kMar25},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes}},
                    {kInvoice540, Figures{{235, "27.75"}, {289, "27.75"}, {299, "-27.75"}, {303, "-27.75"},
                                          {3035, "-2.25"}, {399, "-2.25"}}}},
        // Paid without naming the invoice (a credit item), both deleted on 14.12. dated 20.05. as
        // settled outside: nothing is booked, the parked share falls due on 20.05.
        ReturnsCase{"settled_outside_falls_due_on_the_date_typed",
                    true,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kMay20, .beleg = "Z-1"},
                     {.kind = Step::Delete, .dated = kMay20, .answer = std::nullopt, .today = kDec14}},
                    {Figures{}, kInvoice540}},
        // A split voucher of 2'162.00 (2'000.00 + 162.00) at 8.1 % and 769.50 (750.00 + 19.50) at
        // 2.6 %, a credit note of 153.90 (150.00 + 3.90) at 2.6 % naming it, the rest of 2'777.60
        // written off: 2'000.00 / 162.00 at 8.1 % and 600.00 / 15.60 at 2.6 %, what each rate still
        // holds; the tax accounts end at 0.00.
        ReturnsCase{"credited_at_one_rate_then_written_off_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kBooksAndMore},
                     {.kind = Step::Credit, .amount = "153.90", .dated = kMar20, .beleg = "G-1", .names = "S-1",
                      .code = "GS26"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes, .today = kDec14}},
                    {Figures{{200, "2750.00"}, {235, "150.00"}, {289, "150.00"}, {299, "2600.00"}, {303, "2000.00"},
                             {3035, "162.00"}, {313, "600.00"}, {3135, "15.60"}, {399, "177.60"}},
                     Figures{{235, "2600.00"}, {289, "2600.00"}, {299, "-2600.00"}, {303, "-2000.00"}, {3035, "-162.00"},
                             {313, "-600.00"}, {3135, "-15.60"}, {399, "-177.60"}}},
                    {{1100, "0.00"}, {2200, "0.00"}, {2202, "0.00"}}},
        // The same item of a file kept before the holdings: the upgrade gives it what each rate holds.
        ReturnsCase{"older_file_credited_at_one_rate_then_written_off_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kBooksAndMore},
                     {.kind = Step::Older, .dated = kFeb10},
                     {.kind = Step::Credit, .amount = "153.90", .dated = kMar20, .beleg = "G-1", .names = "S-1",
                      .code = "GS26"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes, .today = kDec14}},
                    {Figures{{200, "2750.00"}, {235, "150.00"}, {289, "150.00"}, {299, "2600.00"}, {303, "2000.00"},
                             {3035, "162.00"}, {313, "600.00"}, {3135, "15.60"}, {399, "177.60"}},
                     Figures{{235, "2600.00"}, {289, "2600.00"}, {299, "-2600.00"}, {303, "-2000.00"}, {3035, "-162.00"},
                             {313, "-600.00"}, {3135, "-15.60"}, {399, "-177.60"}}},
                    {{1100, "0.00"}, {2200, "0.00"}, {2202, "0.00"}}},
        // No money came in: nothing is declared.
        ReturnsCase{"credited_at_one_rate_then_written_off",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kBooksAndMore},
                     {.kind = Step::Credit, .amount = "153.90", .dated = kMar20, .beleg = "G-1", .names = "S-1",
                      .code = "GS26"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes, .today = kDec14}},
                    {},
                    {{1100, "0.00"}, {2200, "0.00"}, {2202, "0.00"}}},
        // 1'081.00 at 8.1 % and 200.00 without VAT, half paid, the rest written off: 500.00 / 40.50
        // at 8.1 %, and 100.00 taken back from the turnover without VAT where it was declared.
        ReturnsCase{"line_without_vat_keeps_its_share_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kTaxedAndExempt},
                     {.kind = Step::Pay, .amount = "640.50", .dated = kFeb28, .beleg = "Z-1", .names = "S-1"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes}},
                    {Figures{{200, "1200.00"}, {230, "200.00"}, {289, "200.00"}, {299, "1000.00"}, {303, "1000.00"},
                             {3035, "81.00"}, {399, "81.00"}},
                     Figures{{200, "-100.00"}, {230, "-100.00"}, {235, "500.00"}, {289, "400.00"}, {299, "-500.00"},
                             {303, "-500.00"}, {3035, "-40.50"}, {399, "-40.50"}}},
                    {{1100, "0.00"}, {2200, "40.50"}}},
        ReturnsCase{"line_without_vat_keeps_its_share",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kTaxedAndExempt},
                     {.kind = Step::Pay, .amount = "640.50", .dated = kFeb28, .beleg = "Z-1", .names = "S-1"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes}},
                    {Figures{{200, "700.00"}, {230, "200.00"}, {289, "200.00"}, {299, "500.00"}, {303, "500.00"},
                             {3035, "40.50"}, {399, "40.50"}},
                     Figures{{200, "-100.00"}, {230, "-100.00"}, {289, "-100.00"}}},
                    {{1100, "0.00"}, {2200, "40.50"}}},
        // 1'081.00 at 8.1 %, 513.00 at 2.6 % and 50.00 without VAT in a file of the version before the
        // holdings, which held only what was parked: the upgrade gives the item the line without VAT
        // too, and the discount of 32.88 falls on it as on the rates, 21.62 (20.00 + 1.62) at 8.1 %,
        // 10.26 (10.00 + 0.26) at 2.6 % and 1.00 back off 3430.
        ReturnsCase{"older_file_line_without_vat_beside_parked_ones_paid_with_discount",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kTwoRatesAndExempt},
                     {.kind = Step::Older, .dated = kFeb10},
                     {.kind = Step::Pay, .amount = "1611.12", .dated = kFeb15, .beleg = "Z-1", .names = "S-1"}},
                    {Figures{{200, "1549.00"}, {230, "49.00"}, {235, "30.00"}, {289, "79.00"}, {299, "1470.00"},
                             {303, "980.00"}, {3035, "79.38"}, {313, "490.00"}, {3135, "12.74"}, {399, "92.12"}}},
                    {{2200, "79.38"}, {2202, "12.74"}, {3430, "49.00"}, {3800, "-30.00"}, {kDebtor, "0.00"}}},
        // A creditor's split voucher of 1'081.00 and 540.50 at 8.1 % (121.50 input tax), never paid:
        // written off, all its input tax goes back.
        ReturnsCase{"creditor_never_paid_written_off_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10, .partner = kCreditor, .lines = kCreditorLines},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes, .partner = kCreditor}},
                    {Figures{{400, "121.50"}}, Figures{{400, "-121.50"}}},
                    {{1170, "0.00"}, {2000, "0.00"}, {kCreditor, "0.00"}}},
        ReturnsCase{"creditor_never_paid_written_off",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10, .partner = kCreditor, .lines = kCreditorLines},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes, .partner = kCreditor}},
                    {Figures{{400, "121.50"}}, Figures{{400, "-121.50"}}},
                    {{1170, "0.00"}, {2000, "0.00"}, {kCreditor, "0.00"}}},
        ReturnsCase{"older_file_creditor_never_paid_written_off_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10, .partner = kCreditor, .lines = kCreditorLines},
                     {.kind = Step::Older, .dated = kFeb10},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes, .partner = kCreditor}},
                    {Figures{{400, "121.50"}}, Figures{{400, "-121.50"}}},
                    {{1170, "0.00"}, {2000, "0.00"}, {kCreditor, "0.00"}}},
        ReturnsCase{"older_file_creditor_never_paid_written_off",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10, .partner = kCreditor, .lines = kCreditorLines},
                     {.kind = Step::Older, .dated = kFeb10},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes, .partner = kCreditor}},
                    {Figures{{400, "121.50"}}, Figures{{400, "-121.50"}}},
                    {{1170, "0.00"}, {2000, "0.00"}, {kCreditor, "0.00"}}},
        ReturnsCase{"creditor_one_rate_never_paid_written_off",
                    true,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kFeb10, .beleg = "R-1", .partner = kCreditor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kCreditor}},
                    {Figures{{400, "40.50"}}, Figures{{400, "-40.50"}}},
                    {{1170, "0.00"}, {2000, "0.00"}, {kCreditor, "0.00"}}},
        // EUR 1'081.00 at 1.08 (CHF 1'167.48 = 1'080.00 + 87.48), half paid at 1.10 (the rest valued
        // at CHF 594.55), the rest written off: 540.00 / 43.74 come off, what the rest declared; the
        // rest's revaluation (10.81) goes back off the exchange gain.
        ReturnsCase{"euro_rest_written_off_at_what_it_declared_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.10", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kFeb28, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroDebtor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kEuroDebtor}},
                    {Figures{{200, "1080.00"}, {299, "1080.00"}, {303, "1080.00"}, {3035, "87.48"}, {399, "87.48"}},
                     Figures{{235, "540.00"}, {289, "540.00"}, {299, "-540.00"}, {303, "-540.00"}, {3035, "-43.74"},
                             {399, "-43.74"}}},
                    {{2200, "43.74"}, {6950, "10.81"}, {kEuroDebtor, "0.00"}}},
        ReturnsCase{"euro_rest_written_off_at_what_it_declared",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.10", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kFeb28, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroDebtor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kEuroDebtor}},
                    {Figures{{200, "540.00"}, {299, "540.00"}, {303, "540.00"}, {3035, "43.74"}, {399, "43.74"}}},
                    {{2200, "43.74"}, {6950, "10.81"}, {kEuroDebtor, "0.00"}}},
        // An invoice and 300.00 paid without naming it, deleted together and written off: the
        // payment settles its share (277.52 + 22.48), only the 240.50 left is lost.
        ReturnsCase{"paid_in_part_unnamed_deleted_together_written_off_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "300.00", .dated = kMay20, .beleg = "Z-1"},
                     {.kind = Step::Delete, .dated = kMay20, .answer = Answer::Yes, .today = kDec14}},
                    {kInvoice540, Figures{{235, "222.48"}, {289, "222.48"}, {299, "-222.48"}, {303, "-222.48"},
                                          {3035, "-18.02"}, {399, "-18.02"}}},
                    {{1100, "0.00"}, {2200, "22.48"}}},
        ReturnsCase{"paid_in_part_unnamed_deleted_together_written_off",
                    true,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "300.00", .dated = kMay20, .beleg = "Z-1"},
                     {.kind = Step::Delete, .dated = kMay20, .answer = Answer::Yes, .today = kDec14}},
                    {Figures{}, Figures{{200, "277.52"}, {299, "277.52"}, {303, "277.52"}, {3035, "22.48"}, {399, "22.48"}}},
                    {{1100, "0.00"}, {2200, "22.48"}}},
        ReturnsCase{"settled_outside_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kMay20, .beleg = "Z-1"},
                     {.kind = Step::Delete, .dated = kMay20, .answer = std::nullopt, .today = kDec14}},
                    {kInvoice540}},
        // EUR 1'081.00 at 1.08 (CHF 1'167.48 = 1'080.00 + 87.48); EUR 540.50 received at 1.10 (CHF
        // 594.55) without naming it, offset: half the invoice is paid, 540.00 / 43.74 of what it
        // declared, whatever the two base amounts are worth.
        ReturnsCase{"euro_offset_with_money_taken_at_another_rate",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.10", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kFeb28, .beleg = "Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kFeb28, .partner = kEuroDebtor}},
                    {Figures{{200, "540.00"}, {299, "540.00"}, {303, "540.00"}, {3035, "43.74"}, {399, "43.74"}}}},
        // The same invoice of a file kept before its holdings recorded what they stand for: the
        // upgrade gives them EUR 1'081.00, all the invoice has open.
        ReturnsCase{"older_file_euro_offset_with_money_taken_at_another_rate",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Older, .dated = kFeb10},
                     {.kind = Step::Rate, .amount = "1.10", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kFeb28, .beleg = "Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kFeb28, .partner = kEuroDebtor}},
                    {Figures{{200, "540.00"}, {299, "540.00"}, {303, "540.00"}, {3035, "43.74"}, {399, "43.74"}}}},
        // The offset keeps the rest at the invoice's rate (CHF 583.74), and what the money brought
        // beyond that rate (594.55 for EUR 540.50 booked at 583.74: 10.81) was gained then. The rest
        // written off takes back what it declared (540.00 / 43.74).
        ReturnsCase{"euro_offset_with_money_then_written_off_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.10", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kFeb28, .beleg = "Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kFeb28, .partner = kEuroDebtor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kEuroDebtor}},
                    {Figures{{200, "1080.00"}, {299, "1080.00"}, {303, "1080.00"}, {3035, "87.48"}, {399, "87.48"}},
                     Figures{{235, "540.00"}, {289, "540.00"}, {299, "-540.00"}, {303, "-540.00"}, {3035, "-43.74"},
                             {399, "-43.74"}}},
                    {{2200, "43.74"}, {6940, "0.00"}, {6950, "10.81"}, {kEuroDebtor, "0.00"}}},
        // "Zahlen" of EUR 540.50 of the same invoice in the window at 1.10: half of what it declared.
        ReturnsCase{"euro_paid_in_part_in_the_window",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.10", .dated = kFeb28},
                     {.kind = Step::Window, .amount = "540.50", .dated = kFeb28, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroDebtor}},
                    {Figures{{200, "540.00"}, {299, "540.00"}, {303, "540.00"}, {3035, "43.74"}, {399, "43.74"}}}},
        // EUR 1'001.05 at 1.08 (CHF 1'081.13 = 1'000.12 + 81.01), EUR 339.58 received: its share
        // 1'081.13 × 339.58 / 1'001.05 = 366.74504… is 366.75 (339.27 + 27.48), rounded once.
        ReturnsCase{"euro_share_rounded_once",
                    true,
                    {{.kind = Step::Invoice, .amount = "1001.05", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Pay, .amount = "339.58", .dated = kFeb28, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroDebtor}},
                    {Figures{{200, "339.27"}, {299, "339.27"}, {303, "339.27"}, {3035, "27.48"}, {399, "27.48"}}}},
        // Two invoices of EUR 1.07 under one voucher (CHF 1.16 each), EUR 2.14 paid at the same rate
        // (CHF 2.31): the cent the rounding leaves is an exchange difference, no reduction.
        ReturnsCase{"euro_paid_to_the_cent_leaves_no_reduction_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1.07", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Invoice, .amount = "1.07", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Pay, .amount = "2.14", .dated = kMar10, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroDebtor}},
                    {Figures{{200, "2.14"}, {299, "2.14"}, {303, "2.14"}, {3035, "0.18"}, {399, "0.18"}}},
                    {{3800, "0.00"}, {6940, "0.01"}, {kEuroDebtor, "0.00"}}},
        // EUR 100.01 at 1.08 (CHF 108.01 = 99.92 + 8.09), EUR 100.00 paid at 0.40 (CHF 40.00): the
        // EUR 0.01 left is worth CHF 0.00. Written off, the euro cent goes with what it declared,
        // 0.01 at 8.1 % whose tax rounded away, back off its revenue, and its revaluation back onto
        // the loss: the partner's euro balance follows its items.
        ReturnsCase{"euro_cent_worth_nothing_written_off_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "100.01", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "0.40", .dated = kMar10},
                     {.kind = Step::Pay, .amount = "100.00", .dated = kMar10, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroDebtor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kEuroDebtor}},
                    {Figures{{200, "99.92"}, {299, "99.92"}, {303, "99.92"}, {3035, "8.09"}, {399, "8.09"}},
                     Figures{{200, "-0.01"}, {299, "-0.01"}, {303, "-0.01"}}},
                    {{2200, "8.09"}, {kEuroDebtor, "0.00"}}},
        ReturnsCase{"euro_cent_worth_nothing_written_off",
                    true,
                    {{.kind = Step::Invoice, .amount = "100.01", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "0.40", .dated = kMar10},
                     {.kind = Step::Pay, .amount = "100.00", .dated = kMar10, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroDebtor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kEuroDebtor}},
                    {Figures{{200, "99.91"}, {299, "99.91"}, {303, "99.91"}, {3035, "8.09"}, {399, "8.09"}}},
                    {{2200, "8.09"}, {kEuroDebtor, "0.00"}}},
        // A credit item of 0.05 at 2.6 % whose tax rounds to 0.00 (0.05 + 0.00), paid back in the
        // second quarter: its reduction falls due then, on the 2.6 % line by the rate it records.
        ReturnsCase{"credit_of_a_few_cents_paid_back",
                    true,
                    {{.kind = Step::Credit, .amount = "0.05", .dated = kMar20, .beleg = "G-1", .code = "GS26"},
                     {.kind = Step::Refund, .amount = "0.05", .dated = kApr10, .beleg = "G-1"}},
                    {Figures{}, Figures{{235, "0.05"}, {289, "0.05"}, {299, "-0.05"}, {313, "-0.05"}}}},
        ReturnsCase{"credit_of_a_few_cents_paid_back_accrual",
                    false,
                    {{.kind = Step::Credit, .amount = "0.05", .dated = kMar20, .beleg = "G-1", .code = "GS26"},
                     {.kind = Step::Refund, .amount = "0.05", .dated = kApr10, .beleg = "G-1"}},
                    {Figures{{235, "0.05"}, {289, "0.05"}, {299, "-0.05"}, {313, "-0.05"}}}},
        // The same of a creditor kept in euros: EUR 100.01 at 1.08 (CHF 99.92 + 8.09 input tax), EUR
        // 100.00 paid at 0.40, the euro cent left written off with what it declared.
        ReturnsCase{"euro_creditor_cent_worth_nothing_written_off",
                    true,
                    {{.kind = Step::Invoice, .amount = "100.01", .dated = kFeb10, .beleg = "R-1", .partner = kEuroCreditor},
                     {.kind = Step::Rate, .amount = "0.40", .dated = kMar10},
                     {.kind = Step::Pay, .amount = "100.00", .dated = kMar10, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroCreditor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kEuroCreditor}},
                    {Figures{{400, "8.09"}}},
                    {{1170, "8.09"}, {kEuroCreditor, "0.00"}}},
        // Five split lines of 1.03 at 2.6 % (1.00 + 0.03 each, the tax rounded up by 0.0039 each):
        // 5.00 / 0.15 where 5.00 × 2.6 % is 0.13; received together, the tax released stands for
        // the five rows it was invoiced in.
        ReturnsCase{"split_lines_at_one_rate_released_together",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kFiveLinesAtOneRate},
                     {.kind = Step::Pay, .amount = "5.15", .dated = kMar10, .beleg = "Z-1", .names = "S-1"}},
                    {Figures{{200, "5.00"}, {299, "5.00"}, {313, "5.00"}, {3135, "0.15"}, {399, "0.15"}}}},
        ReturnsCase{"split_lines_at_one_rate_released_together_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kFiveLinesAtOneRate},
                     {.kind = Step::Pay, .amount = "5.15", .dated = kMar10, .beleg = "Z-1", .names = "S-1"}},
                    {Figures{{200, "5.00"}, {299, "5.00"}, {313, "5.00"}, {3135, "0.15"}, {399, "0.15"}}}},
        // The same five lines written off whole in the next quarter: the reduction takes back 5.00 /
        // 0.15 and stands for the five rows it reduces, so that the second quarter's return passes
        // its half-cent check.
        ReturnsCase{"split_lines_at_one_rate_written_off_together_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kFiveLinesAtOneRate},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes}},
                    {Figures{{200, "5.00"}, {299, "5.00"}, {313, "5.00"}, {3135, "0.15"}, {399, "0.15"}},
                     Figures{{235, "5.00"}, {289, "5.00"}, {299, "-5.00"}, {313, "-5.00"}, {3135, "-0.15"},
                             {399, "-0.15"}}}},
        // On the cash basis nothing was received: what the item held parked cancels, no quarter declares.
        ReturnsCase{"split_lines_at_one_rate_written_off_together",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kFiveLinesAtOneRate},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes}},
                    {},
                    {{2202, "0.00"}, {3410, "0.00"}, {kDebtor, "0.00"}}},
        // 1.08 (1.00 + 0.08) paid 1.07 (0.99 + 0.08): the rest of 0.01 holds no tax. Written off, it
        // comes back from its revenue at 8.1 %, never as a reduction the return finds no rate for.
        ReturnsCase{"rest_without_tax_written_off_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1.08", .dated = kFeb10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "1.07", .dated = kFeb28, .beleg = "Z-1", .names = "R-1"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes}},
                    {Figures{{200, "1.00"}, {299, "1.00"}, {303, "1.00"}, {3035, "0.08"}, {399, "0.08"}},
                     Figures{{200, "-0.01"}, {299, "-0.01"}, {303, "-0.01"}}}},
        ReturnsCase{"rest_without_tax_written_off",
                    true,
                    {{.kind = Step::Invoice, .amount = "1.08", .dated = kFeb10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "1.07", .dated = kFeb28, .beleg = "Z-1", .names = "R-1"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes}},
                    {Figures{{200, "0.99"}, {299, "0.99"}, {303, "0.99"}, {3035, "0.08"}, {399, "0.08"}}}},
        // R-0 EUR 100.00 (CHF 108.00 = 99.91 + 8.09) and R-1 EUR 2'162.00 (CHF 2'334.96 = 2'160.00 +
        // 174.96) at 1.08; a credit note of EUR 540.50 at 1.08 (540.00 + 43.74) and EUR 1'000.00
        // received at 1.10, neither naming an invoice, offset with R-0 into a credit of EUR 1'440.50
        // that holds −475.74 standing for EUR −440.50 of it (−540.50 + 100.00). Offset with R-1,
        // which keeps EUR 721.50: of the EUR 1'721.50 what the two hold (1'859.22) stands for,
        // 1'000.00 were paid, so 1'859.22 × 1'000.00 / 1'721.50 = 1'080.00 (999.08 + 80.92) falls
        // due and 779.22 (720.83 + 58.39) stays, released when the rest is paid, or written off as
        // a reduction.
        ReturnsCase{"euro_credit_of_money_and_a_credit_note_offset",
                    true,
                    {{.kind = Step::Invoice, .amount = "2162.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Invoice, .amount = "100.00", .dated = kFeb10, .beleg = "R-0", .partner = kEuroDebtor},
                     {.kind = Step::Credit, .amount = "540.50", .dated = kFeb10, .beleg = "G-1", .code = "GS81",
                      .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.10", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "1000.00", .dated = kFeb28, .beleg = "Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kFeb28, .names = "R-0,G-1,Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kMar10, .partner = kEuroDebtor},
                     {.kind = Step::Pay, .amount = "721.50", .dated = kMay20, .beleg = "Z-2", .names = "R-1",
                      .partner = kEuroDebtor}},
                    {Figures{{200, "999.08"}, {299, "999.08"}, {303, "999.08"}, {3035, "80.92"}, {399, "80.92"}},
                     Figures{{200, "720.83"}, {299, "720.83"}, {303, "720.83"}, {3035, "58.39"}, {399, "58.39"}}},
                    {{2200, "139.31"}, {kEuroDebtor, "0.00"}}},
        ReturnsCase{"euro_credit_of_money_and_a_credit_note_offset_then_written_off_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "2162.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Invoice, .amount = "100.00", .dated = kFeb10, .beleg = "R-0", .partner = kEuroDebtor},
                     {.kind = Step::Credit, .amount = "540.50", .dated = kFeb10, .beleg = "G-1", .code = "GS81",
                      .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.10", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "1000.00", .dated = kFeb28, .beleg = "Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kFeb28, .names = "R-0,G-1,Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kMar10, .partner = kEuroDebtor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kEuroDebtor}},
                    {Figures{{200, "2259.91"}, {235, "540.00"}, {289, "540.00"}, {299, "1719.91"}, {303, "1719.91"},
                             {3035, "139.31"}, {399, "139.31"}},
                     Figures{{235, "720.83"}, {289, "720.83"}, {299, "-720.83"}, {303, "-720.83"}, {3035, "-58.39"},
                             {399, "-58.39"}}},
                    {{2200, "80.92"}, {kEuroDebtor, "0.00"}}},
        // EUR 1'000.00 at 1.08 (CHF 1'080.00 = 999.07 + 80.93) and EUR 900.00 received at 1.50 (CHF
        // 1'350.00) without naming it, offset: the invoice keeps EUR 100.00 at what it was booked at,
        // CHF 108.00, never at the CHF −270.00 the two base amounts leave; the money brought CHF
        // 378.00 more than the EUR 900.00 of the invoice were booked at, an exchange gain. 972.00
        // (899.16 + 72.84) of what the invoice holds fall due.
        ReturnsCase{"euro_offset_keeps_the_invoice_at_its_own_rate",
                    true,
                    {{.kind = Step::Invoice, .amount = "1000.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.50", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "900.00", .dated = kFeb28, .beleg = "Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kMar10, .partner = kEuroDebtor}},
                    {Figures{{200, "899.16"}, {299, "899.16"}, {303, "899.16"}, {3035, "72.84"}, {399, "72.84"}}},
                    {{kEuroDebtor, "108.00"}, {6950, "378.00"}}},
        // EUR 1'081.00 at 8.1 % and a credit of EUR 1'081.00 at 2.6 % offset with money: on either
        // basis the first quarter declares both (see kEuroInvoiceAndCredit).
        ReturnsCase{"euro_invoice_and_credit_at_another_rate_offset_with_money", true, kEuroInvoiceAndCreditOffset,
                    {kEuroInvoiceAndCredit}, kEuroInvoiceAndCreditBalances},
        ReturnsCase{"euro_invoice_and_credit_at_another_rate_offset_with_money_accrual", false,
                    kEuroInvoiceAndCreditOffset, {kEuroInvoiceAndCredit}, kEuroInvoiceAndCreditBalances},
        // The rest written off takes back what it holds, 99.91 / 8.09, and nothing beyond.
        ReturnsCase{"euro_offset_at_another_rate_then_written_off_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "1000.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.50", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "900.00", .dated = kFeb28, .beleg = "Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kMar10, .partner = kEuroDebtor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kEuroDebtor}},
                    {Figures{{200, "999.07"}, {299, "999.07"}, {303, "999.07"}, {3035, "80.93"}, {399, "80.93"}},
                     Figures{{235, "99.91"}, {289, "99.91"}, {299, "-99.91"}, {303, "-99.91"}, {3035, "-8.09"},
                             {399, "-8.09"}}},
                    {{2200, "72.84"}, {6950, "378.00"}, {kEuroDebtor, "0.00"}}},
        ReturnsCase{"euro_offset_at_another_rate_then_written_off",
                    true,
                    {{.kind = Step::Invoice, .amount = "1000.00", .dated = kFeb10, .beleg = "R-1", .partner = kEuroDebtor},
                     {.kind = Step::Rate, .amount = "1.50", .dated = kFeb28},
                     {.kind = Step::Pay, .amount = "900.00", .dated = kFeb28, .beleg = "Z-1", .partner = kEuroDebtor},
                     {.kind = Step::Offset, .dated = kMar10, .partner = kEuroDebtor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-1", .answer = Answer::Yes, .partner = kEuroDebtor}},
                    {Figures{{200, "899.16"}, {299, "899.16"}, {303, "899.16"}, {3035, "72.84"}, {399, "72.84"}}},
                    {{2200, "72.84"}, {6950, "378.00"}, {kEuroDebtor, "0.00"}}},
        // A euro creditor's EUR 100.01 without VAT at 1.08 (CHF 108.01), EUR 100.00 paid at 0.40: the
        // EUR 0.01 left is worth CHF 0.00. "Zahlen" of it in the window and "Buchen" pays the euro
        // cent: the partner's euro balance follows its items.
        ReturnsCase{"euro_creditor_cent_worth_nothing_paid_in_the_window",
                    false,
                    {{.kind = Step::Invoice, .amount = "100.01", .dated = kFeb10, .beleg = "R-1", .code = "0",
                      .partner = kEuroCreditor},
                     {.kind = Step::Rate, .amount = "0.40", .dated = kMar10},
                     {.kind = Step::Pay, .amount = "100.00", .dated = kMar10, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroCreditor},
                     {.kind = Step::Window, .dated = kMar20, .beleg = "Z-2", .names = "R-1", .partner = kEuroCreditor}},
                    {},
                    {{kEuroCreditor, "0.00"}}},
        // EUR 0.26 at 2.6 % (CHF 0.28 at 1.08: 0.27 + 0.01 input tax), EUR 0.25 paid in time at 1.10
        // (CHF 0.28): less than a cent short of what is due after the discount, so its discount is
        // the EUR 0.01 left, worth CHF 0.00, and goes all the same.
        ReturnsCase{"euro_creditor_discount_of_a_cent_worth_nothing",
                    false,
                    {{.kind = Step::Invoice, .amount = "0.26", .dated = kFeb10, .beleg = "R-1", .code = "EV26",
                      .partner = kEuroCreditor},
                     {.kind = Step::Rate, .amount = "1.10", .dated = kFeb15},
                     {.kind = Step::Pay, .amount = "0.25", .dated = kFeb15, .beleg = "Z-1", .names = "R-1",
                      .partner = kEuroCreditor}},
                    {Figures{{400, "0.01"}}},
                    {{kEuroCreditor, "0.00"}, {1170, "0.01"}}},
        // A euro debtor's EUR 0.26 at 2.6 % (CHF 0.28: 0.27 + 0.01) paid the same way: the sale is
        // declared whole, its discount worth nothing reduces nothing, and goes.
        ReturnsCase{"euro_debtor_discount_of_a_cent_worth_nothing", true, kCentWorthNothing, {kCentOfASale},
                    {{kEuroDebtor, "0.00"}, {2202, "0.01"}}},
        ReturnsCase{"euro_debtor_discount_of_a_cent_worth_nothing_accrual", false, kCentWorthNothing, {kCentOfASale},
                    {{kEuroDebtor, "0.00"}, {2202, "0.01"}}},
        // 1'081.00 at 8.1 % and 200.00 without VAT; a credit note of 1'081.00 at 8.1 % on 3400 takes
        // all the 8.1 % back, and the item holds only its line without VAT. Its rest written off comes
        // back from 3430, where it was declared: no reduction the return could place on no rate.
        ReturnsCase{"rest_of_a_line_without_vat_alone_written_off",
                    true,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kTaxedAndExempt},
                     {.kind = Step::Credit, .amount = "1081.00", .dated = kFeb15, .beleg = "G-1", .names = "S-1",
                      .account = 3400, .code = "GS81"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes}},
                    {Figures{{200, "200.00"}, {230, "200.00"}, {289, "200.00"}},
                     Figures{{200, "-200.00"}, {230, "-200.00"}, {289, "-200.00"}}},
                    {{2200, "0.00"}, {3400, "0.00"}, {3430, "0.00"}, {3800, "0.00"}, {kDebtor, "0.00"}}},
        ReturnsCase{"rest_of_a_line_without_vat_alone_written_off_accrual",
                    false,
                    {{.kind = Step::Split, .dated = kFeb10, .lines = kTaxedAndExempt},
                     {.kind = Step::Credit, .amount = "1081.00", .dated = kFeb15, .beleg = "G-1", .names = "S-1",
                      .account = 3400, .code = "GS81"},
                     {.kind = Step::Delete, .dated = kMay20, .names = "S-1", .answer = Answer::Yes}},
                    {Figures{{200, "200.00"}, {230, "200.00"}, {289, "200.00"}},
                     Figures{{200, "-200.00"}, {230, "-200.00"}, {289, "-200.00"}}},
                    {{2200, "0.00"}, {3400, "0.00"}, {3430, "0.00"}, {3800, "0.00"}, {kDebtor, "0.00"}}},
        // R-1 5.00 at 2.6 % (4.87 + 0.13), credited 2.00 at 8.1 % on 3800 (1.85 + 0.15): it holds 5.00
        // at 2.6 % and −2.00 at 8.1 % (3.00). The batch window's voucher pays 2.94 naming it, past the
        // discount days, and books 3800 0.06 without a code naming it. The payment settles 2.94 of
        // 3.00: 4.77 / 0.13 at 2.6 % and −1.81 / −0.15 at 8.1 %, all the tax; the discount line falls
        // on what is left, 0.10 on 3410 and −0.04 on 3800, each at its rate without tax.
        ReturnsCase{"discount_line_of_an_item_holding_a_credit_at_another_rate",
                    true,
                    {{.kind = Step::Invoice, .amount = "5.00", .dated = kFeb10, .beleg = "R-1", .code = "AU26"},
                     {.kind = Step::Credit, .amount = "2.00", .dated = kFeb10, .beleg = "G-1", .names = "R-1",
                      .code = "GS81"},
                     {.kind = Step::Batch, .amount = "2.94", .dated = kMar10, .beleg = "B-1", .names = "R-1",
                      .discount = "0.06"}},
                    {Figures{{200, "4.77"}, {235, "1.81"}, {289, "1.81"}, {299, "2.96"}, {303, "-1.81"}, {3035, "-0.15"},
                             {313, "4.77"}, {3135, "0.13"}, {399, "-0.02"}}},
                    {{1020, "2.94"}, {2200, "-0.15"}, {2202, "0.13"}, {3410, "4.77"}, {3800, "-1.81"}, {kDebtor, "0.00"}}},
        ReturnsCase{"discount_line_of_an_item_holding_a_credit_at_another_rate_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "5.00", .dated = kFeb10, .beleg = "R-1", .code = "AU26"},
                     {.kind = Step::Credit, .amount = "2.00", .dated = kFeb10, .beleg = "G-1", .names = "R-1",
                      .code = "GS81"},
                     {.kind = Step::Batch, .amount = "2.94", .dated = kMar10, .beleg = "B-1", .names = "R-1",
                      .discount = "0.06"}},
                    {Figures{{200, "4.77"}, {235, "1.81"}, {289, "1.81"}, {299, "2.96"}, {303, "-1.81"}, {3035, "-0.15"},
                             {313, "4.77"}, {3135, "0.13"}, {399, "-0.02"}}},
                    {{1020, "2.94"}, {2200, "-0.15"}, {2202, "0.13"}, {3410, "4.77"}, {3800, "-1.81"}, {kDebtor, "0.00"}}},
        // A creditor's invoice of 108.10 (100.00 + 8.10 input tax) and one of 500.00 with acquisition
        // tax (464.25 owed and held, 35.75 between 1170 and 2203), 200.00 paid naming neither and
        // offset: the first goes into the second, which keeps 372.35 of 572.35 (302.02 at 7.7 %,
        // 65.06 + 5.27 at 8.1 %). Its rest written off takes back the 5.27 input tax it holds.
        ReturnsCase{"creditor_acquisition_tax_item_holding_input_tax_written_off",
                    true,
                    {{.kind = Step::Invoice, .amount = "108.10", .dated = kFeb10, .beleg = "R-1", .partner = kCreditor},
                     {.kind = Step::Invoice, .amount = "500.00", .dated = kFeb10, .beleg = "R-2", .code = "B77",
                      .partner = kCreditor},
                     {.kind = Step::Pay, .amount = "200.00", .dated = kFeb15, .beleg = "Z-1", .partner = kCreditor},
                     {.kind = Step::Offset, .dated = kFeb15, .partner = kCreditor},
                     {.kind = Step::Delete, .dated = kMay20, .names = "R-2", .answer = Answer::Yes, .partner = kCreditor}},
                    {Figures{{400, "43.85"}}, Figures{{400, "-5.27"}}},
                    {{1170, "38.58"}, {kCreditor, "0.00"}}}),
    [](const testing::TestParamInfo<ReturnsCase>& info) { return std::string(info.param.name); });

// By the saldo method (3400's sales on the first rate's line 321, 3410's on the second's 331, at
// 6.10 % and 0.60 %) a reduction comes off the line of the rate it records, or whose tax it books
// itself, whatever the lines' turnover. R-1 1'081.00 at 8.1 % is paid in time less its discount
// of 21.62 (20.00 + 1.62), R-2 513.00 at 2.6 % in full after its discount days, R-3 513.00 at
// 2.6 % is credited 102.60 (100.00 + 2.60) on 3800: by turnover 60.00 of the 120.00 would come off
// each line. On the cash basis only the money received counts: R-3's credit waits with it.
struct SaldoCase {
    const char* name;
    bool cashBasis;
    Figures first;  // the first quarter's return
};

class SettlementSaldoReturnTest : public testing::TestWithParam<SaldoCase> {};

TEST_P(SettlementSaldoReturnTest, EachReductionComesOffTheLineOfItsRate)
{
    const SaldoCase& c = GetParam();
    SettlementReturnsBook book(c.cashBasis);
    const std::vector<Step> steps{
        {.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1"},
        {.kind = Step::Invoice, .amount = "513.00", .dated = kFeb10, .beleg = "R-2", .code = "AU26"},
        {.kind = Step::Invoice, .amount = "513.00", .dated = kFeb10, .beleg = "R-3", .code = "AU26"},
        {.kind = Step::Pay, .amount = "1059.38", .dated = kFeb15, .beleg = "Z-1", .names = "R-1"},
        {.kind = Step::Credit, .amount = "102.60", .dated = kMar10, .beleg = "G-1", .names = "R-3", .code = "GS26"},
        {.kind = Step::Pay, .amount = "513.00", .dated = kMar25, .beleg = "Z-2", .names = "R-2"}};
    for (const Step& step : steps) {
        book.run(step);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
    }
    closing::VatMethodFigures(book.connection()).changeMethod(closing::VatMethod::Saldo, book.session().State().Kontenplan_ID,
                                                              QDate(2025, 1, 1));
    book.execute(QStringLiteral("update Konto set Kennzahl = '331' where Konto_Nr = 3410"));
    closing::VatStatementCore core(book.session());
    const auto filed = core.compute(closing::VatMethod::Saldo, closing::PeriodBuilder::quarter(2025, 1),
                                    {m("6.10"), m("0.60")});
    ASSERT_TRUE(filed.has_value());
    for (const int figure : {200, 235, 289, 299, 321, 331, 3215, 3315, 399}) {
        const auto want = c.first.find(figure);
        const auto got = filed->figures.find(figure);
        EXPECT_EQ((got == filed->figures.end() ? Money() : got->second).toString(),
                  (want == c.first.end() ? Money() : m(want->second)).toString())
            << "figure " << figure;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettlementSaldoReturnTest,
    testing::Values(SaldoCase{"accrual",
                              false,
                              {{200, "2000.00"}, {235, "120.00"}, {289, "120.00"}, {299, "1880.00"}, {321, "980.00"},
                               {331, "900.00"}, {3215, "59.78"}, {3315, "5.40"}, {399, "65.18"}}},
                    SaldoCase{"cash_basis",
                              true,
                              {{200, "1500.00"}, {235, "20.00"}, {289, "20.00"}, {299, "1480.00"}, {321, "980.00"},
                               {331, "500.00"}, {3215, "59.78"}, {3315, "3.00"}, {399, "62.78"}}}),
    [](const testing::TestParamInfo<SaldoCase>& info) { return std::string(info.param.name); });

}  // namespace

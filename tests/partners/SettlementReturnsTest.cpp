// The effective VAT return of every quarter of 2025 after the ways a debtor's item is settled,
// by hand figures: an item of two rates (a split voucher of 1'081.00 at 8.1 % and 513.00 at 2.6 %)
// settles rate by rate whether paid with discount, credited at one rate, offset with a credit item
// of its own or paid short and written off; "Verrechnen" and "OP löschen" of the debtor window
// book on the "Datum" typed, whatever day the clock shows; "OP löschen" of an item still open
// writes its rest off (with its tax) or takes it as settled outside the items; a credit beyond
// what is open counts when the money goes back. On the cash basis only money received reaches a
// return, in the quarter it moved. After every step the books hold (each partner's account equals
// its items, the interim accounts what the items have parked) and every quarter's return passes
// the form's checks.

#include "TwoRatesBook.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace {

using platform::Answer;
using platform::Money;
using testsupport::m;

constexpr int kDebtor = partnertests::TwoRatesBook::kDebtor;

// What each quarter of 2025 declares: figure → amount; figures not named are 0.
using Figures = std::map<int, const char*>;
const int kShownFigures[] = {200, 235, 289, 299, 303, 3035, 313, 3135, 399};

// One step, dated `dated` (a window's "Datum"); a window operation runs with the clock at `today`
// when that is another day.
struct Step {
    enum Kind {
        Split,      // voucher S-1 of the batch window: 1'081.00 AU81 on 3400 and 513.00 AU26 on 3410
        Invoice,    // `amount` with AU81 on 3400 under `beleg`
        Pay,        // 1020 / debtor `amount` under `beleg`, naming `names` ("" names none: a credit item)
        Credit,     // `account` / debtor `amount` with `code` under `beleg`, naming `names` or none
        Refund,     // debtor / 1020 `amount` under `beleg`: money paid back (to the credit item of that voucher)
        Offset,     // "Verrechnen" of all the debtor's items
        Delete,     // "OP löschen" of the item `names` (all the debtor's items for ""), answering `answer`
        Tolerance,  // the debtor's write-off tolerance becomes 1 %
    } kind;
    const char* amount = "";
    QDate dated;
    QString beleg;
    QString names;
    int account = 3800;
    QString code;
    Answer answer = Answer::Yes;  // Delete: written off (Yes) or settled outside (No)
    QDate today;
};

struct ReturnsCase {
    const char* name;
    bool cashBasis;
    std::vector<Step> steps;
    std::array<Figures, 4> quarters;
};

// Plays the steps of a case: bookings through the engine, the split voucher through the batch
// window, "Verrechnen" and "OP löschen" through the debtor window.
class SettlementReturnsBook : public partnertests::TwoRatesBook {
public:
    using TwoRatesBook::TwoRatesBook;

    void run(const Step& step)
    {
        clock().set(step.dated);
        const QStringList named = step.names.isEmpty() ? QStringList() : QStringList{step.names};
        switch (step.kind) {
        case Step::Split: return splitVoucher(step.dated, QStringLiteral("S-1"));
        case Step::Invoice: return post(request(kDebtor, 3400, step.amount, QStringLiteral("AU81")), step);
        case Step::Pay: return post(payment(kDebtor, step.names, step.amount), step);
        case Step::Credit: return post(request(step.account, kDebtor, step.amount, step.code), step);
        case Step::Refund: return post(request(kDebtor, 1020, step.amount, QString()), step);
        case Step::Tolerance: return setTerms(kDebtor, {10, 2.0, 30, 1.0});
        case Step::Offset: return offset(step.dated, step.today.isValid() ? step.today : step.dated, named);
        case Step::Delete: return remove(step.dated, step.today.isValid() ? step.today : step.dated, named, step.answer);
        }
    }

private:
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
const Figures kReduction540{{235, "500.00"}, {289, "500.00"}, {299, "-500.00"}, {303, "-500.00"}, {3035, "-40.50"},
                            {399, "-40.50"}};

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
        // A credit item at 2.6 % offset against an invoice at 8.1 % reduces the 2.6 % line; the rest,
        // 978.40, paid in time less 19.57 (18.10 + 1.47) at the invoice's 8.1 %.
        ReturnsCase{"credit_at_another_rate_offset_then_paid_with_discount",
                    true,
                    {{.kind = Step::Invoice, .amount = "1081.00", .dated = kFeb10, .beleg = "R-1"},
                     {.kind = Step::Credit, .amount = "102.60", .dated = kFeb15, .beleg = "G-1", .code = "GS26"},
                     {.kind = Step::Offset, .dated = kFeb15},
                     {.kind = Step::Pay, .amount = "958.83", .dated = kFeb15, .beleg = "Z-1", .names = "R-1"}},
                    {Figures{{200, "1000.00"}, {235, "118.10"}, {289, "118.10"}, {299, "881.90"}, {303, "981.90"},
                             {3035, "79.53"}, {313, "-100.00"}, {3135, "-2.60"}, {399, "76.93"}}}},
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
        // Paid without naming the invoice (a credit item), both deleted on 14.12. dated 20.05. as
        // settled outside: nothing is booked, the parked share falls due on 20.05.
        ReturnsCase{"settled_outside_falls_due_on_the_date_typed",
                    true,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kMay20, .beleg = "Z-1"},
                     {.kind = Step::Delete, .dated = kMay20, .answer = Answer::No, .today = kDec14}},
                    {Figures{}, kInvoice540}},
        ReturnsCase{"settled_outside_accrual",
                    false,
                    {{.kind = Step::Invoice, .amount = "540.50", .dated = kMar10, .beleg = "R-1"},
                     {.kind = Step::Pay, .amount = "540.50", .dated = kMay20, .beleg = "Z-1"},
                     {.kind = Step::Delete, .dated = kMay20, .answer = Answer::No, .today = kDec14}},
                    {kInvoice540}}),
    [](const testing::TestParamInfo<ReturnsCase>& info) { return std::string(info.param.name); });

}  // namespace

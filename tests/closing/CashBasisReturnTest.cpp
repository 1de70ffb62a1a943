// The VAT return under the cash basis: whatever way an invoice's item is settled (payment, credit
// note on the revenue or on a reduction account, named or as a credit item of its own, offset,
// write-off), only money received reaches the return, in the quarter it came in, and every
// quarter's return passes the form's checks.

#include "VatFixture.h"

#include "books/datamodule/StatusIcons.h"
#include "closing/VatStatement.h"
#include "partners/items/OpenItemSnapshot.h"
#include "partners/items/OpenItemWriter.h"
#include "partners/items/PartnerStatusIcons.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using platform::Money;
using testsupport::m;

constexpr int kDebtor = 100001;
constexpr int kUStIstV = 2201;
constexpr int kErtragIstV = 3290;

// One step of a case: an invoice R-1 (AU81), a payment of it, a credit note on 3200 or on 3800
// (GS81) naming R-1 or making a credit item G-n of its own, an offset of every item the debtor
// has open, or the debtor's write-off tolerance.
struct Step {
    enum Kind { Invoice, Payment, CreditOnRevenue, CreditOnReduction, Offset, WriteOff } kind;
    const char* amount;
    QDate dated;
    bool named = true;
};

// What a quarter's return shows beyond the fixture's own bookings.
using Figures = std::map<int, const char*>;

struct ReturnCase {
    const char* name;
    std::vector<Step> steps;
    Figures firstQuarter;
    Figures secondQuarter;
};

class CashBasisReturnTest : public testing::TestWithParam<ReturnCase> {
public:
    CashBasisReturnTest()
        : book(testsupport::PostingBookkeeping::cashBasisSettings())
        , icons(book.session().programFolder())
        , partnerIcons(book.session().DataModule1(), icons)
        , snapshots(book.connection())
        , writer(book.session(), snapshots, partnerIcons, icons)
    {
    }

    closing::VatReturn quarter(int q)
    {
        closing::VatStatementCore core(book.session());
        const auto computed = core.compute(closing::VatMethod::Effektiv, closing::PeriodBuilder::quarter(2025, q));
        EXPECT_TRUE(computed);
        return computed.value_or(closing::VatReturn{});
    }

    void run(const Step& step, int index)
    {
        book.clock().set(QDateTime(step.dated, QTime(12, 0)));
        if (step.kind == Step::Offset) {
            std::vector<partners::CountedItem> counted;
            platform::db::Statement items(book.connection(), QStringLiteral(
                "select OP_Nr, Status_Sign, OffenerBetrag, OffenerBasisBetrag from Debitoren_OP where Debitor_Nr = :D "
                "order by OffenerBetrag"));
            items.setInt(QStringLiteral("D"), kDebtor).execute();
            while (items.next())
                counted.push_back({static_cast<int>(items.getInt(0)), items.getString(1), items.getMoney(2),
                                   items.getMoney(3)});
            items.close();
            ASSERT_TRUE(writer.offset(books::AccountKind::Debtor, kDebtor, counted, step.dated));
            return;
        }
        if (step.kind == Step::WriteOff) {
            book.setTerms(kDebtor, {0, 0.0, 30, 1.0});
            return;
        }
        posting::Booking r;
        switch (step.kind) {
        case Step::Invoice: r = book.invoiceRequest(kDebtor, QStringLiteral("R-1"), m(step.amount), QStringLiteral("AU81")); break;
        case Step::Payment: r = book.payment(kDebtor, QStringLiteral("R-1"), step.amount); break;
        case Step::CreditOnRevenue: r = book.request(3200, kDebtor, step.amount, QStringLiteral("GS81")); break;
        default: r = book.request(3800, kDebtor, step.amount, QStringLiteral("GS81")); break;
        }
        if (step.kind == Step::CreditOnRevenue || step.kind == Step::CreditOnReduction) {
            r.Beleg_Nr = QStringLiteral("G-%1").arg(index);
            if (step.named)
                r.OPBeleg_Nr = QStringLiteral("R-1");
        } else if (step.kind == Step::Payment) {
            r.Beleg_Nr = QStringLiteral("Z-%1").arg(index);
        }
        r.BelegDatum = step.dated;
        r.BuchungsDatum = step.dated;
        const posting::PostingOutcome outcome = book.post(r);
        ASSERT_TRUE(outcome.committed()) << "step " << index << ": " << outcome.message.toStdString();
    }

    closingtest::VatBook book;
    books::StatusIcons icons;
    partners::PartnerStatusIcons partnerIcons;
    partners::OpenItemSnapshots snapshots;
    partners::OpenItemWriter writer;
};

TEST_P(CashBasisReturnTest, OnlyTheMoneyReceivedReachesTheReturnOfItsQuarter)
{
    const ReturnCase& c = GetParam();
    const closing::VatReturn base[] = {quarter(1), quarter(2)};
    int index = 0;
    for (const Step& step : c.steps) {
        run(step, ++index);
        if (HasFatalFailure())
            return;
        const QStringList violations = book.bookViolations();
        ASSERT_TRUE(violations.isEmpty()) << "step " << index << "\n" << violations.join(QLatin1Char('\n')).toStdString();
    }
    const Figures* expected[] = {&c.firstQuarter, &c.secondQuarter};
    for (int q = 1; q <= 2; ++q) {
        SCOPED_TRACE("quarter " + std::to_string(q));
        const closing::VatReturn now = quarter(q);
        EXPECT_EQ(now.disagreements, QStringList());
        for (const int figure : {200, 235, 289, 299, 303, 3035, 399}) {
            const auto want = expected[q - 1]->find(figure);
            const Money extra = want == expected[q - 1]->end() ? Money() : m(want->second);
            const auto value = [](const closing::VatReturn& r, int f) {
                const auto found = r.figures.find(f);
                return found == r.figures.end() ? Money() : found->second;
            };
            EXPECT_EQ(value(now, figure) - value(base[q - 1], figure), extra) << "figure " << figure;
        }
    }
    // What is left parked is what the items still open hold; nothing else stays on the interim accounts.
    EXPECT_EQ(testsupport::scalar(book.connection(), QStringLiteral(
                  "select count(*) from DOP_IstV where OP_Nr not in (select OP_Nr from Debitoren_OP)")), 0);
}

const QDate kFeb(2025, 2, 10);
const QDate kMar(2025, 3, 25);
const QDate kMay(2025, 5, 20);

INSTANTIATE_TEST_SUITE_P(
    Cases, CashBasisReturnTest,
    testing::Values(
        // 3'243.00 = 3'000.00 + 243.00: credited whole by a credit item of its own, both offset.
        ReturnCase{"invoice_offset_whole_by_an_unnamed_credit_note_on_3800",
                   {{Step::Invoice, "3243.00", kFeb}, {Step::CreditOnReduction, "3243.00", kMar, false},
                    {Step::Offset, "", kMar}},
                   {},
                   {}},
        ReturnCase{"invoice_offset_whole_by_an_unnamed_credit_note_on_the_revenue",
                   {{Step::Invoice, "3243.00", kFeb}, {Step::CreditOnRevenue, "3243.00", kMar, false},
                    {Step::Offset, "", kMay}},
                   {},
                   {}},
        // A third offset first: 1'000.00 + 81.00 cancel, the rest 2'162.00 is paid in May.
        ReturnCase{"part_offset_then_the_rest_paid",
                   {{Step::Invoice, "3243.00", kFeb}, {Step::CreditOnReduction, "1081.00", kMar, false},
                    {Step::Offset, "", kMar}, {Step::Payment, "2162.00", kMay}},
                   {},
                   {{200, "2000.00"}, {299, "2000.00"}, {303, "2000.00"}, {3035, "162.00"}, {399, "162.00"}}},
        // Half paid in February; the credit item offset in May leaves a credit of 1'621.50, whose
        // reduction of what was paid counts when that money goes back, not at the offset.
        ReturnCase{"credit_item_offset_against_a_part_paid_invoice_waits_for_the_money_back",
                   {{Step::Invoice, "3243.00", kFeb}, {Step::Payment, "1621.50", kFeb},
                    {Step::CreditOnReduction, "3243.00", kMay, false}, {Step::Offset, "", kMay}},
                   {{200, "1500.00"}, {299, "1500.00"}, {303, "1500.00"}, {3035, "121.50"}, {399, "121.50"}},
                   {}},
        // 2'702.50 = 2'500.00 + 202.50, credited whole in March before any payment.
        ReturnCase{"credited_whole_on_3800_naming_the_invoice",
                   {{Step::Invoice, "2702.50", kFeb}, {Step::CreditOnReduction, "2702.50", kMar}},
                   {},
                   {}},
        ReturnCase{"credited_whole_on_the_revenue_naming_the_invoice",
                   {{Step::Invoice, "2702.50", kFeb}, {Step::CreditOnRevenue, "2702.50", kMar}},
                   {},
                   {}},
        // 4'324.00 = 4'000.00 + 324.00, 2'162.00 received in Q1, the rest credited in Q2.
        ReturnCase{"rest_of_a_part_paid_invoice_credited_on_3800",
                   {{Step::Invoice, "4324.00", kFeb}, {Step::Payment, "2162.00", kMar},
                    {Step::CreditOnReduction, "2162.00", kMay}},
                   {{200, "2000.00"}, {299, "2000.00"}, {303, "2000.00"}, {3035, "162.00"}, {399, "162.00"}},
                   {}},
        // 1'081.00 with 1 % tolerance, 1'075.60 received: the 5.40 written off (5.00 + 0.40) never came in.
        ReturnCase{"shortfall_written_off",
                   {{Step::WriteOff, "", kFeb}, {Step::Invoice, "1081.00", kFeb}, {Step::Payment, "1075.60", kMay}},
                   {},
                   {{200, "995.00"}, {299, "995.00"}, {303, "995.00"}, {3035, "80.60"}, {399, "80.60"}}}),
    [](const testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Tests the prior-year comparison refresh started by mVergleichswerteClick on a year that has just
 * been closed. The fixture closes the year and writes a stale 999 into PJuni of account 3200 on
 * the open bookkeeping. It then opens a second connection, `old`, on the closed year's file and
 * books a late entry there. A successful refresh is checked month by month against sums read
 * straight from that ledger. Each refused case must leave the 999 in place and UniDBConnection2
 * unconnected. Prompts are scripted in the order the refresh asks for them: the file first, then
 * the year.
 */
#include "support/YearBookkeeping.h"

#include "app/Session.h"
#include "closing/PriorPeriodSource.h"
#include "closing/YearEnd.h"
#include "closing/YearInput.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

namespace {

using closing::YearEnd;
using platform::Money;
using platform::db::Connection;
using platform::db::Statement;
using testsupport::m;
using testsupport::YearBookkeeping;

constexpr auto money = &testsupport::moneyOf;

// A closed year whose new period is open, with a stale comparison value (3200 had no June) and a
// late sale of 100.00 in December booked into the closed year's ledger.
class PriorYearValuesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body runs; the collected prompt messages
        // are joined into the failure text so a refused close shows its reason.
        ASSERT_EQ(year.close(), closing::PeriodClosing::Outcome::Closed)
            << year.prompts().messages().join(u'\n').toStdString();
        // The 999 is written only after closing, so a successful refresh must overwrite it; every
        // refused case relies on it still reading 999 afterwards.
        year.execute(QStringLiteral("update Konto set PJuni = 999 where Konto_Nr = 3200"));
        // A separate connection on the closed year's file, so the late booking lands in that
        // ledger and not in the open period.
        old.attach(testsupport::embeddedParams(year.oldPath()));
        // SHBasis carries the signed amount: -100 here, with HabenBasis 100, so the December value
        // expected after the refresh is -100.00.
        Statement late(old, QStringLiteral("insert into KontoPosition (Konto_Nr, BelegDatum, Text1, SHBasis, HabenBasis) "
                                           "values (3200, '2025-12-31', 'Nachtrag', -100, 100)"));
        late.execute();
        // Clearing leaves only the refresh's own prompts for the lastMessage and contains checks
        // in the tests.
        year.prompts().clearMessages();
    }
    // TearDown runs whether or not the test passed, so the closed year's file is always released.
    void TearDown() override { old.detach(); }

    Money month(const char* column) const
    {
        return money(const_cast<YearBookkeeping&>(year).connection(),
                     QStringLiteral("select %1 from Konto where Konto_Nr = 3200").arg(QLatin1String(column)));
    }
    // Sums SHBasis over the closed year's postings of 3200 with both dates included; this is the
    // value the refresh is expected to store for that month.
    Money ledger(const char* from, const char* to)
    {
        return money(old, QStringLiteral("select sum(SHBasis) from KontoPosition where Konto_Nr = 3200 and "
                                         "BelegDatum between '%1' and '%2'").arg(QLatin1String(from), QLatin1String(to)));
    }

    YearBookkeeping year;
    Connection old;
};

TEST_F(PriorYearValuesTest, RefreshTakesLateBookingsAndClearsStaleMonths)
{
    // Answering the file prompt with oldPath and the year prompt, labelled kYearLabel, with 2025
    // points the refresh at the closed year.
    year.prompts().expectOpenFile(year.oldPath());
    year.prompts().expectInput(QStringLiteral("2025"), closing::kYearLabel);
    ASSERT_TRUE(year.yearEnd().mVergleichswerteClick()) << year.prompts().messages().join(u'\n').toStdString();
    EXPECT_EQ(year.prompts().lastMessage(), YearEnd::ValuesDoneMessage);
    // December holds only the late booking, so both the ledger sum and the literal -100.00 must
    // match.
    EXPECT_EQ(month("PDezember"), ledger("2025-12-01", "2025-12-31"));
    EXPECT_EQ(month("PDezember"), m("-100.00"));
    EXPECT_EQ(month("PMaerz"), ledger("2025-03-01", "2025-03-31"));
    // June had no postings, so the refresh replaces the planted 999 with an empty Money.
    EXPECT_EQ(month("PJuni"), Money());
}

TEST_F(PriorYearValuesTest, AYearThatIsNoNumberIsAskedAgain)
{
    year.prompts().expectOpenFile(year.oldPath());
    // Two inputs are scripted: the refresh must reject "20x5" and ask again instead of giving up,
    // and its message must name the rejected text.
    year.prompts().expectInput(QStringLiteral("20x5"));
    year.prompts().expectInput(QStringLiteral("2025"));
    ASSERT_TRUE(year.yearEnd().mVergleichswerteClick());
    EXPECT_TRUE(year.prompts().messages().contains(closing::notAnIntegerMessage(QStringLiteral("20x5"))));
}

// One way of stopping the refresh; an optional field left empty means that prompt is never
// scripted or that the last message is not checked.
struct RefusedRefresh {
    const char* name;
    std::function<void(YearBookkeeping&, Connection&)> setUp;
    std::optional<QString> file;  // chosen file; none cancels the choice (empty: the closed year)
    std::optional<QString> yearAnswer;
    std::optional<QString> message;
};

class RefusedRefreshTest : public PriorYearValuesTest, public testing::WithParamInterface<RefusedRefresh> {};

TEST_P(RefusedRefreshTest, WritesNothing)
{
    const RefusedRefresh& c = GetParam();
    // setUp can change the closed year through `old` and script extra prompts before the file
    // prompt is expected.
    if (c.setUp)
        c.setUp(year, old);
    // An empty string means the closed year's own file; any other name is resolved through
    // periodPath.
    if (c.file)
        year.prompts().expectOpenFile(c.file->isEmpty() ? year.oldPath() : year.periodPath(*c.file));
    else
        year.prompts().expectOpenFile(std::nullopt);
    if (c.yearAnswer)
        year.prompts().expectInput(*c.yearAnswer);
    EXPECT_FALSE(year.yearEnd().mVergleichswerteClick());
    if (c.message) {
        EXPECT_EQ(year.prompts().lastMessage(), *c.message);
    }
    // Every refusal must leave the planted 999 untouched and must not leave UniDBConnection2
    // connected.
    EXPECT_EQ(month("PJuni"), m("999"));
    EXPECT_FALSE(year.session().UniDBConnection2().isConnected());
}

// CancelledYear answers the year prompt with a null string. YearWithoutBookings asks for 2024,
// which has no postings. TheOpenBookkeeping picks Folgejahr and must be refused with
// OwnFileMessage.
const std::vector<RefusedRefresh> kRefusedRefreshes{
    {"CancelledChoice", {}, std::nullopt, std::nullopt, std::nullopt},
    {"CancelledYear", {}, QString(), QString(), std::nullopt},
    {"YearWithoutBookings", {}, QString(), QStringLiteral("2024"), YearEnd::emptyYearMessage(2024)},
    {"TheOpenBookkeeping", {}, QStringLiteral("Folgejahr"), std::nullopt, closing::PriorPeriodSource::OwnFileMessage},
    {"AnotherCompanyDeclined",
     [](YearBookkeeping& y, Connection& old) {
         // A different Firma in the closed year makes the refresh ask a question naming that
         // company; the scripted answer false declines it.
         old.execute(QStringLiteral("update Buchhaltung set Firma = 'Andere AG'"));
         y.prompts().expectQuestion(false, QStringLiteral("Andere AG"));
     },
     QString(), std::nullopt, std::nullopt},
    {"AnotherChart", [](YearBookkeeping&, Connection& old) { old.execute(QStringLiteral("update Buchhaltung set KontenPlan_ID = 1")); },
     QString(), std::nullopt, closing::PriorPeriodSource::OtherChartMessage},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedRefreshTest, testing::ValuesIn(kRefusedRefreshes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

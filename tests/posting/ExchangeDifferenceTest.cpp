// The exchange difference of an open item in foreign currency at today's table rate.

#include "posting/ExchangeDifference.h"
#include "books/Messages.h"
#include "posting/TBuchungsErfassung.h"

#include "support/TemplateBookkeeping.h"

#include "platform/db/Statement.h"
#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

using platform::db::Statement;
using testsupport::m;

// One parameter set: the rate rows stored before the call and the Differenz, AktKurs and
// KursDiff_Prozent the call must return.
struct DifferenceCase {
    const char* name;
    const char* rateRows;       // "from,to,rate;..." or "" for none
    const char* basisBetrag;    // the item's open amount in CHF; its amount is always EUR 1'000.00
    const char* differenz;
    double aktKurs;             // what the caller receives; 0.5 is the value it passed in
    // Expected percentage: the difference divided by the booked CHF value, times 100.
    double prozent;
};

// Parameterised case on the template books, which supply connection(), execute() and the scripted
// prompts.
class ExchangeDifferenceTest : public testing::TestWithParam<DifferenceCase>, public testsupport::TemplateBookkeeping {};

TEST_P(ExchangeDifferenceTest, ComparesTodaysValueWithTheBookedOne)
{
    const DifferenceCase& c = GetParam();
    // Only the case's own rows may be in the rate table, so the row that gets chosen is fully
    // determined.
    execute(QStringLiteral("delete from Wechselkurs"));
    Statement insert(connection(), QStringLiteral(
        "insert into Wechselkurs (AusgangsWaehrung, ZielWaehrung, AktuellerWechselKurs) values (:Von, :Nach, :Kurs)"));
    // SkipEmptyParts makes "" insert no row at all; every non-empty row must have exactly three
    // comma-separated parts.
    for (const QString& row : QString::fromLatin1(c.rateRows).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = row.split(QLatin1Char(','));
        insert.setString(QStringLiteral("Von"), parts[0]).setString(QStringLiteral("Nach"), parts[1]);
        insert.setDouble(QStringLiteral("Kurs"), parts[2].toDouble()).execute();
    }

    posting::ExchangeDifference exchange(connection(), prompts());
    // EUR 1'000.00 against the case's CHF value, with 0.5 as the incoming rate; the missing-rate
    // case expects 0.5 back unchanged.
    const posting::KursDifferenz result = exchange.Berechne_Kursdifferenz(
        m("1000.00"), m(c.basisBetrag), QStringLiteral("EUR"), QStringLiteral("CHF"), 0.5);

    EXPECT_EQ(result.Differenz.toExactString(), m(c.differenz).toExactString());
    EXPECT_DOUBLE_EQ(result.AktKurs, c.aktKurs);
    // A small tolerance, because the percentage is a double computed from Money amounts.
    EXPECT_NEAR(result.KursDiff_Prozent, c.prozent, 1e-12);
    // Exactly one kRateMissing message is expected when no rate row exists, and none otherwise.
    const bool missingRate = !*c.rateRows;
    EXPECT_EQ(prompts().messages(), missingRate ? QStringList{books::messages::kRateMissing} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExchangeDifferenceTest,
    testing::Values(
        // 1'000.00 / 0.93 = 1'075.2688 -> 1'075.27
        DifferenceCase{"loss_at_base_to_foreign_row", "CHF,EUR,0.93", "1085.00", "-9.73", 0.93, -9.73 / 1085.0 * 100.0},
        DifferenceCase{"gain_at_base_to_foreign_row", "CHF,EUR,0.90", "1085.00", "26.11", 0.90, 26.11 / 1085.0 * 100.0},
        DifferenceCase{"foreign_to_base_row", "EUR,CHF,1.0753", "1085.00", "-9.70", 1.0 / 1.0753, -9.70 / 1085.0 * 100.0},
        DifferenceCase{"base_to_foreign_row_wins", "EUR,CHF,1.2;CHF,EUR,0.93", "1085.00", "-9.73", 0.93,
                       -9.73 / 1085.0 * 100.0},
        DifferenceCase{"no_row_keeps_the_rate", "", "1085.00", "0", 0.5, 0.0},
        DifferenceCase{"equal_values", "CHF,EUR,0.93", "1075.27", "0", 0.93, 0.0},
        DifferenceCase{"one_cent_less_is_not_booked", "CHF,EUR,0.93", "1075.28", "0", 0.93, -0.01 / 1075.28 * 100.0},
        DifferenceCase{"one_cent_more_is_not_booked", "CHF,EUR,0.93", "1075.26", "0", 0.93, 0.01 / 1075.26 * 100.0},
        DifferenceCase{"two_cents_are_booked", "CHF,EUR,0.93", "1075.29", "-0.02", 0.93, -0.02 / 1075.29 * 100.0},
        // The booked value counts in cents: 1'075.265 rounds half to even to 1'075.26.
        DifferenceCase{"booked_value_rounded_to_cents", "CHF,EUR,0.93", "1075.265", "0", 0.93, 0.01 / 1075.26 * 100.0},
        DifferenceCase{"old_base_zero", "CHF,EUR,0.93", "0.004", "1075.27", 0.93, 0.0}),
    [](const testing::TestParamInfo<DifferenceCase>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Tests the profit or loss distribution of a new period in three places. ProfitDistribution is
 * checked on whole sets of rows. The TNewPeriod dialog is checked as each amount field is left and
 * again at OK. The TNewPhase dialog's company and date checks, and its proposal following a closed
 * period, are tested last. The distribution cases give a total, a rounding difference and three
 * rows, and expect either a refusal message or the per-account shares that result returns. The
 * dialog tests drive widgets directly and compare the messages collected by ScriptedPrompts.
 */
#include "closing/ProfitDistribution.h"
#include "books/Messages.h"
#include "closing/TNewPeriod.h"
#include "closing/TNewPhase.h"

#include "support/Amount.h"

#include "platform/ui/ScriptedPrompts.h"

#include <gtest/gtest.h>

namespace {

using closing::ProfitDistribution;
using closing::TKontoNrArray;
using platform::Money;
using testsupport::m;

struct DistributionCase {
    const char* name;
    const char* total;
    const char* roundDiff;
    TKontoNrArray rows;
    std::optional<QString> refusal;
    TKontoNrArray shares;  // when accepted
};

class DistributionTest : public testing::TestWithParam<DistributionCase> {};

TEST_P(DistributionTest, ChecksTheWholeDistributionAndGivesTheSharesPerAccount)
{
    const DistributionCase& c = GetParam();
    // Total and rounding difference come from decimal strings through m, so a case such as
    // "-0.003" keeps its third decimal.
    const ProfitDistribution split(m(c.total), m(c.roundDiff));
    // refusalOf yields nullopt when the rows are accepted, so this one comparison checks both
    // acceptance and the exact message.
    EXPECT_EQ(split.refusalOf(c.rows), c.refusal);
    if (!c.refusal) {
        const TKontoNrArray shares = split.result(c.rows);
        // Walks every slot of the returned array, empty ones included, so a merged row must also
        // leave its old slot matching the expected empty entry.
        for (std::size_t i = 0; i < shares.size(); ++i) {
            EXPECT_EQ(shares[i].Konto_Nr, c.shares[i].Konto_Nr) << i;
            EXPECT_EQ(shares[i].Betrag, c.shares[i].Betrag) << i;
        }
    }
}

const std::vector<DistributionCase> kDistributionCases{
    {"ProfitToOneAccount", "1000.00", "0", {{{2800, m("1000.00")}, {}, {}}}, std::nullopt,
     {{{2800, m("1000.00")}, {}, {}}}},
    {"RemainderGoesToTheFirstRow", "1234.57", "-0.003", {{{2800, m("1000.00")}, {2970, m("234.57")}, {}}}, std::nullopt,
     {{{2800, m("999.997")}, {2970, m("234.57")}, {}}}},
    {"LossOverTwoAccounts", "-500.00", "0", {{{2970, m("-300.00")}, {2800, m("-200.00")}, {}}}, std::nullopt,
     {{{2970, m("-300.00")}, {2800, m("-200.00")}, {}}}},
    {"ZeroTotalWithARemainder", "0.00", "0.004", {{{2970, m("0")}, {}, {}}}, std::nullopt,
     {{{2970, m("0.004")}, {}, {}}}},
    {"TwoRowsOnOneAccountAddUp", "900.00", "0", {{{2800, m("600.00")}, {2970, m("100.00")}, {2800, m("200.00")}}},
     std::nullopt, {{{2800, m("800.00")}, {2970, m("100.00")}, {}}}},
    {"UnderTheProfit", "1000.00", "0", {{{2800, m("600.00")}, {2970, m("300.00")}, {}}},
     ProfitDistribution::ProfitMismatch, {}},
    {"OverTheLoss", "-500.00", "0", {{{2800, m("-600.00")}, {}, {}}}, ProfitDistribution::LossMismatch, {}},
    {"WrongSign", "1000.00", "0", {{{2800, m("1100.00")}, {2970, m("-100.00")}, {}}},
     ProfitDistribution::MustBePositive, {}},
    {"AmountWithoutAccount", "1000.00", "0", {{{2800, m("600.00")}, {0, m("400.00")}, {}}},
     ProfitDistribution::ChooseAccount[1], {}},
    {"RemainderWithoutAccount", "0.00", "0.004", {{{0, m("0")}, {}, {}}}, ProfitDistribution::ChooseAccount[0], {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DistributionTest, testing::ValuesIn(kDistributionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving each amount checks signs and sums as far as the rows go; a refused amount is cleared.
struct LeaveCase {
    const char* name;
    const char* total;
    // Messages expected over all exits, in the order they were raised.
    std::vector<const char*> amounts;  // typed into rows 1.. in order, each left at once
    QStringList messages;
    // State of the OK button after the last amount has been left.
    bool okEnabled;
};

class LeaveTest : public testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveTest, ChecksEachAmountWhenItIsLeft)
{
    const LeaveCase& c = GetParam();
    platform::ScriptedPrompts prompts;
    closing::TNewPeriod dialog(prompts);
    dialog.prepare(m(c.total), {{2800, QStringLiteral("Eigenkapital")}, {2970, QStringLiteral("Gewinnvortrag")}}, true);
    dialog.FormShow();
    // Every picker gets the same account, so only the sums and signs decide each case, not the
    // choice of account.
    for (int row = 0; row < 3; ++row)
        dialog.picker(row).selectText(QStringLiteral("2800 Eigenkapital"));
    for (std::size_t row = 0; row < c.amounts.size(); ++row) {
        const int r = static_cast<int>(row);
        // An amount must be enabled before it can be typed; the ASSERT stops a case whose row
        // never became available.
        ASSERT_TRUE(dialog.amount(r).Enabled) << row;
        dialog.amount(r).setValue(m(c.amounts[row]));
        // Each row has its own exit handler, chosen by the row index.
        r == 0 ? dialog.cxTextEdit1Exit() : r == 1 ? dialog.cxTextEdit2Exit() : dialog.cxTextEdit3Exit();
    }
    EXPECT_EQ(prompts.messages(), c.messages);
    EXPECT_EQ(dialog.cxButton1Enabled, c.okEnabled);
}

// SecondRowOverTheTotal: 600.00 + 500.00 = 1100.00 passes 1000.00 when row two is left.
// ThirdRowShort: 950.00 once all three rows are used, refused as a mismatch. LossBeyondTheTotal:
// -600.00 goes past -500.00. ZeroTotal: 0.00 is accepted and enables OK.
const std::vector<LeaveCase> kLeaveCases{
    {"WholeProfitInRowOne", "1000.00", {"1000.00"}, {}, true},
    {"SecondRowOverTheTotal", "1000.00", {"600.00", "500.00"}, {ProfitDistribution::AmountsExceed}, false},
    {"ThirdRowShort", "1000.00", {"600.00", "300.00", "50.00"}, {ProfitDistribution::ProfitMismatch}, false},
    {"PositiveAmountForALoss", "-500.00", {"100.00"}, {ProfitDistribution::MustBeNegative}, false},
    {"LossBeyondTheTotal", "-500.00", {"-600.00"}, {ProfitDistribution::AmountExceeds}, false},
    {"ZeroTotal", "0.00", {"0.00"}, {}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, LeaveTest, testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NewPeriodDialog, AnAmountChangedAfterOkWasEnabledIsCheckedAgainAtOk)
{
    platform::ScriptedPrompts prompts;
    closing::TNewPeriod dialog(prompts);
    dialog.prepare(m("1000.00"), {{2800, QStringLiteral("Eigenkapital")}}, true);
    dialog.FormShow();
    dialog.cxComboBox1.selectText(QStringLiteral("2800 Eigenkapital"));
    dialog.cxCurrencyEdit2.setValue(m("1000.00"));
    dialog.cxTextEdit1Exit();
    ASSERT_TRUE(dialog.cxButton1Enabled);
    // The amount changes without its field being left, so only the check run by OK can catch the
    // 100.00 shortfall.
    dialog.cxCurrencyEdit2.setValue(m("900.00"));
    dialog.cxButton1Click();
    // After a refusal NewPeriodExit is set and Closed stays false: the dialog stays open for a
    // correction.
    EXPECT_TRUE(dialog.NewPeriodExit);
    EXPECT_FALSE(dialog.Closed);
    EXPECT_EQ(prompts.lastMessage(), ProfitDistribution::ProfitMismatch);
    // Restoring 1000.00 lets OK accept, clear NewPeriodExit and store the row in Konto_Nr_Array
    // slot 0.
    dialog.cxCurrencyEdit2.setValue(m("1000.00"));
    dialog.cxButton1Click();
    EXPECT_FALSE(dialog.NewPeriodExit);
    EXPECT_EQ(dialog.Konto_Nr_Array[0].Konto_Nr, 2800);
    EXPECT_EQ(dialog.Konto_Nr_Array[0].Betrag, m("1000.00"));
}

struct PhaseCase {
    const char* name;
    QString firma;
    // A default QDate is invalid and stands for a date left empty.
    QDate von, bis, eroeffnung;
    std::optional<QString> refusal;
};

class NewPhaseTest : public testing::TestWithParam<PhaseCase> {};

TEST_P(NewPhaseTest, RefusesIncompleteOrInconsistentDates)
{
    const PhaseCase& c = GetParam();
    platform::ScriptedPrompts prompts;
    closing::TNewPhase dialog(prompts);
    dialog.FormShow();
    dialog.cxTextEdit2 = c.firma;
    dialog.cxTextEdit1 = QStringLiteral("Geschäftsjahr 2026");
    dialog.cxDateEdit1 = c.von;
    dialog.cxDateEdit2 = c.bis;
    dialog.cxDateEdit3 = c.eroeffnung;
    dialog.cxButton1Click();
    // NewPeriodExit is set exactly when a refusal is expected, and that refusal must be the only
    // message.
    EXPECT_EQ(dialog.NewPeriodExit, c.refusal.has_value());
    EXPECT_EQ(prompts.messages(), c.refusal ? QStringList{*c.refusal} : QStringList{});
}

// A company of two blanks counts as incomplete, the same as no opening date. The opening date must
// lie within the period: 01.01.2027 after 31.12.2026 is refused.
const std::vector<PhaseCase> kPhaseCases{
    {"Complete", QStringLiteral("Muster AG"), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1), std::nullopt},
    {"NoOpeningDate", QStringLiteral("Muster AG"), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(),
     books::messages::kIncompleteInput},
    {"NoCompany", QStringLiteral("  "), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1),
     books::messages::kIncompleteInput},
    {"EndBeforeStart", QStringLiteral("Muster AG"), QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 1, 1),
     closing::TNewPhase::EndBeforeStartMessage},
    {"OpeningAfterTheEnd", QStringLiteral("Muster AG"), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2027, 1, 1),
     closing::TNewPhase::OpeningOutsideMessage},
};

INSTANTIATE_TEST_SUITE_P(Cases, NewPhaseTest, testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// "Neue Periode" proposes the company and the twelve months after the closed period; the years
// the designation names move on by one.
TEST(NewPhaseProposal, FollowsTheClosedPeriod)
{
    struct Case {
        const char* bezeichnung;
        const char* periodeEnde;
        const char* proposedBezeichnung;
        QDate von, bis;
    };
    // 31.12.2026 leads to 2027 as a calendar year. 30.06.2026 leads to 01.07.2026–30.06.2027, and
    // both years in the designation move on. A designation without a year is kept as it is. An end
    // that is no date leaves both dates invalid.
    const Case cases[] = {
        {"Buchhaltung 2026", "31.12.2026", "Buchhaltung 2027", QDate(2027, 1, 1), QDate(2027, 12, 31)},
        {"Geschäftsjahr 2025/2026", "30.06.2026", "Geschäftsjahr 2026/2027", QDate(2026, 7, 1), QDate(2027, 6, 30)},
        {"Hauptbuch", "31.12.2026", "Hauptbuch", QDate(2027, 1, 1), QDate(2027, 12, 31)},
        {"Buchhaltung", "kein Datum", "Buchhaltung", QDate(), QDate()},
    };
    platform::ScriptedPrompts prompts;
    closing::TNewPhase dialog(prompts);
    // One dialog is reused, each FormShow loading a new proposal over the previous case's values.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bezeichnung);
        dialog.FormShow(closing::proposedNewPhase(QStringLiteral("Muster AG"), QString::fromUtf8(c.bezeichnung),
                                                  QString::fromLatin1(c.periodeEnde)));
        EXPECT_EQ(dialog.cxTextEdit2, "Muster AG");
        EXPECT_EQ(dialog.cxTextEdit1, QString::fromUtf8(c.proposedBezeichnung));
        EXPECT_EQ(dialog.cxDateEdit1, c.von);
        EXPECT_EQ(dialog.cxDateEdit2, c.bis);
        // The opening date is only checked when a period was proposed; it must equal the proposed
        // start.
        if (c.von.isValid())
            EXPECT_EQ(dialog.cxDateEdit3, c.von);
    }
}

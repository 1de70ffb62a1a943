// The batch window's rules that need no database: the VAT proposal where it differs from the
// engine's, and the voucher date against the period and the lock date.

#include "books/BookkeepingState.h"
#include "books/collection/KontoLabel.h"
#include "books/collection/TKonto.h"
#include "journal/VoucherDateCheck.h"
#include "posting/AccountReactions.h"

#include <gtest/gtest.h>

namespace {

using posting::PersonalAccounts;

// Builds an account with only the fields the VAT proposal reads.
books::TKonto konto(int nr, books::AccountKind kind, books::ColumnClass spalte, const char* code)
{
    books::TKonto k;
    k.Konto_Nr = nr;
    k.Kind = kind;
    k.Spalte = spalte;
    k.MwSt_Code = QString::fromLatin1(code);
    return k;
}

TEST(BatchVatProposal, APersonalAccountLeavesTheFieldWhereTheEngineEmptiesIt)
{
    const auto debtor = konto(100001, books::AccountKind::Debtor, books::ColumnClass::Personal, "e");
    const auto revenue = konto(3200, books::AccountKind::Ledger, books::ColumnClass::Revenue, "V77");
    // The debtor chosen first, then the revenue account of a debtor booking.
    EXPECT_EQ(posting::ProposeMwStCode(debtor, nullptr, true, false, PersonalAccounts::KeepCode), std::nullopt);
    EXPECT_EQ(posting::ProposeMwStCode(debtor, nullptr, true, false), QString());
    // The revenue account chosen after the debtor proposes its own code, V77.
    EXPECT_EQ(posting::ProposeMwStCode(revenue, &debtor, false, true, PersonalAccounts::KeepCode), QStringLiteral("V77"));
    EXPECT_EQ(posting::ProposeMwStCode(debtor, &revenue, true, true, PersonalAccounts::KeepCode), std::nullopt);
}

TEST(BatchVatProposal, TheClassRulesStayTheEngines)
{
    const auto bank = konto(1020, books::AccountKind::Ledger, books::ColumnClass::Assets, "e");
    const auto revenue = konto(3200, books::AccountKind::Ledger, books::ColumnClass::Revenue, "V8");
    const auto expense = konto(4000, books::AccountKind::Ledger, books::ColumnClass::Expense, "V8");
    // Against the bank, the revenue account turns its V8 into VS8, while the expense account keeps
    // V8.
    EXPECT_EQ(posting::ProposeMwStCode(revenue, &bank, true, false, PersonalAccounts::KeepCode), QStringLiteral("VS8"));
    EXPECT_EQ(posting::ProposeMwStCode(expense, &bank, true, false, PersonalAccounts::KeepCode), QStringLiteral("V8"));
}

TEST(PickerLabel, PadsTwoAndThreeDigitNumbersOnly)
{
    // Numbers of two and three digits are padded to four; 7 and 10200 stay as they are.
    EXPECT_EQ(books::KontoLabel(45, QStringLiteral("Kasse")), QStringLiteral("0045 Kasse"));
    EXPECT_EQ(books::KontoLabel(123, QStringLiteral("X")), QStringLiteral("0123 X"));
    EXPECT_EQ(books::KontoLabel(7, QStringLiteral("X")), QStringLiteral("7 X"));
    EXPECT_EQ(books::KontoLabel(10200, QStringLiteral("X")), QStringLiteral("10200 X"));
}

struct DateCase {
    const char* name;
    QDate date;
    const char* sperre;
    // The message the check must return, or nullopt when the date is accepted.
    std::optional<QString> refusal;
};

class VoucherDate : public testing::TestWithParam<DateCase> {};

TEST_P(VoucherDate, IsCheckedAgainstPeriodAndLock)
{
    books::BookkeepingState state;
    // The period is 01.01.2025 to 31.12.2025.
    state.Periode_Beginn = QStringLiteral("01.01.2025");
    state.Periode_Ende = QStringLiteral("31.12.2025");
    state.DatumSperre = QString::fromLatin1(GetParam().sperre);
    EXPECT_EQ(journal::VoucherDateRefusal(GetParam().date, state), GetParam().refusal);
}

// Both period bounds are accepted, and the days just outside are refused. The lock date itself is
// refused and the day after it accepted. A date that is both outside the period and locked gets
// the period message.
INSTANTIATE_TEST_SUITE_P(
    Cases, VoucherDate,
    testing::Values(DateCase{"period_start", QDate(2025, 1, 1), "e", std::nullopt},
                    DateCase{"day_before_the_period", QDate(2024, 12, 31), "e", journal::kAusserhalbPeriodeText},
                    DateCase{"period_end", QDate(2025, 12, 31), "e", std::nullopt},
                    DateCase{"day_after_the_period", QDate(2026, 1, 1), "e", journal::kAusserhalbPeriodeText},
                    DateCase{"lock_date_itself", QDate(2025, 3, 31), "31.03.2025", journal::kInSperreText},
                    DateCase{"day_after_the_lock", QDate(2025, 4, 1), "31.03.2025", std::nullopt},
                    DateCase{"outside_and_locked", QDate(2024, 6, 1), "31.03.2025", journal::kAusserhalbPeriodeText}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

}  // namespace

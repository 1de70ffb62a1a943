/*
 * Checks the rules that give the free number range for a new account, group or super-group.
 * GetRangeInsertPrev places the new item before an existing number, and GetRangeInsertSub appends
 * it under a parent, or each refuses with a text. Each Case picks one of three small KontoLists by
 * column class, then a chart type, an element and a number, and the test compares all four fields
 * of the returned NumberRange. A separate test covers a system-chart refusal that needs its own
 * list.
 */
#include "books/collection/NumberingRules.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using books::ChartElement;
using books::ChartType;
using books::ColumnClass;
using books::NumberRange;
namespace texts = books::numbering;

// Entries as (super-group, group, account), in load order; account 0 is a placeholder.
books::KontoList listOf(std::initializer_list<std::tuple<int, int, int>> rows)
{
    // One heap TKonto per tuple, appended in the order given, so the list keeps the load order the
    // rules see.
    books::KontoList list;
    for (const auto& [a, ab, k] : rows) {
        auto konto = std::make_unique<books::TKonto>();
        konto->StructA_Nr = a;
        konto->StructAB_Nr = ab;
        konto->Konto_Nr = k;
        list.push_back(std::move(konto));
    }
    return list;
}

// Assets of chart type 2: super-group 1 with groups 10 and 12, an empty super-group 2, super-group
// 3 with group 20.
const books::KontoList& assets()
{
    // Built once as a function-local static and shared by every case in the asset column.
    static const books::KontoList list = listOf({
        {1, 10, 11003}, {1, 10, 11004}, {1, 10, 11005}, {1, 10, 11042},
        {1, 12, 11201},
        {2, 0, 0},
        {3, 20, 12001}, {3, 20, 12099},
    });
    return list;
}

struct Case {
    const char* name;
    bool sub;             // GetRangeInsertSub, else GetRangeInsertPrev
    ColumnClass spalte;
    ChartType chart;
    bool noSub;
    int parent;
    ChartElement typ;
    int nr;
    NumberRange expected;
};

// Makes gtest print the case's name, instead of the struct's raw bytes, in failure messages.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class NumberingRules : public testing::TestWithParam<Case> {};

TEST_P(NumberingRules, GiveTheRangeOrRefuse)
{
    const Case& c = GetParam();
    // The liabilities list has an empty group 7 under super-group 30, plus one account; the
    // expense list has a single account in group 40 under super-group 0.
    static const books::KontoList liabilities = listOf({{30, 7, 0}, {31, 30, 23001}});
    static const books::KontoList expense = listOf({{0, 40, 34001}});
    const books::KontoList& list = c.spalte == ColumnClass::Assets        ? assets()
                                   : c.spalte == ColumnClass::Liabilities ? liabilities
                                                                          : expense;
    // noSub and parent reach only GetRangeInsertSub; GetRangeInsertPrev takes only the existing
    // number nr and the element type.
    const NumberRange range = c.sub ? books::GetRangeInsertSub(list, c.spalte, c.chart, c.noSub, c.parent, c.typ, c.nr)
                                    : books::GetRangeInsertPrev(list, c.spalte, c.chart, c.nr, c.typ);
    // The fields are compared one by one, so min and max are checked even on a refusal, where max
    // can lie below min. For example, a new account before 11005 gives {11005, 11004}, because
    // 11004 directly precedes it.
    EXPECT_EQ(range.Min_Nr, c.expected.Min_Nr);
    EXPECT_EQ(range.Max_Nr, c.expected.Max_Nr);
    EXPECT_EQ(range.Insert_Possible, c.expected.Insert_Possible);
    EXPECT_EQ(range.refusal, c.expected.refusal);
}

constexpr auto A = ColumnClass::Assets;
constexpr auto P = ColumnClass::Liabilities;
constexpr auto E = ColumnClass::Expense;
constexpr auto sys = ChartType::KmuSystem;
constexpr auto kmu = ChartType::Kmu;
constexpr auto K = ChartElement::Konto;
constexpr auto G = ChartElement::Group;
constexpr auto S = ChartElement::SuperGroup;

// Worked example: before 11042 the previous account of group 10 is 11005, giving 11006 to 11041.
// Before 11003, the first account of its group, the range starts at the group base 11000. The
// prefix is empty, so each test is named by its case alone.
INSTANTIATE_TEST_SUITE_P(, NumberingRules, testing::Values(
    Case{"AccountRightAfterItsNeighbourHasNoRoom", false, A, sys, false, 0, K, 11005, NumberRange{11005, 11004, false, texts::kNoKontoHere}},
    Case{"AccountBeforeFirstOfGroupStartsAtGroupBase", false, A, sys, false, 0, K, 11003, NumberRange::between(11000, 11002)},
    Case{"AccountBeforeLaterOne", false, A, sys, false, 0, K, 11042, NumberRange::between(11006, 11041)},
    Case{"AccountAppendedAfterLast42", true, A, sys, false, 1, G, 10, NumberRange::between(11043, 11099)},
    Case{"AccountAppendedAfterLast99IsRefused", true, A, sys, false, 3, G, 20, NumberRange{12100, 0, false, texts::kNoKontoHere}},
    Case{"FirstAccountOfEmptyGroup7OfLiabilities", true, P, sys, true, 30, G, 7, NumberRange::between(20700, 20799)},
    Case{"GroupBeforeFirstGroup", false, A, sys, false, 0, G, 10, NumberRange::between(1, 9)},
    Case{"GroupBeforeGroupAfterEmptySuperGroup", false, A, sys, false, 0, G, 20, NumberRange::between(13, 19)},
    Case{"GroupBeforeItsNeighbourHasNoRoom", false, A, sys, false, 0, G, 12, NumberRange::between(11, 11)},
    Case{"GroupAppendedToLastSuperGroup", true, A, sys, false, 0, S, 3, NumberRange::between(21, 99)},
    Case{"GroupAppendedBeforeNextGroup", true, A, sys, false, 0, S, 1, NumberRange::between(13, 19)},
    Case{"FirstGroupOfEmptySuperGroupBetweenGroups", true, A, sys, true, 0, S, 2, NumberRange::between(13, 19)},
    Case{"SuperGroupBeforeFirstOfAssets", false, A, sys, false, 0, S, 1, NumberRange{1, 0, false, texts::kNoGroupHere}},
    Case{"SuperGroupBeforeFirstOfLiabilitiesStartsAt26", false, P, sys, false, 0, S, 30, NumberRange::between(26, 29)},
    Case{"SuperGroupBeforeNextOne", false, A, sys, false, 0, S, 3, NumberRange{3, 2, false, texts::kNoGroupHere}},
    Case{"SuperGroupBeforeFirstOfExpenseStartsAt1", false, E, sys, false, 0, S, 5, NumberRange::between(1, 4)},
    Case{"OtherChartGroupBeforeGroup1AcceptsNothing", false, A, kmu, false, 0, G, 1, NumberRange::between(1, 0)},
    Case{"OtherChartGroupAppendedToSuperGroup3", true, A, kmu, false, 0, S, 3, NumberRange::between(4, 99)},
    Case{"OtherChartFirstGroupOfSuperGroup", true, A, kmu, true, 0, S, 2, NumberRange::between(1, 99)},
    Case{"OtherChartSuperGroupBefore", false, A, kmu, false, 0, S, 3, NumberRange::between(1, 2)}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(NumberingRulesSystem, FirstGroupOfASuperGroupWithoutRoomIsRefused)
{
    // Super-group 2 is empty and lies between groups 10 and 11. A group inside it would need a
    // number from 11 to 10, an empty range, so the system chart refuses with kNoGroupInSystem.
    const books::KontoList list = listOf({{1, 10, 11001}, {2, 0, 0}, {3, 11, 11101}});
    const NumberRange range = books::GetRangeInsertSub(list, A, sys, true, 0, S, 2);
    EXPECT_FALSE(range.Insert_Possible);
    EXPECT_EQ(range.refusal, texts::kNoGroupInSystem);
    EXPECT_EQ(range.Min_Nr, 11);
    EXPECT_EQ(range.Max_Nr, 10);
}

}  // namespace

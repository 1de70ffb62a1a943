/*
 * Checks that runsOf turns numbers into runs of consecutive values, each given as first and last.
 * The input may be empty, unordered or repeated; the runs come out ascending, and each gap starts
 * a new run.
 */
#include "platform/core/NumberRuns.h"

#include <gtest/gtest.h>

namespace {

using platform::runsOf;

// Flattens runs into pairs so that EXPECT_EQ can compare and print them.
std::vector<std::pair<int, int>> pairsOf(const std::vector<platform::NumberRun>& runs)
{
    std::vector<std::pair<int, int>> pairs;
    for (const platform::NumberRun& run : runs)
        pairs.emplace_back(run.first, run.last);
    return pairs;
}

TEST(NumberRuns, ConsecutiveNumbersMakeOneRunAndAGapStartsAnother)
{
    using Runs = std::vector<std::pair<int, int>>;
    const struct {
        const char* name;
        std::vector<int> numbers;
        Runs runs;
    } cases[] = {
        {"none", {}, {}},
        {"one", {4711}, {{4711, 4711}}},
        {"a voucher's lines", {4711, 4712, 4713}, {{4711, 4713}}},
        {"another's number drawn between", {4711, 4712, 4714, 4715}, {{4711, 4712}, {4714, 4715}}},
        {"unordered and repeated", {4715, 4711, 4712, 4713, 4712}, {{4711, 4713}, {4715, 4715}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pairsOf(runsOf(c.numbers)), c.runs) << c.name;
}

}  // namespace

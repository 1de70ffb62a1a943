/*
 * Sorts a copy of the numbers and merges each one into the last run when it lies at most one past
 * that run's end.
 */
#include "platform/core/NumberRuns.h"

#include <algorithm>

namespace platform {

std::vector<NumberRun> runsOf(std::vector<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    std::vector<NumberRun> runs;
    for (const int number : numbers) {
        if (!runs.empty() && number <= runs.back().last + 1)
            runs.back().last = std::max(runs.back().last, number);
        else
            runs.push_back({number, number});
    }
    return runs;
}

}  // namespace platform

#pragma once

#include <vector>

namespace platform {

// Numbers from `first` to `last`. Rows one writer made together carry consecutive numbers (a
// generator's draws), so a statement on them names each run once instead of each number; another
// writer's number drawn in between only splits a run in two.
struct NumberRun {
    int first = 0;
    int last = 0;
};

// The numbers in ascending order as runs of consecutive numbers; a repeated number joins its run:
//     {4715, 4711, 4712, 4713, 4712} -> [4711, 4713], [4715, 4715]
std::vector<NumberRun> runsOf(std::vector<int> numbers);

}  // namespace platform

/*
 * Collects a benchmark's per-round figures and summarises them. `Rounds::run` calls the round
 * function for warm-ups and then the counted rounds; inside a round, `record` or `time` adds one
 * value per figure to that figure's `Samples`, and `check` counts failures that decide `exitCode`.
 * After the rounds, `print` turns each figure's median, range and spread into one line next to its
 * `Aim`. The free timers measure wall time, the calling thread's processor time, or both at once.
 */
#include "common/Rounds.h"

#include "common/BookSize.h"

#include <QElapsedTimer>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace benchsupport {

bool Aim::met(double value) const
{
    switch (kind_) {
    case Kind::AtMost: return value <= bound_;
    case Kind::AtLeast: return value >= bound_;
    case Kind::None: return true;
    }
    // Reached only if `kind_` holds none of the listed kinds; such an aim counts as met.
    return true;
}

std::string Aim::describe(double value, int precision) const
{
    if (kind_ == Kind::None)
        return "no aim set";
    char text[64];
    std::snprintf(text, sizeof text, "aim %s %.*f: %s", kind_ == Kind::AtMost ? "<=" : ">=", precision, bound_,
                  met(value) ? "met" : "NOT met");
    return text;
}

double Samples::median() const
{
    if (values_.empty())
        return 0.0;
    // Sorts a copy so the recorded order stays as it was; for 3, 1, 2 the median is 2, and for an
    // even count such as 1, 2, 3, 4 it is the mean of the two middle values, 2.5.
    std::vector<double> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

double Samples::lowest() const
{
    return values_.empty() ? 0.0 : *std::min_element(values_.begin(), values_.end());
}

double Samples::highest() const
{
    return values_.empty() ? 0.0 : *std::max_element(values_.begin(), values_.end());
}

double Samples::spread() const
{
    const double middle = median();
    // A zero median would divide by zero, so the spread is then 0; for values 1.08 to 1.19 around
    // 1.12 it is about 0.10.
    return middle != 0.0 ? (highest() - lowest()) / middle : 0.0;
}

Rounds::Rounds(int count)
    : count_(checksOnly() ? 1 : std::max(count, kRounds))
{
}

void Rounds::run(const std::function<void(int round)>& round, int warmUps)
{
    if (checksOnly())
        warmUps = 0;
    warming_ = true;
    // Warm-up rounds get -1, -2, … so a round function can tell them from counted rounds, and
    // `warming_` makes `record` drop their values.
    for (int i = 0; i < warmUps; ++i)
        round(-1 - i);
    warming_ = false;
    for (int i = 0; i < count_; ++i) {
        // `round_` is not reset between calls of `run`, so rounds of a later part carry new
        // numbers and a figure shared by two parts is not mistaken for a duplicate.
        ++round_;
        round(i);
    }
}

void Rounds::record(const std::string& figure, double value)
{
    if (warming_)
        return;
    const auto last = lastRound_.find(figure);
    // `lastRound_` remembers the round of each figure's latest value; a second value in the same
    // round throws std::logic_error.
    if (last != lastRound_.end() && last->second == round_)
        throw std::logic_error("two values of " + figure + " in one round");
    lastRound_[figure] = round_;
    // `has` looks at `figures_`, so it must be asked before `add` below creates the entry.
    if (!has(figure))
        order_.push_back(figure);
    figures_[figure].add(value);
}

double Rounds::time(const std::string& figure, const std::function<void()>& work)
{
    const double ms = msOf(work);
    record(figure, ms);
    return ms;
}

const Samples& Rounds::samples(const std::string& figure) const
{
    const auto found = figures_.find(figure);
    if (found == figures_.end())
        throw std::logic_error("no figure recorded as " + figure);
    return found->second;
}

namespace {

// Ratios read to two places, measures to one; small figures to three or four.
int precisionOf(const char* unit, double value)
{
    // An empty unit marks a ratio: two places, or four below 0.1; a measure gets one place, or
    // three below 10, so 0.397 ms prints as 0.397.
    if (!*unit)
        return std::abs(value) < 0.1 ? 4 : 2;
    return std::abs(value) < 10.0 ? 3 : 1;
}

}  // namespace

void Rounds::print(const std::string& figure, const Aim& aim, const char* unit) const
{
    if (!has(figure)) {
        std::printf("%-52s not measured: a check failed in every round\n", figure.c_str());
        return;
    }
    const Samples& values = samples(figure);
    const double median = values.median();
    const int precision = precisionOf(unit, median);
    std::printf("%-52s %9.*f %-3s %-24s %d rounds %.*f to %.*f (%.0f %%)\n", figure.c_str(), precision, median, unit,
                aim.describe(median, precision).c_str(), values.count(), precision, values.lowest(), precision,
                values.highest(), values.spread() * 100.0);
    std::fflush(stdout);
}

void Rounds::printOnce(const std::string& what, double value, const char* unit)
{
    // A whole number, such as a row count, is printed without decimals.
    const int precision = value == std::floor(value) ? 0 : precisionOf(unit, value);
    std::printf("%-52s %9.*f %s\n", what.c_str(), precision, value, unit);
    std::fflush(stdout);
}

bool Rounds::check(bool holds, const std::string& what)
{
    if (!holds) {
        ++failures_;
        std::printf("CHECK FAILED: %s\n", what.c_str());
        std::fflush(stdout);
    }
    return holds;
}

void bothInTurn(int round, const std::function<void()>& a, const std::function<void()>& b)
{
    // Warm-up rounds are negative and therefore put `b` first, so the -1 warm-up runs `b` before
    // `a`, round 0 `a` before `b`, round 1 `b` before `a`.
    const bool aFirst = round >= 0 && round % 2 == 0;
    (aFirst ? a : b)();
    (aFirst ? b : a)();
}

double msOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double cpuMsOf(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time{};
        // CLOCK_THREAD_CPUTIME_ID counts only the calling thread's processor time; work done on
        // other threads is not included.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

Timing timingOf(const std::function<void()>& work)
{
    Timing timing;
    // The wall-clock timer wraps the processor-time measurement, so `ms` also includes the two
    // clock reads made by cpuMsOf.
    timing.ms = msOf([&] { timing.cpuMs = cpuMsOf(work); });
    return timing;
}

void settleDisk()
{
    ::sync();
}

}  // namespace benchsupport

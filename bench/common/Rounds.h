#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// One round on a shared machine says little: every figure is the median of at least this many.
constexpr int kRounds = 5;

// Where a figure should lie, printed beside it; missing an aim is reported, not failed.
class Aim {
public:
    static Aim atMost(double bound) { return Aim(Kind::AtMost, bound); }
    static Aim atLeast(double bound) { return Aim(Kind::AtLeast, bound); }
    // Shown for comparison only, where the project has set no aim.
    static Aim none() { return Aim(Kind::None, 0.0); }

    bool met(double value) const;
    // "aim <= 1.50: met", "aim >= 200.0: NOT met", "no aim set".
    std::string describe(double value, int precision) const;

private:
    enum class Kind { None, AtMost, AtLeast };
    Aim(Kind kind, double bound) : kind_(kind), bound_(bound) {}

    Kind kind_;
    double bound_;
};

// The values one figure took, a round each.
class Samples {
public:
    void add(double value) { values_.push_back(value); }
    bool empty() const { return values_.empty(); }
    int count() const { return static_cast<int>(values_.size()); }
    double median() const;
    double lowest() const;
    double highest() const;
    // The range as a share of the median: 0.08 for figures within 8 % of each other.
    double spread() const;

private:
    std::vector<double> values_;
};

// A benchmark's figures over its rounds, and its own checks, which decide its exit code.
//
//     benchsupport::Rounds rounds;
//     rounds.run([&](int) {
//         const double window = benchsupport::msOf([&] { saveThroughWindow(a); });
//         const double bare = benchsupport::msOf([&] { insertBare(b); });
//         rounds.check(sameRows(a, b), "both batches hold the same rows");
//         rounds.record("window / bare", window / bare);
//     });
//     rounds.print("window / bare", Aim::atMost(1.5));
//     window / bare                                     1.12  aim <= 1.50: met   5 rounds 1.08 to 1.19 (9 %)
//     return rounds.exitCode();
class Rounds {
public:
    // One round only with "--checks" (BookSize.h).
    explicit Rounds(int count = kRounds);

    int count() const { return count_; }
    // Runs `round(0)` … `round(count - 1)` after `warmUps` rounds whose figures are dropped (the
    // first round pays the preparation of statements and the engine's cold caches; none with
    // "--checks"). Checks count
    // in every round. A benchmark of several parts runs each part's rounds in turn; their figures
    // share the one table.
    void run(const std::function<void(int round)>& round, int warmUps = 1);
    // One value of `figure` in the current round; ignored while warming up. A second value of the
    // same figure in one round is a mistake of the benchmark (two figures under one name).
    void record(const std::string& figure, double value);
    // Times `work` and records its milliseconds as `figure`; returns them.
    double time(const std::string& figure, const std::function<void()>& work);
    // The figures recorded, in the order of their first values.
    const std::vector<std::string>& figures() const { return order_; }
    const Samples& samples(const std::string& figure) const;
    bool has(const std::string& figure) const { return figures_.count(figure) != 0; }

    // The figure's median, its aim and its spread over the rounds, in one aligned line; `unit`
    // follows the median ("ms"; none for a ratio). A figure no round recorded is said to be
    // unmeasured.
    void print(const std::string& figure, const Aim& aim, const char* unit = "") const;
    // As print, for a value taken once (a count, a size) rather than over rounds.
    static void printOnce(const std::string& what, double value, const char* unit = "");

    // A check of the benchmark's own result (same rows, sound books); a failure is printed and
    // makes the exit code 1. Returns `holds`.
    bool check(bool holds, const std::string& what);
    bool sound() const { return failures_ == 0; }
    int exitCode() const { return sound() ? 0 : 1; }

private:
    int count_;
    int round_ = 0;
    bool warming_ = false;
    int failures_ = 0;
    std::map<std::string, Samples> figures_;
    std::map<std::string, int> lastRound_;
    std::vector<std::string> order_;
};

// Runs both sides of a comparison, `a` first in even rounds and `b` first in odd ones (the
// warm-up's too), so that neither always meets what the other leaves behind.
void bothInTurn(int round, const std::function<void()>& a, const std::function<void()>& b);

// The milliseconds `work` took.
double msOf(const std::function<void()>& work);

// The milliseconds of processor time the calling thread spent on `work`: its own code and the
// embedded engine's work on its statements, which runs on the caller's thread, without the time it
// waited for the disk, for a lock or for a core. On a busy machine it varies far less than the time
// taken, so a figure that slipped can be told from one that met a burst of load.
double cpuMsOf(const std::function<void()>& work);

// Both times of one run of `work`.
struct Timing {
    double ms = 0;
    double cpuMs = 0;
};
Timing timingOf(const std::function<void()>& work);

// Writes every dirty page of the operating system's cache to the disk, so that a timed stretch
// does not pay for the writes of the setup before it (nor of the round before).
void settleDisk();

}  // namespace benchsupport

#pragma once

namespace benchsupport {

// How large a benchmark's book is. Run plainly, a benchmark times its full book over its rounds.
// With "--checks" it runs one round without a warm-up on a small book, for its own checks alone:
// CTest runs every benchmark so, and a benchmark whose checks fail fails there; its timings mean
// nothing then.
//
//     constexpr benchsupport::Sized kBookings{2000, 20};
//     int main(int argc, char** argv)
//     {
//         benchsupport::readOptions(argc, argv);   // first (Options.h): takes "--checks" out of argv
//         for (int i = 0; i < kBookings; ++i) ...   // 2,000, or 20 with --checks
//     }
void setChecksOnly();
bool checksOnly();

// A count of the book: `full` when timed, `small` for the checks. Read when used (after main has
// read the option), so it may be a constant of the file.
struct Sized {
    int full;
    int small;

    operator int() const { return checksOnly() ? small : full; }
};

}  // namespace benchsupport

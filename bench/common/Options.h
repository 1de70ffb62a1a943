#pragma once

namespace benchsupport {

// Reads a benchmark's options and takes them out of argv; every benchmark's main calls it first.
//
//     --checks      one round on a small book, for the benchmark's own checks alone (BookSize.h)
//     --gc=engine   the embedded files run with the engine's own garbage collection (a background
//                   collector) instead of the program's cooperative one, to measure both ways
//     --gc=cooperative  the program's (the default)
//     --page-size=8192  the books are made from the template of the older pages of 8 KB, to
//                   measure them beside the bookkeeping's 4 KB (--page-size=4096, the default);
//                   a new period is made from the program's template all the same, as an older
//                   bookkeeping's is
//
// Without a platform named in QT_QPA_PLATFORM the benchmark's windows run offscreen. Prints the
// garbage collection and the page size the run uses, so that every output says them. An unknown
// "--gc=" or "--page-size=" value ends the program with exit code 2.
void readOptions(int& argc, char** argv);

}  // namespace benchsupport

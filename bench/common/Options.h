#pragma once

namespace benchsupport {

// Reads a benchmark's options and takes them out of argv; every benchmark's main calls it first.
//
//     --checks      one round on a small book, for the benchmark's own checks alone (BookSize.h)
//     --gc=engine   the embedded files run with the engine's own garbage collection (a background
//                   collector) instead of the program's cooperative one, to measure both ways
//     --gc=cooperative  the program's (the default)
//
// Without a platform named in QT_QPA_PLATFORM the benchmark's windows run offscreen. Prints the
// garbage collection the run uses, so that every output says it. An unknown "--gc="
// value ends the program with exit code 2.
void readOptions(int& argc, char** argv);

}  // namespace benchsupport

#!/usr/bin/env bash
# Configures and builds the program, the template database and (unless BUILD_TESTS=OFF) the tests.
# The program folder is assembled in build/program.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVALO_BUILD_TESTS="${BUILD_TESTS:-ON}")
# Line tables only (-g1), for the program, its tests and benchmarks: backtraces and breakpoints by
# line still work. Full debug information made each object five to eight times larger, cost about a
# quarter more compile time and was copied into every executable that links the whole program.
# Configure a Debug build to inspect variables.
options+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
# lld links a test program in a few seconds where the default linker takes 15 to 25.
if command -v ld.lld >/dev/null; then
  options+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)
fi
# A compiler cache makes a rebuild after switching branches cheap; not required.
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD_DIR" "${options[@]}"
# BUILD_JOBS caps the parallel jobs (default: every core); the compiler needs about 1 GB a job.
jobs=${BUILD_JOBS:-$(nproc)}
cmake --build "$BUILD_DIR" -j "$jobs"

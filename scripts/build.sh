#!/usr/bin/env bash
# Configures and builds the program, the template database and (unless BUILD_TESTS=OFF) the tests.
# The program folder is assembled in build/program.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVALO_BUILD_TESTS="${BUILD_TESTS:-ON}"
# Leave one core free on small machines; the compiler needs about 1 GB a job.
jobs=$(nproc)
cmake --build "$BUILD_DIR" -j "$jobs"

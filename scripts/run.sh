#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with its program folder as the
# current directory (embedded database, no server needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_TESTS=OFF bash scripts/build.sh
cd build/program
exec ./brevalo

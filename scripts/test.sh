#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# The multi-user tests (label "server") need a Firebird server on 127.0.0.1:3050.
server="$PWD/scripts/firebird-server.sh"
bash "$server" start
trap 'bash "$server" stop' EXIT
cd build
ctest --output-on-failure -j "$(nproc)"

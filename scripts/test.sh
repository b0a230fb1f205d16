#!/usr/bin/env bash
# Sets up a fresh Debian machine with the build and test packages, builds
# everything (programs, tests, benchmarks) and runs every test: unit and
# widget tests (offscreen), the build checks, and the end-to-end tests, which
# start their own Xvfb, tray host and window manager. Arguments go to ctest
# (e.g. -L unit, -R notepad). Ends with ctest's summary line.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build test
BUILD_TESTING=ON bash scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)" "$@"

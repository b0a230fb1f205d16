#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: unit and
# widget tests (offscreen) and the end-to-end tests, which start their own
# Xvfb, tray host and clipboard.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)" "$@"

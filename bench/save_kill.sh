#!/usr/bin/env bash
# 200 kills of the organizer during saves of a large notepad (the test
# tests/e2e/save_kill.sh, which CI runs with 20): prints the old/new/mixed
# counts per data file and the temporary files left.
#   bash bench/save_kill.sh [TRIALS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target dorvek >/dev/null
SAVE_KILL_TRIALS=${1:-200} SAVE_KILL_LEFTOVERS=${SAVE_KILL_LEFTOVERS:-fail} \
    DORVEK_BIN="$PWD/build/bin" E2E_DIR="$PWD/tests/e2e" bash tests/e2e/save_kill.sh 2>&1 | grep -v ' Killed '

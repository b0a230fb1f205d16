#!/usr/bin/env bash
# The long run of the main tick (tests/app/testlongrun.cpp) for longer
# simulated times than the unit test's week: one day, then thirty days, each
# second ticked on a real main window with the ten-minute notepad save on.
# Prints the heap and resident growth past the first hour and the CPU time.
#   bash bench/longrun.sh [HOURS...]      (default: 24 720)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target testlongrun >/dev/null
[ $# -gt 0 ] || set -- 24 720
for h in "$@"; do
    DORVEK_LONGRUN_HOURS=$h QT_QPA_PLATFORM=offscreen build/tests/testlongrun | grep -E '^long run:|^(PASS|FAIL)'
done

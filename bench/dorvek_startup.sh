#!/usr/bin/env bash
# Start-up time of the organizer to its main window mapped, against a
# minimal Qt window started the same way (bench/startup.sh: private Xvfb,
# medians after a warm-up). Target: within 1.3x the minimal Qt window.
#   bench/dorvek_startup.sh [-n RUNS] [-b BUILD_DIR]
set -euo pipefail
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$REPO/build"
RUNS=5
while [ $# -gt 0 ]; do
    case "$1" in
        -n) RUNS=$2; shift 2 ;;
        -b) BUILD=$(cd "$2" && pwd); shift 2 ;;
        *) echo "usage: $0 [-n RUNS] [-b BUILD_DIR]" >&2; exit 2 ;;
    esac
done
prog=$(mktemp -d)
trap 'rm -rf "$prog"' EXIT
cp "$BUILD/bin/dorvek" "$BUILD/bin/message" "$prog"/
# The warm-up run is the first start (it creates "saves" and "dorvek.ini");
# the timed runs are ordinary starts of an installed organizer.
qt=$("$REPO/bench/startup.sh" -n "$RUNS" -b "$BUILD" -l "minimal Qt" -- "$BUILD/bench/minimalqt")
org=$("$REPO/bench/startup.sh" -n "$RUNS" -b "$BUILD" -l "dorvek" -- "$prog/dorvek")
echo "$qt"
echo "$org"
ms() { grep -oE '[0-9]+(\.[0-9]+)? ms' <<<"$1" | head -n1 | cut -d' ' -f1; }
python3 -c "import sys; q, d = float(sys.argv[1]), float(sys.argv[2]); print(f'dorvek / minimal Qt = {d / q:.2f} (target <= 1.30)')" "$(ms "$qt")" "$(ms "$org")"

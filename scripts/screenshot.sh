#!/usr/bin/env bash
# The README's picture of the main window, from the built organizer under a
# private Xvfb with an empty program folder: builds dorvek, starts it, waits
# for its main window, saves the window as docs/images/main-window.png and
# ends the program with "Выход" (Ctrl+Q). Needs the build and test packages
# (scripts/install-deps.sh build test: Xvfb, xdotool, ImageMagick).
# Usage: screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD=$(realpath "${1:-build}")
OUT="$ROOT/docs/images/main-window.png"
[ -f "$BUILD/CMakeCache.txt" ] || bash scripts/build.sh >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target dorvek >/dev/null

export E2E_DIR="$ROOT/tests/e2e" DORVEK_BIN="$BUILD/bin"
# shellcheck source=../tests/e2e/xsession.sh
source "$E2E_DIR/xsession.sh"
P="$XS_TMP/program"
xs_program_folder "$P"
LANG=C.UTF-8 "$P/dorvek" >"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window 'записная книжка' 30) || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"
# The first paint follows the mapping: wait until the window's picture is
# no longer one plain colour.
for _ in $(seq 1 50); do
    colours=$(import -window "$W" -format '%k' info: 2>/dev/null || echo 0)
    [ "${colours:-0}" -gt 16 ] && break
    sleep 0.1
done
mkdir -p "$(dirname "$OUT")"
import -window "$W" -strip "$OUT"
xs_quit_ctrl_q "$W" "$PID" "dorvek"
echo "$OUT: $(identify -format '%wx%h' "$OUT"), $(stat -c %s "$OUT") bytes"

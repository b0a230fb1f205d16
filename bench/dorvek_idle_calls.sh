#!/usr/bin/env bash
# What an idle organizer costs, with its window shown and hidden in the
# notification area: starts build/bin/dorvek in a fresh program folder under
# a private Xvfb with a window manager (openbox) and a tray host, and for
# each state (shown with the page-name ticker moving, minimized, and shown
# on another tab) prints its CPU time over SECONDS seconds (default 60), the
# system calls of the next SECONDS seconds (strace -f -c) and, over 10 s, the
# file look-ups and socket writes (a write to the X socket is an X request).
#   bench/dorvek_idle_calls.sh [SECONDS]
# Targets: 0.1 % of a core shown without visible animation, 0.02 % hidden;
# hidden, no file look-up and no X request on a tick.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SECS=${1:-60}
export DORVEK_BIN=${DORVEK_BIN:-$here/../build/bin}
XSESSION_TRAY=1 source "$here/../tests/e2e/xsession.sh"
openbox --sm-disable >"$XS_TMP/openbox.log" 2>&1 &
XS_PIDS+=($!)
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
P="$XS_TMP/program"
xs_program_folder "$P"
"$P/dorvek" >"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка" 60) || xs_fail "no main window"
sleep 5
# CPU time in nanoseconds of the organizer's threads (the scheduler's own
# count: /proc/PID/stat counts in 10 ms steps, too coarse for an idle
# program). A thread that ends during the run takes its time with it.
cpu_ns() { cat /proc/"$PID"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s }'; }
measure() {
    local what=$1 t0 t1
    t0=$(cpu_ns)
    sleep "$SECS"
    t1=$(cpu_ns)
    python3 -c "c = ($t1 - $t0) / 1e9; print(f'$what: {c * 1000:.1f} ms CPU over $SECS s = {100 * c / $SECS:.3f} % of one core')"
    timeout -s INT "$SECS" strace -f -c -p "$PID" -o "$XS_TMP/$what.c" >/dev/null 2>&1 || true
    echo "$what: strace -f -c over $SECS s"
    cat "$XS_TMP/$what.c"
    timeout -s INT 10 strace -f -p "$PID" -e trace=%file,%network,write,writev -o "$XS_TMP/$what.log" >/dev/null 2>&1 || true
    echo "$what: file look-ups and socket writes over 10 s (call and descriptor or path)"
    grep -oE '^[0-9]+ +[a-z0-9_]+\([^,]*' "$XS_TMP/$what.log" | awk '{ $1 = ""; print }' | sort | uniq -c | sort -rn | head -12 || true # none at all is the aim
    echo
}
measure "shown, ticker moving"
xdotool windowminimize --sync "$W"
sleep 3
measure hidden

# Shown with nothing moving: the alarm clocks' tab in front, so the
# notepad's page-name ticker is out of sight.
kill "$PID"
wait "$PID" 2>/dev/null || true
python3 - "$P/dorvek.ini" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, "rb").read().decode("cp1251").split("\r\n")
lines = ["PageActiv=2" if l.startswith("PageActiv=") else l for l in lines]
open(path, "wb").write("\r\n".join(lines).encode("cp1251"))
PY
"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка" 60) || xs_fail "no main window"
sleep 5
measure "shown, nothing moving"

#!/usr/bin/env bash
# CPU time of an idle organizer: starts build/bin/dorvek in a fresh program
# folder under a private Xvfb (with a tray host), lets it settle, then reads
# its user+system CPU time over SECONDS seconds (default 60).
#   bench/dorvek_idle.sh [SECONDS] [tray]
# With "tray" the window is first minimized into the notification area
# (under openbox) and the CPU time is the scheduler's count in nanoseconds;
# the run then also says how often "dorvek.ini" was written (the last-seen
# minutes "Nap.Seen" and "Bud.Seen" are written at most every ten minutes:
# give SECONDS of 660 or more to see one).
# Targets: under 0.2 % of one core shown, 0.02 % in the tray.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SECONDS_IDLE=${1:-60}
TRAY=${2:-}
export DORVEK_BIN=${DORVEK_BIN:-$here/../build/bin}
XSESSION_TRAY=1 source "$here/../tests/e2e/xsession.sh"
if [ "$TRAY" = tray ]; then
    openbox --sm-disable >"$XS_TMP/openbox.log" 2>&1 &
    XS_PIDS+=($!)
    for _ in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
fi
folder="$XS_TMP/program"
xs_program_folder "$folder"
"$folder/dorvek" >"$XS_TMP/dorvek.log" 2>&1 &
pid=$!
XS_PIDS+=("$pid")
win=$(xs_wait_window "записная книжка" 60) || xs_fail "main window did not appear"
sleep 5
if [ "$TRAY" = tray ]; then
    xdotool windowminimize --sync "$win"
    sleep 3
    cpu_ns() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s }'; }
    ini="$folder/dorvek.ini"
    m0=$(stat -c %Y "$ini")
    n0=$(cpu_ns)
    start=$(date +%s.%N)
    writes=0
    end_at=$(($(date +%s) + SECONDS_IDLE))
    while [ "$(date +%s)" -lt "$end_at" ]; do
        sleep 1
        m=$(stat -c %Y "$ini")
        if [ "$m" != "$m0" ]; then
            writes=$((writes + 1))
            m0=$m
            echo "dorvek.ini written at $(date +%T): $(tr -d '\r' <"$ini" | grep -E '^(Nap|Bud)\.Seen=' | tr '\n' ' ')"
        fi
    done
    n1=$(cpu_ns)
    end=$(date +%s.%N)
    seen=$(tr -d '\r' <"$ini" | grep -E '^(Nap|Bud)\.Seen=' | tr '\n' ' ')
    python3 - "$n0" "$n1" "$start" "$end" "$writes" "$seen" <<'PY'
import sys
n0, n1, s, e = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
cpu = (n1 - n0) / 1e9
wall = e - s
print(f"idle in the tray: {cpu * 1000:.1f} ms CPU over {wall:.1f} s = {100 * cpu / wall:.4f} % of one core"
      f" (target < 0.02 %); dorvek.ini written {sys.argv[5]} times; {sys.argv[6]}")
PY
    exit 0
fi
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
start=$(date +%s.%N)
sleep "$SECONDS_IDLE"
t1=$(ticks)
end=$(date +%s.%N)
python3 - "$t0" "$t1" "$hz" "$start" "$end" <<'PY'
import sys
t0, t1, hz, s, e = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
cpu = (t1 - t0) / hz
wall = e - s
print(f"idle: {cpu:.3f} s CPU over {wall:.1f} s = {100 * cpu / wall:.3f} % of one core (target < 0.2 %)")
PY

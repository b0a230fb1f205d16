#!/usr/bin/env bash
# CPU time of an idle organizer: starts build/bin/dorvek in a fresh program
# folder under a private Xvfb (with a tray host), lets it settle, then reads
# its user+system CPU time over SECONDS seconds (default 60).
# Target: under 0.2 % of one core.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SECONDS_IDLE=${1:-60}
export DORVEK_BIN=${DORVEK_BIN:-$here/../build/bin}
XSESSION_TRAY=1 source "$here/../tests/e2e/xsession.sh"
folder="$XS_TMP/program"
xs_program_folder "$folder"
"$folder/dorvek" >"$XS_TMP/dorvek.log" 2>&1 &
pid=$!
XS_PIDS+=("$pid")
xs_wait_window "записная книжка" 20 >/dev/null || xs_fail "main window did not appear"
sleep 5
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

#!/usr/bin/env bash
# The clipboard monitor's cost, under a private Xvfb with xclip as the other
# program:
#  1. idle: build/bin/dorvek with monitoring on ("buffer=true") and a text
#     on the clipboard; its user+system CPU time over SECONDS seconds
#     (default 60). Target: under 0.3 % of one core.
#  2. stall: build/bench/clipboard_stall while xclip puts a 10 MB text on the
#     clipboard; the longest time the event loop was held and the recording
#     tick's time. Target: under 100 ms.
#  3. silent owner: the same while tests/clipboardowner takes the clipboard
#     and never answers.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SECONDS_IDLE=${1:-60}
export DORVEK_BIN=${DORVEK_BIN:-$here/../build/bin}
BENCH_BIN=${BENCH_BIN:-$here/../build/bench}
source "$here/../tests/e2e/xsession.sh"
folder="$XS_TMP/program"
xs_program_folder "$folder"
printf 'buffer=true\r\n' >"$folder/dorvek.ini"
"$folder/dorvek" >"$XS_TMP/dorvek.log" 2>&1 &
pid=$!
XS_PIDS+=("$pid")
xs_wait_window "записная книжка" 20 >/dev/null || xs_fail "main window did not appear"
printf 'a text on the clipboard' | xclip -selection clipboard -i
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
print(f"idle, monitoring on: {cpu:.3f} s CPU over {wall:.1f} s = {100 * cpu / wall:.3f} % of one core (target < 0.3 %)")
PY
kill "$pid"
wait "$pid" 2>/dev/null || true

"$BENCH_BIN/clipboard_stall" 8 &
bench=$!
sleep 2
python3 -c 'import sys; sys.stdout.write("строка большого текста для буфера\n" * 170000)' >"$XS_TMP/big.txt"
ls -l "$XS_TMP/big.txt" | awk '{print "10 MB text: " $5 " bytes"}'
xclip -selection clipboard -i <"$XS_TMP/big.txt"
wait "$bench"

echo "silent owner:"
"$BENCH_BIN/clipboard_stall" 12 &
bench=$!
sleep 2
"$BENCH_BIN/../tests/clipboardowner" silent >/dev/null &
owner=$!
XS_PIDS+=("$owner")
wait "$bench"

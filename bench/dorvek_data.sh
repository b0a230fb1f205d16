#!/usr/bin/env bash
# Start-up of the organizer with years of notes: notepads of 1,000, 10,000,
# 100,000 and 1,000,000 lines (500 lines a page, the last page open at
# start), side by side with the organizer without data and a Qt window with
# one label (bench/startup.sh's yardstick), under a private Xvfb without a
# window manager. Then the resident memory of each organizer once its window
# is up. See bench/README.md.
#
#   bench/dorvek_data.sh [-n ROUNDS] [-b BUILD_DIR] [-s "LINES ..."]
#
# The programs run in interleaved rounds (every one once per round), so a
# machine that gets busier for a while slows all of them alike; each figure
# is the median over the rounds (default 11), each ratio the median of the
# rounds' ratios.
set -euo pipefail
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$REPO/build"
ROUNDS=11
SIZES="1000 10000 100000 1000000"
usage() {
    sed -n '2,/^set /p' "${BASH_SOURCE[0]}" | sed -e '/^set /d' -e 's/^# \{0,1\}//' >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case "$1" in
        -n) ROUNDS=$2; shift 2 ;;
        -b) BUILD=$(cd "$2" && pwd); shift 2 ;;
        -s) SIZES=$2; shift 2 ;;
        *) usage ;;
    esac
done
MAPTIME="$BUILD/bench/maptime"
[ -x "$MAPTIME" ] || { echo "no $MAPTIME: build the project first" >&2; exit 2; }
[ -x "$BUILD/bin/dorvek" ] || { echo "no $BUILD/bin/dorvek: build the project first" >&2; exit 2; }

export DORVEK_BIN="$BUILD/bin"
source "$REPO/tests/e2e/xsession.sh"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
cd "$XS_TMP"

# notepad FILE LINES: LINES lines of about 60 bytes, a title line every 500
# lines; prints the name of the last page.
notepad() {
    python3 - "$1" "$2" <<'PY'
import sys
path, n = sys.argv[1], int(sys.argv[2])
out, last = [], ""
for i in range(n):
    if i % 500 == 0 and i > 0:
        last = f"Страница {i // 500}"
        out.append("$title=" + last)
    else:
        out.append(f"Строка {i:7} заметок: купить хлеб, позвонить Ивану, план")
with open(path, "wb") as f:
    f.write(("\r\n".join(out) + "\r\n").encode("cp1251"))
print(last)
PY
}

# open_at_start FOLDER PAGE: the settings open PAGE at start.
open_at_start() {
    python3 - "$1/dorvek.ini" "$2" <<'PY'
import sys
path, page = sys.argv[1], sys.argv[2]
lines = open(path, "rb").read().decode("cp1251").split("\r\n")
keys = {"B.Str.Vis.Save": "1", "B.Str.Activ": page}
lines = [next((k + "=" + v for k, v in keys.items() if l.startswith(k + "=")), l) for l in lines]
open(path, "wb").write("\r\n".join(lines).encode("cp1251"))
PY
}

labels=("Qt label" "empty")
commands=("$BUILD/bench/minimalqt --label" "$XS_TMP/empty/dorvek")
xs_program_folder "$XS_TMP/empty"
for n in $SIZES; do
    folder="$XS_TMP/n$n"
    xs_program_folder "$folder"
    mkdir -p "$folder/saves"
    last=$(notepad "$folder/saves/blocknot.sav" "$n")
    # The first start writes the settings file; the page to open goes into it.
    "$MAPTIME" -- "$folder/dorvek" >/dev/null 2>>"$XS_TMP/runs.log"
    open_at_start "$folder" "$last"
    labels+=("$n lines")
    commands+=("$folder/dorvek")
done

echo "start-up to the main window mapped: medians of $ROUNDS interleaved rounds"
echo "Xvfb 1280x800x24, no window manager, $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
count=${#labels[@]}
for i in $(seq 0 $((count - 1))); do
    # shellcheck disable=SC2086
    "$MAPTIME" -- ${commands[$i]} >/dev/null 2>>"$XS_TMP/runs.log" # warm-up
done
: >"$XS_TMP/times"
for r in $(seq 1 "$ROUNDS"); do
    row=""
    for i in $(seq 0 $((count - 1))); do
        # shellcheck disable=SC2086
        t=$("$MAPTIME" -- ${commands[$i]} 2>>"$XS_TMP/runs.log") || { tail -5 "$XS_TMP/runs.log" >&2; exit 1; }
        row+="$t "
    done
    echo "$row" >>"$XS_TMP/times"
done

# Resident memory once the window is up (one run each, after a second's rest).
: >"$XS_TMP/rss"
for i in $(seq 1 $((count - 1))); do
    "${commands[$i]}" >/dev/null 2>&1 &
    pid=$!
    XS_PIDS+=("$pid")
    xs_wait_window "записная книжка" 60 >/dev/null || xs_fail "${labels[$i]}: no main window"
    sleep 1
    awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" >>"$XS_TMP/rss"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done

sizes=()
for n in $SIZES; do sizes+=("$(stat -c %s "$XS_TMP/n$n/saves/blocknot.sav")"); done
python3 - "$XS_TMP/times" "$XS_TMP/rss" "${labels[@]}" -- "${sizes[@]}" <<'PY'
import statistics, sys
args = sys.argv[3:]
cut = args.index("--")
labels, sizes = args[:cut], [int(s) for s in args[cut + 1:]]
rounds = [[float(x) for x in line.split()] for line in open(sys.argv[1]) if line.strip()]
rss = [int(x) for x in open(sys.argv[2]).read().split()]
med = lambda xs: statistics.median(xs)
targets = {"Qt label": None, "empty": None, "100000 lines": 1.3, "1000000 lines": 2.0}
print(f"{'':16}{'median ms':>10}{'÷ empty':>9}{'÷ Qt label':>11}   MB file   RSS MB   RSS - empty")
for i, label in enumerate(labels):
    times = [r[i] for r in rounds]
    to_empty = med([r[i] / r[1] for r in rounds])
    to_label = med([r[i] / r[0] for r in rounds])
    line = f"{label:16}{med(times):10.1f}{to_empty:9.2f}{to_label:11.2f}"
    if i >= 1:
        size = sizes[i - 2] / 1e6 if i >= 2 else 0
        line += f"{size:10.1f}{rss[i - 1] / 1024:9.1f}{(rss[i - 1] - rss[0]) / 1024:12.1f}"
    print(line)
print()
e = med([r[1] / r[0] for r in rounds])
print(f"empty ÷ Qt label = {e:.2f} (target <= 1.40)")
for i, label in enumerate(labels):
    if label in ("100000 lines", "1000000 lines"):
        limit = 1.3 if label == "100000 lines" else 2.0
        print(f"{label} ÷ empty = {med([r[i] / r[1] for r in rounds]):.2f} (target <= {limit:.2f})")
    if label == "100000 lines":
        over = (rss[i - 1] - rss[0]) * 1024 / sizes[i - 2]
        print(f"{label}: resident memory above the empty organizer's = {over:.2f} x the file (target <= 2.00)")
PY

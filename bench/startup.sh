#!/usr/bin/env bash
# Start-up time to the first window, under a private Xvfb without a window
# manager. See bench/README.md.
#
#   bench/startup.sh [-n RUNS] [-w WARMUPS] [-b BUILD_DIR]
#       a minimal Qt window (empty, then one line of text), the note program
#       `message` (a prepared program folder with a note) and `xpad -s`, then
#       the ratios to the targets
#   bench/startup.sh [-n RUNS] [-w WARMUPS] [-b BUILD_DIR] [-l LABEL] -- COMMAND [ARGS...]
#       any command, timed the same way
#
# Each figure is the median of RUNS runs (default 5) after WARMUPS warm-up
# runs (default 1). Needs Xvfb and the bench programs of the build
# (build/bench/maptime, build/bench/minimalqt).
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$REPO/build"
RUNS=5
WARMUPS=1
LABEL=""
usage() {
    sed -n '2,/^set /p' "${BASH_SOURCE[0]}" | sed -e '/^set /d' -e 's/^# \{0,1\}//' >&2
    exit 2
}
while [ $# -gt 0 ]; do
    case "$1" in
        -n) RUNS=$2; shift 2 ;;
        -w) WARMUPS=$2; shift 2 ;;
        -b) BUILD=$(cd "$2" && pwd); shift 2 ;;
        -l) LABEL=$2; shift 2 ;;
        --) shift; break ;;
        -h|--help) usage ;;
        *) usage ;;
    esac
done
MAPTIME="$BUILD/bench/maptime"
[ -x "$MAPTIME" ] || { echo "no $MAPTIME: build the project first (cmake --build $BUILD)" >&2; exit 2; }

# A private X server (it does not reset between runs), HOME and runtime
# folder, stopped on exit: the end-to-end tests' harness.
source "$REPO/tests/e2e/xsession.sh"
BT=$XS_TMP
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

# time_command LABEL COMMAND...: prints "LABEL median (runs: ...)" and sets MEDIAN.
time_command() {
    local label=$1 t runs=()
    shift
    for _ in $(seq 1 "$WARMUPS"); do
        "$MAPTIME" -- "$@" >/dev/null 2>>"$BT/runs.log" || { echo "$label: no window (see below)" >&2; tail -5 "$BT/runs.log" >&2; exit 1; }
    done
    for _ in $(seq 1 "$RUNS"); do
        t=$("$MAPTIME" -- "$@" 2>>"$BT/runs.log") || { echo "$label: no window" >&2; tail -5 "$BT/runs.log" >&2; exit 1; }
        runs+=("$t")
    done
    MEDIAN=$(printf '%s\n' "${runs[@]}" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
    printf '%-14s %8s ms   (runs: %s)\n' "$label" "$MEDIAN" "${runs[*]}"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# A relative program path still names the same file after the cd below.
if [ $# -gt 0 ] && [[ "$1" == */* && "$1" != /* ]]; then
    set -- "$PWD/$1" "${@:2}"
fi
echo "start-up to the first mapped window, median of $RUNS runs after $WARMUPS warm-up(s);"
echo "Xvfb 1280x800x24, no window manager, $(nproc) CPUs"
cd "$BT"
if [ $# -gt 0 ]; then
    time_command "${LABEL:-$1}" "$@"
    exit 0
fi

# The note program in a program folder of its own, with a note of a few lines.
PROG="$BT/program"
mkdir -p "$PROG/saves"
cp "$BUILD/bin/message" "$PROG/"
printf '#color=yellow #fsize=12\r\nКупить хлеб и молоко\r\nПозвонить в 18:00\r\nОтправить письмо\r\n' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$PROG/saves/message.msg"

time_command "minimal Qt" "$BUILD/bench/minimalqt"
QT=$MEDIAN
time_command "Qt label" "$BUILD/bench/minimalqt" --label
LABELQT=$MEDIAN
time_command "message" "$PROG/message"
MSG=$MEDIAN
XPAD=""
if command -v xpad >/dev/null; then
    # The first start shows xpad's help and saves an empty note; from then on
    # -s shows that note, which gets the same text as the note program's.
    "$MAPTIME" -- xpad -s >/dev/null 2>>"$BT/runs.log" || true
    for f in "$HOME"/.config/xpad/content-*; do
        [ -e "$f" ] && printf 'Купить хлеб и молоко\nПозвонить в 18:00\nОтправить письмо\n' >"$f"
    done
    time_command "xpad -s" xpad -s
    XPAD=$MEDIAN
else
    echo "xpad -s        not installed (scripts/install-deps.sh bench installs it)"
fi
echo
echo "message / minimal Qt = $(ratio "$MSG" "$QT")   (target: at most 1.30)"
echo "message / Qt label   = $(ratio "$MSG" "$LABELQT")"
[ -n "$XPAD" ] && echo "message / xpad -s    = $(ratio "$MSG" "$XPAD")   (target: below 1.00)"
exit 0

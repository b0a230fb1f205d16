#!/usr/bin/env bash
# Start-up of the organizer with every option of the settings window and
# every list display file set, over the data of a long use (a notepad of
# 100,000 lines, 10,000 contacts, 10,000 notes, 1,000 reminders), side by
# side with the organizer without data and a Qt window with one label (the
# floor for any window that shows text), under a private Xvfb without a
# window manager. See bench/README.md.
#
#   bench/dorvek_settings.sh [-n ROUNDS] [-b BUILD_DIR]
#
# The programs run in interleaved rounds; each figure is the median over the
# rounds (default 11), each ratio the median of the rounds' ratios.
set -euo pipefail
REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$REPO/build"
ROUNDS=11
while [ $# -gt 0 ]; do
    case "$1" in
        -n) ROUNDS=$2; shift 2 ;;
        -b) BUILD=$(cd "$2" && pwd); shift 2 ;;
        *) sed -n '2,/^set /p' "${BASH_SOURCE[0]}" | sed -e '/^set /d' -e 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
MAPTIME="$BUILD/bench/maptime"
[ -x "$MAPTIME" ] || { echo "no $MAPTIME: build the project first" >&2; exit 2; }
[ -x "$BUILD/bin/dorvek" ] || { echo "no $BUILD/bin/dorvek: build the project first" >&2; exit 2; }

export DORVEK_BIN="$BUILD/bin"
source "$REPO/tests/e2e/xsession.sh"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
cd "$XS_TMP"

xs_program_folder "$XS_TMP/empty"
FULL="$XS_TMP/full"
xs_program_folder "$FULL"
mkdir -p "$FULL/saves"
python3 - "$FULL" <<'PY'
import os, sys
folder = sys.argv[1]
saves = os.path.join(folder, "saves")
def write(name, lines):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
notepad, last = [], ""
for i in range(100000):
    if i % 500 == 0 and i > 0:
        last = f"Страница {i // 500}"
        notepad.append("$title=" + last)
    else:
        notepad.append(f"Строка {i:7} заметок: купить хлеб, позвонить Ивану, план")
write("saves/blocknot.sav", notepad)
write("saves/telefon.sav", [f"Иван Фамилия{i}%&+7 900 {i:07}&%mailto:user{i}@example.ru%&{i % 16}" for i in range(10000)])
write("saves/zametki.sav", [f"Заметка номер {i}: позвонить, купить, написать       <05.03.2025 9:{i % 60:02}:07>" for i in range(10000)])
reminders = []
for i in range(1000):
    reminders += ["$", f"day {i % 24}:{i % 60:02}", f"Напоминание номер {i}", "вторая строка", "&END&;"]
write("saves/Napomnit.sav", reminders)
for name, six in (("CNFblok.ini", False), ("CNFnap.ini", False), ("CNFtel.ini", True), ("CNFzam.ini", True), ("CNFPrazd.ini", True)):
    write("saves/" + name, ["DejaVu Sans", "0", "1", "16777215", "12"] + (["65535"] if six else []))
write("dorvek.ini", ["[Form]", "F.Icon=6", "F.Close[X]=1", "F.Exit=1", "F.Start=1", "F.Color=3", "buffer=true",
                     "PageActiv=0", "[Blocknot]", "B.Str.Activ=" + last, "B.Str.Vis.Save=1", "B.Time.Format=DD.MM.YYYY",
                     "B.Str.Vis=1", "B.Str.Interval=500", "B.OpenStr.Close=1", "B.Save10=1", "B.str.pern=1",
                     "firstdayweek=1"])
PY

labels=("Qt label" "empty" "every option")
commands=("$BUILD/bench/minimalqt --label" "$XS_TMP/empty/dorvek" "$FULL/dorvek")
echo "start-up to the main window mapped: medians of $ROUNDS interleaved rounds"
echo "Xvfb 1280x800x24, no window manager, $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for i in 0 1 2; do
    # shellcheck disable=SC2086
    "$MAPTIME" -- ${commands[$i]} >/dev/null 2>>"$XS_TMP/runs.log" # warm-up
done
: >"$XS_TMP/times"
for _ in $(seq 1 "$ROUNDS"); do
    row=""
    for i in 0 1 2; do
        # shellcheck disable=SC2086
        t=$("$MAPTIME" -- ${commands[$i]} 2>>"$XS_TMP/runs.log") || { tail -5 "$XS_TMP/runs.log" >&2; exit 1; }
        row+="$t "
    done
    echo "$row" >>"$XS_TMP/times"
done
python3 - "$XS_TMP/times" "${labels[@]}" <<'PY'
import statistics, sys
labels = sys.argv[2:]
rounds = [[float(x) for x in line.split()] for line in open(sys.argv[1]) if line.strip()]
med = statistics.median
print(f"{'':14}{'median ms':>10}{'÷ Qt label':>11}{'÷ empty':>9}")
for i, label in enumerate(labels):
    print(f"{label:14}{med([r[i] for r in rounds]):10.1f}{med([r[i] / r[0] for r in rounds]):11.2f}"
          f"{med([r[i] / r[1] for r in rounds]):9.2f}")
print(f"every option ÷ Qt label = {med([r[2] / r[0] for r in rounds]):.2f} (target <= 1.50)")
PY

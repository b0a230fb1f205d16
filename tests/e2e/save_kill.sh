#!/usr/bin/env bash
# The organizer killed during a save: a large notepad ("saves/blocknot.sav",
# 100,000 lines) is edited in the real program and saved with Ctrl+S, and the
# program gets SIGKILL either at a random moment of the save or, where strace
# can inject it, on entering one of the save's system calls (fchmod of the
# new file, fdatasync, each linkat, rename). After every kill each data file
# must hold either its whole old or its whole new content; a temporary file
# of the save left behind must be gone once the program has started again.
#   SAVE_KILL_TRIALS   number of kills (20; bench/save_kill.sh runs 200)
#   SAVE_KILL_LEFTOVERS=fail|report   whether a temporary file still there
#                      after the next start fails the test (fail) or is only
#                      counted (report)
# Prints trials and old/new/mixed/leftover counts per file.
source "$E2E_DIR/xsession.sh"
set -o pipefail

TRIALS=${SAVE_KILL_TRIALS:-20}
LEFTOVERS=${SAVE_KILL_LEFTOVERS:-fail}
P="$XS_TMP/program"
S="$P/saves"
BOOK="$S/blocknot.sav"
xs_program_folder "$P"
mkdir -p "$S"

python3 - "$BOOK" <<'PY'
import sys
out = []
for p in range(20):
    if p:
        out.append('$title=Страница %d' % p)
    for i in range(5000):
        out.append('строка %d страницы %d: купить хлеб, позвонить маме, записать' % (i, p))
open(sys.argv[1], 'wb').write(('\r\n'.join(out) + '\r\n').encode('cp1251'))
PY

# A temporary file of a save: the file's name, a dot and six letters.
temps() { find "$P" -maxdepth 2 -type f -regextype posix-extended -regex '.*/[^/]+\.[A-Za-z]{6}' | sort; }
FILES=(dorvek.ini saves/blocknot.sav)
# The settings file's last-seen minutes of the reminders and alarms are
# written on their own while the organizer runs: a file that differs only in
# them is still the old or the new one.
hash_of() {
    if [ ! -f "$P/$1" ]; then
        echo missing
    elif [ "$1" = dorvek.ini ]; then
        grep -a -v -E '^(Nap|Bud)\.Seen=' "$P/$1" | sha256sum | cut -c1-64
    else
        sha256sum <"$P/$1" | cut -c1-64
    fi
}

# start: runs the organizer, waits for its main window; sets PID and W.
start() {
    "$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
    PID=$!
    XS_PIDS+=("$PID")
    W=$(xs_wait_window "записная книжка" 30) || xs_fail "no main window: $(tail -n 5 "$XS_TMP/dorvek.log")"
}
# edit: two letters at the start of the first page.
edit() {
    xdotool windowfocus --sync "$W"
    xdotool mousemove --window "$W" 300 150 click 1
    xdotool key ctrl+Home
    xdotool type --delay 30 "zz"
}
stop_hard() {
    kill -KILL "$PID" 2>/dev/null || true
    wait "$PID" 2>/dev/null || true
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# The first start writes the settings file; that is its old content.
start
stop_hard
[ -z "$(temps)" ] || xs_fail "temporary files after a plain start: $(temps)"
mkdir -p "$XS_TMP/old"
for f in "${FILES[@]}"; do cp "$P/$f" "$XS_TMP/old/$(basename "$f")"; done
declare -A OLD NEW
restore() { for f in "${FILES[@]}"; do cp "$XS_TMP/old/$(basename "$f")" "$P/$f"; done; }
for f in "${FILES[@]}"; do OLD[$f]=$(hash_of "$f"); done

# Saves left to finish give the new contents and the time from the key
# press to the new file (the second of two runs: caches are warm).
for run in 1 2; do
    restore
    start
    edit
    inode=$(stat -c %i "$BOOK")
    xdotool key ctrl+s
    t0=$(now_ms)
    for _ in $(seq 1 3000); do
        [ "$(stat -c %i "$BOOK")" != "$inode" ] && break
        sleep 0.002
    done
    SAVE_MS=$(($(now_ms) - t0))
    sleep 0.3
    stop_hard
done
for f in "${FILES[@]}"; do NEW[$f]=$(hash_of "$f"); done
[ "${NEW[saves/blocknot.sav]}" != "${OLD[saves/blocknot.sav]}" ] || xs_fail "Ctrl+S did not save the notepad"
head -c 2 "$BOOK" | grep -q '^zz$' || xs_fail "the edit is not at the start of the saved notepad"
[ -z "$(temps)" ] || xs_fail "temporary files after a finished save: $(temps)"
echo "a save of $(stat -c %s "$BOOK") bytes takes about $SAVE_MS ms from the key press"

STRACE_POINTS=()
if command -v strace >/dev/null && strace -o /dev/null -e inject=fdatasync:retval=0 true 2>/dev/null; then
    STRACE_POINTS=(fchmod:when=1 fdatasync:when=1 linkat:when=1 linkat:when=2 rename:when=1)
fi

declare -A COUNT
for f in "${FILES[@]}"; do for k in old new mixed; do COUNT[$f,$k]=0; done; done
LEFT_AFTER_KILL=0
LEFT_AFTER_START=0
RANDOM_KILLS=0
STRACE_KILLS=0
MISSED=0
p=0
for t in $(seq 1 "$TRIALS"); do
    restore
    start
    left=$(temps | wc -l)
    LEFT_AFTER_START=$((LEFT_AFTER_START + left))
    [ "$left" = 0 ] || temps | xargs rm -f
    edit
    if [ ${#STRACE_POINTS[@]} -gt 0 ] && [ $((t % 3)) = 0 ]; then
        point=${STRACE_POINTS[$((p % ${#STRACE_POINTS[@]}))]}
        p=$((p + 1))
        how="strace ${point}"
        strace -f -p "$PID" -o /dev/null -e trace="${point%%:*}" -e inject="${point}:signal=KILL" 2>"$XS_TMP/strace.err" &
        SPID=$!
        for _ in $(seq 1 200); do grep -q attached "$XS_TMP/strace.err" && break; sleep 0.05; done
        sleep 0.2
        xdotool key ctrl+s
        for _ in $(seq 1 300); do kill -0 "$PID" 2>/dev/null || break; sleep 0.02; done
        if kill -0 "$PID" 2>/dev/null; then MISSED=$((MISSED + 1)); how="$how (not reached)"; fi
        stop_hard
        wait "$SPID" 2>/dev/null || true
        STRACE_KILLS=$((STRACE_KILLS + 1))
    else
        delay=$((RANDOM % (SAVE_MS + 1)))
        how="after ${delay} ms"
        xdotool key ctrl+s
        sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
        stop_hard
        RANDOM_KILLS=$((RANDOM_KILLS + 1))
    fi
    line="trial $t ($how):"
    for f in "${FILES[@]}"; do
        h=$(hash_of "$f")
        if [ "$h" = "${OLD[$f]}" ]; then k=old; elif [ "$h" = "${NEW[$f]}" ]; then k=new; else k=mixed; fi
        COUNT[$f,$k]=$((COUNT[$f,$k] + 1))
        line="$line $f $k"
        if [ "$k" = mixed ] && [ "$f" = dorvek.ini ]; then
            # Small: show how it differs from the old one.
            diff -a "$XS_TMP/old/dorvek.ini" "$P/$f" | head -n 20 >&2 || true
        fi
        [ "$k" != mixed ] || cp "$P/$f" "$XS_TMP/mixed-$t-$(basename "$f")" 2>/dev/null || true
    done
    left=$(temps | wc -l)
    LEFT_AFTER_KILL=$((LEFT_AFTER_KILL + left))
    echo "$line, $left temporary files"
done
# The start after the last kill.
start
left=$(temps | wc -l)
LEFT_AFTER_START=$((LEFT_AFTER_START + left))
stop_hard

echo "save_kill: $TRIALS trials ($RANDOM_KILLS at a random moment, $STRACE_KILLS at a system call, $MISSED of those not reached)"
for f in "${FILES[@]}"; do
    echo "save_kill: $f: old ${COUNT[$f,old]}, new ${COUNT[$f,new]}, mixed ${COUNT[$f,mixed]}"
done
echo "save_kill: temporary files left by the kills: $LEFT_AFTER_KILL; still there after the next start: $LEFT_AFTER_START"

fail=0
for f in "${FILES[@]}"; do [ "${COUNT[$f,mixed]}" = 0 ] || { echo "FAIL: $f was neither old nor new after ${COUNT[$f,mixed]} kills" >&2; fail=1; }; done
# A kill injected before strace held every thread can miss; all missing
# means the injection does not work here.
[ "$STRACE_KILLS" = 0 ] || [ "$MISSED" -lt "$STRACE_KILLS" ] || { echo "FAIL: no injected kill was reached" >&2; fail=1; }
if [ "$LEFT_AFTER_START" != 0 ]; then
    if [ "$LEFTOVERS" = fail ]; then
        echo "FAIL: $LEFT_AFTER_START temporary files were still there after the next start" >&2
        fail=1
    else
        echo "(reported only: temporary files after the next start)"
    fi
fi
[ "$fail" = 0 ] || exit 1
echo "PASS"

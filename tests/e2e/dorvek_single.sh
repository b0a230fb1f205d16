#!/usr/bin/env bash
# One organizer per data folder, under a real X server with a tray host:
# a second start while the first one hides in the notification area brings
# the first one's window up and ends at once with status 0, touching no
# file; so does a start while the window is shown; after `kill -9` of the
# organizer the next start runs, and holds the folder in its turn; a start
# that looks in another runtime folder stays out as well.
XSESSION_TRAY=1 source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
INI="$P/dorvek.ini"
xs_program_folder "$P"
printf 'F.Start=0\r\n' >"$INI" # start hidden in the notification area

map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/{print $NF}'; }
# shown_windows PID: the visible main windows of that process.
shown_windows() { xdotool search --all --onlyvisible --pid "$1" --name '^записная книжка$' 2>/dev/null; }
tray_icon_up() {
    xwininfo -root -tree | awk '
        /\("panel" "trayer"\)/ { match($0, /^ */); depth = RLENGTH; inpanel = 1; next }
        inpanel { match($0, /^ */); if (RLENGTH <= depth) inpanel = 0 }
        inpanel && /\("dorvek" / { found = 1 } END { exit !found }'
}
folder_state() { (cd "$P" && find . -print0 | sort -z | xargs -0 md5sum 2>&1); }

# start_hidden: runs an organizer and waits until it sits in the tray; sets PID.
start_hidden() {
    "$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
    PID=$!
    XS_PIDS+=("$PID")
    for _ in $(seq 1 150); do
        tray_icon_up && break
        kill -0 "$PID" 2>/dev/null || xs_fail "$1: the organizer ended at start: $(cat "$XS_TMP/dorvek.log")"
        sleep 0.1
    done
    tray_icon_up || xs_fail "$1: no tray icon of the organizer: $(cat "$XS_TMP/dorvek.log")"
    [ -z "$(shown_windows "$PID")" ] || xs_fail "$1: F.Start=0 but the window is shown"
    sleep 0.5 # let the start's own writes settle
}

# second_start WHAT: a later start must end by itself with 0, changing no file.
second_start() {
    local before after pid
    before=$(folder_state)
    "$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid"
        xs_fail "$1: the second start still runs after 10 s"
    fi
    wait "$pid" || xs_fail "$1: the second start ended with status $?"
    after=$(folder_state)
    [ "$before" = "$after" ] || xs_fail "$1: the second start changed files:
$(diff <(echo "$before") <(echo "$after"))"
}

# wait_shown PID WHAT: the organizer PID shows exactly one main window.
wait_shown() {
    local n=
    for _ in $(seq 1 100); do
        n=$(shown_windows "$1" | wc -l)
        [ "$n" = 1 ] && break
        sleep 0.1
    done
    [ "$n" = 1 ] || xs_fail "$2: the running organizer shows $n main windows, not 1"
    [ "$(xdotool search --all --onlyvisible --name '^записная книжка$' | wc -l)" = 1 ] ||
        xs_fail "$2: more than one main window is shown"
}

# 1. Hidden in the tray: a second start brings the window up.
start_hidden "first start"
FIRST=$PID
second_start "second start, window in the tray"
wait_shown "$FIRST" "second start, window in the tray"
kill -0 "$FIRST" || xs_fail "the first organizer ended"

# 2. Shown: a second start ends as well, the one window stays.
second_start "second start, window shown"
wait_shown "$FIRST" "second start, window shown"

# 3. After kill -9 the socket file is left behind; the next start is not
# blocked by it and becomes the folder's organizer.
kill -9 "$FIRST"
wait "$FIRST" 2>/dev/null || true
sleep 0.5 # the X server drops its tray icon
ls "$XDG_RUNTIME_DIR"/dorvek-* >/dev/null 2>&1 || xs_fail "no socket file of the killed organizer (the test would prove nothing)"
start_hidden "start after kill -9"
THIRD=$PID
second_start "second start after kill -9"
wait_shown "$THIRD" "second start after kill -9"

# 4. A start that looks in another runtime folder (a terminal without
# one, another user) does not find the socket, but the data folder's lock:
# it says so in a box, ends with 1 after "OK" and changes no file.
OTHER="$XS_TMP/other-runtime"
mkdir -m 700 -p "$OTHER"
before=$(folder_state)
XDG_RUNTIME_DIR="$OTHER" "$P/dorvek" >>"$XS_TMP/other.log" 2>&1 &
OPID=$!
XS_PIDS+=("$OPID")
BOX=
for _ in $(seq 1 150); do
    BOX=$(xdotool search --all --onlyvisible --pid "$OPID" --name '^Dorvek' 2>/dev/null | sed -n 1p)
    [ -n "$BOX" ] && break
    kill -0 "$OPID" 2>/dev/null || break
    sleep 0.1
done
[ -n "$BOX" ] || xs_fail "a start with another runtime folder showed no message: $(cat "$XS_TMP/other.log")"
grep -q "$THIRD" "$XS_TMP/other.log" || xs_fail "the message does not name the running organizer: $(cat "$XS_TMP/other.log")"
xdotool windowfocus --sync "$BOX"
xdotool key --clearmodifiers Return
for _ in $(seq 1 100); do
    kill -0 "$OPID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$OPID" 2>/dev/null && xs_fail "the start with another runtime folder still runs after its message"
status=0
wait "$OPID" || status=$?
[ "$status" = 1 ] || xs_fail "the start with another runtime folder ended with $status, not 1"
[ "$before" = "$(folder_state)" ] || xs_fail "the start with another runtime folder changed files"
kill -0 "$THIRD" || xs_fail "the running organizer ended"

W=$(shown_windows "$THIRD" | head -n1)
xs_quit_ctrl_q "$W" "$THIRD" "Выход"
echo "PASS"

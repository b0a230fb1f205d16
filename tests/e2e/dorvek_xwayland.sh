#!/usr/bin/env bash
# The organizer in a Wayland session with XWayland (weston in a private
# Xvfb, whose keyboard weston passes on): it
# chooses XWayland by itself, so its main window is an X window there and
# the X11 parts work as on X11, says nothing about Wayland's limits, answers
# "Выход" (Ctrl+Q), saves its settings and ends with status 0. The note
# program comes up on XWayland too. A QT_QPA_PLATFORM of the user's own
# (wayland) wins: the organizer then runs as a Wayland program.
WSESSION_XWAYLAND=1 source "$E2E_DIR/wsession.sh"

P="$WS_TMP/program"
INI="$P/dorvek.ini"
ws_program_folder "$P"
LIMITS='Wayland без XWayland'

# wait_x_window PID NAME: the id of PID's mapped X window named NAME.
wait_x_window() {
    local w
    for _ in $(seq 1 150); do
        w=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | sed -n 1p || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

"$P/dorvek" >"$WS_TMP/dorvek.log" 2>&1 &
PID=$!
WS_PIDS+=("$PID")
W=$(wait_x_window "$PID" 'записная книжка') \
    || ws_fail "no main window on XWayland ($DISPLAY): $(cat "$WS_TMP/dorvek.log")"
# Ctrl+Q on weston's keyboard reaches the window once weston has given it
# the focus, which follows its mapping: pressed again until it ends.
for _ in $(seq 1 10); do
    ws_key ctrl+q
    for _ in $(seq 1 20); do
        kill -0 "$PID" 2>/dev/null || break 2
        sleep 0.1
    done
done
kill -0 "$PID" 2>/dev/null && ws_fail "the organizer still runs 20 s after the first Ctrl+Q"
rc=0
wait "$PID" || rc=$?
[ "$rc" = 0 ] || ws_fail "the organizer ended with status $rc: $(cat "$WS_TMP/dorvek.log")"
grep -qa $'^F.Width=[0-9][0-9]*\r$' "$INI" || ws_fail "the window's size was not saved at the end"
grep -qa "$LIMITS" "$WS_TMP/dorvek.log" && ws_fail "on XWayland the organizer spoke of Wayland's limits"
grep -qa '^Wayland.Told=' "$INI" && ws_fail "on XWayland the organizer noted Wayland's message as said"

# The note program by the pointer, on XWayland as well.
printf 'Заметка на XWayland\r\n' | iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/message.msg"
"$P/message" >"$WS_TMP/message.log" 2>&1 &
MPID=$!
WS_PIDS+=("$MPID")
wait_x_window "$MPID" 'Вы просили напомнить...' >/dev/null \
    || ws_fail "no note on XWayland: $(cat "$WS_TMP/message.log")"
kill "$MPID"
wait "$MPID" 2>/dev/null || true

# The user's own choice wins: a Wayland window, none on XWayland.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$P/dorvek" >"$WS_TMP/native.log" 2>&1 &
PID=$!
WS_PIDS+=("$PID")
ws_wait_file "$WS_TMP/native.log" 'xdg_toplevel@[0-9]+\.set_title\("записная книжка"\)' >/dev/null \
    || ws_fail "QT_QPA_PLATFORM=wayland: no Wayland window: $(tail -n 5 "$WS_TMP/native.log")"
ws_wait_file "$WS_TMP/native.log" "$LIMITS" >/dev/null || ws_fail "QT_QPA_PLATFORM=wayland: no word of Wayland's limits"
[ -z "$(xdotool search --all --pid "$PID" --name 'записная книжка' 2>/dev/null)" ] \
    || ws_fail "QT_QPA_PLATFORM=wayland: the window is on XWayland"
kill -TERM "$PID"
rc=0
wait "$PID" || rc=$?
[ "$rc" = 0 ] || ws_fail "QT_QPA_PLATFORM=wayland: the organizer ended with status $rc after SIGTERM"
echo "PASS: on XWayland by itself, natively when the user asks"

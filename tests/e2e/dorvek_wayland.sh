#!/usr/bin/env bash
# The organizer in a Wayland session without XWayland (headless weston): it
# runs as a Wayland program, maps its main window, says once, at its first
# start, what is off there (on stderr and in a message window), ends on the
# session's SIGTERM with status 0 and its settings saved; the second start
# says nothing. The note program maps its note there too.
source "$E2E_DIR/wsession.sh"

P="$WS_TMP/program"
INI="$P/dorvek.ini"
ws_program_folder "$P"
LIMITS='Wayland без XWayland'

# start_dorvek LOG: starts the organizer with the client's Wayland requests
# logged (WAYLAND_DEBUG) and waits until its main window has its title, a
# configure answered and a picture: mapped.
start_dorvek() {
    WAYLAND_DEBUG=client "$P/dorvek" >"$1" 2>&1 &
    PID=$!
    WS_PIDS+=("$PID")
    ws_wait_file "$1" 'xdg_toplevel@[0-9]+\.set_title\("записная книжка"\)' >/dev/null \
        || ws_fail "no main window: $(grep -av '^\[' "$1" | tail -n 5)"
    ws_wait_file "$1" '-> xdg_surface@[0-9]+\.ack_configure' >/dev/null || ws_fail "the window was never configured"
    ws_wait_file "$1" '-> wl_surface@[0-9]+\.attach\(wl_buffer@' >/dev/null || ws_fail "the window was never drawn"
}
# end_dorvek: the session's end (SIGTERM); the organizer saves and ends with 0.
end_dorvek() {
    kill -TERM "$PID"
    local rc=0
    wait "$PID" || rc=$?
    [ "$rc" = 0 ] || ws_fail "the organizer ended with status $rc after SIGTERM"
}

start_dorvek "$WS_TMP/first.log"
ws_wait_file "$WS_TMP/first.log" "^dorvek: .*$LIMITS" >/dev/null || ws_fail "no word of Wayland's limits at the first start"
ws_wait_file "$WS_TMP/first.log" 'xdg_toplevel@[0-9]+\.set_title\("Dorvek v' >/dev/null \
    || ws_fail "no message window of Wayland's limits"
end_dorvek
grep -qa $'^F.Width=[0-9][0-9]*\r$' "$INI" || ws_fail "the window's size was not saved at the end"
grep -qa $'^Wayland.Told=1\r$' "$INI" || ws_fail "the message was not noted as said"

start_dorvek "$WS_TMP/second.log"
end_dorvek
grep -qa "$LIMITS" "$WS_TMP/second.log" && ws_fail "the second start spoke of Wayland's limits again"

printf 'Заметка на Wayland\r\n' | iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/message.msg"
WAYLAND_DEBUG=client "$P/message" >"$WS_TMP/message.log" 2>&1 &
MPID=$!
WS_PIDS+=("$MPID")
ws_wait_file "$WS_TMP/message.log" 'set_title\("Вы просили напомнить\.\.\."\)' >/dev/null \
    || ws_fail "no note: $(grep -av '^\[' "$WS_TMP/message.log" | tail -n 5)"
kill -0 "$MPID" 2>/dev/null || ws_fail "the note program ended by itself"
kill "$MPID"
wait "$MPID" 2>/dev/null || true
echo "PASS: a Wayland program without XWayland, with one word of what is off"

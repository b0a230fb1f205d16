#!/usr/bin/env bash
# The signals that end a desktop session (SIGTERM from logind at logout,
# SIGHUP, SIGINT) end the organizer as the end of the session does: it exits
# with status 0 and writes the five window keys into "dorvek.ini", also while
# a question waits for its answer. Also away from X11.
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
INI="$P/dorvek.ini"
xs_program_folder "$P"
value() { tr -d '\r' <"$INI" | grep -m1 -F "$1=" | cut -d= -f2-; }

x=100
# The last round ends the program while "Выйти из программы?" is open.
printf 'F.Exit=1\r\nF.Close[X]=1\r\n' >"$INI"
for sig in TERM HUP INT TERM+question; do
    "$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
    PID=$!
    XS_PIDS+=("$PID")
    W=$(xs_wait_window "записная книжка") || xs_fail "SIG$sig: no main window: $(cat "$XS_TMP/dorvek.log")"
    x=$((x + 20))
    xdotool windowmove --sync "$W" "$x" 150
    xdotool windowsize --sync "$W" 700 400
    if [ "$sig" = TERM+question ]; then
        sig=TERM
        xdotool windowfocus --sync "$W"
        xdotool key --clearmodifiers ctrl+q
        for _ in $(seq 1 50); do
            [ "$(xdotool search --all --onlyvisible --pid "$PID" --name '^записная книжка$' | wc -l)" -ge 2 ] && break
            sleep 0.1
        done
        [ "$(xdotool search --all --onlyvisible --pid "$PID" --name '^записная книжка$' | wc -l)" -ge 2 ] ||
            xs_fail "Ctrl+Q did not open the exit question"
    fi
    kill -s "$sig" "$PID"
    for _ in $(seq 1 100); do
        kill -0 "$PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$PID" 2>/dev/null && xs_fail "SIG$sig: the organizer still runs 10 s later"
    wait "$PID" || xs_fail "SIG$sig: the organizer ended with status $?"
    for kv in F.Left=$x F.Top=150 PageActiv=0 F.Height=400 F.Width=700; do
        [ "$(value "${kv%%=*}")" = "${kv#*=}" ] || xs_fail "SIG$sig: ${kv%%=*} is '$(value "${kv%%=*}")', not ${kv#*=}"
    done
done

# Away from an X server (Wayland; Qt's offscreen platform here) the
# organizer runs and ends the same way: nothing of it may take X for granted.
QT_QPA_PLATFORM=offscreen "$P/dorvek" >>"$XS_TMP/offscreen.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
sleep 3
kill -0 "$PID" 2>/dev/null || xs_fail "offscreen: the organizer ended at start: $(cat "$XS_TMP/offscreen.log")"
kill -s TERM "$PID"
wait "$PID" || xs_fail "offscreen: the organizer ended with status $?"
echo "PASS"

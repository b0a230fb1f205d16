#!/usr/bin/env bash
# Alarm 2 stored with the task "Выключить компьютер" for the coming minute,
# and another question (the exit question) asked and answered "Нет" before
# it: at the alarm's minute "Выключить компьютер?" comes up, the caption of
# its "Да" button counts down once a second while nobody answers, and at 0
# the organizer asks the system to power off, once a second, until "Нет".
# The system bus here is a private bus with no logind on it: the requests
# are only recorded (dbus-monitor), nothing powers off.
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
INI="$P/dorvek.ini"
xs_program_folder "$P"

dbus-daemon --session --fork --print-address=1 --print-pid=2 >"$XS_TMP/bus.addr" 2>"$XS_TMP/bus.pid" ||
    xs_fail "no private bus"
XS_PIDS+=("$(head -n1 "$XS_TMP/bus.pid")")
DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$XS_TMP/bus.addr")
export DBUS_SYSTEM_BUS_ADDRESS
dbus-monitor --address "$DBUS_SYSTEM_BUS_ADDRESS" "member='PowerOff'" >"$XS_TMP/monitor.log" 2>&1 &
XS_PIDS+=($!)
requests() { grep -c 'member=PowerOff' "$XS_TMP/monitor.log"; }

# Leave enough of the minute for the start and the first question.
while [ "$((10#$(date +%S)))" -gt 45 ]; do sleep 1; done
DUE=$(date -d '+1 minute' +%s)
{
    printf 'F.Exit=1\r\nF.Close[X]=1\r\n'
    printf '[Bud2]\r\n'
    printf 'budila2=true\r\nbud2.tm1=%s\r\nbud2.tm2=%s\r\nbud2.zd1=5\r\n' \
        "$(date -d "@$DUE" +%-H)" "$(date -d "@$DUE" +%M)"
    for k in pn vt sr cht ptn sb vs; do printf 'bud2.%s=1\r\n' "$k"; done
} >"$INI"

"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"
XS_MAIN=$W

# Another question first, answered "Нет".
xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+q
B=$(xs_wait_box 100) || xs_fail "Ctrl+Q did not ask"
xdotool windowfocus --sync "$B"
xdotool key --clearmodifiers Escape
for _ in $(seq 1 50); do [ -z "$(xs_box)" ] && break; sleep 0.1; done
[ -z "$(xs_box)" ] || xs_fail "the exit question did not close"

# The alarm's minute: the power-off question.
B=$(xs_wait_box 900) || xs_fail "no power-off question by $(date +%H:%M:%S) (due $(date -d "@$DUE" +%H:%M))"
# The box changes only where the button's caption counts down.
shots=""
for _ in $(seq 1 5); do
    shots="$shots $(import -window "$B" png:- 2>/dev/null | md5sum | cut -c1-8)"
    sleep 1
done
distinct=$(echo "$shots" | tr ' ' '\n' | sed '/^$/d' | sort -u | wc -l)
[ "$distinct" -ge 4 ] || xs_fail "the \"Да\" button does not count down: $shots"
[ "$(requests)" -eq 0 ] || xs_fail "power off asked for before the count ended"
# At 0: asked once a second.
for _ in $(seq 1 150); do [ "$(requests)" -ge 1 ] && break; sleep 0.1; done
[ "$(requests)" -ge 1 ] || xs_fail "no power-off request when the count ended"
sleep 2.5
[ "$(requests)" -ge 3 ] || xs_fail "the power-off request is not repeated each second: $(requests)"
kill -0 "$PID" 2>/dev/null || xs_fail "the organizer ended: $(cat "$XS_TMP/dorvek.log")"

# "Нет" stops it.
xdotool windowfocus --sync "$B"
xdotool key --clearmodifiers Escape
for _ in $(seq 1 50); do [ -z "$(xs_box)" ] && break; sleep 0.1; done
[ -z "$(xs_box)" ] || xs_fail "\"Нет\" did not close the power-off question"
n=$(requests)
sleep 2.5
[ "$(requests)" -le $((n + 1)) ] || xs_fail "power off still asked for after \"Нет\""

# The end: the exit question, "Да".
xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+q
B=$(xs_wait_box 100) || xs_fail "Ctrl+Q did not ask at the end"
xdotool windowfocus --sync "$B"
xdotool key --clearmodifiers Return
for _ in $(seq 1 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$PID" 2>/dev/null && xs_fail "the program still runs 10 s after \"Да\" to quitting"
wait "$PID" || xs_fail "the program ended with status $?"
echo "PASS"

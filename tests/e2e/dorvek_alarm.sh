#!/usr/bin/env bash
# The organizer with alarm 2 stored as switched on for the coming minute on
# every weekday, its task "Запустить программу" with a small script: at that
# minute the script runs once (it leaves a line in a file). Started again in
# the same minute, the organizer does not ring it a second time.
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
INI="$P/dorvek.ini"
FIRED="$XS_TMP/fired.txt"
xs_program_folder "$P"

cat >"$P/wake.sh" <<SCRIPT
#!/bin/sh
date +%H:%M:%S >>"$FIRED"
SCRIPT
chmod +x "$P/wake.sh"

# Leave enough of the minute for the start.
while [ "$((10#$(date +%S)))" -gt 50 ]; do sleep 1; done
DUE=$(date -d '+1 minute' +%s)
HOUR=$(date -d "@$DUE" +%-H)
MINUTE=$(date -d "@$DUE" +%M)
{
    printf '[Bud1]\r\n'
    printf 'budila1=true\r\nbud1.d1=%s\r\nbud1.d2=%s\r\nbud1.tm1=%s\r\nbud1.tm2=%s\r\nbud1.zd1=2\r\n' \
        "$(date -d "@$DUE" +%d)" "$(date -d "@$DUE" +%m)" "$HOUR" "$MINUTE"
    printf '[Bud2]\r\n'
    printf 'budila2=true\r\nbud2.tm1=%s\r\nbud2.tm2=%s\r\nbud2.zd1=0\r\n' "$HOUR" "$MINUTE"
    for k in pn vt sr cht ptn sb vs; do printf 'bud2.%s=1\r\n' "$k"; done
    printf 'bud2.zd2=%s\r\n' "$P/wake.sh"
} >"$INI"

start() {
    "$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
    PID=$!
    XS_PIDS+=("$PID")
    W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"
}

start
# The alarm's minute comes; the script runs once.
for _ in $(seq 1 150); do
    [ -s "$FIRED" ] && break
    sleep 0.5
done
[ -s "$FIRED" ] || xs_fail "the alarm did not start its program by $(date +%H:%M:%S) (due $HOUR:$MINUTE)"
got=$(cut -d: -f1,2 "$FIRED")
[ "$got" = "$(date -d "@$DUE" +%H:%M)" ] || xs_fail "the program ran at $(cat "$FIRED"), not at $HOUR:$MINUTE"
scroll() { xset q | grep -o 'Scroll Lock: *[a-z]*' | awk '{print $NF}'; }
states=""; changes=0; last=""
for _ in $(seq 1 8); do
    now=$(scroll)
    [ -n "$last" ] && [ "$now" != "$last" ] && changes=$((changes + 1))
    last=$now; states="$states $now"
    sleep 0.5
done
[ "$changes" -ge 2 ] || xs_fail "the Scroll Lock light does not blink:$states"
tr -d '\r' <"$INI" | grep -qx 'budila2=true' || xs_fail "a fired alarm is no longer stored as on"
xs_quit_ctrl_q "$W" "$PID" "first run"

# Started again within the due minute: no second ring. The organizer looks
# at its alarms when the minute changes and takes the minute it starts in as
# seen, so a second ring would come with its first ticks (five seconds of
# them here); at the next minute change the alarm's minute is over.
[ "$(date +%H:%M)" = "$(date -d "@$DUE" +%H:%M)" ] || xs_fail "the due minute passed before the second start"
start
for _ in $(seq 1 50); do
    [ "$(wc -l <"$FIRED")" -eq 1 ] || xs_fail "the alarm rang again: $(tr '\n' ' ' <"$FIRED")"
    sleep 0.1
done
xs_quit_ctrl_q "$W" "$PID" "second run"
echo "PASS"

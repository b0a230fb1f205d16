#!/usr/bin/env bash
# Reminders that fell due while the organizer did not look, in the real
# organizer with a private system bus and a private session bus:
#  - a reminder due in the last minute before the start (the organizer had
#    last looked two minutes ago, "Nap.Seen") is shown as missed at start:
#    the alert window opens and its desktop notice says "Пропущено: HH:MM";
#  - the organizer's clock is moved an hour on (libfaketime, as a resume from
#    sleep sees it) and logind's PrepareForSleep(false) is sent on the system
#    bus: the reminder due in that hour is shown at once, before the next
#    look at the clock ten seconds later would find it.
# The notices go to the session bus, where no notification server runs:
# dbus-monitor records the calls.
source "$E2E_DIR/xsession.sh"

FAKETIME_LIB=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -f "$FAKETIME_LIB" ] || { echo "SKIP: no libfaketime"; exit 77; }

P="$XS_TMP/program"
xs_program_folder "$P"
mkdir -p "$P/saves"

start_bus() { # type -> address
    dbus-daemon "--$1" --fork --print-address=1 --print-pid=2 >"$XS_TMP/$1.addr" 2>"$XS_TMP/$1.pid" ||
        xs_fail "no private $1 bus"
    XS_PIDS+=("$(head -n1 "$XS_TMP/$1.pid")")
    head -n1 "$XS_TMP/$1.addr"
}
DBUS_SYSTEM_BUS_ADDRESS=$(start_bus session)
mv "$XS_TMP/session.addr" "$XS_TMP/system.addr"
DBUS_SESSION_BUS_ADDRESS=$(start_bus session)
export DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
dbus-monitor --address "$DBUS_SESSION_BUS_ADDRESS" "member='Notify'" >"$XS_TMP/notices.log" 2>&1 &
XS_PIDS+=($!)
notices() { grep -c 'member=Notify' "$XS_TMP/notices.log"; }

# Far enough from a minute's end that the start stays in this minute.
while [ "$((10#$(date +%S)))" -gt 40 ]; do sleep 1; done
NOW=$(date +%s)
MISSED=$((NOW - 60))
LATER=$((NOW + 1800))
{
    printf '%s\r\n' "$(date -d "@$MISSED" +%d.%m)" "$(date -d "@$MISSED" +%-H:%M)" 'Пропущенная встреча' '&END&;'
    printf '%s\r\n' '$' "day $(date -d "@$LATER" +%-H:%M)" 'Через полчаса' '&END&;'
} | iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/Napomnit.sav"
printf 'Nap.Seen=%s\r\n' "$(date -d "@$((NOW - 120))" '+%Y-%m-%d %H:%M')" >"$P/dorvek.ini"

echo "+0" >"$XS_TMP/faketime"
LD_PRELOAD="$FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$XS_TMP/faketime" FAKETIME_NO_CACHE=1 \
    FAKETIME_DONT_FAKE_MONOTONIC=1 "$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"
XS_MAIN=$W
xs_wait_window "Напоминания" 10 >/dev/null || xs_fail "the missed reminder opened no alert window"
for _ in $(seq 1 50); do [ "$(notices)" -ge 1 ] && break; sleep 0.1; done
grep -q "Пропущено: $(date -d "@$MISSED" +%H:%M)" "$XS_TMP/notices.log" ||
    xs_fail "no notice of the missed reminder: $(cat "$XS_TMP/notices.log")"
grep -q 'Пропущенная встреча' "$XS_TMP/notices.log" || xs_fail "the notice lacks the reminder's text"
# The minute shown is remembered at once.
for _ in $(seq 1 50); do grep -qa "Nap.Seen=$(date -d "@$NOW" '+%Y-%m-%d %H:%M')" "$P/dorvek.ini" && break; sleep 0.1; done
grep -qa "Nap.Seen=$(date -d "@$NOW" '+%Y-%m-%d %H:%M')" "$P/dorvek.ini" || xs_fail "Nap.Seen not written: $(cat "$P/dorvek.ini")"

# An hour on, just after a full ten seconds (the next look at the clock is
# nine seconds away): the wake-up signal alone shows the half-hour reminder.
# libfaketime reads its file again at most once a second: the signal waits
# two and a half seconds.
n=$(notices)
while [ "$((10#$(date +%S) % 10))" -ne 1 ]; do sleep 0.2; done
echo "+3600" >"$XS_TMP/faketime"
sleep 2.5
# (--system, not --address: a sender that did not say Hello reaches no one.)
dbus-send --system --type=signal /org/freedesktop/login1 \
    org.freedesktop.login1.Manager.PrepareForSleep boolean:false
for _ in $(seq 1 40); do [ "$(notices)" -gt "$n" ] && break; sleep 0.1; done
[ "$(notices)" -gt "$n" ] || xs_fail "PrepareForSleep(false) after the jump showed nothing within 4 s"
grep -q 'Через полчаса' "$XS_TMP/notices.log" || xs_fail "the notice after the jump lacks the due reminder"
grep -q "Пропущено: $(date -d "@$LATER" +%H:%M)" "$XS_TMP/notices.log" || xs_fail "the reminder after the jump is not marked missed"

kill "$PID"
wait "$PID" 2>/dev/null
echo "PASS: missed reminders"

#!/usr/bin/env bash
# The reminders and the calendar in the real organizer under a real X server:
#  - a reminder "at program start" opens the alert window "Напоминания" on
#    its own, above the main window, with the sound of "Nap.Zv" played through
#    a null sink when PulseAudio is there;
#  - "Создать листочек" of the calendar (Ctrl+Alt+K) writes today's day text
#    into "saves/message.msg";
#  - "Выход" leaves both data files byte for byte as they were.
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
xs_program_folder "$P"
mkdir -p "$P/saves"
TODAY=$(date +'%d %m')
printf '%s\r\n' '$' 'com_on' 'Проверка напоминания' '&END&;' '$' 'time05' 'раз в пять минут' '&END&;' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/Napomnit.sav"
printf '%s\r\n' '01 13' 'никогда' '&END&;' "$TODAY" 'Текст сегодняшнего дня' 'вторая строка' '&END&;' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/prazdnik.sav"
cp "$P/saves/Napomnit.sav" "$XS_TMP/napomnit.before"
cp "$P/saves/prazdnik.sav" "$XS_TMP/prazdnik.before"

"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"
A=$(xs_wait_window "Напоминания" 10) || xs_fail "the program-start reminder did not open the alert window"
[ "$A" != "$W" ] || xs_fail "the alert window is the main window"
xprop -id "$A" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && xs_fail "the alert window is owned by the main window"

xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+alt+k
for _ in $(seq 1 50); do
    [ -s "$P/saves/message.msg" ] && break
    sleep 0.1
done
[ -s "$P/saves/message.msg" ] || xs_fail "Ctrl+Alt+K wrote no saves/message.msg"
got=$(iconv -f WINDOWS-1251 -t UTF-8 <"$P/saves/message.msg" | tr -d '\r')
[ "$got" = $'Текст сегодняшнего дня\nвторая строка' ] || xs_fail "message.msg holds '$got'"
# The note program it started ends with the private X server.

xs_quit_ctrl_q "$W" "$PID" "reminders and calendar"
cmp -s "$P/saves/Napomnit.sav" "$XS_TMP/napomnit.before" || xs_fail "Napomnit.sav changed"
cmp -s "$P/saves/prazdnik.sav" "$XS_TMP/prazdnik.before" || xs_fail "prazdnik.sav changed"
echo "PASS: reminders and calendar"

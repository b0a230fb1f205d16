#!/usr/bin/env bash
# "Найти везде" in the real organizer: Ctrl+Shift+F in the main window shows
# the search window; a word typed in the wrong keyboard layout (";bhfa" for
# "жираф") finds its line on another notepad page; Enter opens that page with
# the cursor on the line, so a letter typed and saved lands in front of it.
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
xs_program_folder "$P"
mkdir -p "$P/saves"
BOOK="$P/saves/blocknot.sav"
printf '%s\r\n' 'первая страница' '$title=Звери' 'кот' 'пёс' 'жираф' 'слон' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$BOOK"

"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"
xdotool windowfocus --sync "$W"
sleep 0.5
xdotool key --clearmodifiers ctrl+shift+f
S=$(xs_wait_window "Найти везде") || xs_fail "Ctrl+Shift+F showed no search window"
xdotool windowfocus --sync "$S"
xdotool type --delay 30 ';bhfa'
sleep 1.5 # the results come from a worker; Enter opens the first one
xdotool key --clearmodifiers Return
sleep 0.5
xdotool windowfocus --sync "$W"
xdotool type --delay 30 'Z'
xdotool key --clearmodifiers ctrl+s
sleep 1

got=$(iconv -f WINDOWS-1251 -t UTF-8 "$BOOK" | tr -d '\r')
want=$(printf '%s\n' 'первая страница' '$title=Звери' 'кот' 'пёс' 'Zжираф' 'слон')
[ "$got" = "$want" ] || xs_fail "blocknot.sav after the search and a typed Z:
$(iconv -f WINDOWS-1251 -t UTF-8 "$BOOK" | cat -A)"

xs_quit_ctrl_q "$W" "$PID"
echo "PASS: search everywhere"

#!/usr/bin/env bash
# The phone book in the real organizer: a hand-edited, unsorted
# "saves/telefon.sav" (a blank line, a line without separators) is shown
# sorted; a contact added through the tab's buttons, with a typed "&" that the
# editor drops, is written into the file at its sorted place, CR LF and
# Windows-1251, and no old line is lost.
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
xs_program_folder "$P"
mkdir -p "$P/saves"
BOOK="$P/saves/telefon.sav"
printf '%s\r\n' 'Яна%&1&%%&0' 'Борис%&+7 495 123&%mailto:b@x.ru%&3' '' 'без разделителей' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$BOOK"
printf 'PageActiv=1\r\n' >"$P/dorvek.ini" # start on "Тел. Книга"

"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"
xdotool windowmove --sync "$W" 0 0
xdotool windowsize --sync "$W" 610 336
sleep 0.5

# The page at its design size: "Добавить" beside "Настройки" while
# browsing, in the middle of three buttons below the editors while adding.
xdotool mousemove --window "$W" 518 81 click 1
sleep 0.5
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 'Zed & Co'
xdotool key --clearmodifiers Tab
xdotool type --delay 20 '555'
xdotool mousemove --window "$W" 453 167 click 1
sleep 0.5

got=$(iconv -f WINDOWS-1251 -t UTF-8 "$BOOK" | od -An -c | tr -s ' \n' ' ')
want=$(printf '%s\r\n' '' 'без разделителей' 'Борис%&+7 495 123&%mailto:b@x.ru%&3' 'Яна%&1&%%&0' \
    'Zed  Co%&555&%E-mail/ICQ%&0' | od -An -c | tr -s ' \n' ' ')
[ "$got" = "$want" ] || xs_fail "telefon.sav after the add:
$(iconv -f WINDOWS-1251 -t UTF-8 "$BOOK" | cat -A)"

xs_quit_ctrl_q "$W" "$PID"
echo "PASS: phone book add"

#!/usr/bin/env bash
# Notes larger than the screen under a real X server: 60 short lines, 10,000
# lines, and one line wider than the screen. Each shows its text in the
# scrolled field, the whole window stays on the 1280 x 800 screen wherever the
# pointer is, and a click on the close picture ends the note.
source "$E2E_DIR/xsession.sh"
source "$E2E_DIR/message_common.sh"

# large_note NAME X Y: starts the note of folder $XS_TMP/NAME with the pointer
# at X, Y; checks that it lies on the screen and that its close picture (top
# right, 32 x 32) closes it.
large_note() {
    start_note "$XS_TMP/$1" "$2" "$3"
    geometry "$NOTE_ID"
    echo "$1: a ${GW}x$GH note at $GX,$GY"
    [ "$GX" -ge 0 ] && [ "$GY" -ge 0 ] && [ $((GX + GW)) -le 1280 ] && [ $((GY + GH)) -le 800 ] \
        || xs_fail "$1: the note at $GX,$GY, ${GW}x$GH, leaves the 1280x800 screen"
    # The scrolled field, not a label the size of the screen.
    [ "$GW" -le 500 ] && [ "$GH" -le 300 ] || xs_fail "$1: ${GW}x$GH is not the scrolled field's note"
    xdotool mousemove $((GX + GW - 16)) $((GY + 16)) click 1
    for _ in $(seq 1 50); do
        kill -0 "$NOTE_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$NOTE_PID" 2>/dev/null && xs_fail "$1: the note still runs after its close picture was clicked"
    wait "$NOTE_PID" || xs_fail "$1: the note ended with status $?"
}

note_folder "$XS_TMP/sixty"
for i in $(seq 1 60); do printf 'Строка %s\r\n' "$i"; done | iconv -f UTF-8 -t WINDOWS-1251 >"$XS_TMP/sixty/saves/message.msg"
large_note sixty 600 20
note_folder "$XS_TMP/sixtylow"
cp "$XS_TMP/sixty/saves/message.msg" "$XS_TMP/sixtylow/saves/"
large_note sixtylow 1270 790

note_folder "$XS_TMP/many"
for i in $(seq 1 10000); do printf 'line %s\r\n' "$i"; done >"$XS_TMP/many/saves/message.msg"
large_note many 200 400

note_folder "$XS_TMP/wide"
printf 'wide %.0s' $(seq 1 400) >"$XS_TMP/wide/saves/message.msg"
large_note wide 1000 300
echo "PASS: notes larger than the screen stay on it"

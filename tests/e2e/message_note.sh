#!/usr/bin/env bash
# The note program under a real X server: a note whose first line is the
# style line "#color=yellow #fsize=20" opens without a frame by the pointer,
# yellow, with rounded corners, showing only its text line; notes started one
# after the other keep their own texts; a note is dragged and closed.
source "$E2E_DIR/xsession.sh"
source "$E2E_DIR/message_common.sh"

P="$XS_TMP/program"
note_folder "$P"
S1="$XS_TMP/s1.ppm"
S2="$XS_TMP/s2.ppm"

# A: the style line and one line of text.
write_note "$P" '#color=yellow #fsize=20\r\nНапоминание\r\n'
start_note "$P" 300 200
A=$NOTE_ID A_PID=$NOTE_PID
geometry "$A"
AX=$GX AY=$GY AW=$GW AH=$GH
[ "$AX,$AY" = "304,204" ] || xs_fail "note A at $AX,$AY, not 4 pixels below right of the pointer (300,200)"
xprop -id "$A" _MOTIF_WM_HINTS | grep -q '= 0x2, 0x[0-9a-f]*, 0x0,' || xs_fail "note A asks for a frame: $(xprop -id "$A" _MOTIF_WM_HINTS)"
xprop -id "$A" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_UTILITY' || xs_fail "note A is not a utility window (it would get a task-bar entry)"
shot "$S1"
for p in "$((AX + AW / 2)) $((AY + AH - 5))" "$((AX + 4)) $((AY + AH / 2))" "$((AX + AW - 40)) $((AY + AH - 5))"; do
    rgb=$(pix "$S1" $p)
    [ "$rgb" = "255 255 0" ] || xs_fail "note A is $rgb at $p, not yellow"
done
[ "$(pix "$S1" "$AX" "$AY")" != "255 255 0" ] || xs_fail "note A has square corners"
text=$(dark "$S1" "$AX" "$AY" $((AW - 32)) "$AH")
[ "$text" -gt 50 ] || xs_fail "note A shows no text ($text dark pixels)"
# 20-point type is about 31 pixels a line: one line plus 20, not two.
[ "$AH" -ge 40 ] && [ "$AH" -le 70 ] || xs_fail "note A is $AH pixels high: not one line of 20-point text"

# B: the same text after the settings in the other order, no line end. Only
# the text line is shown, so both notes look the same.
write_note "$P" '#fsize=20 #color=yellow\r\nНапоминание'
start_note "$P" 300 400
B=$NOTE_ID
geometry "$B"
BX=$GX BY=$GY
[ "$GW x $GH" = "$AW x $AH" ] || xs_fail "note B is ${GW}x$GH, note A ${AW}x$AH"

# C: another text, started after A and B from the same folder.
write_note "$P" '#color=yellow #fsize=20\r\nВторая заметка, подлиннее\r\n'
start_note "$P" 600 200
C=$NOTE_ID
geometry "$C"
CX=$GX CY=$GY CW=$GW CH=$GH
[ "$CW" -gt "$AW" ] && [ "$CH" = "$AH" ] || xs_fail "note C (${CW}x$CH) does not show its longer line beside A (${AW}x$AH)"
shot "$S2"
same "$S1" "$AX" "$AY" "$S2" "$AX" "$AY" "$AW" "$AH" || xs_fail "note A changed when later notes started"
same "$S2" "$AX" "$AY" "$S2" "$BX" "$BY" "$AW" "$AH" || xs_fail "notes A and B differ: A shows more than its text line"

# Dragging C by its text area moves it with the pointer.
xdotool mousemove $((CX + 10)) $((CY + CH - 6)) mousedown 1
sleep 0.2
xdotool mousemove $((CX + 60)) $((CY + CH + 20))
sleep 0.2
xdotool mousemove $((CX + 110)) $((CY + CH + 54))
sleep 0.2
xdotool mouseup 1
sleep 0.3
geometry "$C"
[ "$GX,$GY" = "$((CX + 100)),$((CY + 60))" ] || xs_fail "note C dragged to $GX,$GY, not $((CX + 100)),$((CY + 60))"

# The close picture ends A's program; the other notes stay.
xdotool mousemove $((AX + AW - 16)) $((AY + 16)) click 1
for _ in $(seq 1 50); do
    kill -0 "$A_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$A_PID" 2>/dev/null && xs_fail "note A still runs after its close picture was clicked"
wait "$A_PID" || xs_fail "note A ended with status $?"
xwininfo -id "$C" >/dev/null 2>&1 || xs_fail "note C went away with A"

# "#clear=" makes the window translucent (the compositor shows it).
write_note "$P" '#clear=128\r\nПолупрозрачная\r\n'
start_note "$P" 100 600
opacity=$(xprop -id "$NOTE_ID" _NET_WM_WINDOW_OPACITY | sed -n 's/.*= *//p')
[ -n "$opacity" ] && [ $((opacity / 16777216)) = 128 ] || xs_fail "translucent note has opacity '$opacity'"
echo "PASS: note window, style, placement, texts, dragging, closing"

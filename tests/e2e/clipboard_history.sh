#!/usr/bin/env bash
# The clipboard history in the real organizer with a real X clipboard, xclip
# playing the other program: monitoring switched on through the offer when
# the menu opens, three texts copied one after the other appear
# newest first, and "Переместить в буфер" puts the chosen one back so that
# xclip reads it; a copied line "#buffer" comes back as " #buffer"; a
# picture, a text with NUL bytes, a 10 MB text and a program that never
# answers leave the monitor working; a password manager's secret is not
# recorded.
source "$E2E_DIR/xsession.sh"
command -v xclip >/dev/null || xs_fail "xclip is not installed (scripts/install-deps.sh test)"

OWNER="$DORVEK_BIN/../tests/clipboardowner"
[ -x "$OWNER" ] || xs_fail "no $OWNER (build the target clipboardowner)"
P="$XS_TMP/program"
xs_program_folder "$P"

"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"

# Monitoring is off: opening the menu "Буфер обмена" (Alt, down to it, right)
# offers to switch it on, and "Да" writes the key at once.
xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers alt
sleep 0.3
xdotool key --clearmodifiers Down # opens "Программа" on its first item
sleep 0.3
xdotool key --clearmodifiers Down Right
Q=""
for _ in $(seq 1 30); do
    Q=$(xdotool search --onlyvisible --name '^записная книжка$' | grep -vx "$W" | sed -n 1p)
    [ -n "$Q" ] && break
    sleep 0.1
done
[ -n "$Q" ] || xs_fail "no question when the menu opened with monitoring off"
xdotool windowfocus --sync "$Q"
xdotool key --clearmodifiers Return
sleep 0.5
tr -d '\r' <"$P/dorvek.ini" | grep -qx 'buffer=true' || xs_fail "dorvek.ini after \"Да\": $(cat -A "$P/dorvek.ini")"

# Another program copies: xclip owns the clipboard until the next copy.
copy() { printf '%s' "$1" | xclip -selection clipboard -i; }
pasted() { xclip -selection clipboard -o; }
# Waits until the clipboard holds $1 (the monitor looks once a second).
wait_clipboard() {
    for _ in $(seq 1 50); do
        [ "$(pasted 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    xs_fail "clipboard holds '$(pasted 2>&1)' instead of '$1'"
}
settle() { sleep 2.5; } # two ticks of Timer_Buf: a fetch may take one more

for t in 'первый текст' 'второй текст' 'третий текст'; do
    copy "$t"
    settle
done

xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+b
H=$(xs_wait_window "Буфер обмена") || xs_fail "Ctrl+B showed no history window"

# Selects row $1 of the list and puts it back through the popup's first item.
put_back_row() {
    xdotool windowfocus --sync "$H"
    xdotool key --clearmodifiers Home
    for _ in $(seq 1 "$1"); do xdotool key --clearmodifiers Down; done
    xdotool key --clearmodifiers Menu
    sleep 0.4
    xdotool key --clearmodifiers Down Return
}

# Newest first: rows 0..2 are the third, second and first text. Each text put
# back becomes the newest entry within a second, so row 2 walks back in time.
put_back_row 2
wait_clipboard 'первый текст'
settle
put_back_row 2 # now: первый, третий, второй, первый
wait_clipboard 'второй текст'
settle
put_back_row 2 # now: второй, первый, третий, второй, первый
wait_clipboard 'третий текст'
settle
put_back_row 0 # the newest entry is not put back
sleep 0.5
[ "$(pasted)" = 'третий текст' ] || xs_fail "the newest entry was put back"

# A line "#buffer" is recorded as " #buffer" and the clipboard gets it so.
copy $'a\n#buffer\nb'
wait_clipboard $'a\n #buffer\nb'

# Odd clipboards: a picture, NUL bytes, a 10 MB text. The monitor goes on.
head -c 2000 /dev/urandom | xclip -selection clipboard -t image/png -i
settle
printf 'a\0b\n#buffer' | xclip -selection clipboard -i
settle
python3 -c 'import sys; sys.stdout.write("строка большого текста\n" * 240000)' | xclip -selection clipboard -i
sleep 4
kill -0 "$PID" 2>/dev/null || xs_fail "the organizer ended: $(cat "$XS_TMP/dorvek.log")"
copy $'после\n#buffer'
wait_clipboard $'после\n #buffer'

# A password marked secret is not recorded: after it and one more text, the
# entry below the newest is the text before the password.
"$OWNER" secret 'пароль-123' >"$XS_TMP/owner.log" 2>&1 &
XS_PIDS+=($!)
settle
[ "$(pasted)" = 'пароль-123' ] || xs_fail "the password owner does not serve its text"
copy 'после пароля'
settle
put_back_row 1
wait_clipboard $'после\n #buffer'

# A program that takes the clipboard and never answers: the read gives up,
# nothing is recorded, and the next copy is recorded as ever.
"$OWNER" silent >"$XS_TMP/silent.log" 2>&1 &
XS_PIDS+=($!)
sleep 7
kill -0 "$PID" 2>/dev/null || xs_fail "the organizer ended: $(cat "$XS_TMP/dorvek.log")"
copy $'ответ\n#buffer'
wait_clipboard $'ответ\n #buffer'

xs_quit_ctrl_q "$W" "$PID"
echo "PASS: clipboard history"

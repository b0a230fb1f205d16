#!/usr/bin/env bash
# A character the data files' code page has no byte for, typed into the
# notepad of the real organizer: a warning box opens at once, and the page
# is saved with "?" in its place (Windows-1251, CR LF), the rest intact.
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
xs_program_folder "$P"
PAGE="$P/saves/blocknot.sav"

"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"
xdotool windowmove --sync "$W" 0 0
# A loaded machine may take a while to draw the window and build the pages
# behind it, and a click or a key before that does not reach the page text.
# Each try selects the whole page and types the line again, so the page
# holds the same text whichever try got through.
box=""
for try in 1 2 3; do
    sleep $((try * 2))
    xdotool mousemove --window "$W" 400 150 click 1 # into the page text
    sleep 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 'home Ω'
    # The warning is the confirmation box: a second window of the same caption.
    for _ in $(seq 1 100); do
        box=$(xdotool search --onlyvisible --name '^записная книжка$' 2>/dev/null | grep -v "^$W\$" | sed -n 1p)
        [ -n "$box" ] && break 2
        sleep 0.1
    done
    echo "try $try: no warning yet" >&2
done
[ -n "$box" ] || xs_fail "no warning after typing a character without a Windows-1251 byte"
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
for _ in $(seq 1 30); do
    xdotool search --onlyvisible --name '^записная книжка$' 2>/dev/null | grep -qv "^$W\$" || break
    sleep 0.1
done

xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 1 50); do
    [ -s "$PAGE" ] && break
    sleep 0.1
done
want=$(printf 'home ?\r\n' | iconv -f UTF-8 -t WINDOWS-1251 | od -An -tx1)
got=$(od -An -tx1 "$PAGE" 2>/dev/null)
[ "$got" = "$want" ] || xs_fail "blocknot.sav holds:$got (want:$want)"

xs_quit_ctrl_q "$W" "$PID" "code page warning"
echo "PASS: code page warning"

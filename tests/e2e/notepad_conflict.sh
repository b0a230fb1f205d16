#!/usr/bin/env bash
# The notepad file replaced by another program (a synchronised folder) while
# the page has an edit that is not saved yet, then Ctrl+S: nothing is
# written over the other program's file, the user's text goes beside it as
# "blocknot (конфликт ДД.ММ.ГГГГ ЧЧ-ММ).sav", and a box tells the user.
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
xs_program_folder "$P"
mkdir -p "$P/saves"
PAGE="$P/saves/blocknot.sav"
printf 'old text\r\n' >"$PAGE"

"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"
XS_MAIN=$W
xdotool windowmove --sync "$W" 0 0
sleep 3 # a loaded machine may take a while to draw the window
xdotool mousemove --window "$W" 400 150 click 1 # into the page text
sleep 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 'mine here'
sleep 1

# Another program puts a new file in place, as synchronising tools do.
printf 'their text\r\n' >"$P/saves/.sync.tmp"
mv -f "$P/saves/.sync.tmp" "$PAGE"
xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+s
B=$(xs_wait_box) || xs_fail "nobody was told of the file changed on disk"
xs_answer "$B" Return

grep -q 'their text' "$PAGE" || xs_fail "the other program's text was written over: $(cat "$PAGE")"
shopt -s nullglob
copies=("$P/saves/blocknot (конфликт "[0-3][0-9].[01][0-9].20[0-9][0-9]" "[0-2][0-9]-[0-5][0-9]").sav")
[ "${#copies[@]}" = 1 ] || xs_fail "no single conflict copy beside the file: $(ls "$P/saves")"
grep -q 'mine here' "${copies[0]}" || xs_fail "the user's text is not in the copy: $(cat "${copies[0]}")"
# Nothing is left to ask about: the page shows the file's text.
xs_quit_ctrl_q "$W" "$PID" "after the conflict"
grep -q 'their text' "$PAGE" || xs_fail "the exit wrote over the other program's text: $(cat "$PAGE")"
echo "PASS: notepad file changed on disk under an unsaved edit"

#!/usr/bin/env bash
# The notepad's folder cannot be written: Ctrl+S tells the user in the
# confirmation box, and at "Выход" a "Да" to saving that fails again keeps
# the program running with the text in place; the file on disk stays as it
# was. Root may write anywhere, so as root the program runs as "nobody".
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
xs_program_folder "$P"
mkdir -p "$P/saves"
printf 'старый текст\r\n' | iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/blocknot.sav"
cp "$P/saves/blocknot.sav" "$XS_TMP/before"

RUN=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: no setpriv"; exit 77; }
    chmod 755 "$XS_TMP"
    NH="$XS_TMP/nobody"; mkdir -m 700 -p "$NH/runtime"
    chown -R nobody "$NH" "$P"
    chown root "$P/saves"; chmod 755 "$P/saves" # the program folder stays writable, "saves" not
    RUN=(env HOME="$NH" XDG_RUNTIME_DIR="$NH/runtime" setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    chmod 555 "$P/saves"
fi

"${RUN[@]}" "$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"

XS_MAIN=$W

xdotool windowmove --sync "$W" 0 0
sleep 1 # a loaded machine may take a while to draw the window
xdotool mousemove --window "$W" 400 150 click 1 # into the page text
sleep 1
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 'new'
xdotool key --clearmodifiers ctrl+s
B=$(xs_wait_box) || xs_fail "Ctrl+S into an unwritable folder said nothing"
xs_answer "$B" Return

# "Выход": "Сохранить изменения?" -> Enter ("Да"); the save fails again.
xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+q
B=$(xs_wait_box) || xs_fail "no question at the exit"
xdotool windowfocus --sync "$B"
xdotool key --clearmodifiers Return
# The same box comes back with the failure (or the program is gone).
sleep 1
kill -0 "$PID" 2>/dev/null || xs_fail "the program ended although its text could not be saved"
B=$(xs_wait_box) || xs_fail "the failed save at the exit said nothing"
xs_answer "$B" Return
sleep 0.5
kill -0 "$PID" 2>/dev/null || xs_fail "the program ended although its text could not be saved"
cmp -s "$P/saves/blocknot.sav" "$XS_TMP/before" || xs_fail "blocknot.sav changed"
echo "PASS: unwritable notepad folder"

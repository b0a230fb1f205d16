#!/usr/bin/env bash
# The installer as a user runs it: install into a new folder with both
# shortcuts, start the installed organizer by its desktop entry's Exec line,
# then run the installer again and remove the installation keeping the
# personal files: programs and shortcuts go, the data stays, and the final
# message says the folder was not removed.
# As root the installer would install for the whole machine (/opt, /etc/xdg,
# /usr/share): the test runs it as "nobody" in its own home instead.
source "$E2E_DIR/xsession.sh"

RUN=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: no setpriv"; exit 77; }
    chmod 755 "$XS_TMP"
    export HOME="$XS_TMP/nobody" XDG_CONFIG_HOME="$XS_TMP/nobody/.config" XDG_RUNTIME_DIR="$XS_TMP/nobody/runtime"
    mkdir -p "$HOME"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    RUN=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
cp "$DORVEK_BIN/installer" "$XS_TMP/installer"
mkdir -p "$XDG_CONFIG_HOME"
cat >"$XDG_CONFIG_HOME/user-dirs.dirs" <<'DIRS'
XDG_DESKTOP_DIR="$HOME/Desktop"
DIRS
[ ${#RUN[@]} -eq 0 ] || chown -R nobody "$HOME"
D="$HOME/my apps/Dorvek"
DESKTOP_FILE="$HOME/Desktop/Записная книжка.desktop"
MENU_FILE="$HOME/.local/share/applications/Записная книжка.desktop"
RECORD="$XDG_CONFIG_HOME/Dorvek/install.ini"
LOG="$XS_TMP/installer.log"

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.4; }
# Clicks until the window named $4 shows (a click that comes while the
# window is still being mapped is lost).
click_to() {
    local id
    for _ in 1 2 3 4 5; do
        click "$1" "$2" "$3"
        id=$(xs_wait_window "$4" 3) && { echo "$id"; return 0; }
    done
    return 1
}
answer_message() {
    local m
    m=$(xs_wait_window "Dorvek - установка" 30) || xs_fail "$1: no message box: $(cat "$LOG")"
    xdotool windowfocus --sync "$m"
    xdotool key --clearmodifiers Return
}
wait_end() {
    for _ in $(seq 1 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && xs_fail "$2: the installer still runs"
    wait "$1" || xs_fail "$2: the installer ended with status $?"
}

# Install.
"${RUN[@]}" "$XS_TMP/installer" >>"$LOG" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window 'Записная книжка "Dorvek v[0-9.]*" ' 30) || xs_fail "no welcome window: $(cat "$LOG")"
sleep 0.5
W=$(click_to "$W" 374 306 "Установка записной книжки") || xs_fail "no install window" # "Далее >>>"
sleep 0.5
click "$W" 150 45 # the folder field
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 5 "$D"
click "$W" 26 91   # "Создать ярлык на рабочем столе"
click "$W" 26 117  # "Создать ярлык в главном меню"
click "$W" 374 206 # "Установить"
answer_message install
wait_end "$PID" install
grep -q "Программа успешно установлена!" "$LOG" || xs_fail "no success message: $(cat "$LOG")"
for beside in rssstyle.css ringin.wav; do
    cmp -s "$DORVEK_BIN/$beside" "$D/$beside" || xs_fail "$beside was not installed as it is"
done
[ -x "$D/dorvek" ] && [ -x "$D/message" ] || xs_fail "the programs are not executable"
for s in "$DESKTOP_FILE" "$MENU_FILE"; do
    [ -f "$s" ] || xs_fail "no shortcut $s"
done
tr -d '\r' <"$RECORD" | grep -qxF "Directoriya=$D" || xs_fail "the record does not name the folder: $(cat "$RECORD")"

# The organizer starts from the shortcut's Exec line.
EXEC=$(grep -m1 '^Exec=' "$DESKTOP_FILE" | cut -d= -f2-)
EXEC=${EXEC#\"}
EXEC=${EXEC%\"}
[ "$EXEC" = "$D/dorvek" ] || xs_fail "Exec is '$EXEC'"
"${RUN[@]}" "$EXEC" >"$XS_TMP/dorvek.log" 2>&1 &
ORG=$!
XS_PIDS+=("$ORG")
OW=$(xs_wait_window "записная книжка" 30) || xs_fail "the installed organizer shows no window: $(cat "$XS_TMP/dorvek.log")"
xs_quit_ctrl_q "$OW" "$ORG" "installed organizer"
mkdir -p "$D/saves"
printf '#Plan\r\nbuy bread\r\n' >"$D/saves/blocknot.sav"

# Remove, keeping the personal files.
"${RUN[@]}" "$XS_TMP/installer" >>"$LOG" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window 'Записная книжка "Dorvek v[0-9.]*" ' 30) || xs_fail "no welcome window the second time"
sleep 0.5
W=$(click_to "$W" 374 306 "Удаление записной книжки") || xs_fail "no uninstall window" # removal is chosen already
sleep 0.5
click "$W" 20 81   # "Не удалять личные файлы"
click "$W" 374 136 # "Удалить"
answer_message uninstall
wait_end "$PID" uninstall
grep -q "не удалены!" "$LOG" || xs_fail "no 'не удалены!' message: $(cat "$LOG")"
for gone in "$D/message" "$D/rssstyle.css" "$D/ringin.wav" "$DESKTOP_FILE" "$MENU_FILE" "$RECORD"; do
    [ ! -e "$gone" ] || xs_fail "$gone is still there"
done
for kept in "$D/saves/blocknot.sav" "$D/dorvek" "$D/dorvek.ini"; do
    [ -e "$kept" ] || xs_fail "$kept was removed"
done
echo "PASS"

#!/usr/bin/env bash
# The organizer's notification-area icon under a real X server with a tray
# host (trayer) and a window manager (openbox): the icon is docked in the
# tray, minimizing the main window leaves only the icon (the window is
# withdrawn, so no task-bar entry), and a left click on the icon brings the
# window back.
XSESSION_TRAY=1 source "$E2E_DIR/xsession.sh"

openbox --sm-disable >"$XS_TMP/openbox.log" 2>&1 &
XS_PIDS+=($!)
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || xs_fail "openbox did not start"

P="$XS_TMP/program"
xs_program_folder "$P"
"$P/dorvek" >"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"

map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/{print $NF}'; }
# managed WINDOW: true when the window manager lists it (a task-bar entry).
managed() { xprop -root _NET_CLIENT_LIST | tr ',' '\n' | grep -qi "0x$(printf '%x' "$1")\$"; }

# The icon: the organizer's window somewhere below trayer's panel.
ICON=
for _ in $(seq 1 100); do
    ICON=$(xwininfo -root -tree | awk '
        /\("panel" "trayer"\)/ { match($0, /^ */); depth = RLENGTH; inpanel = 1; next }
        inpanel { match($0, /^ */); if (RLENGTH <= depth) inpanel = 0 }
        inpanel && /\("dorvek" / { print $1; exit }')
    [ -n "$ICON" ] && [ "$(map_state "$ICON")" = IsViewable ] && break
    sleep 0.1
done
[ -n "$ICON" ] || xs_fail "no icon of the organizer in the tray: $(xwininfo -root -tree | grep -A8 '"panel"')"
[ "$(map_state "$ICON")" = IsViewable ] || xs_fail "the tray icon $ICON is not shown"
read -r IX IY IW IH < <(xwininfo -id "$ICON" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
[ "$IW" -ge 16 ] && [ "$IH" -ge 16 ] || xs_fail "the tray icon is only ${IW}x$IH"
managed "$W" || xs_fail "the main window is not managed before minimizing"

# Minimize: the window goes away entirely, the icon stays.
xdotool windowminimize --sync "$W"
sleep 0.5
[ "$(map_state "$W")" != IsViewable ] || xs_fail "the main window is still shown after minimizing"
managed "$W" && xs_fail "the minimized window keeps a task-bar entry (it is still managed)"
[ "$(map_state "$ICON")" = IsViewable ] || xs_fail "the tray icon went away with the window"

# A left click on the icon brings the window back.
xdotool mousemove $((IX + IW / 2)) $((IY + IH / 2)) click 1
for _ in $(seq 1 50); do
    [ "$(map_state "$W")" = IsViewable ] && break
    sleep 0.1
done
[ "$(map_state "$W")" = IsViewable ] || xs_fail "a left click on the icon did not bring the window back"
managed "$W" || xs_fail "the restored window is not managed"
xprop -id "$W" WM_STATE | grep -q 'Normal' || xs_fail "the restored window is not in the normal state: $(xprop -id "$W" WM_STATE)"

# Ctrl+Q ends it as usual.
xs_quit_ctrl_q "$W" "$PID"
echo "PASS"

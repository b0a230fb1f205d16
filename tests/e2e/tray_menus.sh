#!/usr/bin/env bash
# The notification area's menus of the real organizer under a tray host
# (trayer): a right click on the icon opens TFPopup next to the pointer;
# choosing "Кофе" puts the minutes under the name (the caption grows to two
# lines); resting on "Быстрый запуск" opens the quick menu, and a click on
# its row starts the program of the quick-launch list (a stub that leaves a
# mark). With the break reminder on every minute and a "pausar" in the
# program folder, the next minute change starts it.
XSESSION_TRAY=1 source "$E2E_DIR/xsession.sh"
command -v import >/dev/null || xs_fail "ImageMagick's import is not installed"

P="$XS_TMP/program"
xs_program_folder "$P"
mkdir -p "$P/saves"
# Stubs: each only leaves a mark beside itself.
printf '#!/bin/sh\necho ran >>"%s/stub.ran"\n' "$P" >"$P/stub"
printf '#!/bin/sh\necho ran >>"%s/pausar.ran"\n' "$P" >"$P/pausar"
chmod +x "$P/stub" "$P/pausar"
printf '%s\r\n' "Заглушка=$P/stub" | iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/quick_start.sav"
printf '%s\r\n' 'F.Start=1' 'pausar.show=true' 'pausar.time=001' >"$P/dorvek.ini"

"$P/dorvek" >"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"

map_state() { xwininfo -id "$1" 2>/dev/null | awk '/Map State:/{print $NF}'; }
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'; }

ICON=
for _ in $(seq 1 100); do
    ICON=$(xwininfo -root -tree | awk '
        /\("panel" "trayer"\)/ { match($0, /^ */); depth = RLENGTH; inpanel = 1; next }
        inpanel { match($0, /^ */); if (RLENGTH <= depth) inpanel = 0 }
        inpanel && /\("dorvek" / { print $1; exit }')
    [ -n "$ICON" ] && [ "$(map_state "$ICON")" = IsViewable ] && break
    sleep 0.1
done
[ -n "$ICON" ] || xs_fail "no icon of the organizer in the tray"
read -r IX IY IW IH < <(geometry "$ICON")

# The menus: the organizer's visible windows named "Меню" of the given size.
menu_window() {
    local w h id
    for id in $(xdotool search --all --onlyvisible --pid "$PID" --name '^Меню$' 2>/dev/null); do
        read -r _ _ w h < <(geometry "$id")
        [ "$w" = "$1" ] && [ "$h" = "$2" ] && { echo "$id"; return 0; }
    done
    return 1
}

xdotool mousemove --sync $((IX + IW / 2)) $((IY + IH / 2))
sleep 0.3
xdotool click 3
POPUP=
for _ in $(seq 1 50); do
    POPUP=$(menu_window 177 234) && break
    sleep 0.1
done
[ -n "$POPUP" ] || xs_fail "a right click on the icon opened no menu: $(cat "$XS_TMP/dorvek.log")"
eval "$(xdotool getmouselocation --shell)"
read -r PX PY _ _ < <(geometry "$POPUP")
# By the pointer: one pixel up and left of it, or right-aligned to it where
# the menu would leave the screen on the right.
if [ $((X + 177)) -gt 1280 ]; then EX=$((X - 177 + 1)); else EX=$((X - 1)); fi
if [ $((Y + 234)) -gt 800 ]; then EY=$((Y - 234 + 1)); else EY=$((Y - 1)); fi
[ "$PX,$PY" = "$EX,$EY" ] || xs_fail "the menu is at $PX,$PY for the pointer at $X,$Y (expected $EX,$EY)"

# The height of the dark caption pixels of entry 5 (y 155..195).
caption_height() {
    import -window root -crop "130x36+$((PX + 40))+$((PY + 157))" "$XS_TMP/caption.png" 2>/dev/null
    convert "$XS_TMP/caption.png" -threshold 50% -negate -trim -format '%h' info:- 2>/dev/null
}
# "Кофе": the pointer onto the entry (the menu follows it), a click.
xdotool mousemove --sync $((PX + 60)) $((PY + 175))
sleep 0.3
BEFORE=$(caption_height)
xdotool click 1
sleep 0.5
[ "$(map_state "$POPUP")" = IsViewable ] || xs_fail "the menu closed on choosing Кофе"
AFTER=$(caption_height)
[ -n "$BEFORE" ] && [ -n "$AFTER" ] || xs_fail "no caption of Кофе on the screen ('$BEFORE', '$AFTER')"
[ "$AFTER" -ge $((BEFORE * 2 - 2)) ] || xs_fail "the caption of Кофе is $AFTER pixels tall after the click, $BEFORE before: no second line"

# Resting on "Быстрый запуск" opens the quick menu; its row starts the stub.
xdotool mousemove --sync $((PX + 60)) $((PY + 20))
QM=
for _ in $(seq 1 30); do
    QM=$(menu_window 177 40) && break
    sleep 0.1
done
[ -n "$QM" ] || xs_fail "resting on Быстрый запуск opened no quick menu"
read -r QX QY _ _ < <(geometry "$QM")
xdotool mousemove --sync $((QX + 80)) $((QY + 20))
sleep 0.3
xdotool click 1
for _ in $(seq 1 50); do
    [ -s "$P/stub.ran" ] && break
    sleep 0.1
done
[ -s "$P/stub.ran" ] || xs_fail "the quick menu's row did not start the program"
# Leaving both menus closes them.
xdotool mousemove --sync 640 600
sleep 0.6
[ "$(map_state "$POPUP")" != IsViewable ] || xs_fail "the menu stays open after the pointer left it"

# The break program at the next minute change (at most a minute away).
for _ in $(seq 1 70); do
    [ -s "$P/pausar.ran" ] && break
    sleep 1
done
[ -s "$P/pausar.ran" ] || xs_fail "pausar was not started at the minute change"

xs_quit_ctrl_q "$W" "$PID"
echo "PASS (caption $BEFORE -> $AFTER px)"

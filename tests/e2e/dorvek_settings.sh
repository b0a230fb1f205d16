#!/usr/bin/env bash
# The stored options applied at start in the real organizer: with the colour
# theme "Джунгли" (F.Color=3) the main window's background is the theme's
# window colour, and the notepad's text takes the font of its display file
# "saves/CNFblok.ini": a 20-point font draws letters more than twice as tall
# as an 8-point one (same name, same colour), measured on the screen.
source "$E2E_DIR/xsession.sh"
command -v import >/dev/null || xs_fail "ImageMagick's import is not installed"

# run SIZE: starts the organizer with the notepad's font at SIZE points in
# red, captures the main window into $XS_TMP/main-SIZE.png, ends it.
run() {
    local size=$1 P="$XS_TMP/program-$1" W PID
    xs_program_folder "$P"
    mkdir -p "$P/saves"
    printf '%s\r\n' 'F.Color=3' 'PageActiv=0' >"$P/dorvek.ini"
    printf '%s\r\n' 'ЖЖЖЖ ЖЖЖЖ' 'ЖЖЖЖ' | iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/blocknot.sav"
    # font, text colour (green, 1 red), style (normal), background (white), size
    printf '%s\r\n' 'DejaVu Sans' '65281' '0' '16777215' "$size" >"$P/saves/CNFblok.ini"
    "$P/dorvek" >"$XS_TMP/dorvek-$size.log" 2>&1 &
    PID=$!
    XS_PIDS+=("$PID")
    W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek-$size.log")"
    sleep 1 # the first paint
    import -window "$W" "$XS_TMP/main-$size.png" || xs_fail "could not capture the main window"
    xs_quit_ctrl_q "$W" "$PID" "font size $size"
}

# The height of the box around the pure green pixels (#01FF00) of a capture.
red_height() {
    convert "$1" -fill black +opaque '#01FF00' -fill white -opaque '#01FF00' -trim -format '%h' info:- 2>/dev/null
}

run 20
run 8

JUNGLE=$(convert "$XS_TMP/main-20.png" -format %c histogram:info:- | awk '/#D9EDE0/ {sub(":", "", $1); print $1}')
[ "${JUNGLE:-0}" -gt 5000 ] || xs_fail "the main window is not in the theme's colour D9EDE0 (${JUNGLE:-0} pixels): $(convert "$XS_TMP/main-20.png" -format %c histogram:info:- | sort -rn | head -3)"

H20=$(red_height "$XS_TMP/main-20.png")
H8=$(red_height "$XS_TMP/main-8.png")
[ -n "$H20" ] && [ -n "$H8" ] || xs_fail "no green notepad text on the screen (20 pt: '$H20', 8 pt: '$H8')"
[ "$H20" -ge $((2 * H8)) ] || xs_fail "the notepad's text at 20 points is $H20 pixels tall, at 8 points $H8"
echo "PASS (theme pixels: $JUNGLE; text 20 pt: $H20 px, 8 pt: $H8 px)"

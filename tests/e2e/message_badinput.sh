#!/usr/bin/env bash
# The note program given a bad exchange file: missing, empty, binary, 50 MB,
# one line without a line end, unknown style settings. Each gives a note
# (possibly empty) without crashing or hanging, and what cannot be read
# changes nothing.
source "$E2E_DIR/xsession.sh"
source "$E2E_DIR/message_common.sh"

CREAM="255 251 240"

# bad_note NAME: starts the note of folder $XS_TMP/NAME, checks that it runs
# and gets painted cream within 10 s, then closes it.
bad_note() {
    local started=$SECONDS rgb=""
    start_note "$XS_TMP/$1" 200 200
    geometry "$NOTE_ID"
    for _ in $(seq 1 20); do
        kill -0 "$NOTE_PID" 2>/dev/null || xs_fail "$1: the note program died"
        shot "$XS_TMP/$1.ppm"
        rgb=$(pix "$XS_TMP/$1.ppm" $((GX > 0 ? GX + 12 : 12)) $((GY + GH - 3)))
        [ "$rgb" = "$CREAM" ] && break
        sleep 0.5
    done
    [ "$rgb" = "$CREAM" ] || xs_fail "$1: the note is $rgb, not cream"
    echo "$1: a ${GW}x$GH note after $((SECONDS - started)) s"
    kill "$NOTE_PID"
    wait "$NOTE_PID" 2>/dev/null || true
}

note_folder "$XS_TMP/missing"
rmdir "$XS_TMP/missing/saves"
bad_note missing
[ "$GW" -le 60 ] && [ "$GH" -le 60 ] || xs_fail "the note of a missing file is ${GW}x$GH, not empty"

note_folder "$XS_TMP/empty"
: >"$XS_TMP/empty/saves/message.msg"
bad_note empty

note_folder "$XS_TMP/binary"
head -c 200000 /dev/urandom >"$XS_TMP/binary/saves/message.msg"
bad_note binary

note_folder "$XS_TMP/big"
yes "$(printf 'Строка заметки, одна из многих' | iconv -f UTF-8 -t WINDOWS-1251)" | head -c 50M >"$XS_TMP/big/saves/message.msg"
bad_note big

note_folder "$XS_TMP/bigline"
truncate -s 50M "$XS_TMP/bigline/saves/message.msg" # 50 MB of NUL bytes, no line end
bad_note bigline
# Far wider than the screen: the whole note, close picture included, stays on it.
[ "$GX" -ge 0 ] && [ $((GX + GW)) -le 1280 ] || xs_fail "the wide note spans $GX to $((GX + GW)), beyond the screen"

# A line without its end, and a style line of unknown keys and colour names,
# look exactly like the plain text.
note_folder "$XS_TMP/plain"
write_note "$XS_TMP/plain" '\r\nПривет\r\n' # an empty first line is skipped
start_note "$XS_TMP/plain" 100 100
REF=$NOTE_ID
note_folder "$XS_TMP/noend"
write_note "$XS_TMP/noend" '\r\nПривет'
start_note "$XS_TMP/noend" 100 300
NOEND=$NOTE_ID
note_folder "$XS_TMP/unknown"
write_note "$XS_TMP/unknown" '#color=orange #colour=red #COLOR=lime #fsize=big #style=strong #clear=-5\r\nПривет\r\n'
start_note "$XS_TMP/unknown" 100 500
UNKNOWN=$NOTE_ID
shot "$XS_TMP/all.ppm"
geometry "$REF"
RX=$GX RY=$GY RW=$GW RH=$GH
[ "$(pix "$XS_TMP/all.ppm" $((RX + 12)) $((RY + RH - 3)))" = "$CREAM" ] || xs_fail "the plain note is not cream"
for id in "$NOEND" "$UNKNOWN"; do
    geometry "$id"
    [ "${GW}x$GH" = "${RW}x$RH" ] || xs_fail "a note is ${GW}x$GH, the plain one ${RW}x$RH"
    same "$XS_TMP/all.ppm" "$RX" "$RY" "$XS_TMP/all.ppm" "$GX" "$GY" "$RW" "$RH" || xs_fail "a note at $GX,$GY differs from the plain one"
done
echo "PASS: bad exchange files give notes"

# Sourced by the note program's end-to-end tests after xsession.sh: helpers to
# prepare a program folder with a note, start notes, find their windows and
# read pixels of screenshots.

# Without a client of its own the server resets whenever the last client
# leaves, and the pointer goes back to the middle of the screen.
xev -root >/dev/null 2>&1 &
XS_PIDS+=($!)
sleep 0.2

NOTE_TITLE='Вы просили напомнить...'

# note_folder DIR: a program folder holding the note program and "saves".
note_folder() {
    xs_program_folder "$1"
    [ -x "$1/message" ] || xs_fail "no message program in $DORVEK_BIN"
    mkdir -p "$1/saves"
}

# write_note DIR TEXT: writes saves/message.msg as the organizer does
# (Windows-1251); TEXT is UTF-8 with \r\n escapes as printf reads them.
write_note() {
    printf "$2" | iconv -f UTF-8 -t WINDOWS-1251 >"$1/saves/message.msg"
}

# start_note DIR X Y: puts the pointer at X, Y, starts the note program of DIR
# and waits for its window. Sets NOTE_ID (window) and NOTE_PID (process).
start_note() {
    xdotool mousemove "$2" "$3"
    "$1/message" >>"$XS_TMP/message.log" 2>&1 &
    NOTE_PID=$!
    XS_PIDS+=($NOTE_PID)
    NOTE_ID=""
    for _ in $(seq 1 150); do
        NOTE_ID=$(xdotool search --all --onlyvisible --pid "$NOTE_PID" --name "^$NOTE_TITLE\$" 2>/dev/null | head -n1)
        [ -n "$NOTE_ID" ] && break
        kill -0 "$NOTE_PID" 2>/dev/null || xs_fail "message ended without a window ($1)"
        sleep 0.1
    done
    [ -n "$NOTE_ID" ] || xs_fail "no note window within 15 s ($1)"
    sleep 0.5 # let it paint
}

# geometry ID: sets GX GY GW GH from the X server.
geometry() {
    local info
    info=$(xwininfo -id "$1")
    GX=$(sed -n 's/.*Absolute upper-left X: *\(-\{0,1\}[0-9]*\).*/\1/p' <<<"$info")
    GY=$(sed -n 's/.*Absolute upper-left Y: *\(-\{0,1\}[0-9]*\).*/\1/p' <<<"$info")
    GW=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
    GH=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
}

# shot FILE: a screenshot of the whole screen (PPM).
shot() {
    import -silent -window root -depth 8 "ppm:$1" || xs_fail "import failed"
}

# pix FILE X Y: prints "R G B" of a pixel.
# dark FILE X Y W H: prints how many pixels of the area are dark (text).
# same FILE1 X1 Y1 FILE2 X2 Y2 W H: exit status 0 when the areas are equal.
pix() { python3 - pix "$@" <<<"$PPM_TOOL"; }
dark() { python3 - dark "$@" <<<"$PPM_TOOL"; }
same() { python3 - same "$@" <<<"$PPM_TOOL"; }
PPM_TOOL='
import sys
def load(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    w, h = int(fields[1]), int(fields[2])
    return w, data[pos + 1:]
def px(img, x, y):
    w, d = img
    i = (y * w + x) * 3
    return d[i], d[i + 1], d[i + 2]
cmd, a = sys.argv[1], sys.argv[2:]
if cmd == "pix":
    print(*px(load(a[0]), int(a[1]), int(a[2])))
elif cmd == "dark":
    img = load(a[0]); x, y, w, h = map(int, a[1:5])
    print(sum(1 for j in range(y, y + h) for i in range(x, x + w) if sum(px(img, i, j)) < 300))
elif cmd == "same":
    i1, x1, y1 = load(a[0]), int(a[1]), int(a[2])
    i2, x2, y2 = load(a[3]), int(a[4]), int(a[5])
    w, h = int(a[6]), int(a[7])
    sys.exit(0 if all(px(i1, x1 + i, y1 + j) == px(i2, x2 + i, y2 + j) for j in range(h) for i in range(w)) else 1)
'

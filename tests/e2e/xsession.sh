# Sourced by the end-to-end tests: starts a private Xvfb (and on request a
# tray host), a private HOME and XDG_RUNTIME_DIR, and stops them on exit.
#   source xsession.sh            # X only
#   XSESSION_TRAY=1 source ...    # X and a notification area (trayer)
# Afterwards: $DISPLAY is set, $XS_TMP is a scratch folder, and
#   xs_program_folder DIR         copies dorvek and message into DIR
#   xs_wait_window NAME [SECS]    waits for a mapped window named NAME, prints its id
#   xs_fail MESSAGE               prints and exits 1
#   xs_quit_ctrl_q WIN PID [WHAT] presses Ctrl+Q on WIN; PID must end by itself, with 0
# and, with XS_MAIN set to the organizer's main window, its confirmation box
# (another visible window of the main window's caption):
#   xs_box                        prints the open box's id, nothing when none
#   xs_wait_box [TENTHS]          waits for a box (150 tenths of a second), prints its id
#   xs_answer BOX KEY             presses KEY on the box and waits until it is gone
set -u
XS_TMP=$(mktemp -d)
XS_PIDS=()
xs_cleanup() {
    for p in "${XS_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${XS_PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$XS_TMP"
}
trap xs_cleanup EXIT
xs_fail() { echo "FAIL: $*" >&2; exit 1; }

export HOME="$XS_TMP/home"; mkdir -p "$HOME"
export XDG_RUNTIME_DIR="$XS_TMP/runtime"; mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$HOME/.config"
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

exec 3>"$XS_TMP/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$XS_TMP/xvfb.log" 2>&1 &
XS_PIDS+=($!)
exec 3>&-
for _ in $(seq 1 100); do
    [ -s "$XS_TMP/display" ] && break
    sleep 0.05
done
[ -s "$XS_TMP/display" ] || xs_fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$XS_TMP/display")"

if [ "${XSESSION_TRAY:-0}" = 1 ]; then
    trayer --edge top --align right --widthtype request --height 24 >"$XS_TMP/trayer.log" 2>&1 &
    XS_PIDS+=($!)
    xs_tray_up() { case "$(xwininfo -root -tree 2>/dev/null)" in *'("panel" "trayer")'*) return 0 ;; esac; return 1; }
    for _ in $(seq 1 200); do
        xs_tray_up && break
        sleep 0.05
    done
    xs_tray_up || xs_fail "trayer did not start"
fi

xs_program_folder() {
    mkdir -p "$1"
    cp "$DORVEK_BIN/dorvek" "$1/" 2>/dev/null || true
    cp "$DORVEK_BIN/message" "$1/" 2>/dev/null || true
    cp "$DORVEK_BIN/rssstyle.css" "$1/" 2>/dev/null || true
}

xs_wait_window() {
    local name=$1 secs=${2:-15} id
    for _ in $(seq 1 $((secs * 10))); do
        id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | sed -n 1p)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    return 1
}

xs_quit_ctrl_q() {
    local win=$1 pid=$2 what=${3:-}
    xdotool windowfocus --sync "$win"
    xdotool key --clearmodifiers ctrl+q
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && xs_fail "${what:+$what: }the program still runs 10 s after Ctrl+Q"
    wait "$pid" || xs_fail "${what:+$what: }the program ended with status $?"
}

xs_box() { xdotool search --onlyvisible --name '^записная книжка$' 2>/dev/null | grep -v "^${XS_MAIN:-}\$" | sed -n 1p; }
xs_wait_box() {
    local b
    for _ in $(seq 1 "${1:-150}"); do
        b=$(xs_box)
        [ -n "$b" ] && { echo "$b"; return 0; }
        sleep 0.1
    done
    return 1
}
xs_answer() {
    xdotool windowfocus --sync "$1"
    xdotool key --clearmodifiers "$2"
    for _ in $(seq 1 30); do
        [ -z "$(xs_box)" ] && return 0
        sleep 0.1
    done
    xs_fail "the box did not close"
}

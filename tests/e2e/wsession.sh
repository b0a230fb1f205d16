# Sourced by the Wayland end-to-end tests: a Wayland compositor (Debian's
# weston) with a private HOME and XDG_RUNTIME_DIR, stopped on exit; exits 77
# (skipped) when a tool it needs is not installed.
#   source wsession.sh                 # Wayland only (headless): DISPLAY is unset
#   WSESSION_XWAYLAND=1 source ...     # with XWayland: DISPLAY names it
# With XWayland, weston runs as a window of a private Xvfb (its X11 backend),
# which gives it a keyboard: ws_key presses keys there, and weston hands them
# to its focused window as a Wayland session's keyboard would.
# Afterwards: $WAYLAND_DISPLAY is set, QT_QPA_PLATFORM is not (the programs
# choose), $WS_TMP is a scratch folder, and
#   ws_program_folder DIR      copies dorvek and message into DIR
#   ws_fail MESSAGE            prints and exits 1
#   ws_wait_file FILE PATTERN [SECS]  waits until FILE has a line matching PATTERN
#   ws_key KEY                 (XWayland) presses KEY on weston's keyboard
set -u
for tool in weston; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ "${WSESSION_XWAYLAND:-0}" = 1 ]; then
    command -v Xwayland >/dev/null || { echo "SKIP: Xwayland is not installed"; exit 77; }
    command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
    command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
fi
WS_TMP=$(mktemp -d)
WS_PIDS=()
ws_cleanup() {
    for p in "${WS_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${WS_PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
    rm -rf "$WS_TMP"
}
trap ws_cleanup EXIT
ws_fail() {
    echo "FAIL: $*" >&2
    echo "--- weston's log" >&2
    tail -n 20 "$WS_TMP/weston.log" >&2 2>/dev/null || true
    exit 1
}

export HOME="$WS_TMP/home"; mkdir -p "$HOME"
export XDG_RUNTIME_DIR="$WS_TMP/runtime"; mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

# ws_wait_file FILE PATTERN [SECS]: the first line of FILE matching PATTERN
# (grep -E), as soon as it is written.
ws_wait_file() {
    local file=$1 pattern=$2 secs=${3:-15} line
    for _ in $(seq 1 $((secs * 20))); do
        line=$(grep -a -m1 -E -e "$pattern" "$file" 2>/dev/null || true)
        [ -n "$line" ] && { echo "$line"; return 0; }
        sleep 0.05
    done
    return 1
}

# No panel, no on-screen keyboard: the kiosk shell shows the one window.
args=(--shell=kiosk-shell.so --socket=wayland-dorvek --idle-time=0 --log="$WS_TMP/weston.log")
WS_HOST_DISPLAY=
if [ "${WSESSION_XWAYLAND:-0}" = 1 ]; then
    exec 3>"$WS_TMP/display"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$WS_TMP/xvfb.log" 2>&1 &
    WS_PIDS+=($!)
    exec 3>&-
    for _ in $(seq 1 100); do
        [ -s "$WS_TMP/display" ] && break
        sleep 0.05
    done
    [ -s "$WS_TMP/display" ] || ws_fail "Xvfb did not start"
    WS_HOST_DISPLAY=":$(head -n1 "$WS_TMP/display")"
    args+=(--backend=x11-backend.so --use-pixman --width=1024 --height=700 --xwayland)
else
    args+=(--backend=headless-backend.so)
fi
DISPLAY=$WS_HOST_DISPLAY weston "${args[@]}" >"$WS_TMP/weston.out" 2>&1 &
WS_PIDS+=($!)
ws_wait_file "$WS_TMP/weston.log" 'launching|xserver listening|Compositor capabilities' >/dev/null \
    || ws_fail "weston did not start: $(cat "$WS_TMP/weston.out")"
for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-dorvek" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/wayland-dorvek" ] || ws_fail "weston made no socket"
export WAYLAND_DISPLAY=wayland-dorvek
if [ "${WSESSION_XWAYLAND:-0}" = 1 ]; then
    line=$(ws_wait_file "$WS_TMP/weston.log" 'xserver listening on display :[0-9]+') \
        || ws_fail "weston started no XWayland"
    export DISPLAY=":${line##*:}"
fi

ws_key() {
    DISPLAY=$WS_HOST_DISPLAY xdotool mousemove 512 350 key --clearmodifiers "$1"
}

ws_program_folder() {
    mkdir -p "$1"
    cp "$DORVEK_BIN/dorvek" "$DORVEK_BIN/message" "$DORVEK_BIN/rssstyle.css" "$1/"
}

#!/usr/bin/env bash
# A full disk under "saves": Ctrl+S in the notepad tells the user and leaves
# blocknot.sav as it was, with no temporary file beside it; the text stays
# in the window, and once there is room again the next Ctrl+S writes it
# whole. "saves" is a 2 MB tmpfs filled to the last block, mounted in a
# mount namespace of the test's own (as root, or as root of a user
# namespace); where neither can be made the test is skipped.
if [ -z "${DORVEK_FULL_DISK_NS:-}" ]; then
    export DORVEK_FULL_DISK_NS=1
    command -v unshare >/dev/null || { echo "SKIP: no unshare"; exit 77; }
    if [ "$(id -u)" = 0 ]; then
        exec unshare --mount --propagation private bash "$0" "$@"
    fi
    if unshare --user --map-root-user --mount true 2>/dev/null; then
        exec unshare --user --map-root-user --mount bash "$0" "$@"
    fi
    echo "SKIP: no mount namespace can be made here"
    exit 77
fi
source "$E2E_DIR/xsession.sh"

P="$XS_TMP/program"
xs_program_folder "$P"
mkdir -p "$P/saves"
mount -t tmpfs -o size=2m tmpfs "$P/saves" || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
# The programs end before the tmpfs goes, and the tmpfs before the folder.
trap 'for p in "${XS_PIDS[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; umount -l "$P/saves"; xs_cleanup' EXIT
printf 'старый текст\r\n' | iconv -f UTF-8 -t WINDOWS-1251 >"$P/saves/blocknot.sav"
cp "$P/saves/blocknot.sav" "$XS_TMP/before"
dd if=/dev/zero of="$P/saves/fill" bs=4k >/dev/null 2>&1 || true
# Not even one more block fits.
if dd if=/dev/zero of="$P/saves/probe" bs=4k count=1 >/dev/null 2>&1; then xs_fail "the tmpfs is not full"; fi
rm -f "$P/saves/probe"

"$P/dorvek" >>"$XS_TMP/dorvek.log" 2>&1 &
PID=$!
XS_PIDS+=("$PID")
W=$(xs_wait_window "записная книжка") || xs_fail "no main window: $(cat "$XS_TMP/dorvek.log")"

XS_MAIN=$W
no_temp() {
    local left
    left=$(cd "$P/saves" && ls -A | grep -v -x -e blocknot.sav -e fill -e backup || true) # the day's copies live in backup/
    [ -z "$left" ] || xs_fail "$1: left beside the notepad: $left"
}

xdotool windowmove --sync "$W" 0 0
sleep 1 # a loaded machine may take a while to draw the window
xdotool mousemove --window "$W" 400 150 click 1 # into the page text
sleep 1
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 'new'
xdotool key --clearmodifiers ctrl+s
B=$(xs_wait_box) || xs_fail "Ctrl+S on a full disk said nothing; blocknot.sav has $(stat -c %s "$P/saves/blocknot.sav") bytes"
cmp -s "$P/saves/blocknot.sav" "$XS_TMP/before" || xs_fail "blocknot.sav changed by a save that did not fit"
no_temp "after the failed save"

# Room again: the text is still there and goes to the disk whole.
rm -f "$P/saves/fill"
xs_answer "$B" Return
xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+s
for _ in $(seq 1 100); do
    cmp -s "$P/saves/blocknot.sav" "$XS_TMP/before" || break
    sleep 0.1
done
B=$(xs_wait_box 5) && xs_fail "a save with room again failed too"
grep -q 'new' "$P/saves/blocknot.sav" || xs_fail "the text typed before the failed save is lost: $(iconv -f WINDOWS-1251 -t UTF-8 "$P/saves/blocknot.sav")"
no_temp "after the save"
xs_quit_ctrl_q "$W" "$PID" "after the save"
echo "PASS: full disk under the notepad"

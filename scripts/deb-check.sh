#!/usr/bin/env bash
# The Debian package from end to end, on this machine: builds it from an
# existing build folder (cpack -G DEB), installs it with dpkg, starts
# /usr/bin/dorvek as an ordinary user under a private Xvfb with a temporary
# HOME and XDG_DATA_HOME, checks that the settings and "saves" appear in
# $XDG_DATA_HOME/dorvek and that nothing is written into /opt/dorvek, ends
# the program with "Выход" (Ctrl+Q), shows a note from that data folder with
# the installed note program, removes the package and checks that its files
# are gone. Before installing, lintian checks the package by Debian's rules
# (any error fails the check; warnings are printed) and appstreamcli its
# metainfo. Prints the package's size and the times of its steps.
#
# It installs and removes a system package, so it runs only as root and only
# when asked: DORVEK_DEB_CHECK=1 or CI=true (CI's disposable machine).
# Usage: deb-check.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(realpath "${1:-build}")

if [ "$(id -u)" -ne 0 ]; then
    echo "deb-check.sh: installs a package into the system; run it as root" >&2
    exit 2
fi
if [ "${DORVEK_DEB_CHECK:-}" != 1 ] && [ "${CI:-}" != true ]; then
    echo "deb-check.sh: changes the system (dpkg -i, dpkg -r); set DORVEK_DEB_CHECK=1 to run it" >&2
    exit 2
fi
[ -f "$BUILD/CMakeCache.txt" ] || { echo "deb-check.sh: no build folder at $BUILD" >&2; exit 2; }
if dpkg-query -W -f='${Status}' dorvek 2>/dev/null | grep -q 'ok installed' || [ -e /opt/dorvek ]; then
    echo "deb-check.sh: dorvek is installed already (or /opt/dorvek exists); not touching it" >&2
    exit 2
fi
bash scripts/install-deps.sh deb >/dev/null

t0=$SECONDS
step() { echo "--- $1 ($((SECONDS - t0)) s)"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# The package. Only the two programs need to be built for it.
step "build"
cmake "$BUILD" >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target dorvek message >/dev/null
step "cpack"
OUT="$BUILD/package"
rm -rf "$OUT"
t=$SECONDS
(cd "$BUILD" && cpack -G DEB -B "$OUT" >"$OUT.log" 2>&1) || { cat "$OUT.log"; fail "cpack failed"; }
DEB=$(ls "$OUT"/dorvek_*.deb)
echo "package $(basename "$DEB"): $(stat -c %s "$DEB") bytes, built in $((SECONDS - t)) s"
FIELDS=$(dpkg-deb -f "$DEB" Package Depends Maintainer Description)
echo "$FIELDS" | grep -q '^Package: dorvek$' || fail "package name: $FIELDS"
echo "$FIELDS" | grep -q 'libqt6widgets6' || fail "no Qt dependency from dpkg-shlibdeps: $FIELDS"
echo "$FIELDS" | grep -q '^Maintainer: .*<.*@.*>' || fail "no maintainer: $FIELDS"

# Debian's rules: lintian's errors fail the check, its warnings are shown.
# The package's one override (dir-or-file-in-opt) says why it keeps /opt.
step "lintian"
lintian --fail-on error --display-level '>=warning' "$DEB" || fail "lintian found errors in $(basename "$DEB")"

# The session: X, a user that is not root (root may write /opt/dorvek, a
# user may not), a temporary HOME and data folder.
TMP=$(mktemp -d)
chmod 755 "$TMP"
PIDS=()
INSTALLED=0
cleanup() {
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null || true; done
    if [ "$INSTALLED" = 1 ]; then dpkg -r dorvek >/dev/null 2>&1 || true; fi
    rm -rf "$TMP"
}
trap cleanup EXIT

step "dpkg -i"
dpkg -i "$DEB" >"$TMP/dpkg-i.log" 2>&1 || { cat "$TMP/dpkg-i.log"; fail "dpkg -i failed"; }
INSTALLED=1
if [ ! -L /usr/bin/dorvek ] || [ "$(readlink /usr/bin/dorvek)" != /opt/dorvek/dorvek ]; then
    fail "/usr/bin/dorvek is not an absolute link to /opt/dorvek/dorvek"
fi
for f in /opt/dorvek/dorvek /opt/dorvek/message; do [ -x "$f" ] || fail "$f missing"; done
for f in /opt/dorvek/rssstyle.css /usr/share/applications/dorvek.desktop \
    /usr/share/icons/hicolor/32x32/apps/dorvek.png /usr/share/icons/hicolor/scalable/apps/dorvek.svg \
    /usr/share/doc/dorvek/copyright /usr/share/doc/dorvek/changelog.gz /usr/share/man/man1/dorvek.1.gz; do
    [ -f "$f" ] || fail "$f missing"
done
grep -qx 'Exec=dorvek' /usr/share/applications/dorvek.desktop || fail "the desktop entry does not start dorvek"
grep -qx 'Name=Записная книжка' /usr/share/applications/dorvek.desktop || fail "the menu entry's name is not Записная книжка"
grep -q '^Keywords\[ru\]=' /usr/share/applications/dorvek.desktop || fail "no Russian keywords in the menu entry"
METAINFO=$(dpkg -L dorvek | grep "^/usr/share/metainfo/.*\.metainfo\.xml$")
appstreamcli validate --no-net "$METAINFO" || fail "appstreamcli does not accept $METAINFO"
man -l /usr/share/man/man1/dorvek.1.gz >/dev/null 2>&1 || fail "man cannot show dorvek(1)"
listing() { find /opt/dorvek -printf '%p %s %T@ %m\n' | sort; }
listing >"$TMP/opt.before"

U="$TMP/user"
mkdir -p "$U/home" "$U/runtime" "$U/data"
chmod 700 "$U/runtime"
chown -R nobody:nogroup "$U"
export DISPLAY
exec 3>"$TMP/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset >"$TMP/xvfb.log" 2>&1 &
PIDS+=($!)
exec 3>&-
for _ in $(seq 1 100); do
    [ -s "$TMP/display" ] && break
    sleep 0.05
done
[ -s "$TMP/display" ] || fail "Xvfb did not start"
DISPLAY=":$(head -n1 "$TMP/display")"

# as_user PROGRAM... &: runs it in the background as "nobody", in a clean
# environment of its own.
as_user() {
    cd "$U/home" && exec env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        HOME="$U/home" XDG_RUNTIME_DIR="$U/runtime" XDG_DATA_HOME="$U/data" \
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}

# wait_window PID TITLE SECONDS LOG: prints the id of PID's visible window
# whose title matches TITLE; fails, with the program's log, when the program
# ends first or no such window comes within SECONDS.
wait_window() {
    local pid=$1 title=$2 secs=$3 log=$4 w
    for _ in $(seq 1 $((secs * 10))); do
        w=$(xdotool search --all --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | sed -n 1p || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        kill -0 "$pid" 2>/dev/null || fail "the program ended without a window: $(cat "$log")"
        sleep 0.1
    done
    fail "no window $title within $secs s: $(cat "$log")"
}

step "start /usr/bin/dorvek"
t=$SECONDS
as_user dorvek >"$TMP/dorvek.log" 2>&1 &
PID=$!
PIDS+=("$PID")
W=$(wait_window "$PID" '^записная книжка$' 30 "$TMP/dorvek.log") || exit 1
echo "main window after $((SECONDS - t)) s"
D="$U/data/dorvek"
[ -f "$D/dorvek.ini" ] || fail "no $D/dorvek.ini"
[ -d "$D/saves" ] || fail "no $D/saves"

step "Выход"
xdotool windowfocus --sync "$W"
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 1 100); do
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$PID" 2>/dev/null; then fail "dorvek still runs 10 s after Ctrl+Q"; fi
rc=0
wait "$PID" || rc=$?
[ "$rc" = 0 ] || fail "dorvek ended with status $rc: $(cat "$TMP/dorvek.log")"
grep -q '^F.Width=' "$D/dorvek.ini" || fail "the window's size was not saved at the end"
[ "$(stat -c %U "$D/dorvek.ini")" = nobody ] || fail "dorvek.ini does not belong to the user"
listing >"$TMP/opt.after"
diff "$TMP/opt.before" "$TMP/opt.after" || fail "the program wrote into /opt/dorvek"

# The note program finds the same data folder: a note of a long line is
# wide, the note of a missing file is at most 60 pixels wide.
step "note"
printf '%s\r\n' "Проверка пакета: листочек читает файл из папки данных пользователя" \
    | iconv -f UTF-8 -t WINDOWS-1251 >"$D/saves/message.msg"
chown nobody:nogroup "$D/saves/message.msg"
as_user /opt/dorvek/message >"$TMP/message.log" 2>&1 &
PID=$!
PIDS+=("$PID")
N=$(wait_window "$PID" '^Вы просили напомнить...$' 15 "$TMP/message.log") || exit 1
NW=$(xwininfo -id "$N" | sed -n 's/.*Width: *\([0-9]*\).*/\1/p')
echo "note: $NW pixels wide"
[ "$NW" -gt 200 ] || fail "the note is $NW pixels wide: it did not read $D/saves/message.msg"
kill "$PID"
wait "$PID" 2>/dev/null || true
diff "$TMP/opt.before" <(listing) || fail "the note program wrote into /opt/dorvek"

step "dpkg -r"
dpkg -r dorvek >"$TMP/dpkg-r.log" 2>&1 || { cat "$TMP/dpkg-r.log"; fail "dpkg -r failed"; }
INSTALLED=0
for gone in /opt/dorvek /usr/bin/dorvek /usr/share/applications/dorvek.desktop \
    /usr/share/icons/hicolor/32x32/apps/dorvek.png /usr/share/icons/hicolor/scalable/apps/dorvek.svg \
    /usr/share/doc/dorvek "$METAINFO" /usr/share/man/man1/dorvek.1.gz; do
    if [ -e "$gone" ] || [ -L "$gone" ]; then fail "$gone is still there after dpkg -r"; fi
done
[ -f "$D/dorvek.ini" ] || fail "the user's data went with the package"
step "done"
echo "PASS: the Debian package installs, runs with the data in \$XDG_DATA_HOME/dorvek, and goes"

#!/usr/bin/env bash
# The one list of the Debian packages the project needs, in groups:
#   build  compile and run the programs (scripts/run.sh)
#   test   what the tests need besides: a headless X server and its tools, a
#          tray host, a window manager, a browser (scripts/test.sh)
#   bench  the benchmarks run by hand: the sticky-note program the start-up
#          benchmark compares with (bench/README.md)
#   ci     the checks of CI: formatting, the sanitizer tree, the fuzz targets
#          (.ci/run); clang-tidy (scripts/tidy.sh, run by hand)
#   deb    the Debian package and its check (scripts/deb-check.sh)
# Usage: install-deps.sh [group...]   (no group: all of them)
set -euo pipefail

group_build=(
  cmake g++ make pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libfontconfig-dev libgl-dev
  # X extensions of the desktop layer (keyboard lights, screen power)
  libx11-dev libxext-dev
  # sound of the reminders and alarms
  qt6-multimedia-dev
  # the desktop layer opens files and addresses with xdg-open
  xdg-utils
  # Qt's own texts in Russian (qtbase_ru: file dialogs, context menus, buttons)
  qt6-translations-l10n
  # Qt's Wayland platform, for a Wayland session without XWayland
  qt6-wayland
  # iCalendar export and import of the calendar and the reminders
  libical-dev
)
group_test=(
  # real windows under a headless X server
  xvfb xdotool x11-utils imagemagick python3
  # the other program of the clipboard history test
  xclip
  # a private system bus that records the power-off request (dbus-daemon, dbus-monitor)
  dbus-daemon dbus-bin
  # the missed-reminders test moves the organizer's clock (LD_PRELOAD)
  libfaketime
  # xset: the alarm test reads the keyboard's Scroll Lock light
  x11-xserver-utils
  # a notification area and a window manager (tray and minimizing tests)
  trayer openbox
  # browser test of the HTML exports
  chromium
  # the kill-during-save test stops the program inside a save when present
  strace
  # a faster linker for the hundred test programs (CMakeLists.txt)
  lld
  # Wayland sessions: a headless compositor with and without XWayland
  weston xwayland
  # a second reader of the iCalendar export, independent of libical
  python3-icalendar
)
group_bench=(xpad
  # xmllint, which the RSS benchmark measures the feed reader against
  libxml2-utils)
group_ci=(
  clang-format clang-tidy
  # the sanitizer tree and its fuzz targets (scripts/asan.sh, scripts/fuzz.sh):
  # libFuzzer, ASan and UBSan
  clang clang-14 libclang-rt-14-dev
)

group_deb=(
  # dpkg-shlibdeps finds the package's dependencies
  dpkg-dev
  # Debian's rules for the package, its metainfo and its manual page
  lintian appstream man-db
  # the installed organizer under a headless X server
  xvfb xdotool
)

groups=("$@")
if [ ${#groups[@]} -eq 0 ]; then groups=(build test bench ci deb); fi
PACKAGES=()
for g in "${groups[@]}"; do
  case "$g" in
    build) PACKAGES+=("${group_build[@]}") ;;
    test) PACKAGES+=("${group_test[@]}") ;;
    bench) PACKAGES+=("${group_bench[@]}") ;;
    ci) PACKAGES+=("${group_ci[@]}") ;;
    deb) PACKAGES+=("${group_deb[@]}") ;;
    *) echo "install-deps.sh: unknown group '$g' (build, test, bench, ci, deb)" >&2; exit 2 ;;
  esac
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

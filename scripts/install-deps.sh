#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run its
# end-to-end checks. The README, .ci/run and developers all use this one list.
set -euo pipefail
PACKAGES=(
  # build
  cmake g++ make pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6 libfontconfig-dev libx11-dev
  libxext-dev
  libgl-dev
  # tests and benchmarks
  libgtest-dev libbenchmark-dev
  # fuzz targets (libFuzzer, ASan, UBSan) and the kill-during-save test
  clang-14 libclang-rt-14-dev clang strace
  # real windows under a headless X server
  xvfb xauth xdotool xclip x11-utils x11-xserver-utils imagemagick trayer
  # a window manager, for minimizing a window under Xvfb
  openbox
  # browser test of the HTML exports
  chromium
  # optional extras the desktop layer uses when present
  xdg-utils
  # the sticky-note comparison of the start-up benchmark
  xpad
  python3
)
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

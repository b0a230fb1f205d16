#!/usr/bin/env bash
# Sets up a fresh Debian machine with the build packages, builds the two
# programs (no tests, no benchmarks) and starts the organizer from its program
# folder build/bin ("saves" and "dorvek.ini" appear beside it). The organizer
# is a desktop program: it needs a graphical session (DISPLAY).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no graphical session (DISPLAY is not set); building only, the organizer will not start." >&2
fi
bash scripts/install-deps.sh build
# A new build folder leaves the tests out; an existing one keeps its choice
# (scripts/test.sh turns them on), but only the programs are built here.
if [ ! -f build/CMakeCache.txt ]; then export BUILD_TESTING=OFF; fi
bash scripts/build.sh dorvek message
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: built build/bin/dorvek; start it from a graphical session." >&2
  exit 1
fi
exec build/bin/dorvek "$@"

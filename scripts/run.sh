#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and starts the organizer from its
# program folder build/bin ("saves" and "dorvek.ini" appear beside it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/bin/dorvek "$@"

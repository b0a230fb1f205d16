#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it,
# or when clang-format cannot check them (not installed, a file unreadable).
# Fix with: cmake --build build --target format
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format.sh: no clang-format (scripts/install-deps.sh ci)" >&2; exit 2; }
log=$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run 2>&1) || {
    echo "$log"
    echo "check-format.sh: clang-format failed" >&2
    exit 1
}
out=$(printf '%s\n' "$log" | grep -E '^[^ ]+:[0-9]+:[0-9]+: warning' | cut -d: -f1 | sort -u || true)
if [ -n "$out" ]; then
    echo "not formatted (run: cmake --build build --target format):"
    echo "$out"
    exit 1
fi
echo "format: $(git ls-files '*.cpp' '*.h' | wc -l) files ok"

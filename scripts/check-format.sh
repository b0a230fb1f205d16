#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what .clang-format makes of it.
# Fix with: cmake --build build --target format
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -E '^[^ ]+:[0-9]+:[0-9]+: warning' | cut -d: -f1 | sort -u || true)
if [ -n "$out" ]; then
    echo "not formatted (run: cmake --build build --target format):"
    echo "$out"
    exit 1
fi
echo "format: ok"

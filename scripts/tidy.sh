#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the program sources in
# src/, with the compile commands of a configured build folder (default
# ./build, as scripts/build.sh leaves it). A source clang-tidy cannot
# compile fails the run; its findings are listed with their count, and fail
# the run too with TIDY_STRICT=1 (CI will turn that on once src/ is clean).
# The precompiled header is left out of the commands: clang cannot read
# GCC's, and every source names its own includes anyway.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || { echo "tidy.sh: no $build/compile_commands.json (run scripts/build.sh first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$build/compile_commands.json" "$work" "$PWD/src/" <<'PY'
import json, shlex, sys
entries, work, src = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3]
keep, files = [], []
for e in entries:
    if not e["file"].startswith(src) or e["file"] in files:
        continue
    args = shlex.split(e["command"])
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-include" :
            skip = True  # the next word is the precompiled header
            continue
        if a.startswith("-Winvalid-pch"):
            continue
        out.append(a)
    e["command"] = shlex.join(out)
    keep.append(e)
    files.append(e["file"])
json.dump(keep, open(work + "/compile_commands.json", "w"), indent=1)
open(work + "/files", "w").write("\n".join(files) + "\n")
PY
echo "clang-tidy: $(wc -l <"$work/files") files"
rc=0
xargs -P "$(nproc)" -n 1 clang-tidy -p "$work" --quiet --header-filter="^$PWD/src/" \
  <"$work/files" >"$work/out" 2>&1 || rc=$?
findings=$( (grep -E '^/.*: warning: .*\[[a-z0-9.,-]+\]$' "$work/out" || true) | sort -u)
count=$(printf '%s' "$findings" | grep -c . || true)
echo "clang-tidy: $count findings"
if [ -n "$findings" ]; then
  printf '%s\n' "$findings"
  printf '%s\n' "$findings" | grep -oE '\[[a-z0-9.,-]+\]$' | sort | uniq -c | sort -rn
fi
if [ $rc -ne 0 ]; then
  cat "$work/out"
  echo "clang-tidy: a source did not compile (see above)"
  exit 1
fi
if [ "${TIDY_STRICT:-0}" = 1 ] && [ "$count" -gt 0 ]; then exit 1; fi
echo "clang-tidy: ok"

#!/usr/bin/env bash
# Runs the fuzz targets (tests/fuzz/fuzz_*.cpp: libFuzzer, ASan and UBSan) of
# the sanitizer tree build-asan (scripts/asan.sh configures and builds it;
# only the fuzz targets are built here) for SECONDS each, with their seed
# corpus, two at a time (FUZZ_JOBS=N: N at a time).
#   bash scripts/fuzz.sh SECONDS [name...]     (name: textfile, not fuzz_textfile)
# Fails when a target crashes or breaks its property; the input is then in
# build-asan/fuzz-artifacts/<name>/ (add it to tests/fuzz/corpus/<name>/ with
# the fix, so the corpus replay of the unit tests keeps it fixed). New inputs
# the runs find stay in build-asan/fuzz-corpus/<name>/ and feed the next run.
# FUZZ_BUDGET=SECS caps the time of all runs together: every target gets the
# same share.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:?usage: scripts/fuzz.sh SECONDS [name...]}
shift
if [ $# -gt 0 ]; then
    names=("$@")
else
    names=()
    for f in tests/fuzz/fuzz_*.cpp; do
        n=$(basename "$f" .cpp)
        names+=("${n#fuzz_}")
    done
fi
jobs=${FUZZ_JOBS:-2}
rounds=$(((${#names[@]} + jobs - 1) / jobs))
if [ -n "${FUZZ_BUDGET:-}" ] && [ $((secs * rounds)) -gt "$FUZZ_BUDGET" ]; then
    secs=$((FUZZ_BUDGET / rounds))
    [ "$secs" -ge 1 ] || secs=1
    echo "fuzz: ${#names[@]} targets, $jobs at a time, within ${FUZZ_BUDGET} s: ${secs} s each"
fi

B=build-asan
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
ASAN_BUILD_ONLY=1 ASAN_TARGETS="${targets[*]}" bash scripts/asan.sh

# fuzz_one NAME: one target's run; its summary or its failure goes to
# $B/fuzz-NAME.result, its log to $B/fuzz-NAME.log.
fuzz_one() {
    local n=$1 seeds=tests/fuzz/corpus/$1 work=$B/fuzz-corpus/$1 art=$B/fuzz-artifacts/$1
    local log=$B/fuzz-$1.log result=$B/fuzz-$1.result
    mkdir -p "$work" "$art"
    if [ ! -d "$seeds" ]; then
        echo "FAILED: no seed folder $seeds" >"$result"
        return
    fi
    if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$B/fuzz/fuzz_$n" -max_total_time="$secs" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$art/" "$work" "$seeds" >"$log" 2>&1; then
        { grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" || echo "passed"; } | tr '\n' ' ' >"$result"
    else
        { echo "FAILED; input in $art/, log $log:"; grep -v '^#' "$log" | tail -n 40; } >"$result"
    fi
}

echo "fuzz: ${#names[@]} targets, $jobs at a time, $secs s each"
rm -f "$B"/fuzz-*.result
running=0
for n in "${names[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true # the outcome is in the result file
        running=$((running - 1))
    fi
    fuzz_one "$n" &
    running=$((running + 1))
done
wait || true

failed=()
for n in "${names[@]}"; do
    r=$(cat "$B/fuzz-$n.result" 2>/dev/null || echo "FAILED: no result")
    if [[ $r == FAILED* ]]; then
        echo "fuzz: $n $r" >&2
        failed+=("$n")
    else
        echo "fuzz: $n $r"
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: ${#names[@]} targets passed, ${secs} s each"

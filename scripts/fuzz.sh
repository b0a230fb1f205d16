#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/fuzz_*.cpp) with clang, libFuzzer, ASan
# and UBSan into build-fuzz, and runs each for SECONDS with its seed corpus.
#   bash scripts/fuzz.sh SECONDS [name...]     (name: textfile, not fuzz_textfile)
# Fails when a target crashes or breaks its property; the input is then in
# build-fuzz/artifacts/<name>/ (add it to tests/fuzz/corpus/<name>/ with the
# fix, so the corpus replay of the unit tests keeps it fixed). New inputs the
# runs find stay in build-fuzz/corpus/<name>/ and feed the next run.
# FUZZ_BUDGET=SECS caps the time of all runs together (each gets its share).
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
if [ -n "${FUZZ_BUDGET:-}" ] && [ $((secs * ${#names[@]})) -gt "$FUZZ_BUDGET" ]; then
    secs=$((FUZZ_BUDGET / ${#names[@]}))
    [ "$secs" -ge 1 ] || secs=1
    echo "fuzz: ${#names[@]} targets within ${FUZZ_BUDGET} s: ${secs} s each"
fi

B=build-fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$B" -DDORVEK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
cmake --build "$B" -j"$(nproc)" --target "${targets[@]}"

failed=()
for n in "${names[@]}"; do
    seeds=tests/fuzz/corpus/$n
    work=$B/corpus/$n
    art=$B/artifacts/$n
    mkdir -p "$work" "$art"
    [ -d "$seeds" ] || { echo "fuzz: $n has no seed folder $seeds" >&2; failed+=("$n"); continue; }
    echo "fuzz: $n for $secs s"
    log=$B/fuzz-$n.log
    if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$B/fuzz/fuzz_$n" -max_total_time="$secs" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$art/" "$work" "$seeds" >"$log" 2>&1; then
        grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" | tr '\n' ' ' | sed "s/^/fuzz: $n /"
        echo
    else
        echo "fuzz: $n FAILED; input in $art/, log $log:" >&2
        grep -v '^#' "$log" | tail -n 40 >&2
        failed+=("$n")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: ${#names[@]} targets passed, ${secs} s each"

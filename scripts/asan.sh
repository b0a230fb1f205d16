#!/usr/bin/env bash
# The sanitizer tree ./build-asan: builds the project with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer (-DDORVEK_SANITIZE=ON: no
# benchmark, no installer; the fuzz targets are libFuzzer programs there,
# scripts/fuzz.sh runs them) and runs the unit tests in it; the first fault
# ends its test with a stack trace. Arguments go to ctest (default: -L unit).
# Needs the build, test and ci packages (scripts/install-deps.sh).
#   ASAN_BUILD_ONLY=1  configures and builds only (scripts/fuzz.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
# -O1: a plain debug build runs the tests under the sanitizers several times slower.
args=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DBUILD_TESTING=ON -DDORVEK_SANITIZE=ON
      -DCMAKE_CXX_COMPILER=clang++)
if [ -n "${DORVEK_WERROR:-}" ]; then args+=(-DDORVEK_WERROR="$DORVEK_WERROR"); fi
cmake -S . -B build-asan "${args[@]}" >/dev/null
if [ -n "${ASAN_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build build-asan -j"$(nproc)" --target $ASAN_TARGETS
else
  cmake --build build-asan -j"$(nproc)"
fi
[ "${ASAN_BUILD_ONLY:-0}" = 1 ] && exit 0
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
cd build-asan
if [ $# -eq 0 ]; then set -- -L unit; fi
ctest --output-on-failure -j"$(nproc)" "$@"

#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer into
# ./build-asan (Debug) and runs the unit tests there; the first fault ends
# its test with a stack trace. Arguments go to ctest (default: -L unit).
# Needs the build and test packages (scripts/install-deps.sh build test).
set -euo pipefail
cd "$(dirname "$0")/.."
san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
args=(-DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON
      -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san")
if [ -n "${DORVEK_WERROR:-}" ]; then args+=(-DDORVEK_WERROR="$DORVEK_WERROR"); fi
cmake -S . -B build-asan "${args[@]}" >/dev/null
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1:fast_unwind_on_malloc=0:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
cd build-asan
if [ $# -eq 0 ]; then set -- -L unit; fi
ctest --output-on-failure -j"$(nproc)" "$@"

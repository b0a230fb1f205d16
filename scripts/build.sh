#!/usr/bin/env bash
# Configures and builds ./build (programs in build/bin): everything, or only
# the targets given (scripts/run.sh builds "dorvek message").
# Settings from the environment, each kept as the build folder has it when unset:
#   BUILD_TESTING  ON: the tests and benchmarks too; OFF: the programs only
#   DORVEK_WERROR  ON: warnings are errors (CI)
#   BUILD_TYPE     RelWithDebInfo unless given
set -euo pipefail
cd "$(dirname "$0")/.."
args=(-DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}")
if [ -n "${BUILD_TESTING:-}" ]; then args+=(-DBUILD_TESTING="$BUILD_TESTING"); fi
if [ -n "${DORVEK_WERROR:-}" ]; then args+=(-DDORVEK_WERROR="$DORVEK_WERROR"); fi
cmake -S . -B build "${args[@]}" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi

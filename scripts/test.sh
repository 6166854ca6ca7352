#!/usr/bin/env bash
# Sets up, builds and runs every test. One build serves both checks CI needs: warnings are
# errors and the whole suite runs under the address + undefined sanitizers.
#   SLIME_TEST_PRESET=ci     the plain optimised build instead (faster to run locally)
#   SLIME_TEST_PRESET=tsan   the thread sanitizer build (the threaded services)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

preset=${SLIME_TEST_PRESET:-asan}
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$jobs"
ctest --preset "$preset" -j"$jobs" --timeout 600

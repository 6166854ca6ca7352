#!/usr/bin/env bash
# Sets up, builds and runs every test: the warnings-as-errors build with the whole suite, then
# the address + undefined sanitizer build with the suite again.
# SLIME_SKIP_SANITIZER=1 skips the second build (for a quick local run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

cmake --preset ci >/dev/null
cmake --build --preset ci -j"$jobs"
ctest --preset ci -j"$jobs" --timeout 300

if [ "${SLIME_SKIP_SANITIZER:-0}" != "1" ]; then
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j"$jobs" --timeout 600
fi

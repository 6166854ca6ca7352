#!/usr/bin/env bash
# Sets up, builds and runs every test. One build serves both checks CI needs: warnings are
# errors and the whole suite runs under the address + undefined sanitizers. A short fuzz run
# of every stored- and downloaded-text parser follows (scripts/fuzz.sh). The browser build is
# made first (scripts/web.sh build; its libraries are kept in build/web-deps), and the suite
# plays it in headless Chromium.
#   SLIME_TEST_PRESET=ci     the plain optimised build instead (faster to run locally)
#   SLIME_TEST_PRESET=tsan   the thread sanitizer build (the threaded services)
#   SLIME_WEB=0              no browser build (its test then skips)
#   SLIME_TEST_SHARDS=N      the cases in N processes (default eight per core; 0: one per case)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

preset=${SLIME_TEST_PRESET:-asan}
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

if [ "${SLIME_WEB:-1}" != 0 ]; then
  SLIME_WEB_JOBS=$jobs scripts/web.sh build
  export SLIME_WEB_REQUIRED=1
fi

# The test cases run in a few processes each (gtest's shards, eight per core) rather than one
# process per case: no test keeps state in its process, and the suite then skips starting the
# game's test program some eight hundred times. A failing case is named in its shard's output;
# `build/<preset>/tests/slimetoy_tests --gtest_filter=NAME` runs it alone.
#   SLIME_TEST_SHARDS=0      one ctest test per case (ctest -R NAME then picks cases)
shards=${SLIME_TEST_SHARDS:-$((jobs * 8))}
cmake --preset "$preset" -DSLIME_TEST_SHARDS="$shards" >/dev/null
cmake --build --preset "$preset" -j"$jobs"
ctest --preset "$preset" -j"$jobs" --timeout 600

# Then every fuzz target for 20 s, as many at once as there are cores; a crash fails CI.
#   SLIME_FUZZ_SECONDS=0    skips this step (SLIME_FUZZ_SECONDS=60 fuzzes longer)
fuzz_seconds=${SLIME_FUZZ_SECONDS:-20}
if ((fuzz_seconds > 0)); then
  scripts/fuzz.sh "$fuzz_seconds"
fi

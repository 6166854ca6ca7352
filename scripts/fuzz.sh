#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang, address + undefined sanitizers) and
# runs every one of them for SECONDS (default 600), as many at once as there are cores.
#   scripts/fuzz.sh          ten minutes per target
#   scripts/fuzz.sh 20       the short run CI does after the test suite
#   FUZZ_JOBS=6              at most this many targets at once (default: the core count)
#   FUZZ_TARGETS="int_array diy_names"   only these targets
# Each target starts from its seeds in fuzz/corpus/<target>/ and keeps what it finds in
# build/fuzz/corpus/<target>/ (so a later run goes on from there). A crash, a sanitizer
# report, a leak, an input slower than 10 s or one needing more than 2 GB fails the run; the
# input is kept as build/fuzz/artifacts/<target>-crash-... (or -leak-, -timeout-, -oom-).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
jobs=${FUZZ_JOBS:-$(nproc)}
build=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)" --target fuzz_all

if [[ -n ${FUZZ_TARGETS:-} ]]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
mkdir -p "$build/logs" "$build/artifacts"

# An undefined-behaviour report stops the input like a crash does, whatever options the caller
# set (scripts/test.sh sets its own; the last occurrence of an option wins).
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}:halt_on_error=1"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

run_one() {
  local t=$1
  local corpus=$build/corpus/$t
  mkdir -p "$corpus"
  local seeds=()
  [[ -d fuzz/corpus/$t ]] && seeds=("fuzz/corpus/$t")
  "$build/fuzz/fuzz_$t" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" >"$build/logs/$t.log" 2>&1
}

echo "fuzzing ${#targets[@]} targets for ${seconds} s each, ${jobs} at once"
start=$(date +%s)
declare -A pid_of
failed=()
running=0
finish_one() {
  # Waits for any one target and reports it.
  local done_pid rc=0
  wait -n -p done_pid || rc=$?
  running=$((running - 1))
  local t
  for t in "${!pid_of[@]}"; do
    [[ ${pid_of[$t]} == "$done_pid" ]] || continue
    unset "pid_of[$t]"
    local log=$build/logs/$t.log
    local line execs speed
    line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
    execs=$(sed -n 's/^stat::number_of_executed_units:[[:space:]]*//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$log" | tail -1)
    if [[ $rc -eq 0 ]]; then
      printf '%-26s ok      %12s executions  %8s exec/s  %s\n' "$t" "${execs:-?}" "${speed:-?}" "$line"
    else
      printf '%-26s FAILED  (exit %s) %s executions; log %s\n' "$t" "$rc" "${execs:-?}" "$log"
      grep -E 'ERROR:|SUMMARY:|runtime error|invariant broken|Test unit written' "$log" | head -8 | sed 's/^/    /'
      failed+=("$t")
    fi
  done
}
for t in "${targets[@]}"; do
  if [[ ! -x $build/fuzz/fuzz_$t ]]; then
    echo "$t: no such fuzz target" >&2
    failed+=("$t")
    continue
  fi
  while ((running >= jobs)); do finish_one; done
  run_one "$t" &
  pid_of[$t]=$!
  running=$((running + 1))
done
while ((running > 0)); do finish_one; done

echo "fuzzing took $(($(date +%s) - start)) s"
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi

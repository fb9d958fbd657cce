#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/) and runs them, then builds the libFuzzer targets (build-fuzz/)
# and runs each for a bounded time from its committed seed corpus. Any
# sanitizer report, failed test or fuzzer finding fails the script.
#
#   VEMO_FUZZ_SECONDS  time per fuzz target (default 60); the targets run side
#                      by side, so this is also about the wall time of the step
#
# New inputs a fuzzer finds stay in build-fuzz/fuzz-work/; nothing is copied
# into fuzz/corpus/ here (tools/fuzz-campaign.sh does that after long runs).
# A crashing input is left in build-fuzz/fuzz-artifacts/<target>/ and its path
# printed; once the fault is fixed, commit it to fuzz/corpus/<target>/ as a
# regression case. Flags and sanitizer options: fuzz/settings.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
start=$SECONDS

tools/install-deps.sh

fuzz_seconds="${VEMO_FUZZ_SECONDS:-60}"
source fuzz/settings.sh

echo "== Sanitizer build (build-asan)"
cmake -S . -B build-asan -G Ninja \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$sanitize_flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize_flags" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize_flags" \
  -DVEMO_BUILD_BENCHMARKS=OFF
cmake --build build-asan --parallel
ctest --test-dir build-asan --output-on-failure --parallel 2

echo "== Fuzz targets (build-fuzz)"
targets=("${fuzz_targets[@]}")
build_fuzz_targets "${targets[@]}"

pids=()
for t in "${targets[@]}"; do
  work="build-fuzz/fuzz-work/$t"
  artifacts="build-fuzz/fuzz-artifacts/$t"
  rm -rf "$work" "$artifacts"
  mkdir -p "$work" "$artifacts"
  # The first directory receives what the run discovers; the committed seeds
  # are only read.
  ASAN_OPTIONS="$fuzz_asan_options" "build-fuzz/fuzz/$t" -max_total_time="$fuzz_seconds" "${fuzz_run_flags[@]}" -max_len="${fuzz_max_len[$t]}" \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$t" \
    >"build-fuzz/fuzz-work/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log="build-fuzz/fuzz-work/$t.log"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$t: clean, $runs executions in ${fuzz_seconds} s"
  else
    failed=1
    echo "$t: FAILED"
    tail -n 60 "$log"
    for f in "build-fuzz/fuzz-artifacts/$t"/*; do
      [ -e "$f" ] && echo "$t: failing input left at $root/$f"
    done
  fi
done

echo "sanitize-and-fuzz: $((SECONDS - start)) s"
exit "$failed"

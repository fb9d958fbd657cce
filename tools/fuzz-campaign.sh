#!/usr/bin/env bash
# A fuzzing campaign: runs each libFuzzer target in turn, on one core, until
# it has executed a given number of inputs, with the sanitizers and flags of
# CI's build (fuzz/settings.sh, build-fuzz/); merges what the runs found into
# the committed corpora; prints a table of executions, rate (over the run's
# wall time), final coverage, inputs added and findings per target.
#
#   tools/fuzz-campaign.sh [-runs=N] [target...]
#
#   -runs=N   executions per target, the corpus's own included (default
#             10000000)
#   target    any of the targets fuzz/settings.sh lists (fuzz_targets); all
#             of them when none is named
#
# Each run starts from fuzz/corpus/<target>/ and collects its new inputs in
# build-fuzz/campaign/<target>/; those are then merged (-merge=1) into
# fuzz/corpus/<target>/, which copies only the inputs that reach coverage the
# corpus did not, so it stays small. Review and commit what was added.
#
# A finding stops that target's run (libFuzzer stops at the first one) and
# leaves the input in build-fuzz/campaign-artifacts/<target>/; the campaign
# goes on with the next target, prints the paths and exits non-zero. Once the
# fault is fixed, commit the input to fuzz/corpus/<target>/ as a regression
# case. The columns: cov is libFuzzer's count of covered code edges, ft its
# count of features (edges with hit-count buckets and the like).
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/settings.sh

runs=10000000
targets=()
for arg in "$@"; do
  case "$arg" in
    -runs=*) runs=${arg#-runs=} ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *)
      if [[ " ${fuzz_targets[*]} " != *" $arg "* ]]; then
        echo "fuzz-campaign: unknown target or option '$arg' (targets: ${fuzz_targets[*]})" >&2
        exit 2
      fi
      targets+=("$arg") ;;
  esac
done
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz-campaign: -runs needs a positive whole number, not '$runs'" >&2
  exit 2
fi
[ ${#targets[@]} -eq 0 ] && targets=("${fuzz_targets[@]}")

tools/install-deps.sh
build_fuzz_targets "${targets[@]}"

# The value of libFuzzer's final statistic $2 in log $1, or "?".
final_stat() {
  local value
  value=$(sed -n "s/^stat::$2: *//p" "$1" | tail -n 1)
  echo "${value:-?}"
}

# The last "cov: X ft: Y" that libFuzzer reported in log $1, as "X Y".
last_coverage() {
  local line
  line=$(grep -E '^#[0-9]+.* cov: [0-9]+ ft: [0-9]+' "$1" | tail -n 1 || true)
  if [ -n "$line" ]; then
    sed -E 's/.* cov: ([0-9]+) ft: ([0-9]+).*/\1 \2/' <<<"$line"
  else
    echo "? ?"
  fi
}

rows=()
failed=0
for t in "${targets[@]}"; do
  work="build-fuzz/campaign/$t"
  artifacts="build-fuzz/campaign-artifacts/$t"
  log="build-fuzz/campaign/$t.log"
  rm -rf "$work" "$artifacts"
  mkdir -p "$work" "$artifacts"

  echo "== $t: $runs executions"
  status=clean
  started=$(date +%s.%N)
  # The first directory receives what the run discovers; the corpus is only read.
  if ! ASAN_OPTIONS="$fuzz_asan_options" "build-fuzz/fuzz/$t" -runs="$runs" "${fuzz_run_flags[@]}" -max_len="${fuzz_max_len[$t]}" \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$t" >"$log" 2>&1; then
    status=FAILED
    failed=1
    tail -n 60 "$log"
  fi
  finished=$(date +%s.%N)

  merge_log="build-fuzz/campaign/$t.merge.log"
  ASAN_OPTIONS="$fuzz_asan_options" "build-fuzz/fuzz/$t" -merge=1 "${fuzz_run_flags[@]}" -max_len="${fuzz_max_len[$t]}" \
    -artifact_prefix="$artifacts/" "fuzz/corpus/$t" "$work" >"$merge_log" 2>&1 ||
    { echo "$t: merge failed, see $merge_log"; failed=1; }
  added=$(sed -nE 's/^MERGE-OUTER: ([0-9]+) new files.*/\1/p' "$merge_log" | tail -n 1)

  findings=0
  for f in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
    [ -e "$f" ] || continue
    findings=$((findings + 1))
    echo "$t: finding left at $(pwd)/$f"
  done
  [ "$status" = FAILED ] && [ "$findings" -eq 0 ] && findings="? (see $log)"

  # libFuzzer's own rate is in whole seconds, which a short run rounds to 0.
  executions=$(final_stat "$log" number_of_executed_units)
  rate="?"
  [ "$executions" != "?" ] &&
    rate=$(awk -v n="$executions" -v from="$started" -v to="$finished" 'BEGIN { printf "%d", n / (to - from) }')
  read -r cov ft < <(last_coverage "$log")
  rows+=("$(printf '%-20s %12s %9s %6s %7s %6s  %s' "$t" "$executions" "$rate" "$cov" "$ft" "${added:-?}" \
    "$findings")")
done

echo
printf '%-20s %12s %9s %6s %7s %6s  %s\n' target executions exec/s cov ft added findings
printf '%s\n' "${rows[@]}"
exit "$failed"

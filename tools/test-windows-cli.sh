#!/usr/bin/env bash
# Builds the core and vemo-calc for Windows x64 with mingw-w64 (build-win/, or
# $VEMO_WIN_BUILD_DIR; no Qt needed) and tests vemo-calc.exe under Wine:
# - the command-line tests of tests/cli (ctest, Wine as the emulator);
# - every case file of tests/cli/cases/ and examples/, as a report and with
#   --summary: exit status, standard output and standard error byte for byte
#   those of the Linux vemo-calc in build/ (or $VEMO_BUILD_DIR);
# - a case file opened as D:\项目\节点.json, the report written to
#   D:\报告\计算书.htm, then replaced by a second run.
# CI runs it after the Linux build. The words of $VEMO_CMAKE_ARGS go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS

tools/install-windows-deps.sh
native="${VEMO_BUILD_DIR:-build}/cli/vemo-calc"
if [ ! -x "$native" ]; then
  echo "test-windows-cli: $native is missing; tools/build.sh builds it" >&2
  exit 1
fi

win_dir="${VEMO_WIN_BUILD_DIR:-build-win}"
read -r -a extra_args <<<"${VEMO_CMAKE_ARGS:-}"
cmake -S . -B "$win_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DVEMO_BUILD_GUI=OFF -DVEMO_BUILD_BENCHMARKS=OFF "${extra_args[@]}"
cmake --build "$win_dir" --parallel
exe="$win_dir/cli/vemo-calc.exe"

source tools/wine-prefix.sh

failed=0
ctest --test-dir "$win_dir" --output-on-failure --parallel 2 || failed=1

# Runs "$@" and leaves its standard output, standard error and exit status
# in $1.out, $1.err, $1.rc.
run_into() {
  local into=$1
  shift
  local rc=0
  "$@" >"$into.out" 2>"$into.err" || rc=$?
  echo "$rc" >"$into.rc"
}

work=$(mktemp -d)
compared=0
for case_file in tests/cli/cases/*.json examples/*.json; do
  for mode in report summary; do
    args=("$case_file")
    [ "$mode" = summary ] && args+=(--summary)
    name="$work/$(basename "$case_file" .json).$mode"
    run_into "$name.linux" "$native" "${args[@]}"
    run_into "$name.windows" "${wine_cmd[@]}" "$exe" "${args[@]}"
    for part in rc out err; do
      if ! cmp -s "$name.linux.$part" "$name.windows.$part"; then
        echo "FAILED: $case_file ($mode): the $part differs from Linux'"
        failed=1
      fi
    done
    compared=$((compared + 1))
  done
done
echo "vemo-calc.exe against vemo-calc: $compared runs compared"

# A drive letter and Chinese names, as a user's case file has them.
drive="$work/drive-d"
mkdir -p "$drive/项目"
cp examples/shear-three-bolts.json "$drive/项目/节点.json"
ln -s "$drive" "$WINEPREFIX/dosdevices/d:"
for run in first second; do
  if "${wine_cmd[@]}" "$exe" 'D:\项目\节点.json' -o 'D:\报告\计算书.htm' &&
    cmp -s "$drive/报告/计算书.htm" tests/cli/expected/shear-three-bolts.htm; then
    echo "D:\\项目\\节点.json -> D:\\报告\\计算书.htm ($run run): the Linux bytes"
  else
    echo "FAILED: D:\\项目\\节点.json -> D:\\报告\\计算书.htm ($run run)"
    failed=1
  fi
done
leftovers=$(find "$drive/报告" -name '.vemo-*' | wc -l)
if [ "$leftovers" -ne 0 ]; then
  echo "FAILED: $leftovers temporary files left beside the report"
  failed=1
fi
rm -rf "$work"

echo "test-windows-cli: $((SECONDS - start)) s"
exit "$failed"

#!/usr/bin/env bash
# Tests the Windows zip (dist/Vemo-<version>-win64.zip, made by
# tools/build-windows.sh) as a user on Windows meets it: unpacked into a
# folder with a Chinese name in a fresh Wine prefix, on Xvfb, with a drive D:
# holding the case files.
# - Vemo.exe D:\项目\节点.json starts, shows the main dialog with the case
#   (screenshot main.png), 计算 (its default button, Enter) writes the report
#   to %LOCALAPPDATA%, byte for byte the Linux report of that case, and shows
#   the results window (results.png);
# - the opened file is among the recent files in the registry;
# - a second case, named by its path on Wine's drive Z:, gives its Linux
#   report too;
# - vemo-calc.exe from the zip gives the Linux report.
# Screenshots land in build-win-app/test-windows/ (or $VEMO_WIN_APP_BUILD_DIR).
# Needs the zip: without Qt for Windows in ~/.cache/vemo it says so and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

version=$(sed -n 's/^project(Vemo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="dist/Vemo-$version-win64.zip"
if [ ! -f "$zip" ]; then
  echo "test-windows: $zip is missing; tools/build-windows.sh builds it" >&2
  exit 1
fi
tools/install-windows-deps.sh --gui

artifacts="$root/${VEMO_WIN_APP_BUILD_DIR:-build-win-app}/test-windows"
rm -rf "$artifacts"
mkdir -p "$artifacts"

# A display of our own for the run.
display_number=$((90 + RANDOM % 100))
while [ -e "/tmp/.X11-unix/X$display_number" ]; do display_number=$((display_number + 1)); done
export DISPLAY=":$display_number"
Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

source tools/wine-prefix.sh
stop_all() {
  stop_wine_prefix
  kill "$xvfb_pid" 2>/dev/null || true
}
trap stop_all EXIT

install_dir="$WINEPREFIX/drive_c/绿色软件"
mkdir -p "$install_dir"
unzip -q "$zip" -d "$install_dir"
app="$install_dir/Vemo-$version-win64"

drive="$WINEPREFIX/drive-d"
mkdir -p "$drive/项目"
cp examples/shear-three-bolts.json "$drive/项目/节点.json"
ln -s "$drive" "$WINEPREFIX/dosdevices/d:"

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}

# Waits up to $2 seconds for a window whose title contains $1; prints its id.
wait_for_window() {
  local deadline=$((SECONDS + $2)) id
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# Waits up to $2 seconds for file $1 to exist.
wait_for_file() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    [ -f "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

screenshot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$artifacts/$1"; }

# Opens case $1 (as Vemo.exe is given it) in Vemo.exe, calculates and checks
# the report against $2; screenshots named $3-main.png, $3-results.png and,
# once the results window is closed, $3-drawing.png.
run_case() {
  local case_arg=$1 expected=$2 shot=$3
  local report
  find "$WINEPREFIX/drive_c/users" -name quenby.htm -delete 2>/dev/null || true
  (cd "$app" && exec wine Vemo.exe "$case_arg") >"$artifacts/$shot.log" 2>&1 &
  local vemo_pid=$!
  local main
  if ! main=$(wait_for_window "螺栓群内力计算" 120); then
    fail "$shot: Vemo.exe showed no main dialog"
    screenshot "$shot-nothing.png"
    kill "$vemo_pid" 2>/dev/null || true
    return
  fi
  # The case file is opened once the dialog is up: its name enters the title.
  local deadline=$((SECONDS + 30))
  until xdotool getwindowname "$main" | grep -q "$(basename "${case_arg//\\//}" .json)"; do
    [ $SECONDS -lt $deadline ] || break
    sleep 0.2
  done
  screenshot "$shot-main.png"
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  xdotool key Return
  report=$(wait_for_window "计算结果" 60 >/dev/null && find "$WINEPREFIX/drive_c/users" -name quenby.htm | head -n 1 || true)
  if [ -z "$report" ]; then
    fail "$shot: no results window or no report after 计算"
  else
    wait_for_file "$report" 10 || true
    cmp -s "$report" "$expected" && echo "$shot: the report is the Linux report ($(basename "$expected"))" ||
      fail "$shot: the report differs from $expected"
    echo "$shot: report at ${report#"$WINEPREFIX"/}"
  fi
  screenshot "$shot-results.png"
  # Closed, the results window uncovers the drawing with the run's results.
  xdotool key Escape
  local deadline_closed=$((SECONDS + 20))
  while xdotool search --onlyvisible --name "计算结果" >/dev/null 2>&1 && [ $SECONDS -lt $deadline_closed ]; do
    sleep 0.2
  done
  screenshot "$shot-drawing.png"
  kill "$vemo_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  wineserver -p
}

run_case 'D:\项目\节点.json' tests/cli/expected/shear-three-bolts.htm chinese-path
# The file just opened is a recent file, kept in the registry (Wine writes
# HKEY_CURRENT_USER to user.reg when its server stops, as run_case makes it).
if grep -q '^\[Software\\\\Qinghe\\\\Vemo\]' "$WINEPREFIX/user.reg" &&
  grep -q '^"recentFiles"=' "$WINEPREFIX/user.reg"; then
  echo "settings: the recent files in HKCU\Software\Qinghe\Vemo"
else
  fail "settings: no recentFiles under HKCU\Software\Qinghe\Vemo in the registry"
fi
# The same checkout seen from Windows: Wine's drive Z: is the Unix root.
run_case "$(winepath -w "$root/examples/tension-four-bolts.json")" tests/cli/expected/tension-four-bolts.htm drive-z

if (cd "$app" && wine vemo-calc.exe 'D:\项目\节点.json') >"$artifacts/vemo-calc.htm" &&
  cmp -s "$artifacts/vemo-calc.htm" tests/cli/expected/shear-three-bolts.htm; then
  echo "vemo-calc.exe from the zip: the Linux report"
else
  fail "vemo-calc.exe from the zip"
fi

echo "test-windows: screenshots in $artifacts"
exit "$failed"

#!/usr/bin/env bash
# Sets up, builds and starts Vemo. Without a display it runs the command-line
# tool on the worked example and says where the report is.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
build_dir="${VEMO_BUILD_DIR:-build}"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$build_dir/app/Vemo"
fi
out="${XDG_CACHE_HOME:-$HOME/.cache}/vemo-cli/example-report.htm"
"$build_dir/cli/vemo-calc" examples/shear-three-bolts.json -o "$out"
echo "No display: ran vemo-calc on examples/shear-three-bolts.json."
echo "Report (GBK HTML): $out"

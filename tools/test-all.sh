#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
build_dir="${VEMO_BUILD_DIR:-build}"
ctest --test-dir "$build_dir" --output-on-failure --parallel 2

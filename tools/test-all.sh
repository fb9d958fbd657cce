#!/usr/bin/env bash
# Sets up, builds and runs every test: the desktop build's, then the page's
# in headless Chromium. Both run even when the first fails.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
build_dir="${VEMO_BUILD_DIR:-build}"
web_dir="${VEMO_WEB_BUILD_DIR:-build-web}"
failed=0
ctest --test-dir "$build_dir" --output-on-failure --parallel 2 || failed=1
ctest --test-dir "$web_dir" --output-on-failure --parallel 2 || failed=1
exit "$failed"

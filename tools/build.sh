#!/usr/bin/env bash
# Configures and builds Vemo in build/ (or $VEMO_BUILD_DIR), then the page in
# build-web/ (or $VEMO_WEB_BUILD_DIR; tools/build-web.sh). Arguments go to the
# desktop build's cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VEMO_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build_dir" --parallel
tools/build-web.sh -DVEMO_NATIVE_BUILD_DIR="$(realpath "$build_dir")"

#!/usr/bin/env bash
# Configures and builds Vemo in build/ (or $VEMO_BUILD_DIR), then the page in
# build-web/ (or $VEMO_WEB_BUILD_DIR; tools/build-web.sh). Extra arguments go
# to the desktop build's configure step; the words of $VEMO_CMAKE_ARGS to both.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VEMO_BUILD_DIR:-build}"
read -r -a extra_args <<<"${VEMO_CMAKE_ARGS:-}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra_args[@]}" "$@"
cmake --build "$build_dir" --parallel
tools/build-web.sh "${extra_args[@]}" -DVEMO_NATIVE_BUILD_DIR="$(realpath "$build_dir")"

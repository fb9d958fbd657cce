#!/usr/bin/env bash
# Configures and builds Vemo in build/ (or $VEMO_BUILD_DIR). Extra arguments,
# and the words of $VEMO_CMAKE_ARGS, go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VEMO_BUILD_DIR:-build}"
read -r -a extra_args <<<"${VEMO_CMAKE_ARGS:-}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra_args[@]}" "$@"
cmake --build "$build_dir" --parallel

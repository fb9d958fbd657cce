#!/usr/bin/env bash
# Configures and builds the page, the core in WebAssembly, in build-web/ (or
# $VEMO_WEB_BUILD_DIR); the site ends up in build-web/site/ and, packed, in
# dist/vemo-web.zip. Arguments go to cmake. With -DVEMO_NATIVE_BUILD_DIR=DIR
# (tools/build.sh passes it) the browser tests are registered, comparing the
# page with the desktop build in DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
web_dir="${VEMO_WEB_BUILD_DIR:-build-web}"
if ! command -v emcmake >/dev/null 2>&1; then
  echo "build-web.sh: Emscripten (emcmake) is not installed; tools/install-deps.sh installs it" >&2
  exit 1
fi
emcmake cmake -S web -B "$web_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$web_dir" --parallel

# The site as one file for engineers without a web server (the build packs
# it): unpacked anywhere, its index.html runs opened from disk.
mkdir -p dist
cp "$web_dir/vemo-web.zip" dist/vemo-web.zip
echo "build-web.sh: wrote dist/vemo-web.zip"

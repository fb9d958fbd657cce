#!/usr/bin/env bash
# Sets up and builds the page (tools/build-web.sh), then serves it on
# http://127.0.0.1:8080/ ($VEMO_WEB_PORT sets the port) until interrupted.
# The built page also works opened as a file: build-web/site/index.html.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build-web.sh
site="$(realpath "${VEMO_WEB_BUILD_DIR:-build-web}")/site"
port="${VEMO_WEB_PORT:-8080}"
echo "Vemo in the browser: http://127.0.0.1:$port/  (or open $site/index.html)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"

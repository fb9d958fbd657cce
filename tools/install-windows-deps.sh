#!/usr/bin/env bash
# Installs what the Windows build and its tests need on Debian 12: the
# mingw-w64 cross compilers (posix thread model, made the default through
# update-alternatives, so std::thread and friends are there) and Wine with
# Xvfb to run the programs.
#   --qt-source  also adds a deb-src entry beside apt's Debian entry, so that
#                `apt-get source qt6-base` can fetch the Qt sources
#                tools/build-windows.sh builds for Windows, and the tools
#                that build and zip it;
#   --gui        also what drives and photographs the desktop program on
#                Xvfb (tools/test-windows.sh): xdotool, xwd, netpbm, unzip.
set -euo pipefail
cd "$(dirname "$0")/.."

want_source=0
want_gui=0
for arg in "$@"; do
  case "$arg" in
    --qt-source) want_source=1 ;;
    --gui) want_gui=1 ;;
    *) echo "install-windows-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 xvfb xauth
)
# The host's Qt of the same version lends its moc, rcc and uic to the build
# for Windows, and its Chinese translation of Qt's own texts to the zip.
[ "$want_source" -eq 1 ] && packages+=(dpkg-dev zip ninja-build cmake perl qt6-base-dev qt6-base-dev-tools
  qt6-translations-l10n)
[ "$want_gui" -eq 1 ] && packages+=(xdotool x11-apps netpbm unzip)

sources=/etc/apt/sources.list.d/debian.sources
updated=0
if [ "$want_source" -eq 1 ] && [ -f "$sources" ] && ! grep -q '^Types:.*deb-src' "$sources"; then
  # The first stanza is Debian's own archive; give it the source type too.
  "${sudo_cmd[@]}" sed -i '0,/^Types: deb$/s//Types: deb deb-src/' "$sources"
  "${sudo_cmd[@]}" apt-get update -q
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$updated" -eq 1 ] || "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

for tool in gcc g++; do
  "${sudo_cmd[@]}" update-alternatives --set "x86_64-w64-mingw32-$tool" "/usr/bin/x86_64-w64-mingw32-$tool-posix" >/dev/null
done

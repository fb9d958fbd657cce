#!/usr/bin/env bash
# Builds Qt 6.4.2 for Windows x64 (mingw-w64, posix threads) from Debian's
# own source package, with only what Vemo uses: Core, Gui, Widgets,
# PrintSupport, the windows platform plugin and the styles. Installs it into
# $VEMO_QT_WIN_PREFIX (default ~/.cache/vemo/qt-6.4.2-mingw64), outside the
# checkout, and does nothing when that prefix is already complete. The host
# tools (moc, rcc, uic) are the machine's own Qt 6.4.2 (QT_HOST_PATH).
#
# About 50 minutes at -j2 on idle cores. It runs at the lowest CPU and I/O
# priority, so other work on the machine keeps the cores it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

qt_version=6.4.2
prefix="${VEMO_QT_WIN_PREFIX:-$HOME/.cache/vemo/qt-$qt_version-mingw64}"
work="${VEMO_QT_WIN_WORK:-$HOME/.cache/vemo/qt-$qt_version-mingw64-build}"
stamp="$prefix/.vemo-complete"

if [ -f "$stamp" ]; then
  echo "Qt for Windows: using $prefix"
  exit 0
fi

tools/install-windows-deps.sh --qt-source

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case "$host_version" in
  "$qt_version"+*) ;;
  *) echo "build-qt-windows: the host Qt is $host_version, not $qt_version; moc and uic must match" >&2; exit 1 ;;
esac

mkdir -p "$work"
src="$work/qt6-base-$qt_version+dfsg"
if [ ! -f "$src/CMakeLists.txt" ]; then
  (cd "$work" && apt-get source -q "qt6-base=$host_version")
fi

# Each choice below is needed: Debian's source has no tablet (wintab) code;
# opengl off alone leaves dynamic OpenGL on; direct2d stays at its default
# (turned off it breaks the link of this version).
nice_cmd=(nice -n 19)
command -v ionice >/dev/null 2>&1 && nice_cmd+=(ionice -c 3)
"${nice_cmd[@]}" cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR= \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dynamicgl=OFF \
  -DFEATURE_tabletevent=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_sql=OFF -DFEATURE_printsupport=ON
"${nice_cmd[@]}" cmake --build "$work/build" --parallel 2
"${nice_cmd[@]}" cmake --install "$work/build"
touch "$stamp"
echo "Qt for Windows: installed in $prefix"

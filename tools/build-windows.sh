#!/usr/bin/env bash
# Builds Vemo for Windows x64 on this Debian machine and packs the portable
# folder as dist/Vemo-<version>-win64.zip:
#
#   Vemo.exe, vemo-calc.exe         the desktop program and the command line
#   Qt6Core/Gui/Widgets/PrintSupport.dll, libstdc++-6.dll, libgcc_s_seh-1.dll,
#   libwinpthread-1.dll             exactly the DLLs they load, found by
#                                   walking their import tables
#   platforms/qwindows.dll          Qt's Windows platform plugin (without it
#                                   the program cannot start)
#   styles/qwindowsvistastyle.dll   the native look
#   translations/qtbase_zh_CN.qm    Qt's own texts in Chinese
#   qt.conf                         tells Qt these paths are beside the program
#   说明.txt                        a short note for the user
#
# Qt for Windows is built first, once, into ~/.cache/vemo/ (see
# tools/build-qt-windows.sh; about 50 minutes on two idle cores, then
# reused). The programs are built in build-win-app/ (or $VEMO_WIN_APP_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
start=$SECONDS

tools/build-qt-windows.sh
qt="${VEMO_QT_WIN_PREFIX:-$HOME/.cache/vemo/qt-6.4.2-mingw64}"
mingw=x86_64-w64-mingw32

build_dir="${VEMO_WIN_APP_BUILD_DIR:-build-win-app}"
read -r -a extra_args <<<"${VEMO_CMAKE_ARGS:-}"
# qt-cmake chains our toolchain file after Qt's own; the path recorded when
# Qt was built may be another checkout's, so this one's is named.
"$qt/bin/qt-cmake" -S . -B "$build_dir" -G Ninja \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVEMO_BUILD_TESTS=OFF -DVEMO_BUILD_BENCHMARKS=OFF "${extra_args[@]}"
cmake --build "$build_dir" --parallel 2

version=$(sed -n 's/^project(Vemo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="Vemo-$version-win64"
folder="$build_dir/$name"
rm -rf "$folder"
mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations"
cp "$build_dir/app/Vemo.exe" "$build_dir/cli/vemo-calc.exe" "$folder/"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$folder/translations/"

# The DLLs the programs and plugins import, and theirs in turn, where they
# come from Qt or the toolchain; the others are Windows' own.
dll_dirs=("$qt/bin" "/usr/lib/gcc/$mingw/12-posix" "/usr/$mingw/lib")
imports_of() { "$mingw-objdump" -p "$1" | sed -n 's/^\tDLL Name: //p'; }
pending=("$folder"/*.exe "$folder"/platforms/*.dll "$folder"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  binary=${pending[0]}
  pending=("${pending[@]:1}")
  while read -r dll; do
    [ -e "$folder/$dll" ] && continue
    for dir in "${dll_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$folder/"
        pending+=("$folder/$dll")
        break
      fi
    done
  done < <(imports_of "$binary")
done
find "$folder" -name '*.exe' -o -name '*.dll' | xargs "$mingw-strip" --strip-unneeded

printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$folder/qt.conf"
# UTF-8 with a byte-order mark and CR LF, so any Notepad shows it right.
{
  printf '\xef\xbb\xbf'
  sed 's/$/\r/' <<NOTE
Vemo $version（Windows 64 位，免安装版）

解压到任意文件夹（路径可含中文），双击 Vemo.exe 即可运行；无需安装，
不写注册表以外的系统位置。需要 Windows 8 或更高版本。

Vemo.exe       螺栓群受力计算（桌面程序）
vemo-calc.exe  命令行计算：vemo-calc 节点.json -o 计算书.htm
               （vemo-calc --help 查看用法）

计算书保存在 %LOCALAPPDATA%\\Qinghe\\Vemo\\cache\\quenby.htm，
最近打开的文件和承载力验算的设置保存在注册表 HKCU\\Software\\Qinghe\\Vemo。
删除本文件夹即卸载。
NOTE
} >"$folder/说明.txt"

mkdir -p dist
zip_path="$root/dist/$name.zip"
rm -f "$zip_path"
(cd "$build_dir" && LC_ALL=C.UTF-8 zip -q -r -X -9 "$zip_path" "$name")
echo "build-windows: $zip_path ($(du -k "$zip_path" | cut -f1) KB; folder $(du -sk "$folder" | cut -f1) KB) in $((SECONDS - start)) s"

# Cross-compiles for Windows x64 with Debian's mingw-w64 toolchain, posix
# thread model (std::thread, std::mutex and the like need it):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
# tools/install-windows-deps.sh installs the compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_vemo_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_vemo_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_vemo_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_vemo_mingw}-windres)
set(CMAKE_AR ${_vemo_mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_vemo_mingw}-ranlib CACHE FILEPATH "")

# Libraries and headers of the target come from the mingw sysroot and the
# prefixes handed in (a Qt built for Windows); programs run on the build host.
set(CMAKE_FIND_ROOT_PATH /usr/${_vemo_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine runs the test programs (ctest's cross-compiling emulator).
find_program(VEMO_WINE64 NAMES wine64 wine PATHS /usr/lib/wine)
if(VEMO_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VEMO_WINE64})
endif()

# nlohmann-json for a cross build. The library is header-only, so the build
# host's copy serves any target; its package config would put the host's
# whole /usr/include on the include path, ahead of the target's own C library
# headers, so only its own directory is linked into the build tree and used.
find_path(VEMO_HOST_NLOHMANN_INCLUDE nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_vemo_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${_vemo_host_headers})
file(CREATE_LINK ${VEMO_HOST_NLOHMANN_INCLUDE}/nlohmann ${_vemo_host_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_vemo_host_headers})

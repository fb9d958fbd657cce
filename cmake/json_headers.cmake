# nlohmann-json for a cross build (the browser's, Windows'): its headers
# alone, the build host's, as the library is header-only. Its own package
# config would put the host's /usr/include on every compile, where the host's
# C library headers would shadow the target's. This makes a directory in the
# build tree that holds only nlohmann/, the interface target json_headers over
# it, and a package config that find_package(nlohmann_json) then finds.
find_path(VEMO_JSON_INCLUDE_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED
  DOC "where the host's nlohmann/json.hpp is")

set(json_dir ${CMAKE_BINARY_DIR}/json_headers)
file(MAKE_DIRECTORY ${json_dir}/include)
file(CREATE_LINK ${VEMO_JSON_INCLUDE_DIR}/nlohmann ${json_dir}/include/nlohmann SYMBOLIC)

add_library(json_headers INTERFACE)
target_include_directories(json_headers SYSTEM INTERFACE ${json_dir}/include)

file(STRINGS ${VEMO_JSON_INCLUDE_DIR}/nlohmann/detail/abi_macros.hpp version_lines
  REGEX "^#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) [0-9]+")
set(json_version)
foreach(line IN LISTS version_lines)
  string(REGEX MATCH "VERSION_[A-Z]+ ([0-9]+)" part "${line}")
  set(part ${CMAKE_MATCH_1})
  list(APPEND json_version ${part})
endforeach()
list(JOIN json_version . json_version)
if(NOT json_version MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "cannot read nlohmann-json's version from ${VEMO_JSON_INCLUDE_DIR}/nlohmann")
endif()

file(WRITE ${json_dir}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json ALIAS json_headers)\n"
  "endif()\n")
file(WRITE ${json_dir}/nlohmann_jsonConfigVersion.cmake
  "set(PACKAGE_VERSION ${json_version})\n"
  "if(PACKAGE_FIND_VERSION VERSION_LESS_EQUAL PACKAGE_VERSION)\n"
  "  set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
  "endif()\n")
set(nlohmann_json_DIR ${json_dir} CACHE PATH "nlohmann-json's headers alone, for a cross build" FORCE)

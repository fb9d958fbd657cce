# Flags every target of ours carries, in the desktop build and in the browser
# build alike. The report prints the last decimal of sums of squares, so a
# fused multiply-add (or any fast-math licence) would change printed results;
# NaN must follow IEEE rules.
option(VEMO_WARNINGS_AS_ERRORS "Fail the build on any compiler warning (CI builds this way)" OFF)

add_library(vemo_build_flags INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(vemo_build_flags INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math)
  # GCC 12 at -O3 warns that std::string's own insert (behind "text" + a
  # string) may overlap itself (GCC bug 105329), a warning about the library,
  # not about our code; later releases no longer give it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(vemo_build_flags INTERFACE -Wno-restrict)
  endif()
elseif(MSVC)
  target_compile_options(vemo_build_flags INTERFACE /W4 /fp:precise /utf-8)
endif()
if(VEMO_WARNINGS_AS_ERRORS)
  target_compile_options(vemo_build_flags INTERFACE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
endif()

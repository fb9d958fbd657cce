# The GBK table of core/src/text/gbk_table.cpp, for a platform whose converter
# cannot encode GBK. core/tools/gbk_table_gen.cpp is compiled with the build
# host's own compiler (this build's compiler makes WebAssembly) and run at
# build time; the target vemo_gbk_table makes DIR/gbk_table_data.inc.
#
#   vemo_host_gbk_table(DIR)
function(vemo_host_gbk_table dir)
  find_program(VEMO_HOST_CXX NAMES c++ g++ clang++ REQUIRED DOC "the build host's C++ compiler")
  set(source ${VEMO_SOURCE_DIR}/core/tools/gbk_table_gen.cpp)
  add_custom_command(OUTPUT ${dir}/gbk_table_gen
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${VEMO_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -o ${dir}/gbk_table_gen ${source}
    DEPENDS ${source}
    COMMENT "Building the GBK table generator for the build host")
  add_custom_command(OUTPUT ${dir}/gbk_table_data.inc
    COMMAND ${dir}/gbk_table_gen ${dir}/gbk_table_data.inc
    DEPENDS ${dir}/gbk_table_gen
    COMMENT "Generating the GBK table from the host's iconv")
  add_custom_target(vemo_gbk_table DEPENDS ${dir}/gbk_table_data.inc)
endfunction()

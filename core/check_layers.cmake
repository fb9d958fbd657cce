# The core's layers, lowest first, and the check that no file of a lower
# layer includes a header of a higher one. Run as a test:
#   cmake -DCORE_DIR=<this folder> -P check_layers.cmake
#
# A file under src/<layer>/ belongs to that layer; src/calculate.cpp is the
# calculate layer, with model (the case as the front ends edit it) on top. Each public header (include/vemo) is listed under its layer below, so
# that a new one must be given a place. A file may include the public
# headers of its own layer and of the layers below it, and the private
# headers (src/<layer>/...) of its own layer only; text's private headers
# are the exception, shared by every layer that writes numbers or text.
cmake_minimum_required(VERSION 3.25)

set(layers text analysis check case run report view calculate model batch)

set(public_text control_escape.h gbk.h messages.h number_format.h number_parse.h text_file.h)
set(public_analysis bolt_forces.h bolt_point.h calc_type.h group_analysis.h)
set(public_check capacity_check.h capacity_check_names.h capacity_tables.h detailing_check.h detailing_inputs.h
    detailing_names.h)
set(public_case
    batch_messages.h bolt_table.h calc_case.h case_file.h combination_paste.h coordinate_list.h force_table.h grid.h load_cases.h
    load_combination.h load_texts.h native_file.h paste_messages.h project_block.h)
set(public_run calc_outcome.h calc_run.h)
set(public_report calc_report.h case_summary.h layout_sketch.h refused_report.h report_file.h report_page.h)
set(public_view layout_geometry.h results_view.h)
set(public_calculate calculation.h)
set(public_model case_model.h check_fields.h detailing_fields.h number_fields.h)
set(public_batch batch.h batch_summary.h batch_view.h)

if(NOT CORE_DIR)
  message(FATAL_ERROR "check_layers.cmake needs -DCORE_DIR=<the core's folder>")
endif()

# The layer of a public header, by its name.
function(public_layer header out)
  foreach(layer IN LISTS layers)
    if(header IN_LIST public_${layer})
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(violations 0)
macro(refuse text)
  message(SEND_ERROR "${text}")
  math(EXPR violations "${violations} + 1")
endmacro()

file(GLOB public_headers RELATIVE ${CORE_DIR}/include/vemo ${CORE_DIR}/include/vemo/*.h)
file(GLOB_RECURSE sources RELATIVE ${CORE_DIR}/src ${CORE_DIR}/src/*.h ${CORE_DIR}/src/*.cpp)
set(files)
foreach(header IN LISTS public_headers)
  list(APPEND files include/vemo/${header})
endforeach()
foreach(source IN LISTS sources)
  list(APPEND files src/${source})
endforeach()

foreach(file IN LISTS files)
  if(file MATCHES "^include/vemo/(.*)$")
    public_layer(${CMAKE_MATCH_1} own)
    if(own STREQUAL "")
      refuse("${file}: a public header without a layer; list it in check_layers.cmake")
      continue()
    endif()
  elseif(file MATCHES "^src/([^/]+)/")
    set(own ${CMAKE_MATCH_1})
    if(NOT own IN_LIST layers)
      refuse("${file}: src/${own} is not a layer; add it to check_layers.cmake")
      continue()
    endif()
  else()
    set(own calculate)
  endif()
  list(FIND layers ${own} own_rank)

  file(STRINGS ${CORE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(included MATCHES "^vemo/(.*)$")
      public_layer(${CMAKE_MATCH_1} layer)
      if(layer STREQUAL "")
        refuse("${file}: includes ${included}, a header without a layer")
        continue()
      endif()
    elseif(included MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST layers)
      set(layer ${CMAKE_MATCH_1})
      if(NOT layer STREQUAL own AND NOT layer STREQUAL "text")
        refuse("${file} (${own}): includes ${included}, a private header of ${layer}")
        continue()
      endif()
    else()
      continue()  # generated at build time, not a layer's header
    endif()
    list(FIND layers ${layer} rank)
    if(rank GREATER own_rank)
      refuse("${file} (${own}): includes ${included} of ${layer}, a higher layer")
    endif()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the core's layers (${layers}, lowest first)")
endif()
list(LENGTH files checked)
message(STATUS "${checked} files of the core keep to its layers")

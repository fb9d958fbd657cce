# Runs vemo-calc once and checks what it did.
#   VEMO_CALC   the executable
#   RUNNER      optional command that runs it, words separated by "|" (wine)
#   ARGS        its arguments separated by "|"; the word @OUT@ stands for OUT_FILE
#   STDIN_FILE  optional file fed to standard input
#   OUT_FILE    optional -o target; removed first unless KEEP_OUT
#   STAGE_FROM, STAGE_TO  optional: copy file STAGE_FROM to STAGE_TO first
#   EXPECT_EXIT expected exit status
#   EXPECT_STDOUT_FILE  optional: standard output must equal this file byte for byte
#   EXPECT_OUT_FILE     optional: OUT_FILE must equal this file byte for byte
#   EXPECT_NO_OUT       optional: OUT_FILE must not exist afterwards
#   EXPECT_STDERR       optional regular expression that standard error must match
#   EXPECT_STDOUT       optional regular expression that standard output must match
cmake_minimum_required(VERSION 3.25)

if(DEFINED OUT_FILE AND NOT KEEP_OUT)
  file(REMOVE "${OUT_FILE}")
endif()
if(DEFINED STAGE_FROM)
  get_filename_component(stage_dir "${STAGE_TO}" DIRECTORY)
  file(MAKE_DIRECTORY "${stage_dir}")
  file(COPY_FILE "${STAGE_FROM}" "${STAGE_TO}")
endif()
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "@OUT@" "${OUT_FILE}" args "${args}")
get_filename_component(work_dir "${OUT_FILE}" DIRECTORY)
if(NOT work_dir)
  set(work_dir "${CMAKE_CURRENT_BINARY_DIR}")
endif()
file(MAKE_DIRECTORY "${work_dir}")
set(stdout_file "${work_dir}/stdout.bin")

set(input_args)
if(DEFINED STDIN_FILE)
  set(input_args INPUT_FILE "${STDIN_FILE}")
endif()
string(REPLACE "|" ";" runner "${RUNNER}")
execute_process(COMMAND ${runner} "${VEMO_CALC}" ${args}
                ${input_args}
                OUTPUT_FILE "${stdout_file}"
                ERROR_VARIABLE err
                RESULT_VARIABLE rc)

if(NOT rc STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit status ${rc}, expected ${EXPECT_EXIT}; stderr: ${err}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "stderr does not match '${EXPECT_STDERR}': ${err}")
endif()
function(expect_same_bytes actual expected)
  file(SHA256 "${actual}" got)
  file(SHA256 "${expected}" want)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "${actual} differs from ${expected}")
  endif()
endfunction()
if(DEFINED EXPECT_STDOUT)
  file(READ "${stdout_file}" out)
  if(NOT out MATCHES "${EXPECT_STDOUT}")
    message(FATAL_ERROR "stdout does not match '${EXPECT_STDOUT}': ${out}")
  endif()
endif()
if(DEFINED EXPECT_STDOUT_FILE)
  expect_same_bytes("${stdout_file}" "${EXPECT_STDOUT_FILE}")
endif()
if(DEFINED EXPECT_OUT_FILE)
  expect_same_bytes("${OUT_FILE}" "${EXPECT_OUT_FILE}")
endif()
if(EXPECT_NO_OUT AND EXISTS "${OUT_FILE}")
  message(FATAL_ERROR "${OUT_FILE} was written although the run failed")
endif()

# shellcheck shell=bash disable=SC2034  # sourced; the names are used by the scripts that source it
# Sanitizer and libFuzzer settings shared by tools/sanitize-and-fuzz.sh (CI's
# short runs) and tools/fuzz-campaign.sh (long runs), so that a campaign runs
# exactly the binaries CI runs. Sourced from the source root; defines no
# behaviour of its own.

fuzz_targets=(number_format_fuzz number_parse_fuzz calculation_fuzz case_file_fuzz coordinate_list_fuzz
  combination_paste_fuzz force_table_fuzz case_model_fuzz)

sanitize_flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# ASan's options for the fuzzing runs. A run allocates a few MB at most, so a
# 16 MB quarantine still holds every block freed in a run and in the runs
# before it; with the default 256 MB each run wrote to fresh pages, and the
# page faults took a quarter of a calculation run's time.
fuzz_asan_options="$ASAN_OPTIONS:quarantine_size_mb=16"

# A formatting input is one double and a byte that says how to read it.
declare -A fuzz_max_len=([number_format_fuzz]=9 [number_parse_fuzz]=4096 [calculation_fuzz]=4096 [case_file_fuzz]=4096
  [coordinate_list_fuzz]=4096 [combination_paste_fuzz]=4096 [force_table_fuzz]=4096 [case_model_fuzz]=4096)

# Flags of every fuzzing run, besides -max_len; a hang or a runaway allocation
# is a finding too.
fuzz_run_flags=(-timeout=30 -rss_limit_mb=2048)

# Configures build-fuzz/ (the core instrumented for coverage feedback, every
# target under ASan and UBSan) and builds the given targets. -O2 rather than
# the sanitizer build's -O1: the sanitizers check the same, and a run of the
# calculation target is a fifth cheaper.
build_fuzz_targets() {
  cmake -S . -B build-fuzz -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O2 -g" \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitize_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize_flags" \
    -DVEMO_BUILD_FUZZERS=ON -DVEMO_BUILD_GUI=OFF -DVEMO_BUILD_TESTS=OFF -DVEMO_BUILD_BENCHMARKS=OFF
  cmake --build build-fuzz --parallel --target "$@"
}

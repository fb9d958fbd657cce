#pragma once

// VEMO_NO_COVERAGE_FEEDBACK marks a byte loop whose branches follow the text
// the core itself writes, not what the user gave it. The fuzz build (clang's
// coverage sanitizer) leaves such a function uninstrumented, so that fuzzing
// spends its time on the calculation rather than on tracing every byte of a
// 100-bolt report. Empty in every other build.
#if defined(__has_feature)
#if __has_feature(coverage_sanitizer)
#define VEMO_NO_COVERAGE_FEEDBACK __attribute__((no_sanitize("coverage")))
#endif
#endif
#ifndef VEMO_NO_COVERAGE_FEEDBACK
#define VEMO_NO_COVERAGE_FEEDBACK
#endif

#pragma once

// Marks a byte writer in a file that is otherwise traced: its branches are
// buffer room and digit counts, which say nothing of the calculation, and a
// fuzz build's coverage feedback on them costs more than their work. Whole
// files of such writers are listed in core/CMakeLists.txt instead. Only
// clang's coverage builds see a difference.
#if defined(__clang__)
#define VEMO_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define VEMO_NO_COVERAGE
#endif

#pragma once

#include <string>

namespace vemo::cli {

// The whole of a file named on the command line, "-" for standard input;
// false when it cannot be read.
bool ReadInputFile(const std::string& source, std::string& bytes);

// One line of standard error. Paths and case texts are the user's own and
// may hold anything; a terminal is shown no control character of theirs.
void Complain(const std::string& line);

}  // namespace vemo::cli

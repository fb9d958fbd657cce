#pragma once

#include <string>
#include <string_view>
#include <vector>

// How vemo-calc meets its command line and standard streams on each system:
// text is UTF-8 inside the program, whatever the system's own form.
namespace vemo::cli {

// The arguments after the program's name, as UTF-8. On Windows they come from
// the UTF-16 command line, so a file name in any script survives (argv holds
// them in the ANSI code page, which loses what it cannot hold).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard input and output carry bytes as they are: on Windows no CR LF
// translation and no end of input at a Ctrl-Z byte, so a report piped out is
// the report file's bytes.
void UseBinaryStandardStreams();

// Writes UTF-8 text to standard output or standard error. A Windows console
// is given the text as UTF-16, so Chinese shows whatever its code page; a
// file or a pipe gets the UTF-8 bytes.
enum class Stream { Output, Error };
void WriteText(Stream stream, std::string_view text);

}  // namespace vemo::cli

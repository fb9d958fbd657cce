#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// Reads a number the way the bolt and load fields always have: leading white
// space is skipped, then the longest prefix of the form
//   [+-] digits [. [digits]] | [+-] . digits,  then optionally  (e|E) [+-] digits
// is converted; a text without such a prefix gives 0. "inf", "nan" and hex
// forms are not numbers here. A decimal beyond the double range gives an
// infinity, one below it 0. Independent of the process locale.
// What a Chinese input method types for a number is read as its ASCII twin
// first (see AsciiNumberText), so "１００" is 100, not 0.
double ParseNumber(std::string_view text);

// A text that is a number and nothing else, as a cell of a coordinate list
// must be: after AsciiNumberText and with white space around it ignored, the
// whole text has ParseNumber's form (no unit, no second number, no thousands
// separator). Gives the value, which is infinite for a decimal beyond the
// double range, or nullopt.
std::optional<double> ParseWholeNumber(std::string_view text);

// The text (UTF-8) with the full-width forms of a number's signs made ASCII:
// ０-９ . ＋ － ｅ Ｅ become 0-9 . + - e E, and the ideographic space U+3000 a
// blank. Everything else is kept as it is.
std::string AsciiNumberText(std::string_view text);

}  // namespace vemo

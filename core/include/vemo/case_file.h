#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "vemo/calc_case.h"

namespace vemo {

// The case file: one JSON object that the desktop program saves and opens and
// vemo-calc reads.
//
//   {"format": "vemo-case", "version": 1,
//    "type": "shear" | "tension", "kind": "high-strength" | "ordinary",
//    "N": "100", "V": "50", "M": "20",
//    "bolts": [[0, 0], [100, 0], ["0", "200"]]}
//
// Every member may be left out: type and kind default to the first choice,
// a load text to "", the bolts to none. A file without format and version is
// read as version 1. The loads are the texts as typed. A coordinate is a
// number, or a text read like the X and Y fields; a text beyond the double
// range is an error, never a bolt at infinity. Instead of bolts, "grid": {"rows": "2",
// "columns": "3", "rowSpacing": "80", "columnSpacing": "100"} builds the table
// as the quick modeling command does.
inline constexpr const char* kCaseFormatName = "vemo-case";
//
// Version 2 adds the load combinations: "gamma0": "0.9" | "1.0" | "1.1",
// "combinations": [{"name": "1.3D+1.5L", "situation": "persistent" |
// "seismic" | "vertical-seismic", "N": "-38", "V": "57", "M": "76"}] (at most
// kMaxCombinations rows, never beside top-level N, V or M) and "allRows":
// false | true. A case that uses none of them is written as version 1.
inline constexpr int kCaseFormatVersion = 2;

// A case file that is not valid. what() names where and what in English, as
// vemo-calc prints it ("bolts[1][0]: empty coordinate text"); message() says
// the same in Chinese for the desktop program. A JSON syntax error names its
// line and column in both. Neither holds a control character, whatever the
// file quoted.
class CaseError : public std::runtime_error {
public:
    CaseError(const std::string& english, std::string chinese)
        : std::runtime_error(english), chinese_(std::move(chinese)) {}
    const std::string& message() const { return chinese_; }

private:
    std::string chinese_;
};

// Reads a case file's JSON text (UTF-8, a byte-order mark is skipped). Throws
// CaseError for anything that is not a valid case, among them a key this
// version does not know (for a file of a newer version the message names that
// version), more than kMaxBolts bolts, a coordinate that is not finite, and
// anything after the object (a NUL byte too); never gives a half-read case.
CalcCase ParseCase(std::string_view json);

// The texts of "type" and "kind": "shear", "tension"; "high-strength", "ordinary".
const char* CalcTypeKey(CalcType type);
const char* BoltKindKey(BoltKind kind);
// The case as a case file (version 2 only where it uses the combinations' keys): format and version first,
// the load texts exactly as typed, one bolt a line. Each coordinate (a
// table's are all finite) is the shortest number that reads back as the same
// double (FormatShortest; -0 as -0.0, which keeps its sign), so
// ParseCase(WriteCase(c)) gives c's doubles bit for bit and the same report.
// Load texts that are not valid UTF-8 have their bad bytes replaced by U+FFFD.
std::string WriteCase(const CalcCase& calcCase);

}  // namespace vemo

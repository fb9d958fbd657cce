#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a pasted table's readers must see in a text, worked out here on its
// own: the lines and their cells as the pasted tables' contract describes
// them, and the decimal value of a cell, exact, for checking the unit and
// sign conversions digit by digit.
//
// Built without coverage instrumentation (fuzz/CMakeLists.txt), as the other
// references are.

namespace vemo {
struct PasteConversion;
}

namespace vemo::fuzz {

struct ReferenceLine {
    int line = 0;            // 1-based
    std::size_t offset = 0;  // where the line starts in the text, its end of line not counted
    std::size_t length = 0;
    std::string text;                // the line as it stands, blanks around it dropped
    std::vector<std::string> cells;  // none for a line without a cell
    bool separated = false;          // split by a tab, semicolon or comma
    bool hasNumber = false;          // a cell is wholly a number
    bool oddQuotes = false;          // an odd number of double quotes in the line as it stands
};

// Every line of the text, blank or not, in order; a UTF-8 byte-order mark in
// front is skipped. Lines end with \n, \r\n or \r.
std::vector<ReferenceLine> ReferencePastedLines(std::string_view text);

// A decimal value held exactly: digits × 10^exponent, without leading or
// trailing zeros; zero has no digits and no sign.
struct ReferenceDecimal {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
    friend bool operator==(const ReferenceDecimal&, const ReferenceDecimal&) = default;
};

// An ASCII number text: sign, digits with at most one point, an optional
// exponent; blanks around it. nullopt for any other text.
std::optional<ReferenceDecimal> ReferenceReadDecimal(std::string_view text);

// value × 10^-shift, its sign turned when negate is set.
ReferenceDecimal ReferenceScaled(ReferenceDecimal value, bool negate, int shift);

// "1.5e+3" for a message on a mismatch.
std::string ReferenceDecimalText(const ReferenceDecimal& value);

// The powers of ten a pasted unit is above the table's: N 3 below kN,
// kN·mm 3 and N·mm 6 below kN·m. Field 0, 1, 2 is N, V, M.
int ReferenceShift(int field, const PasteConversion& conversion);

// What is wrong with the load text a table took from a pasted cell, or
// empty: an empty cell stays empty, a cell neither negated nor converted is
// taken as typed, any other is exactly its value shifted and negated.
std::string LoadConversionFault(const std::string& taken, const std::string& cell, int field,
                                const PasteConversion& conversion);

// Whether the bytes are valid UTF-8 (no surrogates, no overlong forms).
bool IsValidUtf8(std::string_view text);

}  // namespace vemo::fuzz

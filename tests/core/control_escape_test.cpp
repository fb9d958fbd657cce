#include "vemo/control_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo {
namespace {

using namespace std::string_literals;

struct EscapeCase {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

const EscapeCase kCases[] = {
    {"PlainAndChineseKept", "bolts[0]: 螺栓 ＝ 1.5 \\u0041", "bolts[0]: 螺栓 ＝ 1.5 \\u0041"},
    {"TerminalSequence", "\x1b[2J\x1b]0;title\x07", "\\u001b[2J\\u001b]0;title\\u0007"},
    {"LineBreaksAndTab", "a\nb\r\tc", "a\\u000ab\\u000d\\u0009c"},
    {"NulInside", "a\0b"s, "a\\u0000b"},
    {"Del", "x\x7f", "x\\u007f"},
    {"C1ControlsAsUtf8", "\xc2\x80|\xc2\x9b|\xc2\x9f|\xc2\xa0", "\\u0080|\\u009b|\\u009f|\xc2\xa0"},
    {"LoneC1Byte",
     "\x9b"
     "31m",
     "\\x9b31m"},
    {"CutSequenceAtTheEnd", "ok\xe8\x9e", "ok\\xe8\\x9e"},
    {"OverlongNul", "\xc0\x80", "\\xc0\\x80"},
    {"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    {"FourBytesKept", "\xf0\x9f\x94\xa9", "\xf0\x9f\x94\xa9"},
};

class ControlEscape : public testing::TestWithParam<EscapeCase> {};

TEST_P(ControlEscape, WritesOutWhatATerminalWouldActOn) {
    EXPECT_EQ(EscapeControlCharacters(GetParam().text), GetParam().shown);
    // A second pass changes nothing: an escaped text is safe as it is.
    EXPECT_EQ(EscapeControlCharacters(GetParam().shown), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlEscape, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vemo

#include "vemo/case_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

namespace vemo {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(CaseFile, DefaultsAndTexts) {
    const CalcCase c = ParseCase(R"({"M": "20", "bolts": [[0, 0], ["1.5e1", " 2"], [-3.25, "abc"]]})");
    EXPECT_EQ(c.type, CalcType::Shear);
    EXPECT_EQ(c.kind, BoltKind::HighStrength);
    EXPECT_EQ(c.loads.n, "");
    EXPECT_EQ(c.loads.v, "");
    EXPECT_EQ(c.loads.m, "20");
    ASSERT_EQ(c.bolts.size(), 3);
    EXPECT_EQ(c.bolts[1], (BoltPoint{15.0, 2.0}));
    EXPECT_EQ(c.bolts[2], (BoltPoint{-3.25, 0.0}));
}

TEST(CaseFile, TypeKindAndGrid) {
    const CalcCase c = ParseCase(
        R"({"type": "tension", "kind": "ordinary", "N": " 1", "grid": {"rows": "2", "columns": "3", "rowSpacing": "80", "columnSpacing": "100"}})");
    EXPECT_EQ(c.type, CalcType::Tension);
    EXPECT_EQ(c.kind, BoltKind::Ordinary);
    EXPECT_EQ(c.loads.n, " 1");
    ASSERT_EQ(c.bolts.size(), 6);
    EXPECT_EQ(c.bolts[4], (BoltPoint{100.0, 80.0}));
}

TEST(CaseFile, DuplicateBoltsAreTakenAsGiven) {
    EXPECT_EQ(ParseCase(R"({"bolts": [[1, 1], [1, 1]]})").bolts.size(), 2);
}

struct BadCase {
    std::string_view json;
    const char* where;  // the start of the error message
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.where; }

class InvalidCases : public testing::TestWithParam<BadCase> {};

TEST_P(InvalidCases, NameWhatIsWrongAndWhere) {
    try {
        ParseCase(GetParam().json);
        FAIL() << "accepted: " << std::string(GetParam().json);
    } catch (const CaseError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(GetParam().where, 0), 0u) << e.what();
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidCases,
    testing::Values(BadCase{"{", "not valid JSON"}, BadCase{"[1]", "case: must be a JSON object"},
                    BadCase{R"({"Type": "shear"})", "case: unknown key \"Type\""},
                    BadCase{R"({"type": 1})", "type: must be"}, BadCase{R"({"kind": "bolted"})", "kind: must be"},
                    BadCase{R"({"N": 100})", "N: must be a text"},
                    BadCase{R"({"bolts": {"x": 1}})", "bolts: must be an array"},
                    BadCase{R"({"bolts": [[0, 0], [1]]})", "bolts[1]: a bolt must be a pair"},
                    BadCase{R"({"bolts": [[0, null]]})", "bolts[0][1]: a coordinate must be"},
                    BadCase{R"({"bolts": [["", 0]]})", "bolts[0][0]: empty coordinate text"},
                    BadCase{R"({"bolts": [], "grid": {}})", "case: give either"},
                    BadCase{R"({"grid": {"rows": "2", "columns": "2", "rowSpacing": ""}})", "grid.rowSpacing: empty"},
                    BadCase{R"({"grid": {"rows": "2", "columns": "2", "rowSpacing": "1"}})",
                            "grid.columnSpacing: missing"},
                    BadCase{R"({"grid": {"rows": "2", "columns": "2", "rowSpacing": "1", "columnSpacing": "1e999"}})",
                            "grid: 网格坐标超出范围"},
                    // A coordinate text beyond the range of a double, never a bolt at infinity.
                    BadCase{R"({"N": "1", "bolts": [[0, 0], ["1e999", 0]]})", "bolts[1][0]: \"1e999\" is beyond"},
                    BadCase{R"({"N": "1", "bolts": [[0, "-1e400"]]})", "bolts[0][1]: \"-1e400\" is beyond"},
                    BadCase{R"({"N": "1", "bolts": [["１ｅ９９９", 0]]})", "bolts[0][0]: \"１ｅ９９９\" is beyond"},
                    // The whole file is the case: nothing may follow the object.
                    BadCase{"{\"N\": \"1\", \"bolts\": [[0, 0], [1, 1]]}\0garbage"sv,
                            "not valid JSON: a NUL byte at byte 38"},
                    BadCase{"\0{\"N\": \"1\"}"sv, "not valid JSON: a NUL byte at byte 1"},
                    BadCase{R"({"N": "1"} x)", "not valid JSON"}, BadCase{R"({"N": "1"}{"N": "2"})", "not valid JSON"},
                    BadCase{"{\"N\": \"1\"}\n\n]", "not valid JSON"}));

TEST(CaseFile, WhiteSpaceAfterTheObjectIsNoContent) {
    EXPECT_EQ(ParseCase("{\"N\": \"1\"}\n\t \r\n").loads.n, "1");
}

// What a message quotes from the file reaches a terminal with its control
// characters written out.
struct QuotingCase {
    const char* name;
    std::string json;
    const char* shown;  // the quoted part as the message shows it
};

void PrintTo(const QuotingCase& c, std::ostream* os) { *os << c.name; }

const QuotingCase kQuotingCases[] = {
    {"EscapeInAKey", R"({"\u001b[2Jx": 1})", "unknown key \"\\u001b[2Jx\""},
    {"BellInACoordinate", R"({"bolts": [["1e999\u0007", 0]]})", "\"1e999\\u0007\" is beyond"},
    {"C1ControlInAKey", R"({"\u009b31m": 1})", "unknown key \"\\u009b31m\""},
    {"NulInAKey", R"({"a\u0000b": 1})", "unknown key \"a\\u0000b\""},
    {"DelAfterTheObject", "{}\x7f[31m"s, "\\u007f"},
    {"RawEscapeInAString", "{\"N\": \"\x1b[31m\"}"s, "not valid JSON"},
    {"RawEscapeAfterTheObject", "{} \x1b]0;title\x07"s, "not valid JSON"},
    {"BrokenUtf8InAString", "{\"N\": \"\xc2\"}"s, "not valid JSON"},
};

class QuotedInput : public testing::TestWithParam<QuotingCase> {};

TEST_P(QuotedInput, ShowsNoControlCharacter) {
    try {
        ParseCase(GetParam().json);
        FAIL() << "accepted";
    } catch (const CaseError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(GetParam().shown), std::string::npos) << message;
        for (std::size_t i = 0; i < message.size(); ++i) {
            const auto byte = static_cast<unsigned char>(message[i]);
            const bool c1 = byte == 0xC2 && i + 1 < message.size() &&
                            static_cast<unsigned char>(message[i + 1]) >= 0x80 &&
                            static_cast<unsigned char>(message[i + 1]) <= 0x9F;
            EXPECT_FALSE(byte < 0x20 || byte == 0x7F || c1) << "byte " << i << " of " << message;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuotedInput, testing::ValuesIn(kQuotingCases),
                         [](const testing::TestParamInfo<QuotingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vemo

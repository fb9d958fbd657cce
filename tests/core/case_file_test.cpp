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
    std::string json;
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
                    BadCase{"{\"N\": \"1\", \"bolts\": [[0, 0], [1, 1]]}\0garbage"s,
                            "not valid JSON: a NUL byte at byte 38"},
                    BadCase{"\0{\"N\": \"1\"}"s, "not valid JSON: a NUL byte at byte 1"},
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

// A friction check in full; the cases below change one member.
constexpr const char* kFrictionCheck =
    R"("connection": "friction", "grade": "10.9S", "diameter": 20, "steel": "Q235", "frictionPlanes": 1, )"
    R"("surface": "grit", "hole": "standard")";
constexpr const char* kOrdinaryCheck =
    R"("connection": "ordinary", "grade": "4.6", "diameter": 22, "steel": "Q235", "shearPlanes": 1, )"
    R"("bearingThickness": 12)";

std::string WithCheck(const char* kind, const std::string& members) {
    return std::string(R"({"kind": ")") + kind + R"(", "check": {)" + members + "}}";
}

TEST(CaseFile, CheckInFull) {
    const CalcCase c = ParseCase(
        R"({"check": {"connection": "friction", "grade": "10.9S", "diameter": 20, "steel": "Q235", "shearPlanes": 1,
                      "bearingThickness": 12, "threadsInShearPlane": false, "frictionPlanes": 1, "surface": "grit",
                      "slipCoefficient": 0.45, "hole": "standard"}})");
    ASSERT_TRUE(c.check.has_value());
    EXPECT_EQ(c.check->connection, Connection::Friction);
    EXPECT_EQ(c.check->grade, BoltGrade::G10_9S);
    EXPECT_EQ(c.check->diameter, 20);
    EXPECT_EQ(c.check->steel, PlateSteel::Q235);
    EXPECT_EQ(c.check->surface, FayingSurface::Grit);
    EXPECT_EQ(c.check->hole, HoleType::Standard);
    EXPECT_EQ(c.check->frictionPlanes, 1);
}

TEST(CaseFile, CheckWithOnlyTheMembersItUses) {
    const CalcCase bearing = ParseCase(WithCheck(
        "high-strength", R"("connection": "bearing", "grade": "10.9", "diameter": 24, "steel": "Q355", )"
                         R"("shearPlanes": 2, "bearingThickness": 16.5, "threadsInShearPlane": true)"));
    ASSERT_TRUE(bearing.check.has_value());
    EXPECT_EQ(bearing.check->connection, Connection::Bearing);
    EXPECT_EQ(bearing.check->shearPlanes, 2);
    EXPECT_EQ(bearing.check->bearingThickness, 16.5);
    EXPECT_TRUE(bearing.check->threadsInShearPlane);

    const CalcCase typed = ParseCase(WithCheck(
        "high-strength", R"("connection": "friction", "grade": "8.8S", "diameter": 16, "steel": "Q460", )"
                         R"("frictionPlanes": 2, "slipCoefficient": 0.3, "hole": "slot-parallel")"));
    ASSERT_TRUE(typed.check.has_value());
    EXPECT_FALSE(typed.check->surface.has_value());
    EXPECT_EQ(typed.check->slipCoefficient, 0.3);
    EXPECT_EQ(typed.check->hole, HoleType::SlotParallel);

    EXPECT_FALSE(ParseCase("{}").check.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Checks, InvalidCases,
    testing::Values(
        BadCase{R"({"check": 1})", "check: must be an object"},
        BadCase{R"({"check": {"connection": "friction", "Grade": "10.9S"}})", "check: unknown key \"Grade\""},
        BadCase{R"({"check": {"grade": "10.9S"}})", "check.connection: missing"},
        BadCase{R"({"check": {"connection": "slip"}})", "check.connection: must be"},
        BadCase{R"({"check": {"connection": "friction", "grade": "10.9s"}})", "check.grade: must be one of"},
        BadCase{R"({"check": {"connection": "friction", "grade": "10.9S", "diameter": 20.5}})",
                "check.diameter: must be a whole number"},
        BadCase{R"({"check": {"connection": "friction", "grade": "10.9S", "diameter": "20"}})",
                "check.diameter: must be a whole number"},
        BadCase{R"({"check": {"connection": "friction", "grade": "10.9S", "diameter": 20, "steel": "Q345"}})",
                "check.steel: must be one of"},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "surface": "sand")"),
                "check.surface: must be"},
        // A member the connection does not use must still be well formed.
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "bearingThickness": "12")"),
                "check.bearingThickness: must be a number"},
        BadCase{WithCheck("ordinary", std::string(kOrdinaryCheck) + R"(, "threadsInShearPlane": 0)"),
                "check.threadsInShearPlane: must be true or false"},
        BadCase{WithCheck("ordinary", R"("connection": "ordinary", "grade": "4.6", "diameter": 22, "steel": "Q235", )"
                                      R"("shearPlanes": 1)")
                    ,
                "check.bearingThickness: missing"},
        BadCase{WithCheck("high-strength", R"("connection": "bearing", "grade": "10.9", "diameter": 22, )"
                                           R"("steel": "Q235", "shearPlanes": 1, "bearingThickness": 12)")
                    ,
                "check.threadsInShearPlane: missing"},
        BadCase{WithCheck("high-strength", R"("connection": "friction", "grade": "10.9S", "diameter": 20, )"
                                           R"("steel": "Q235", "frictionPlanes": 1, "hole": "standard")")
                    ,
                "check: give \"surface\" or \"slipCoefficient\""},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "slipCoefficient": 0.4)"),
                "check: \"surface\" and \"slipCoefficient\" disagree"},
        // What ValidateCapacityCheck refuses is a case error too.
        BadCase{WithCheck("ordinary", kFrictionCheck), "check: 承载力验算：主界面选择的是普通螺栓"},
        BadCase{WithCheck("high-strength", kOrdinaryCheck), "check: 承载力验算：主界面选择的是高强度螺栓"},
        BadCase{WithCheck("ordinary", std::string(kOrdinaryCheck) + R"(, "grade": "10.9S")"),
                "check: 承载力验算：普通螺栓的性能等级"},
        BadCase{WithCheck("ordinary", R"("connection": "ordinary", "grade": "4.6", "diameter": 22, "steel": "Q235", )"
                                      R"("shearPlanes": 1, "bearingThickness": 0)")
                    ,
                "check: 承载力验算：同一受力方向承压构件的较小总厚度∑t须大于0"},
        BadCase{WithCheck("high-strength", R"("connection": "friction", "grade": "10.9S", "diameter": 20, )"
                                           R"("steel": "Q420", "frictionPlanes": 1, "surface": "wire-brush", )"
                                           R"("hole": "standard")")
                    ,
                "check: 承载力验算：Q420、Q460钢"},
        BadCase{WithCheck("high-strength", R"("connection": "friction", "grade": "10.9S", "diameter": 20, )"
                                           R"("steel": "Q235", "frictionPlanes": 1, "slipCoefficient": 0.55, )"
                                           R"("hole": "standard")")
                    ,
                "check: 承载力验算：抗滑移系数"},
        BadCase{WithCheck("high-strength", R"("connection": "friction", "grade": "10.9S", "diameter": 20, )"
                                           R"("steel": "Q235", "frictionPlanes": 1e12, "surface": "grit", )"
                                           R"("hole": "standard")")
                    ,
                "check.frictionPlanes: must be a whole number"}));

}  // namespace
}  // namespace vemo

/*
 * Tests the reading and writing of case files. ParseCase turns JSON text into a CalcCase or throws
 * a CaseError, whose what() is an English message and message() a Chinese one. WriteCase writes a
 * case back in a fixed layout. Parameterised suites list malformed inputs with the start of each
 * message they must give, require that text quoted from the input never brings control characters
 * into a message, and open misfit checks that read fine but stop the run. Round-trip tests compare
 * bolts bit for bit and reports byte for byte, and the last tests cover texts read only by their
 * leading number.
 */
#include "vemo/case_file.h"
#include "vemo/messages.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "vemo/calculation.h"
#include "vemo/number_parse.h"

namespace vemo {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(CaseFile, DefaultsAndTexts) {
    // Loads stay as the text given, and absent ones become empty text. Bolt coordinates become
    // doubles whether given as numbers or texts: "1.5e1" gives 15, " 2" gives 2, and "abc" gives
    // 0. With no type or kind the case is shear with high-strength bolts.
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
    // The grid expands into rows×columns = 2×3 = 6 bolts, numbered along a row first. Index 4 is
    // row 4/3 = 1 and column 4%3 = 1, so it sits at x = 1×100, y = 1×80.
    const CalcCase c = ParseCase(
        R"({"type": "tension", "kind": "ordinary", "N": " 1", "grid": {"rows": "2", "columns": "3", "rowSpacing": "80", "columnSpacing": "100"}})");
    EXPECT_EQ(c.type, CalcType::Tension);
    EXPECT_EQ(c.kind, BoltKind::Ordinary);
    // The N text keeps its leading blank; only bolt coordinates are turned into numbers when read.
    EXPECT_EQ(c.loads.n, " 1");
    ASSERT_EQ(c.bolts.size(), 6);
    EXPECT_EQ(c.bolts[4], (BoltPoint{100.0, 80.0}));
}

TEST(CaseFile, DuplicateBoltsAreTakenAsGiven) {
    // Equal points are neither merged nor refused; both bolts are kept.
    EXPECT_EQ(ParseCase(R"({"bolts": [[1, 1], [1, 1]]})").bolts.size(), 2);
}

// One malformed file with the start of its English message and, optionally, the start of its
// Chinese one.
struct BadCase {
    std::string json;
    const char* where;              // the start of the error message
    const char* chinese = nullptr;  // the start of the desktop program's message, where the case names it
};

// gtest prints a failing parameter with this, so a failure names the expected message instead of
// dumping the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.where; }

class InvalidCases : public testing::TestWithParam<BadCase> {};

TEST_P(InvalidCases, NameWhatIsWrongAndWhere) {
    try {
        // Any input listed here must throw; returning normally fails the test with the accepted
        // text.
        ParseCase(GetParam().json);
        FAIL() << "accepted: " << std::string(GetParam().json);
    } catch (const CaseError& e) {
        // rfind(prefix, 0) can only match at position 0, so comparing its result with 0 is a
        // starts-with test.
        EXPECT_EQ(std::string(e.what()).rfind(GetParam().where, 0), 0u) << e.what();
        // Messages must stay on one line, even when the input spans several.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        // Cases without their own Chinese start, as in the Checks and Detailing suites, must start
        // with kCaseMsgCheckHead.
        const char* chinese = GetParam().chinese ? GetParam().chinese : kCaseMsgCheckHead;
        EXPECT_EQ(e.message().rfind(chinese, 0), 0u) << e.message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidCases,
    testing::Values(
        BadCase{"{", "not valid JSON", "第1行第2列：不是有效的JSON文本"},
        BadCase{"{\n  \"N\": \"1\",\n  \"bolts\": [[0, 0],, [1, 1]]\n}", "not valid JSON",
                "第3行第20列：不是有效的JSON文本"},
        BadCase{"{\"M\": \"二十\", \"V\": x}", "not valid JSON", "第1行第18列：不是有效的JSON文本"},
        BadCase{R"({"bolts": [[1e999, 0]]})", "not valid JSON", "不是有效的JSON文本：数值超出范围"},
        BadCase{"[1]", "case: must be a JSON object", "不是Vemo算例文件"},
        BadCase{R"({"Type": "shear"})", "case: unknown key \"Type\"", "未知的键“Type”"},
        BadCase{R"({"type": 1})", "type: must be", "type：须为"},
        BadCase{R"({"kind": "bolted"})", "kind: must be", "kind：须为"},
        BadCase{R"({"N": 100})", "N: must be a text", "N：须为文本"},
        BadCase{R"({"bolts": {"x": 1}})", "bolts: must be an array", "bolts：须为"},
        BadCase{R"({"bolts": [[0, 0], [1]]})", "bolts[1]: a bolt must be a pair", "第2个螺栓（bolts[1]）：须为坐标对"},
        BadCase{R"({"bolts": [[0, null]]})", "bolts[0][1]: a coordinate must be",
                "第1个螺栓的Y坐标（bolts[0][1]）：须为数字或文本"},
        BadCase{R"({"bolts": [["", 0]]})", "bolts[0][0]: empty coordinate text",
                "第1个螺栓的X坐标（bolts[0][0]）：为空文本"},
        BadCase{R"({"bolts": [], "grid": {}})", "case: give either", "只能给出bolts和grid之一"},
        BadCase{R"({"grid": {"rows": "2", "columns": "2", "rowSpacing": ""}})", "grid.rowSpacing: empty",
                "grid.rowSpacing：为空"},
        BadCase{R"({"grid": {"rows": "2", "columns": "2", "rowSpacing": "1"}})", "grid.columnSpacing: missing",
                "grid.columnSpacing：缺少"},
        BadCase{R"({"grid": {"rows": "2", "columns": "2", "rowSpacing": "1", "columnSpacing": "1e999"}})",
                "grid: 网格坐标超出范围", "grid：网格坐标超出范围"},
        BadCase{R"({"format": "vemo-report"})", "format: must be \"vemo-case\"", "format：不是Vemo算例文件"},
        BadCase{R"({"format": "vemo-case", "version": 0})", "version: must be a whole number", "version：须为正整数"},
        BadCase{R"({"version": "1"})", "version: must be", "version：须为正整数"},
        BadCase{R"({"version": 1.5})", "version: must be", "version：须为正整数"},
        BadCase{R"({"version": 1, "labels": []})", "case: unknown key \"labels\"", "未知的键“labels”"},
        BadCase{R"({"format": "vemo-case", "version": 4, "labels": []})",
                "case: unknown key \"labels\" (the file is case file version 4; this program reads version 3)",
                "未知的键“labels”（文件为第4版格式，本程序只能读取第3版）"},
        BadCase{R"({"version": 4, "grid": {"rows": "1", "columns": "1", "rowSpacing": "1",
                                "columnSpacing": "1", "pattern": "staggered"}})",
                "grid: unknown key \"pattern\" (the file is case file version 4",
                "grid：未知的键“pattern”（文件为第4版"},
        // A coordinate text beyond the range of a double, never a bolt at infinity.
        BadCase{R"({"N": "1", "bolts": [[0, 0], ["1e999", 0]]})", "bolts[1][0]: \"1e999\" is beyond",
                "第2个螺栓的X坐标（bolts[1][0]）：“1e999”超出了数值范围"},
        BadCase{R"({"N": "1", "bolts": [[0, "-1e400"]]})", "bolts[0][1]: \"-1e400\" is beyond",
                "第1个螺栓的Y坐标（bolts[0][1]）：“-1e400”超出"},
        BadCase{R"({"N": "1", "bolts": [["１ｅ９９９", 0]]})", "bolts[0][0]: \"１ｅ９９９\" is beyond",
                "第1个螺栓的X坐标（bolts[0][0]）：“１ｅ９９９”超出"},
        // The whole file is the case: nothing may follow the object.
        BadCase{"{\"N\": \"1\", \"bolts\": [[0, 0], [1, 1]]}\0garbage"s, "not valid JSON: a NUL byte at byte 38",
                "第1行第38列：不是有效的JSON文本（含NUL字节"},
        BadCase{"\0{\"N\": \"1\"}"s, "not valid JSON: a NUL byte at byte 1", "第1行第1列："},
        BadCase{R"({"N": "1"} x)", "not valid JSON", "第1行第12列：不是有效的JSON文本"},
        BadCase{R"({"N": "1"}{"N": "2"})", "not valid JSON", "第1行第11列："},
        BadCase{"{\"N\": \"1\"}\n\n]", "not valid JSON", "第3行第1列："}));

// Blanks, tabs and line ends after the object are allowed, unlike any other trailing text in the
// cases above.
TEST(CaseFile, WhiteSpaceAfterTheObjectIsNoContent) { EXPECT_EQ(ParseCase("{\"N\": \"1\"}\n\t \r\n").loads.n, "1"); }

// What a message quotes from the file reaches a terminal or a message box
// with its control characters written out.
struct QuotingCase {
    const char* name;
    std::string json;
    const char* shown;  // the quoted part as the message shows it
};

// Gives a failing parameter its case name in gtest's output.
void PrintTo(const QuotingCase& c, std::ostream* os) { *os << c.name; }

// The first five cases quote a key, a coordinate or a trailing byte and must show it escaped. Raw
// control bytes inside a string, and broken UTF-8, are refused as invalid JSON, and that message
// must not carry the raw byte either.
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

// Flags C0 bytes, DEL, and C1 controls U+0080 to U+009F, which UTF-8 writes as 0xC2 followed by
// 0x80 to 0x9F. Only that pair counts as C1, so bytes in that range inside other characters, such
// as Chinese or full-width text, are not flagged.
bool HasControlCharacter(const std::string& message) {
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        // The bound check keeps a lone 0xC2 at the end of the message from reading past it.
        const bool c1 = byte == 0xC2 && i + 1 < message.size() && static_cast<unsigned char>(message[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(message[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) return true;
    }
    return false;
}

class QuotedInput : public testing::TestWithParam<QuotingCase> {};

TEST_P(QuotedInput, ShowsNoControlCharacter) {
    try {
        ParseCase(GetParam().json);
        FAIL() << "accepted";
    } catch (const CaseError& e) {
        // Both the English and the Chinese message are checked, since either one may reach a
        // terminal or a message box.
        const std::string message = e.what();
        EXPECT_NE(message.find(GetParam().shown), std::string::npos) << message;
        EXPECT_FALSE(HasControlCharacter(message)) << message;
        EXPECT_FALSE(HasControlCharacter(e.message())) << e.message();
    }
}

// The name generator makes each instance's test name the case's own name.
INSTANTIATE_TEST_SUITE_P(Cases, QuotedInput, testing::ValuesIn(kQuotingCases),
                         [](const testing::TestParamInfo<QuotingCase>& info) { return info.param.name; });

// A friction check in full; the cases below change one member.
constexpr const char* kFrictionCheck =
    R"("connection": "friction", "grade": "10.9S", "diameter": 20, "steel": "Q235", "frictionPlanes": 1, )"
    R"("surface": "grit", "hole": "standard")";
constexpr const char* kOrdinaryCheck =
    R"("connection": "ordinary", "grade": "4.6", "diameter": 22, "steel": "Q235", "shearPlanes": 1, )"
    R"("bearingThickness": 12)";

// members goes inside the check object as given, so it must be comma-separated JSON members
// without braces.
std::string WithCheck(const char* kind, const std::string& members) {
    return std::string(R"({"kind": ")") + kind + R"(", "check": {)" + members + "}}";
}

TEST(CaseFile, CheckInFull) {
    // Every member is given, including the bearing ones a friction connection does not use; they
    // are read without complaint.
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
    // A bearing check needs no surface, slip coefficient or friction planes. Its bearingThickness
    // keeps its fraction, 16.5.
    const CalcCase bearing = ParseCase(
        WithCheck("high-strength", R"("connection": "bearing", "grade": "10.9", "diameter": 24, "steel": "Q355", )"
                                   R"("shearPlanes": 2, "bearingThickness": 16.5, "threadsInShearPlane": true)"));
    ASSERT_TRUE(bearing.check.has_value());
    EXPECT_EQ(bearing.check->connection, Connection::Bearing);
    EXPECT_EQ(bearing.check->shearPlanes, 2);
    EXPECT_EQ(bearing.check->bearingThickness, 16.5);
    EXPECT_TRUE(bearing.check->threadsInShearPlane);

    // A friction check with only a typed slip coefficient is read with no surface set.
    const CalcCase typed = ParseCase(
        WithCheck("high-strength", R"("connection": "friction", "grade": "8.8S", "diameter": 16, "steel": "Q460", )"
                                   R"("frictionPlanes": 2, "slipCoefficient": 0.3, "hole": "slot-parallel")"));
    ASSERT_TRUE(typed.check.has_value());
    EXPECT_FALSE(typed.check->surface.has_value());
    EXPECT_EQ(typed.check->slipCoefficient, 0.3);
    EXPECT_EQ(typed.check->hole, HoleType::SlotParallel);

    // A case without the check key has no check at all.
    EXPECT_FALSE(ParseCase("{}").check.has_value());
}

// No Chinese start is given here, so each message() must start with kCaseMsgCheckHead. The later
// entries show ValidateCapacityCheck's Chinese refusals after a "check: " prefix. frictionPlanes
// 1e12 is a whole number, yet it is refused with the whole-number message.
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
                                      R"("shearPlanes": 1)"),
                "check.bearingThickness: missing"},
        BadCase{WithCheck("high-strength", R"("connection": "bearing", "grade": "10.9", "diameter": 22, )"
                                           R"("steel": "Q235", "shearPlanes": 1, "bearingThickness": 12)"),
                "check.threadsInShearPlane: missing"},
        BadCase{WithCheck("high-strength", R"("connection": "friction", "grade": "10.9S", "diameter": 20, )"
                                           R"("steel": "Q235", "frictionPlanes": 1, "hole": "standard")"),
                "check: give \"surface\" or \"slipCoefficient\""},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "slipCoefficient": 0.4)"),
                "check: \"surface\" and \"slipCoefficient\" disagree"},
        // What ValidateCapacityCheck refuses of the inputs themselves is a case error too.
        BadCase{WithCheck("ordinary", std::string(kOrdinaryCheck) + R"(, "grade": "10.9S")"),
                "check: 承载力验算：普通螺栓的性能等级"},
        BadCase{WithCheck("ordinary", R"("connection": "ordinary", "grade": "4.6", "diameter": 22, "steel": "Q235", )"
                                      R"("shearPlanes": 1, "bearingThickness": 0)"),
                "check: 承载力验算：同一受力方向承压构件的较小总厚度∑t须大于0"},
        BadCase{WithCheck("high-strength", R"("connection": "friction", "grade": "10.9S", "diameter": 20, )"
                                           R"("steel": "Q420", "frictionPlanes": 1, "surface": "wire-brush", )"
                                           R"("hole": "standard")"),
                "check: 承载力验算：Q420、Q460钢"},
        BadCase{WithCheck("high-strength", R"("connection": "friction", "grade": "10.9S", "diameter": 20, )"
                                           R"("steel": "Q235", "frictionPlanes": 1, "slipCoefficient": 0.55, )"
                                           R"("hole": "standard")"),
                "check: 承载力验算：抗滑移系数"},
        BadCase{WithCheck("high-strength", R"("connection": "friction", "grade": "10.9S", "diameter": 20, )"
                                           R"("steel": "Q235", "frictionPlanes": 1e12, "surface": "grit", )"
                                           R"("hole": "standard")"),
                "check.frictionPlanes: must be a whole number"}));

// The detailing keys of version 3, each read as written.
TEST(CaseFile, DetailingInFull) {
    // A number for longJoint selects the typed rule and becomes its length, 780. The increase list
    // of three names sets all three flags.
    const CalcCase c = ParseCase(
        R"({"bolts": [[0, 0], [80, 0], [0, 66], [80, 66]],
            "check": {"connection": "bearing", "grade": "10.9", "diameter": 20, "steel": "Q235", "shearPlanes": 1,
                      "bearingThickness": 12, "threadsInShearPlane": false, "hole": "standard",
                      "detailing": {"holeDiameter": 22.0, "plateThickness": 10,
                                    "plate": {"left": -40, "right": 120, "bottom": -45, "top": 111},
                                    "edges": "rolled", "member": "tension", "stiffenedEdge": true, "ends": "force",
                                    "longJoint": 780.0, "increase": ["filler", "single-sided", "short-angle"]}}})");
    ASSERT_TRUE(c.check.has_value());
    const DetailingInputs& d = c.check->detailing;
    EXPECT_EQ(d.holeDiameter, 22.0);
    EXPECT_EQ(d.plateThickness, 10.0);
    EXPECT_EQ(d.plate, (PlateOutline{-40, 120, -45, 111}));
    EXPECT_EQ(d.edges, EdgeKind::Rolled);
    EXPECT_EQ(d.member, MemberStress::Tension);
    EXPECT_TRUE(d.stiffenedEdge);
    EXPECT_EQ(d.ends, EndRule::ByForce);
    EXPECT_EQ(d.longJoint, LongJointRule::Typed);
    EXPECT_EQ(d.longJointLength, 780.0);
    EXPECT_EQ(d.increases, (BoltCountIncreases{true, true, true}));

    // Each named longJoint value selects its own rule, and no length is given with it.
    for (const auto& [key, rule] : {std::pair{"x", LongJointRule::AlongX}, std::pair{"y", LongJointRule::AlongY},
                                    std::pair{"extent", LongJointRule::Extent}, std::pair{"off", LongJointRule::Off}}) {
        const CalcCase named = ParseCase(WithCheck(
            "high-strength", std::string(kFrictionCheck) + R"(, "detailing": {"longJoint": ")" + key + "\"}"));
        EXPECT_EQ(named.check->detailing.longJoint, rule) << key;
    }
    // Without the member, every default.
    EXPECT_EQ(ParseCase(WithCheck("high-strength", kFrictionCheck)).check->detailing, DetailingInputs{});
}

// A case with detailing inputs is version 3 and reopens as it was; one
// without them keeps the version and the bytes it had.
TEST(CaseFile, DetailingSavedAsVersionThree) {
    // The surface and the typed slip coefficient are a matching pair, Grit with 0.45, so the check
    // is accepted as written.
    CalcCase c;
    c.loads = {"0", "100", "25"};
    c.bolts.Replace(std::vector<BoltPoint>{{0, 0}, {80, 0}, {0, 66}, {80, 66}});
    CapacityCheckInputs check;
    check.surface = FayingSurface::Grit;
    check.slipCoefficient = 0.45;
    c.check = check;
    // With no detailing inputs the file stays at version 1 without a detailing key, and writing
    // the reopened case gives back the same bytes.
    const std::string without = WriteCase(c);
    EXPECT_NE(without.find("\"version\": 1,"), std::string::npos) << without;
    EXPECT_EQ(without.find("detailing"), std::string::npos) << without;
    EXPECT_EQ(WriteCase(ParseCase(without)), without);

    DetailingInputs& d = c.check->detailing;
    d.plateThickness = 10;
    d.plate = PlateOutline{-40, 120, -45, 111.5};
    d.edges = EdgeKind::Rolled;
    d.ends = EndRule::ByForce;
    d.longJoint = LongJointRule::Extent;
    d.increases.shortAngle = true;
    // Detailing inputs make the file version 3. Members left at their defaults, member compression
    // and stiffenedEdge false, are still written. No holeDiameter appears before plateThickness,
    // and the line breaks after the plate with six spaces.
    const std::string with = WriteCase(c);
    EXPECT_NE(with.find("\"version\": 3,"), std::string::npos) << with;
    EXPECT_NE(with.find(R"("detailing": {"plateThickness": 10, "plate": {"left": -40, "right": 120, "bottom": -45, )"
                        R"("top": 111.5},)"
                        "\n      "
                        R"("edges": "rolled", "member": "compression", "stiffenedEdge": false, "ends": "force", )"
                        R"("longJoint": "extent", "increase": ["short-angle"]}})"),
              std::string::npos)
        << with;
    // The reopened case must compare equal and give a byte-identical report.
    const CalcCase reopened = ParseCase(with);
    EXPECT_TRUE(reopened == c) << with;
    EXPECT_EQ(Calculate(reopened).report, Calculate(c).report);

    // A second set with a hole diameter and a typed long-joint length must also come back equal.
    d = DetailingInputs{};
    d.holeDiameter = 21.5;
    d.longJoint = LongJointRule::Typed;
    d.longJointLength = 726;
    const CalcCase typed = ParseCase(WriteCase(c));
    EXPECT_TRUE(typed == c) << WriteCase(c);
}

// Before the detailing check the bearing type did not read "hole": an older
// file's leftover hole is taken as the standard hole, which a version 3 file
// may not replace by another.
TEST(CaseFile, BearingTypeHoleOfOlderFiles) {
    const std::string bearing =
        R"("connection": "bearing", "grade": "10.9", "diameter": 20, "steel": "Q235", "shearPlanes": 1, )"
        R"("bearingThickness": 12, "threadsInShearPlane": false, "hole": "oversized")";
    // Without detailing, the leftover oversized hole of a bearing check is read as standard. With
    // a detailing member, the same hole makes reading fail.
    EXPECT_EQ(ParseCase(WithCheck("high-strength", bearing)).check->hole, HoleType::Standard);
    EXPECT_THROW(ParseCase(WithCheck("high-strength", bearing + R"(, "detailing": {})")), CaseError);
}

// No Chinese start is given, so each message() must start with kCaseMsgCheckHead. The last two
// show detailing refusals in Chinese after a "check.detailing: " prefix.
INSTANTIATE_TEST_SUITE_P(
    Detailing, InvalidCases,
    testing::Values(
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "detailing": [])"),
                "check.detailing: must be an object"},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "detailing": {"hole": 22})"),
                "check.detailing: unknown key \"hole\""},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "detailing": {"holeDiameter": "22"})"),
                "check.detailing.holeDiameter: must be a number"},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "detailing": {"edges": "cut"})"),
                "check.detailing.edges: must be"},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "detailing": {"longJoint": "z"})"),
                "check.detailing.longJoint: must be"},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "detailing": {"plate": {"left": 0}})"),
                "check.detailing.plate.right: missing"},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) +
                                               R"(, "detailing": {"increase": ["short-angle", "short-angle"]})"),
                "check.detailing.increase: \"short-angle\" is given twice"},
        BadCase{WithCheck("high-strength", std::string(kFrictionCheck) + R"(, "detailing": {"increase": ["filler"]})"),
                "check.detailing: 构造检查：第11.4.4条填板和单面连接的螺栓数目增加不适用于摩擦型"},
        BadCase{
            WithCheck("high-strength", R"("connection": "bearing", "grade": "10.9", "diameter": 20, "steel": "Q235", )"
                                       R"("shearPlanes": 1, "bearingThickness": 12, "threadsInShearPlane": false, )"
                                       R"("hole": "slot-parallel", "detailing": {"edges": "sheared"})"),
            "check.detailing: 构造检查：承压型高强度螺栓连接只能采用标准孔"}));

// A check that fits its case when the dialog takes it stops fitting when the
// bolt kind, the calculation type or a bolt is changed afterwards; those
// change no input. Saved so, the case opens as it was, and its run stops
// with the message of what does not fit.
struct MisfitCase {
    const char* name;
    std::string json;
    // Start of the message the run must stop with.
    const char* stop;  // the start of the run's message
};

class MisfitChecks : public testing::TestWithParam<MisfitCase> {};

TEST_P(MisfitChecks, OpenAsSavedAndStopTheRun) {
    const MisfitCase& c = GetParam();
    // Each misfit case must open, save back to an equal case, and then stop at Calculate with an
    // empty report.
    const CalcCase opened = ParseCase(c.json);
    ASSERT_TRUE(opened.check.has_value());
    EXPECT_EQ(ParseCase(WriteCase(opened)), opened);
    const CalcOutcome outcome = Calculate(opened);
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Stopped);
    EXPECT_EQ(outcome.message.rfind(c.stop, 0), 0u) << outcome.message;
    EXPECT_TRUE(outcome.report.empty());
}

// Cases: the bolt kind contradicts the check's connection, the tension type refuses a bolt-count
// increase, and the second bolt's y of 100 lies on the plate's top edge of 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, MisfitChecks,
    testing::Values(
        // The fuzzer's script: the friction check on, then 普通螺栓 chosen, then saved.
        MisfitCase{"FrictionWithOrdinaryBolts",
                   R"({"kind": "ordinary", "N": "10", "bolts": [[0, 0], [0, 100]], "check": {)" +
                       std::string(kFrictionCheck) + "}}",
                   "承载力验算：螺栓为普通螺栓"},
        MisfitCase{"OrdinaryWithHighStrengthBolts",
                   R"({"kind": "high-strength", "N": "10", "bolts": [[0, 0], [0, 100]], "check": {)" +
                       std::string(kOrdinaryCheck) + "}}",
                   "承载力验算：螺栓为高强度螺栓"},
        MisfitCase{"IncreaseWithTheEndPlateType",
                   R"({"type": "tension", "N": "10", "bolts": [[0, 0], [0, 100]], "check": {)" +
                       std::string(kFrictionCheck) + R"(, "detailing": {"increase": ["short-angle"]}}})",
                   "构造检查：第11.4.4条螺栓数目的增加不适用于端板连接"},
        MisfitCase{"BoltOnThePlatesEdge",
                   R"({"N": "10", "bolts": [[0, 0], [0, 100]], "check": {)" + std::string(kFrictionCheck) +
                       R"(, "detailing": {"plate": {"left": -40, "right": 40, "bottom": -40, "top": 100}}}})",
                   "构造检查：第2个螺栓（0.000，100.000）在板件（左-40.000，右40.000，下-40.000，上100.000）"}),
    [](const testing::TestParamInfo<MisfitCase>& info) { return std::string(info.param.name); });

TEST(CaseFile, VersionOneHeaderAndByteOrderMarkAreRead) {
    // The UTF-8 byte order mark before the object is skipped.
    const CalcCase c = ParseCase("\xEF\xBB\xBF{\"format\": \"vemo-case\", \"version\": 1, \"N\": \"1\"}");
    EXPECT_EQ(c.loads.n, "1");
    // A newer file that uses only what this version knows is read.
    EXPECT_EQ(ParseCase(R"({"format": "vemo-case", "version": 2, "bolts": [[1, 2]]})").bolts.size(), 1);
}

TEST(CaseFile, WritesTheDocumentedForm) {
    CalcCase c;
    c.type = CalcType::Tension;
    c.kind = BoltKind::Ordinary;
    // The M text holds a quote and a backslash, written back as \" and \\, and its Chinese
    // characters are written as they are.
    c.loads = {"100", "", " 2\"0\\ 千牛"};
    // A y of -0.0 keeps its sign and is written -0.0, while a whole x is written as 0 without a
    // decimal point.
    c.bolts.Add({0, -0.0});
    c.bolts.Add({100.5, 0.1});
    EXPECT_EQ(WriteCase(c),
              "{\n"
              "  \"format\": \"vemo-case\",\n"
              "  \"version\": 1,\n"
              "  \"type\": \"tension\",\n"
              "  \"kind\": \"ordinary\",\n"
              "  \"N\": \"100\",\n"
              "  \"V\": \"\",\n"
              "  \"M\": \" 2\\\"0\\\\ 千牛\",\n"
              "  \"bolts\": [\n"
              "    [0, -0.0],\n"
              "    [100.5, 0.1]\n"
              "  ]\n"
              "}\n");
    // An empty bolt table is written as [] on the bolts line itself.
    EXPECT_EQ(WriteCase(CalcCase{}).substr(WriteCase(CalcCase{}).find("\"bolts\"")), "\"bolts\": []\n}\n");
}

// Compares bit patterns, so -0.0 and 0.0 count as different, which == would not.
bool SameBits(const BoltTable& a, const BoltTable& b) {
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::bit_cast<std::uint64_t>(a[i].x) != std::bit_cast<std::uint64_t>(b[i].x) ||
            std::bit_cast<std::uint64_t>(a[i].y) != std::bit_cast<std::uint64_t>(b[i].y)) {
            return false;
        }
    }
    return true;
}

// A full table of the doubles that are hardest to write back exactly: sums
// that are not their decimal, thirds, signed zeros, the ends of the range,
// subnormals, whole numbers beyond 64 bits, typed texts; and random bits.
BoltTable HardTable() {
    const std::vector<double> hard = {0.1 + 0.2,
                                      1.0 / 3.0,
                                      -0.0,
                                      0.0,
                                      1e-300,
                                      std::numeric_limits<double>::max(),
                                      -std::numeric_limits<double>::denorm_min(),
                                      5e-324,
                                      1180591620717411303424.0,
                                      12345678901234567890.0,
                                      -9007199254740993.0,
                                      ParseNumber("1.0001"),
                                      ParseNumber("－７５．５"),
                                      1e22,
                                      1e21,
                                      123456.789e-20};
    std::mt19937_64 random(20260101);
    std::vector<BoltPoint> points;
    // The loop ends once kMaxBolts points are collected, so the table is always full.
    for (std::size_t i = 0; points.size() < static_cast<std::size_t>(kMaxBolts); ++i) {
        double x = i < hard.size() ? hard[i] : 0.0;
        while (i >= hard.size() && !std::isfinite(x)) x = std::bit_cast<double>(random());
        // For the listed values, y pairs value i with the negated value from the other end. For
        // example x = 0.1 + 0.2 gets y = -123456.789e-20, so each listed value also appears
        // negated in the y column.
        points.push_back({x, i < hard.size() ? -hard[hard.size() - 1 - i] : x / 3.0});
    }
    BoltTable table;
    table.Replace(points);
    return table;
}

TEST(CaseFile, SavedAndReopenedGivesTheSameDoublesAndReport) {
    CalcCase saved;
    saved.bolts = HardTable();
    // A full table also shows that Replace kept every point.
    ASSERT_EQ(saved.bolts.size(), kMaxBolts);
    // Loads with full-width digits, a unit and markup must come back as the same texts.
    saved.loads = {"１００", "50 kN", "<b>20</b>"};
    for (const CalcType type : {CalcType::Shear, CalcType::Tension}) {
        for (const BoltKind kind : {BoltKind::HighStrength, BoltKind::Ordinary}) {
            saved.type = type;
            saved.kind = kind;
            const CalcCase reopened = ParseCase(WriteCase(saved));
            EXPECT_TRUE(SameBits(reopened.bolts, saved.bolts));
            EXPECT_EQ(reopened.type, type);
            EXPECT_EQ(reopened.kind, kind);
            EXPECT_EQ(reopened.loads.n, saved.loads.n);
            EXPECT_EQ(reopened.loads.v, saved.loads.v);
            EXPECT_EQ(reopened.loads.m, saved.loads.m);
            // Writing the reopened case must give the same bytes as writing the saved one.
            EXPECT_EQ(WriteCase(reopened), WriteCase(saved));
        }
    }
}

// A realistic layout whose report is a result: the bytes must not move.
TEST(CaseFile, ReopenedLayoutGivesTheSameReportBytes) {
    CalcCase saved;
    std::vector<BoltPoint> points;
    // Ten bolts to a row, with an x pitch of 75.5 plus 0.1×i and a row pitch of 80/3. For example
    // i = 13 is at (227.8, 26.666…), values with no short decimal form.
    for (int i = 0; i < kMaxBolts; ++i) points.push_back({(i % 10) * 75.5 + 0.1 * i, (i / 10) * (80.0 / 3.0)});
    saved.bolts.Replace(points);
    saved.loads = {"100", "50", "20.5"};
    for (const CalcType type : {CalcType::Shear, CalcType::Tension}) {
        saved.type = type;
        saved.kind = BoltKind::Ordinary;
        const CalcOutcome before = Calculate(saved);
        // A stopped run would make the report comparison empty on both sides, so the run must
        // finish first.
        ASSERT_EQ(before.status, CalcOutcome::Status::Done) << before.message;
        EXPECT_EQ(Calculate(ParseCase(WriteCase(saved))).report, before.report);
    }
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

// A saved check reopens as it was, for each connection, and so does its report.
TEST(CaseFile, ACheckIsSavedAndReopenedWithTheCase) {
    // A friction check given only a typed coefficient, 0.42, and a slotted hole.
    CapacityCheckInputs friction;
    friction.connection = Connection::Friction;
    friction.grade = BoltGrade::G10_9S;
    friction.slipCoefficient = 0.42;
    friction.hole = HoleType::SlotParallel;
    CapacityCheckInputs bearing;
    bearing.connection = Connection::Bearing;
    bearing.grade = BoltGrade::G8_8;
    bearing.diameter = 24;
    bearing.steel = PlateSteel::Q390;
    bearing.shearPlanes = 2;
    bearing.bearingThickness = 12.5;
    bearing.threadsInShearPlane = true;
    // A surface a bearing connection does not use; the reopened case must still compare equal with
    // it set.
    bearing.surface = FayingSurface::Shot;
    CapacityCheckInputs tabulated = friction;
    tabulated.surface = FayingSurface::Grit;
    tabulated.slipCoefficient = 0.45;
    // Built from the bearing inputs with the surface cleared. It is only compared after reopening,
    // in a case of ordinary kind with no bolts.
    CapacityCheckInputs ordinary = bearing;
    ordinary.connection = Connection::Ordinary;
    ordinary.grade = BoltGrade::G4_6;
    ordinary.surface.reset();
    for (const CapacityCheckInputs& check : {friction, bearing, tabulated}) {
        CalcCase c;
        c.loads = {"0", "100", "25"};
        for (const BoltPoint& p : {BoltPoint{-50, 0}, BoltPoint{50, 0}, BoltPoint{-50, 100}, BoltPoint{50, 100}}) {
            c.bolts.Add(p);
        }
        c.check = check;
        const CalcCase reopened = ParseCase(WriteCase(c));
        EXPECT_TRUE(reopened == c) << WriteCase(c);
        EXPECT_EQ(Calculate(reopened).report, Calculate(c).report);
    }
    CalcCase ordinaryCase;
    ordinaryCase.kind = BoltKind::Ordinary;
    ordinaryCase.check = ordinary;
    EXPECT_TRUE(ParseCase(WriteCase(ordinaryCase)) == ordinaryCase) << WriteCase(ordinaryCase);
}

// Texts read by their leading number are listed by their member's path,
// and read as they always were; whole numbers (with blanks, full-width
// digits) and numbers given as JSON numbers are not listed.
struct LenientCase {
    // A case file and the member paths with their texts that must be listed as read by their
    // leading number only.
    const char* json;
    std::vector<LenientNumber> lenient;
};

class LenientNumbers : public testing::TestWithParam<LenientCase> {};

TEST_P(LenientNumbers, AreNamedByTheirMember) {
    std::vector<LenientNumber> lenient;
    // Reading with the list must give the same case as reading without it.
    const CalcCase read = ParseCase(GetParam().json, &lenient);
    EXPECT_EQ(lenient, GetParam().lenient);
    EXPECT_TRUE(read == ParseCase(GetParam().json));
}

// " 5 " and the full-width "１０" are whole numbers and are not listed, while "1OO", spelt with
// letters, is. Grid members are listed by dotted path and bolt coordinates by index.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientNumbers,
    testing::Values(
        LenientCase{R"({"N": "100", "V": " 5 ", "M": "１０", "bolts": [[0, 0], ["1", "2.5"]]})", {}},
        LenientCase{R"({"N": "1OO", "V": "", "M": "7 kN", "bolts": [[0, 0]]})", {{"N", "1OO"}, {"M", "7 kN"}}},
        LenientCase{R"({"bolts": [[0, 0], ["100mm", "abc"]]})", {{"bolts[1][0]", "100mm"}, {"bolts[1][1]", "abc"}}},
        LenientCase{R"({"grid": {"rows": "2", "columns": "3行", "rowSpacing": "80", "columnSpacing": "1e2x"}})",
                    {{"grid.columns", "3行"}, {"grid.columnSpacing", "1e2x"}}}));

TEST(LenientNumbers, WarningNamesTheFieldAndTheText) {
    // The warning names the member's path, quotes its text and says only its leading number is
    // read.
    EXPECT_EQ(LenientNumberWarning({"bolts[1][0]", "100mm"}),
              "bolts[1][0]: \"100mm\" is not wholly a number; only its leading number is read");
}

}  // namespace
}  // namespace vemo

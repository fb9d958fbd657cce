#include "vemo/case_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vemo {
namespace {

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
    const char* json;
    const char* where;  // the start of the error message
};

class InvalidCases : public testing::TestWithParam<BadCase> {};

TEST_P(InvalidCases, NameWhatIsWrongAndWhere) {
    try {
        ParseCase(GetParam().json);
        FAIL() << "accepted: " << GetParam().json;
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
                            "grid: 网格坐标超出范围"}));

}  // namespace
}  // namespace vemo

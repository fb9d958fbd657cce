/*
 * Round-trips case files through WriteCase and ParseCase, and checks the CaseError that ParseCase
 * throws for invalid JSON. A typed combination table is built from the shared T1 load cases by
 * running the generator and copying its rows. The success tests look for version and key spellings
 * in the written text, then require that parsing gives back an equal CalcCase. The two
 * parameterised suites require that each bad file throws and that what() contains a given English
 * fragment.
 */
#include <gtest/gtest.h>

#include <string>

#include "shared_worked_cases.h"
#include "vemo/case_file.h"
#include "vemo/load_cases.h"

// Combination tables and load cases in case files: written, read back, and
// what a file that is not valid is refused with.

namespace vemo {
namespace {

using testing_support::R4;
using testing_support::T1FromLoadCases;

// T1's fifteen rows as a typed table, with the check.
CalcCase T1Table() {
    // Starts from T1 with its load cases and generator options, then copies each generated row's
    // name, situation and loads into a plain combination.
    CalcCase c = T1FromLoadCases();
    for (const GeneratedCombination& row : GenerateCombinations(c.loadCases, c.generator).rows) {
        c.combinations.push_back({row.name, row.situation, row.loads});
    }
    // A case may not hold both load cases and a table, as the WithTable refusal below shows, so
    // the load cases are dropped once the table is copied.
    c.loadCases.clear();
    return c;
}

TEST(CombinationCaseFile, Version2RoundTrip) {
    CalcCase c = T1Table();
    // Two rows get the seismic situations, so the round trip covers more than the persistent
    // default.
    c.combinations[2].situation = Situation::VerticalSeismic;
    c.combinations[3].situation = Situation::Seismic;
    c.gamma0 = Gamma0::G1_1;
    c.allRows = true;
    const std::string text = WriteCase(c);
    EXPECT_NE(text.find("\"version\": 2"), std::string::npos);
    EXPECT_NE(text.find("\"gamma0\": \"1.1\""), std::string::npos);
    // Empty load texts must be left out, not written as an N key with an empty text.
    EXPECT_EQ(text.find("\"N\": \"\""), std::string::npos);
    EXPECT_EQ(ParseCase(text), c);
}

TEST(CombinationCaseFile, WithoutTheNewKeysVersion1) {
    CalcCase c;
    c.bolts = R4();
    c.loads = {"1", "2", "3"};
    // A case with only bolts and loads is written as version 1, while the cases here with a table,
    // gamma0 or load cases are written as version 2.
    EXPECT_NE(WriteCase(c).find("\"version\": 1,"), std::string::npos);
}

struct BadFile {
    const char* name;
    const char* json;
    const char* english;
};

class CombinationFileErrors : public testing::TestWithParam<BadFile> {};

// Returning normally fails the test. The fragment is matched anywhere in what(), and indexes in it
// count from 0, so combinations[1] is the second row.
TEST_P(CombinationFileErrors, NamesWhere) {
    try {
        ParseCase(GetParam().json);
        FAIL() << "accepted";
    } catch (const CaseError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().english), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CombinationFileErrors,
    testing::Values(
        BadFile{"LoadsAndCombinations", R"({"N": "1", "combinations": [{"N": "2"}]})", "not both"},
        BadFile{"BadSituation", R"({"combinations": [{"N": "2", "situation": "wind"}]})",
                "combinations[0].situation: must be"},
        BadFile{"NumberNotText", R"({"combinations": [{"N": "2"}, {"V": 3}]})", "combinations[1].V: must be a text"},
        BadFile{"UnknownRowKey", R"({"combinations": [{"N": "2", "T": "1"}]})", "combinations[0]: unknown key"},
        BadFile{"BadGamma0", R"({"gamma0": "1.2"})", "gamma0: must be"},
        BadFile{"AllRowsNotBool", R"({"allRows": "yes"})", "allRows: must be true or false"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(LoadCaseFile, SavedAndReopenedAsVersion2WithoutLoadsOrTable) {
    CalcCase c = T1FromLoadCases();
    // Non-default generator options and a changed ψc make the round trip carry these values as
    // well.
    c.generator.designLife = 100;
    c.generator.windInSeismic = "0.2";
    c.loadCases[1].psiC = "0.9";
    const std::string text = WriteCase(c);
    EXPECT_NE(text.find("\"version\": 2"), std::string::npos);
    EXPECT_NE(text.find("\"loadCases\": ["), std::string::npos);
    EXPECT_NE(text.find("\"generator\": {\"rules\": \"GB55001-2021\", \"designLife\": 100"), std::string::npos);
    EXPECT_EQ(text.find("\"N\": \"\""), std::string::npos);
    // Only the load cases and generator options are written; the generated table is not.
    EXPECT_EQ(text.find("\"combinations\""), std::string::npos);
    EXPECT_EQ(ParseCase(text), c);
}

struct LoadCaseFileError {
    const char* name;
    const char* json;
    const char* english;  // part of what vemo-calc says
};

class LoadCaseFileErrors : public testing::TestWithParam<LoadCaseFileError> {};

TEST_P(LoadCaseFileErrors, NameWhatIsWrong) {
    try {
        ParseCase(GetParam().json);
        FAIL() << "read";
    } catch (const CaseError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().english), std::string::npos) << e.what();
        // Besides what(), message() must also hold a non-empty text.
        EXPECT_FALSE(e.message().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadCaseFileErrors,
    testing::Values(
        LoadCaseFileError{"WithLoadFields", R"({"version": 2, "N": "1", "loadCases": [{"name": "D", "action": "G"}]})",
                          "case: a case with \"loadCases\" has its combinations generated"},
        LoadCaseFileError{
            "WithTable", R"({"version": 2, "combinations": [{"N": "1"}], "loadCases": [{"name": "D", "action": "G"}]})",
            "case: a case with \"loadCases\" has its combinations generated"},
        LoadCaseFileError{"NoCases", R"({"version": 2, "loadCases": []})", "loadCases: must hold at least one"},
        LoadCaseFileError{"GeneratorAlone", R"({"version": 2, "N": "1", "generator": {"designLife": 50}})",
                          "generator: applies only with \"loadCases\""},
        LoadCaseFileError{"BadAction", R"({"version": 2, "loadCases": [{"name": "D", "action": "X"}]})",
                          "loadCases[0].action: must be one of"},
        LoadCaseFileError{
            "BadLife",
            R"({"version": 2, "loadCases": [{"name": "D", "action": "G"}], "generator": {"designLife": 25}})",
            "generator.designLife: must be 5, 50 or 100"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo

/*
 * Checks GenerateCombinations, which turns load cases and generator options into named combination
 * rows, or into an empty table with an error text. Each row name spells out its factors and cases.
 * Its N, V and M are the factor-weighted sums, printed to three decimals, and its situation marks
 * seismic rows. Parameterised suites cover the naming rules under design life, groups, ψ
 * overrides, seismic directions, wind in seismic rows and the older factors. Further suites cover
 * the refusals for bad names, numbers, ψ values, options and too many rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared_worked_cases.h"
#include "vemo/load_cases.h"

namespace vemo {
namespace {

using testing_support::T1LoadCases;

// Takes the action's defaults from NewLoadCase and then sets only the three load texts.
LoadCase Case(const char* name, LoadAction action, const char* n, const char* v, const char* m) {
    LoadCase c = NewLoadCase(name, action);
    c.loads = {n, v, m};
    return c;
}

// situation defaults to Persistent, so the expected lists spell it out only for seismic rows.
struct Row {
    std::string name;
    LoadTexts loads;
    Situation situation = Situation::Persistent;
    friend bool operator==(const Row&, const Row&) = default;
};

// gtest picks this up for Row, so a mismatch prints each row's name, its loads and its situation
// as the enum's number.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name << " (" << row.loads.n << ", " << row.loads.v << ", " << row.loads.m << ") "
        << static_cast<int>(row.situation);
}

// Keeps only name, loads and situation, so the rows can be compared with the short expected lists
// and the terms are left out.
std::vector<Row> RowsOf(const GeneratedTable& table) {
    std::vector<Row> rows;
    for (const GeneratedCombination& r : table.rows) rows.push_back({r.name, r.loads, r.situation});
    return rows;
}

std::vector<std::string> NamesOf(const GeneratedTable& table) {
    std::vector<std::string> names;
    for (const GeneratedCombination& r : table.rows) names.push_back(r.name);
    return names;
}

TEST(CombinationGenerator, T1GivesItsFifteenRowsInOrder) {
    const GeneratedTable table = GenerateCombinations(T1LoadCases(), GeneratorOptions{});
    ASSERT_EQ(table.error, "");
    // Worked: "1.3D" gives D = (-20, 30, 40), and the W1 row gives W1's N = 40. Row 6 on N is then
    // 1.3×-20 + 1.5×40 + 1.05×-8 = -26 + 60 - 8.4 = 25.6. Rows at γG 1.3 come first, then the same
    // pattern at 1.0, and 1.0D never stands alone.
    const std::vector<Row> expected = {
        {"1.3D", {"-26.000", "39.000", "52.000"}},
        {"1.3D+1.5L", {"-38.000", "57.000", "76.000"}},
        {"1.3D+1.5L+0.9W1", {"-2.000", "48.000", "-14.000"}},
        {"1.3D+1.5L+0.9W2", {"-43.400", "60.600", "86.800"}},
        {"1.3D+1.5W1", {"34.000", "24.000", "-98.000"}},
        {"1.3D+1.5W1+1.05L", {"25.600", "36.600", "-81.200"}},
        {"1.3D+1.5W2", {"-35.000", "45.000", "70.000"}},
        {"1.3D+1.5W2+1.05L", {"-43.400", "57.600", "86.800"}},
        {"1.0D+1.5L", {"-32.000", "48.000", "64.000"}},
        {"1.0D+1.5L+0.9W1", {"4.000", "39.000", "-26.000"}},
        {"1.0D+1.5L+0.9W2", {"-37.400", "51.600", "74.800"}},
        {"1.0D+1.5W1", {"40.000", "15.000", "-110.000"}},
        {"1.0D+1.5W1+1.05L", {"31.600", "27.600", "-93.200"}},
        {"1.0D+1.5W2", {"-29.000", "36.000", "58.000"}},
        {"1.0D+1.5W2+1.05L", {"-37.400", "48.600", "74.800"}},
    };
    EXPECT_EQ(RowsOf(table), expected);
    // Each row keeps its terms for the written-out derivation.
    const std::vector<CombinationTerm> row6 = {{"1.3", 0}, {"1.5", 2}, {"1.05", 1}};
    EXPECT_EQ(table.rows[5].terms, row6);
}

TEST(CombinationGenerator, SumsAreExact) {
    const std::vector<LoadCase> cases = {Case("D", LoadAction::Permanent, "-20", "", ""),
                                         Case("W", LoadAction::Wind, "25", "", ""),
                                         Case("L", LoadAction::FloorLive, "-8", "", "")};
    const GeneratedTable table = GenerateCombinations(cases, GeneratorOptions{});
    ASSERT_EQ(table.error, "");
    const auto row = std::find_if(table.rows.begin(), table.rows.end(),
                                  [](const GeneratedCombination& r) { return r.name == "1.3D+1.5W+1.05L"; });
    ASSERT_NE(row, table.rows.end());
    // 1.3×-20 + 1.5×25 + 1.05×-8 = 3.1 exactly, printed as 3.100. The blank V and M texts sum to
    // 0.000.
    EXPECT_EQ(row->loads, (LoadTexts{"3.100", "0.000", "0.000"}));
}

TEST(CombinationGenerator, PermanentCasesAloneGiveOneRow) {
    const std::vector<LoadCase> cases = {Case("D", LoadAction::Permanent, "-20", "30", "40"),
                                         Case("D2", LoadAction::Permanent, "1.5", "0.25", "-4")};
    const GeneratedTable table = GenerateCombinations(cases, GeneratorOptions{});
    ASSERT_EQ(table.error, "");
    // Only the 1.3 row is made. On N, 1.3×(-20 + 1.5) = -24.05, and on M, 1.3×(40 - 4) = 46.8.
    EXPECT_EQ(RowsOf(table), (std::vector<Row>{{"1.3D+1.3D2", {"-24.050", "39.325", "46.800"}}}));
}

// A horizontal earthquake with both signs, on S_GE = D + ψE·L at γG 1.3 and 1.0.
TEST(CombinationGenerator, SeismicRowsTakeBothSignsAtBothGammaG) {
    const std::vector<LoadCase> cases = {Case("D", LoadAction::Permanent, "-20", "30", "40"),
                                         Case("L", LoadAction::FloorLive, "-8", "12", "16"),
                                         Case("E", LoadAction::HorizontalSeismic, "5", "20", "60")};
    const GeneratedTable table = GenerateCombinations(cases, GeneratorOptions{});
    ASSERT_EQ(table.error, "");
    // Floor live's ψE acts as 0.5 here. So 1.3D+0.65L+1.4E gives -26 - 5.2 + 7 = -24.2 on N, and
    // 1.0D+0.5L+1.4E gives -20 - 4 + 7 = -17. The seismic rows follow all others, with + before -
    // at each γG.
    const std::vector<Row> expected = {
        {"1.3D", {"-26.000", "39.000", "52.000"}},
        {"1.3D+1.5L", {"-38.000", "57.000", "76.000"}},
        {"1.0D+1.5L", {"-32.000", "48.000", "64.000"}},
        {"1.3D+0.65L+1.4E", {"-24.200", "74.800", "146.400"}, Situation::Seismic},
        {"1.3D+0.65L-1.4E", {"-38.200", "18.800", "-21.600"}, Situation::Seismic},
        {"1.0D+0.5L+1.4E", {"-17.000", "64.000", "132.000"}, Situation::Seismic},
        {"1.0D+0.5L-1.4E", {"-31.000", "8.000", "-36.000"}, Situation::Seismic},
    };
    EXPECT_EQ(RowsOf(table), expected);
}

// Only the row names are compared in this suite, not the loads.
struct NamedRows {
    const char* name;
    std::vector<LoadCase> cases;
    GeneratorOptions options;
    std::vector<std::string> rows;
};

class GeneratedNames : public testing::TestWithParam<NamedRows> {};

TEST_P(GeneratedNames, FollowTheRules) {
    const NamedRows& c = GetParam();
    const GeneratedTable table = GenerateCombinations(c.cases, c.options);
    ASSERT_EQ(table.error, "");
    EXPECT_EQ(NamesOf(table), c.rows);
}

LoadCase WithPsi(LoadCase c, const char* psiC, const char* psiE) {
    c.psiC = psiC;
    c.psiE = psiE;
    return c;
}

// Cases with the same group text never act in one row.
LoadCase InGroup(LoadCase c, const char* group) {
    c.group = group;
    return c;
}

const LoadCase kD = Case("D", LoadAction::Permanent, "-20", "30", "40");
const LoadCase kL = Case("L", LoadAction::FloorLive, "-8", "12", "16");
const LoadCase kLr = Case("Lr", LoadAction::RoofLive, "-2", "1", "3");
const LoadCase kS = Case("S", LoadAction::Snow, "-3", "1", "2");
// W1 and W2 carry no group, yet no generated row holds both, as OneWindGroup and T1 show.
const LoadCase kW1 = Case("W1", LoadAction::Wind, "40", "-10", "-100");
const LoadCase kW2 = Case("W2", LoadAction::Wind, "-6", "4", "12");
// EX and EY are both horizontal: each is taken in turn with both signs, never together.
const LoadCase kEX = Case("EX", LoadAction::HorizontalSeismic, "5", "20", "60");
const LoadCase kEY = Case("EY", LoadAction::HorizontalSeismic, "2", "25", "50");
const LoadCase kEV = Case("EV", LoadAction::VerticalSeismic, "-4", "0", "3");

INSTANTIATE_TEST_SUITE_P(
    Rules, GeneratedNames,
    testing::Values(
        NamedRows{"DesignLife100",
                  {kD, kL, kW1},
                  {.designLife = 100},
                  {"1.3D", "1.3D+1.65L", "1.3D+1.65L+0.9W1", "1.3D+1.5W1", "1.3D+1.5W1+1.155L", "1.0D+1.65L",
                   "1.0D+1.65L+0.9W1", "1.0D+1.5W1", "1.0D+1.5W1+1.155L"}},
        NamedRows{"DesignLife5", {kD, kL}, {.designLife = 5}, {"1.3D", "1.3D+1.35L", "1.0D+1.35L"}},
        // The heavy floor's γQ 1.4 is the floor's alone; γL is not on snow or wind.
        NamedRows{"HeavyFloor",
                  {kD, kL, kS},
                  {.designLife = 100, .heavyIndustrialFloor = true},
                  {"1.3D", "1.3D+1.54L", "1.3D+1.54L+1.05S", "1.3D+1.5S", "1.3D+1.5S+1.078L", "1.0D+1.54L",
                   "1.0D+1.54L+1.05S", "1.0D+1.5S", "1.0D+1.5S+1.078L"}},
        // Storage: ψc 0.9 overrides 0.7.
        NamedRows{"PsiOverridden",
                  {kD, WithPsi(kL, "0.9", "0.8"), kW1},
                  {},
                  {"1.3D", "1.3D+1.5L", "1.3D+1.5L+0.9W1", "1.3D+1.5W1", "1.3D+1.5W1+1.35L", "1.0D+1.5L",
                   "1.0D+1.5L+0.9W1", "1.0D+1.5W1", "1.0D+1.5W1+1.35L"}},
        // Roof live and snow in one group never act together; the first group changes slowest.
        NamedRows{"GroupsExclude",
                  {kD, InGroup(kLr, "R"), InGroup(kS, "R"), kL},
                  {},
                  {"1.3D", "1.3D+1.5Lr", "1.3D+1.5Lr+1.05L", "1.3D+1.5S", "1.3D+1.5S+1.05L", "1.3D+1.5L",
                   "1.3D+1.5L+1.05Lr", "1.3D+1.5L+1.05S", "1.0D+1.5Lr", "1.0D+1.5Lr+1.05L", "1.0D+1.5S",
                   "1.0D+1.5S+1.05L", "1.0D+1.5L", "1.0D+1.5L+1.05Lr", "1.0D+1.5L+1.05S"}},
        NamedRows{"WithoutPermanentCases",
                  {kL, kS, kW1},
                  {},
                  {"1.5L", "1.5L+0.9W1", "1.5L+1.05S", "1.5L+1.05S+0.9W1", "1.5S", "1.5S+0.9W1", "1.5S+1.05L",
                   "1.5S+1.05L+0.9W1", "1.5W1", "1.5W1+1.05S", "1.5W1+1.05L", "1.5W1+1.05L+1.05S"}},
        NamedRows{"OneWindGroup", {kW1, kW2}, {}, {"1.5W1", "1.5W2"}},
        // Each horizontal direction in turn; roof live is not in S_GE (ψE 0).
        NamedRows{"TwoEarthquakeDirections",
                  {kD, kLr, kEX, kEY},
                  {},
                  {"1.3D", "1.3D+1.5Lr", "1.0D+1.5Lr", "1.3D+1.4EX", "1.3D-1.4EX", "1.3D+1.4EY", "1.3D-1.4EY",
                   "1.0D+1.4EX", "1.0D-1.4EX", "1.0D+1.4EY", "1.0D-1.4EY"}},
        NamedRows{"VerticalAlone", {kD, kEV}, {}, {"1.3D", "1.3D+1.4EV", "1.3D-1.4EV", "1.0D+1.4EV", "1.0D-1.4EV"}},
        NamedRows{"HorizontalAndVertical",
                  {kEX, kEV},
                  {},
                  {"1.4EX+0.5EV", "1.4EX-0.5EV", "-1.4EX+0.5EV", "-1.4EX-0.5EV", "0.5EX+1.4EV", "0.5EX-1.4EV",
                   "-0.5EX+1.4EV", "-0.5EX-1.4EV"}},
        NamedRows{"WindInSeismic",
                  {kD, kW1, kW2, kEX},
                  {.windInSeismic = "0.2"},
                  {"1.3D", "1.3D+1.5W1", "1.3D+1.5W2", "1.0D+1.5W1", "1.0D+1.5W2", "1.3D+1.4EX+0.3W1",
                   "1.3D-1.4EX+0.3W1", "1.3D+1.4EX+0.3W2", "1.3D-1.4EX+0.3W2", "1.0D+1.4EX+0.3W1", "1.0D-1.4EX+0.3W1",
                   "1.0D+1.4EX+0.3W2", "1.0D-1.4EX+0.3W2"}},
        // The former factors: rows led by 1.35G first, with every choice of the groups.
        NamedRows{"FormerFactors",
                  T1LoadCases(),
                  {.rules = CombinationRules::Gb50009_2012},
                  {"1.35D",
                   "1.35D+0.84W1",
                   "1.35D+0.84W2",
                   "1.35D+0.98L",
                   "1.35D+0.98L+0.84W1",
                   "1.35D+0.98L+0.84W2",
                   "1.2D+1.4L",
                   "1.2D+1.4L+0.84W1",
                   "1.2D+1.4L+0.84W2",
                   "1.2D+1.4W1",
                   "1.2D+1.4W1+0.98L",
                   "1.2D+1.4W2",
                   "1.2D+1.4W2+0.98L",
                   "1.0D+1.4L",
                   "1.0D+1.4L+0.84W1",
                   "1.0D+1.4L+0.84W2",
                   "1.0D+1.4W1",
                   "1.0D+1.4W1+0.98L",
                   "1.0D+1.4W2",
                   "1.0D+1.4W2+0.98L"}},
        NamedRows{"FormerSeismic",
                  {kD, kL, kEX},
                  {.rules = CombinationRules::Gb50009_2012},
                  {"1.35D", "1.35D+0.98L", "1.2D+1.4L", "1.0D+1.4L", "1.2D+0.6L+1.3EX", "1.2D+0.6L-1.3EX",
                   "1.0D+0.5L+1.3EX", "1.0D+0.5L-1.3EX"}}),
    [](const testing::TestParamInfo<NamedRows>& info) { return std::string(info.param.name); });

// A refusal is returned, not thrown: rows must be empty and error must hold the whole message.
struct Refusal {
    const char* name;
    std::vector<LoadCase> cases;
    GeneratorOptions options;
    std::string message;
};

class GeneratorRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(GeneratorRefusal, NamesTheCaseAndTheField) {
    const Refusal& c = GetParam();
    const GeneratedTable table = GenerateCombinations(c.cases, c.options);
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(table.error, c.message);
}

LoadCase WithLoads(LoadCase c, const char* n, const char* v, const char* m) {
    c.loads = {n, v, m};
    return c;
}

LoadCase Named(LoadCase c, const char* name) {
    c.name = name;
    return c;
}

// D plus nine floor-live cases with distinct names and no shared group, enough for the generated
// rows to pass the limit in the message.
std::vector<LoadCase> ManyGroups() {
    std::vector<LoadCase> cases = {kD};
    for (int i = 0; i < 9; ++i)
        cases.push_back(Case(("L" + std::to_string(i)).c_str(), LoadAction::FloorLive, "1", "", ""));
    return cases;
}

// A bad case is named by its name, or for a blank name by its 1-based position; a name of one
// blank counts as none. Load texts must be plain numbers within range. ψ must lie from 0 to 1, the
// design life must be 5, 50 or 100, and ψw must be 0 or 0.2.
INSTANTIATE_TEST_SUITE_P(
    Texts, GeneratorRefusal,
    testing::Values(
        Refusal{"NotANumber", {kD, WithLoads(kW1, "40", "12a", "1")}, {}, "荷载工况“W1”的V不是数值：“12a”。"},
        Refusal{"OutOfRange", {WithLoads(kD, "1e999", "", "")}, {}, "荷载工况“D”的N超出了数值范围：“1e999”。"},
        Refusal{"MomentComma", {kD, WithLoads(kL, "1", "2", "3,5")}, {}, "荷载工况“L”的M不是数值：“3,5”。"},
        Refusal{"PsiAboveOne", {kD, WithPsi(kL, "1.2", "0.5")}, {}, "荷载工况“L”的ψc须为0～1之间的数：“1.2”。"},
        Refusal{"PsiNegative", {kD, WithPsi(kS, "0.7", "-0.5")}, {}, "荷载工况“S”的ψE须为0～1之间的数：“-0.5”。"},
        Refusal{"PsiText", {kD, WithPsi(kW1, "abc", "")}, {}, "荷载工况“W1”的ψc不是数值：“abc”。"},
        Refusal{"BlankName", {kD, Named(kL, " ")}, {}, "第2个荷载工况没有名称。"},
        Refusal{"RepeatedName",
                {kD, Named(kL, "D")},
                {},
                "荷载工况“D”的名称重复：组合按名称写出，每个工况须有不同的名称。"},
        Refusal{"NoCases", {}, {}, "未输入荷载工况！"},
        Refusal{"DesignLife", {kD}, {.designLife = 25}, "设计工作年限须为5、50或100年。"},
        Refusal{"WindInSeismic", {kD}, {.windInSeismic = "0.3"}, "地震组合中风荷载的组合值系数ψw须为0或0.2。"},
        Refusal{"TooManyRows",
                ManyGroups(),
                {},
                "生成的荷载组合超过200组。请减少荷载工况，或把不同时作用的工况放入同一互斥组。"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// ψ texts of an action they do not apply to are not read.
TEST(CombinationGenerator, IgnoresFactorsThatDoNotApply) {
    // A permanent case takes no ψ, so its bad ψc and ψE texts raise no error.
    const GeneratedTable table = GenerateCombinations({{WithPsi(kD, "abc", "2")}}, GeneratorOptions{});
    EXPECT_EQ(table.error, "");
    EXPECT_EQ(NamesOf(table), std::vector<std::string>{"1.3D"});
}

}  // namespace
}  // namespace vemo

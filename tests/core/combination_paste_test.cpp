/*
 * Checks ReadPastedCombinations and ReadPastedLoadCases, which turn text copied from a spreadsheet
 * or analysis program into combination rows or load cases. Each reader splits lines into cells and
 * skips blank lines and the heading lines before the data. It then takes the meaning of the
 * columns from their count, reads the numbers and applies the chosen sign flips and unit
 * conversion to N, V and M. Results carry each row's 1-based source line and the skipped headings.
 * A bad cell refuses the whole paste, with a message naming the line and column.
 */
#include "vemo/combination_paste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo {
namespace {

using Force = PastedForceUnit;
using Moment = PastedMomentUnit;

// Loads stay texts, so expected values compare as written; for example, 15.00 is kept unchanged
// when no conversion applies.
LoadCombination Row(const char* name, Situation situation, const char* n, const char* v, const char* m) {
    return {name, situation, {n, v, m}};
}
// A nameless persistent row, as the three-column pastes give.
LoadCombination Row(const char* n, const char* v, const char* m) { return Row("", Situation::Persistent, n, v, m); }

// Sign flips for N, V and M with the units already kN and kN·m, so only the signs can change.
PasteConversion Negated(bool n, bool v, bool m) { return {{n, v, m}, Force::KiloNewton, Moment::KiloNewtonMetre}; }

struct PasteCase {
    const char* name;
    const char* text;
    PasteConversion conversion;
    std::vector<LoadCombination> rows;
    std::vector<int> lines;
    std::vector<std::string> headings;
};

class ReadsPastedRows : public testing::TestWithParam<PasteCase> {};

TEST_P(ReadsPastedRows, AsTheTableTakesThem) {
    const PasteCase& c = GetParam();
    const PastedCombinations pasted = ReadPastedCombinations(c.text, c.conversion);
    ASSERT_EQ(pasted.error, "");
    EXPECT_EQ(pasted.rows, c.rows);
    EXPECT_EQ(pasted.lines, c.lines);
    EXPECT_EQ(pasted.headings, c.headings);
}

const Situation P = Situation::Persistent;
const Situation E = Situation::Seismic;
const Situation EV = Situation::VerticalSeismic;

// Typed texts are kept unless a sign flip or unit change applies. Then the number is rewritten:
// 1.50 negated gives -1.5, -2e1 gives 20, and 0 stays 0. Units divide exactly: 12500 N / 1000 =
// 12.5 kN, 1 N·mm = 0.000001 kN·m, and -110000 kN·mm / 1000 = -110, negated to 110. A tab line
// that ends early gets empty cells. With four or five cells the first is the name, and in five the
// second is the situation; a blank situation is persistent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsPastedRows,
    testing::Values(
        // What Excel copies: tabs, CRLF, a line end after the last row; typed digits kept.
        PasteCase{"ExcelThreeColumns",
                  "-38\t57\t76\r\n40\t15.00\t-110\r\n",
                  {},
                  {Row("-38", "57", "76"), Row("40", "15.00", "-110")},
                  {1, 2},
                  {}},
        PasteCase{"HeadingAndUnitsSkipped",
                  "名称\tN\tV\tM\n\tkN\tkN\tkN·m\n1.3D+1.5L\t-38\t57\t76\n1.0D+1.5W1\t40\t15\t-110",
                  {},
                  {Row("1.3D+1.5L", P, "-38", "57", "76"), Row("1.0D+1.5W1", P, "40", "15", "-110")},
                  {3, 4},
                  {"名称\tN\tV\tM", "kN\tkN\tkN·m"}},
        PasteCase{"FiveColumnsSituationByTextOrKey",
                  "组合\t工况\tN\tV\tM\nA\t非抗震\t1\t2\t3\nB\t抗震\t4\t5\t6\nC\t仅竖向地震\t7\t8\t9\n"
                  "D\tseismic\t1\t1\t1\nE\t\t2\t2\t2",
                  {},
                  {Row("A", P, "1", "2", "3"), Row("B", E, "4", "5", "6"), Row("C", EV, "7", "8", "9"),
                   Row("D", E, "1", "1", "1"), Row("E", P, "2", "2", "2")},
                  {2, 3, 4, 5, 6},
                  {"组合\t工况\tN\tV\tM"}},
        // An analysis program's table: blanks between cells, numbered rows as names.
        PasteCase{"BlankSeparatedNumberedRows",
                  "  1   -26.0   39.0   52.0\n  2   -38.0   57.0   76.0\n",
                  {},
                  {Row("1", P, "-26.0", "39.0", "52.0"), Row("2", P, "-38.0", "57.0", "76.0")},
                  {1, 2},
                  {}},
        PasteCase{
            "CsvWithQuotedName", "\"1.3D+1.5L\",-38,57,76\n", {}, {Row("1.3D+1.5L", P, "-38", "57", "76")}, {1}, {}},
        // The empty M of the first row does not shorten the table.
        PasteCase{"TabLineEndingEarlyHasEmptyCells",
                  "a\t1\t2\nb\t3\t4\t5\n",
                  {},
                  {Row("a", P, "1", "2", ""), Row("b", P, "3", "4", "5")},
                  {1, 2},
                  {}},
        PasteCase{"BlankLinesSkippedLinesCounted",
                  "\n1\t2\t3\n\n\n4\t5\t6\n",
                  {},
                  {Row("1", "2", "3"), Row("4", "5", "6")},
                  {2, 5},
                  {}},
        PasteCase{"FullWidthDigitsRead", "１２\t－３\t４.５\n", {}, {Row("12", "-3", "4.5")}, {1}, {}},
        // Compression positive in the source: N negated, V and M left.
        PasteCase{"NegateN",
                  "N\tV\tM\n38\t57\t-76\n-40\t15\t0\n0\t1\t1\n",
                  Negated(true, false, false),
                  {Row("-38", "57", "-76"), Row("40", "15", "0"), Row("0", "1", "1")},
                  {2, 3, 4},
                  {"N\tV\tM"}},
        PasteCase{"NegateAllKeepsEmpty", "1.50\t\t-2e1\n", Negated(true, true, true), {Row("-1.5", "", "20")}, {1}, {}},
        // Units: 12500 N is 12.5 kN exactly; 76 000 000 N·mm is 76 kN·m.
        PasteCase{"NewtonsAndNewtonMillimetres",
                  "-38000\t12500\t76000000\n0.1\t1\t1\n",
                  PasteConversion{{}, Force::Newton, Moment::NewtonMillimetre},
                  {Row("-38", "12.5", "76"), Row("0.0001", "0.001", "0.000001")},
                  {1, 2},
                  {}},
        PasteCase{"KilonewtonMillimetresNegated",
                  "1\t2\t-110000\n",
                  PasteConversion{{false, false, true}, Force::KiloNewton, Moment::KiloNewtonMillimetre},
                  {Row("1", "2", "110")},
                  {1},
                  {}},
        // 0.1 + 0.2 style values stay exact: 3.1 kN·m from 3100 kN·mm, never 3.0999….
        PasteCase{"ConversionIsExact",
                  "3100\t3100\t3100\n",
                  PasteConversion{{}, Force::Newton, Moment::KiloNewtonMillimetre},
                  {Row("3.1", "3.1", "3.1")},
                  {1},
                  {}}),
    [](const testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

struct RefusedPaste {
    const char* name;
    const char* text;
    const char* message;
};

class RefusesPaste : public testing::TestWithParam<RefusedPaste> {};

// Rows and lines must both be empty, so nothing from the lines before the bad one is taken.
TEST_P(RefusesPaste, NamingTheLineAndColumn) {
    const RefusedPaste& c = GetParam();
    const PastedCombinations pasted = ReadPastedCombinations(c.text, {});
    EXPECT_EQ(pasted.error, c.message);
    EXPECT_TRUE(pasted.rows.empty());
    EXPECT_TRUE(pasted.lines.empty());
}

// Blank-separated lines must all have the same count, unlike tab lines that end early.
// Heading-like text is skipped only before the data, so after a row it is a bad number. A comma
// inside quotes does not split, so 1,234 stays one cell and is refused. Column numbers count from
// 1 across the whole line, name included.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusesPaste,
    testing::Values(
        RefusedPaste{"Empty", "",
                     "没有找到荷载组合：每行应为N、V、M三个数（前面可加名称、工况），以制表符、逗号、分号或空格分开。"},
        RefusedPaste{"HeadingOnly", "N\tV\tM\n",
                     "没有找到荷载组合：每行应为N、V、M三个数（前面可加名称、工况），以制表符、逗号、分号或空格分开。"},
        RefusedPaste{"TwoColumns", "1\t2\n3\t4\n",
                     "粘贴的表格有2列，应为3列（N、V、M）、4列（名称、N、V、M）或5列（名称、工况、N、V、M）。"
                     "未粘贴任何组合。"},
        RefusedPaste{"SixColumnsOnOneLine", "1\t2\t3\n1\t2\t3\t4\t5\t6\n",
                     "第2行有6列，应为3列（N、V、M）、4列（名称、N、V、M）或5列（名称、工况、N、V、M）。"
                     "未粘贴任何组合。"},
        RefusedPaste{"TypoInV", "a\t1\t2\t3\nb\t4\t12a\t6\n", "第2行第3列（V）不是一个数：“12a”。未粘贴任何组合。"},
        RefusedPaste{"TextAfterData", "1\t2\t3\nN\tV\tM\n", "第2行第1列（N）不是一个数：“N”。未粘贴任何组合。"},
        RefusedPaste{"ThousandsSeparator", "1;2;\"1,234\"\n", "第1行第3列（M）不是一个数：“1,234”。未粘贴任何组合。"},
        RefusedPaste{"BeyondRange", "1\t2\t1e999\n", "第1行第3列（M）超出了数值范围：“1e999”。未粘贴任何组合。"},
        RefusedPaste{"UnknownSituation", "A\t地震\t1\t2\t3\n",
                     "第1行第2列（工况）应为非抗震、抗震或仅竖向地震：“地震”。未粘贴任何组合。"},
        RefusedPaste{"BlankSeparatedShortLine", "1 2 3\n4 5\n",
                     "第2行有2个数以空格分开，少于其他行的3列；空着的格请填0。未粘贴任何组合。"}),
    [](const testing::TestParamInfo<RefusedPaste>& info) { return std::string(info.param.name); });

// The loop relies on kMaxCombinations being 200. Exactly that many rows are taken, and one more
// refuses the paste as a whole rather than cutting it to 200.
TEST(PastedCombinationLimit, TwoHundredRowsTakenTwoHundredAndOneRefusedWhole) {
    std::string text;
    for (int i = 0; i < kMaxCombinations; ++i) text += "1\t2\t3\n";
    EXPECT_EQ(ReadPastedCombinations(text, {}).rows.size(), 200u);
    text += "1\t2\t3\n";
    const PastedCombinations pasted = ReadPastedCombinations(text, {});
    EXPECT_EQ(pasted.error, "粘贴的荷载组合有201组，超过上限200组。未粘贴任何组合。");
    EXPECT_TRUE(pasted.rows.empty());
}

// Load cases have the same limit of 200, and a refused paste also leaves the action words empty.
TEST(PastedLoadCaseLimit, TwoHundredCasesTakenTwoHundredAndOneRefusedWhole) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "G" + std::to_string(i) + "\t恒载\t1\t2\t3\n";
    EXPECT_EQ(ReadPastedLoadCases(text, {}).cases.size(), 200u);
    text += "Q\t活载\t1\t2\t3\n";
    const PastedLoadCases pasted = ReadPastedLoadCases(text, {});
    EXPECT_EQ(pasted.error, "粘贴的荷载工况有201个，超过上限200个。未粘贴任何工况。");
    EXPECT_TRUE(pasted.cases.empty());
    EXPECT_TRUE(pasted.actionWords.empty());
}

// The unit names are given with a middle dot in the moment units.
TEST(PastedUnitTexts, AsTheDialogShowsThem) {
    EXPECT_STREQ(PastedForceUnitText(PastedForceUnit::KiloNewton), "kN");
    EXPECT_STREQ(PastedForceUnitText(PastedForceUnit::Newton), "N");
    EXPECT_STREQ(PastedMomentUnitText(PastedMomentUnit::KiloNewtonMetre), "kN·m");
    EXPECT_STREQ(PastedMomentUnitText(PastedMomentUnit::KiloNewtonMillimetre), "kN·mm");
    EXPECT_STREQ(PastedMomentUnitText(PastedMomentUnit::NewtonMillimetre), "N·mm");
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

// Fills the fields in aggregate order: name, action, group, ψc, ψE, loads.
LoadCase Case(const char* name, LoadAction action, const char* group, const char* psiC, const char* psiE,
              LoadTexts loads) {
    return {name, action, group, psiC, psiE, std::move(loads)};
}

struct LoadCasePaste {
    const char* name;
    const char* text;
    PasteConversion conversion;
    std::vector<LoadCase> cases;
    std::string error;
};

class ReadsPastedLoadCases : public testing::TestWithParam<LoadCasePaste> {};

// Both error and cases are compared, so a refusing entry expects an empty list.
TEST_P(ReadsPastedLoadCases, WithTheActionsDefaults) {
    const LoadCasePaste& c = GetParam();
    const PastedLoadCases pasted = ReadPastedLoadCases(c.text, c.conversion);
    EXPECT_EQ(pasted.error, c.error);
    EXPECT_EQ(pasted.cases, c.cases);
}

// ConvertedAsRows also reaches these loads. 20000 N and -30000 N divided by 1000 are negated to
// -20 and 30 kN, and 40000000 N·mm divided by 1e6 is 40 kN·m, left unflipped.
const LoadTexts kD{"-20", "30", "40"};

// Blank cells take the action's defaults. Roof live gets its own name as group with ψc 0.7 and ψE
// 0, and both wind cases get group W with ψc 0.6. Snow keeps its given group with ψc 0.7 and ψE
// 0.5, and a blank floor-live group becomes the case name. Permanent and seismic cases stay empty.
// Five columns are name, type, N, V, M; eight add group, ψc and ψE before the loads.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsPastedLoadCases,
    testing::Values(
        // The shared document's T1 cases: wind in one group, roof live its own.
        LoadCasePaste{
            "T1ByKeys",
            "工况\t类型\tN\tV\tM\nD\tG\t-20\t30\t40\nL\tQr\t-8\t12\t16\nW1\tW\t40\t-10\t-100\nW2\tW\t-6\t4\t12\n",
            {},
            {Case("D", LoadAction::Permanent, "", "", "", kD),
             Case("L", LoadAction::RoofLive, "L", "0.7", "0", {"-8", "12", "16"}),
             Case("W1", LoadAction::Wind, "W", "0.6", "", {"40", "-10", "-100"}),
             Case("W2", LoadAction::Wind, "W", "0.6", "", {"-6", "4", "12"})},
            ""},
        LoadCasePaste{"ByTextsWithGroupsAndPsi",
                      "L1\t楼面活\t\t0.9\t0.8\t-8\t12\t16\nEX\t水平地震\t\t\t\t5\t6\t7\nS\t雪\tSN\t\t\t1\t2\t3\n",
                      {},
                      {Case("L1", LoadAction::FloorLive, "L1", "0.9", "0.8", {"-8", "12", "16"}),
                       Case("EX", LoadAction::HorizontalSeismic, "", "", "", {"5", "6", "7"}),
                       Case("S", LoadAction::Snow, "SN", "0.7", "0.5", {"1", "2", "3"})},
                      ""},
        LoadCasePaste{"ConvertedAsRows",
                      "D\tG\t20000\t-30000\t40000000\n",
                      PasteConversion{{true, true, false}, PastedForceUnit::Newton, PastedMomentUnit::NewtonMillimetre},
                      {Case("D", LoadAction::Permanent, "", "", "", kD)},
                      ""},
        LoadCasePaste{
            "UnknownAction",
            "D\tDead\t1\t2\t3\n",
            {},
            {},
            "第1行第2列（类型）应为永久、楼面活、屋面活、雪、风、水平地震、竖向地震之一（或G、Q、Qr、S、W、Eh、Ev，"
            "恒载、活载、风载、雪载、地震等）：“Dead”。未粘贴任何工况。"},
        LoadCasePaste{"PsiNotANumber",
                      "D\tG\t\t\t\t1\t2\t3\nL\tQ\tL\t0,7\t\t1\t2\t3\n",
                      {},
                      {},
                      "第2行第4列（ψc）不是一个数：“0,7”。未粘贴任何工况。"},
        LoadCasePaste{"FourColumns",
                      "D\t1\t2\t3\n",
                      {},
                      {},
                      "粘贴的表格有4列，应为5列（名称、类型、N、V、M）或8列（名称、类型、互斥组、ψc、ψE、N、V、M）。"
                      "未粘贴任何工况。"}),
    [](const testing::TestParamInfo<LoadCasePaste>& info) { return std::string(info.param.name); });

// The words engineers name load cases by in spreadsheets and analysis
// programs, each read as its action and kept as pasted for the preview.
TEST(PastedActionWords, EachToItsAction) {
    // Lowercase dl and ez are read like DL and EZ, yet DEAD is refused below, so only the listed
    // spellings count.
    const std::pair<const char*, LoadAction> words[] = {{"恒载", LoadAction::Permanent},
                                                        {"恒荷载", LoadAction::Permanent},
                                                        {"永久", LoadAction::Permanent},
                                                        {"D", LoadAction::Permanent},
                                                        {"DL", LoadAction::Permanent},
                                                        {"dl", LoadAction::Permanent},
                                                        {"活载", LoadAction::FloorLive},
                                                        {"活荷载", LoadAction::FloorLive},
                                                        {"楼面活", LoadAction::FloorLive},
                                                        {"L", LoadAction::FloorLive},
                                                        {"LL", LoadAction::FloorLive},
                                                        {"屋面活", LoadAction::RoofLive},
                                                        {"风载", LoadAction::Wind},
                                                        {"风荷载", LoadAction::Wind},
                                                        {"W", LoadAction::Wind},
                                                        {"WL", LoadAction::Wind},
                                                        {"雪载", LoadAction::Snow},
                                                        {"雪荷载", LoadAction::Snow},
                                                        {"地震", LoadAction::HorizontalSeismic},
                                                        {"水平地震", LoadAction::HorizontalSeismic},
                                                        {"E", LoadAction::HorizontalSeismic},
                                                        {"EX", LoadAction::HorizontalSeismic},
                                                        {"EY", LoadAction::HorizontalSeismic},
                                                        {"竖向地震", LoadAction::VerticalSeismic},
                                                        {"EZ", LoadAction::VerticalSeismic},
                                                        {"ez", LoadAction::VerticalSeismic}};
    std::string text;
    // All words go into one paste, one case per line, so a single refused word fails the whole
    // list.
    for (const auto& [word, action] : words) text += std::string("C\t") + word + "\t1\t2\t3\n";
    const PastedLoadCases pasted = ReadPastedLoadCases(text, {});
    ASSERT_EQ(pasted.error, "");
    ASSERT_EQ(pasted.cases.size(), std::size(words));
    for (std::size_t i = 0; i < std::size(words); ++i) {
        EXPECT_EQ(pasted.cases[i].action, words[i].second) << words[i].first;
        EXPECT_EQ(pasted.actionWords[i], words[i].first);
    }
    // Words that only look alike are not taken.
    for (const char* other : {"恒", "DEAD", "活载荷", "EXX", "风 载"}) {
        // Each near word, alone in its own paste, must give an error.
        EXPECT_FALSE(ReadPastedLoadCases(std::string("C\t") + other + "\t1\t2\t3\n", {}).error.empty()) << other;
    }
}

}  // namespace
}  // namespace vemo

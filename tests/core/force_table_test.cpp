#include "vemo/force_table.h"

#include <gtest/gtest.h>

#include "case/pasted_lines.h"

#include <string>
#include <vector>

namespace vemo {
namespace {

using S = Situation;

struct Row {
    const char* name;
    Situation situation;
    const char* n;
    const char* v;
    const char* m;
};

std::vector<LoadCombination> Rows(std::initializer_list<Row> rows) {
    std::vector<LoadCombination> out;
    for (const Row& r : rows) out.push_back({r.name, r.situation, {r.n, r.v, r.m}});
    return out;
}

TEST(ForceTable, GroupsEachJointsLinesWhereverTheyStandInTheTablesOrder) {
    // Sorted by combination, as some programs export; English headings and a
    // line of units above the rows; the categories in each form a table may use.
    const ForceTable table = ReadForceTable(
        "Joint\tCombination\tCategory\tN\tV\tM\n"
        "\t\t\tkN\tkN\tkN*m\n"
        "J2\t1.3D+1.5L\t基本\t-20\t50\t30\n"
        "J1\t1.3D+1.5L\t\t１０\t5\t0\n"
        "\n"
        "J2\tE1\t地震\t10\t40\t60.50\n"
        "J1\tE1\t抗震\t1\t2\t3\n"
        "J1\tEv\t竖向地震\t4\t5\t6\n"
        "J2\tEv\tvertical-seismic\t7\t8\t9\n"
        "J2\tD\t非抗震\t0\t0\t0\n");
    ASSERT_EQ(table.error(), "");
    EXPECT_EQ(table.headings(), (std::vector<std::string>{"Joint\tCombination\tCategory\tN\tV\tM", "kN\tkN\tkN*m"}));
    ASSERT_EQ(table.jointCount(), 2u);
    EXPECT_EQ(table.lineCount(), 7u);

    const ForceJoint j2 = table.Joint(0);
    EXPECT_EQ(j2.name, "J2");
    EXPECT_EQ(j2.error, "");
    EXPECT_EQ(j2.rows, Rows({{"1.3D+1.5L", S::Persistent, "-20", "50", "30"},
                             {"E1", S::Seismic, "10", "40", "60.50"},
                             {"Ev", S::VerticalSeismic, "7", "8", "9"},
                             {"D", S::Persistent, "0", "0", "0"}}));
    EXPECT_EQ(j2.lines, (std::vector<int>{3, 6, 9, 10}));

    const ForceJoint j1 = table.Joint(1);
    EXPECT_EQ(j1.name, "J1");
    EXPECT_EQ(j1.rows, Rows({{"1.3D+1.5L", S::Persistent, "10", "5", "0"},
                             {"E1", S::Seismic, "1", "2", "3"},
                             {"Ev", S::VerticalSeismic, "4", "5", "6"}}));
    EXPECT_EQ(j1.lines, (std::vector<int>{4, 7, 8}));
}

TEST(ForceTable, ConvertsUnitsAndSignsAsThePastePreviewSetsThem) {
    PasteConversion conversion;
    conversion.negate = {true, false, false};
    conversion.force = PastedForceUnit::Newton;
    conversion.moment = PastedMomentUnit::NewtonMillimetre;
    const ForceTable table = ReadForceTable("J1,c,,12500,-300,2500000\n", conversion);
    EXPECT_EQ(table.Joint(0).rows, Rows({{"c", S::Persistent, "-12.5", "-0.3", "2.5"}}));
}

// The table finds each line's joint from its first cell alone; that cell must
// be the one the whole line's split gives.
TEST(ForceTable, TheFirstCellAloneIsTheSplitLinesFirstCell) {
    const char* rows[] = {
        "J1,a,,1,2,3",
        " \"J 1\" ,a",
        "ＪＫ１，a,b",
        "J1；a,b",
        "Ｊ１\ta;b,c",
        "１２　３ 4",
        "  J1  a  b",
        ",a,b",
        "\"\",a",
        "１.５e２;x",
        "J1",
        "\"J1,a\"",
        // The force table fuzzer's: full-width commas and semicolons in a first cell split by tabs.
        "KJ-2，x\ta",
        "J；1\ta",
        "J，1；a",
    };
    for (const char* row : rows) {
        const PastedLine line = SplitPastedLine(row, 1);
        EXPECT_EQ(FirstPastedCell(row), line.cells.empty() ? "" : line.cells.front()) << row;
    }
}

struct BadJointCase {
    const char* name;
    const char* table;
    const char* message;  // the refusal of the joint J2, whose line is line 3
};

void PrintTo(const BadJointCase& c, std::ostream* os) { *os << c.name; }

const BadJointCase kBadJoints[] = {
    {"NotANumber", "节点,组合,类别,N,V,M\nJ1,a,,1,2,3\nJ2,a,,1,2kN,3\n",
     "节点“J2”：第3行第5列（V）不是一个数：“2kN”。"},
    {"EmptyLoad", "节点,组合,类别,N,V,M\nJ1,a,,1,2,3\nJ2,a,,,2,3\n", "节点“J2”：第3行第4列（N）空着。"},
    {"MissingField", "节点,组合,类别,N,V,M\nJ1,a,,1,2,3\nJ2,a,,1,2\n", "节点“J2”：第3行第6列（M）空着。"},
    {"TooManyCells", "节点,组合,类别,N,V,M\nJ1,a,,1,2,3\nJ2,a,,1,2,3,4\n",
     "节点“J2”：第3行有7列，应为6列（节点、组合、类别、N、V、M）。"},
    {"ShortLineSplitByBlanks", "节点 组合 类别 N V M\nJ1 a 基本 1 2 3\nJ2 a 1 2 3\n",
     "节点“J2”：第3行有5个数以空格分开，少于6列（节点、组合、类别、N、V、M）；类别可写“基本”。"},
    {"UnknownCategory", "节点,组合,类别,N,V,M\nJ1,a,,1,2,3\nJ2,a,风,1,2,3\n",
     "节点“J2”：第3行第3列（类别）应为基本（非抗震）、地震或竖向地震，或空着：“风”。"},
    {"LineBreakInAQuotedName", "节点,组合,类别,N,V,M\nJ1,a,,1,2,3\nJ2,\"1.3D\n+1.5L\",,1,2,3\nJ1,b,,4,5,6\n",
     "节点“J2”：第3行第2列（组合）含有换行。"},
    {"BeyondTheRange", "节点,组合,类别,N,V,M\nJ1,a,,1,2,3\nJ2,a,,1,2,1e999\n",
     "节点“J2”：第3行第6列（M）超出了数值范围：“1e999”。"},
    // The force table fuzzer's input: seven cells, the last opening a quoted
    // cell; the quote is not named past the six columns.
    {"TooManyCellsOpeningAQuote", "J1,a,,1,2,3\nJ2,a,,1,2,3,\"4\ny\"\n",
     "节点“J2”：第2行有7列，应为6列（节点、组合、类别、N、V、M）。"},
    // A line without its joint stays with the joint above, which is refused for it.
    {"JointLeftEmpty", "节点,组合,类别,N,V,M\nJ1,a,,1,2,3\nJ2,a,,1,2,3\n,b,,1,2,3\n",
     "节点“J2”：第4行第1列（节点）空着。"},
};

class BadJointTable : public testing::TestWithParam<BadJointCase> {};

TEST_P(BadJointTable, RefusesThatJointNamingTheLineAndFieldAndReadsTheOthers) {
    const ForceTable table = ReadForceTable(GetParam().table);
    ASSERT_EQ(table.error(), "");
    ASSERT_EQ(table.jointCount(), 2u);
    const ForceJoint j1 = table.Joint(0);
    EXPECT_EQ(j1.error, "");
    EXPECT_FALSE(j1.rows.empty());
    const ForceJoint j2 = table.Joint(1);
    EXPECT_EQ(j2.name, "J2");
    EXPECT_EQ(j2.error, GetParam().message);
    EXPECT_TRUE(j2.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(ForceTable, BadJointTable, testing::ValuesIn(kBadJoints),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ForceTable, TheLinesOfAQuotedCellBelongToItsRow) {
    // The break's second line is no joint of its own.
    const ForceTable table = ReadForceTable("J0,a,,1,2,3\nJ1,\"a\n+1.5L\",,1,2,3\nJ2,b,,1,2,3\n");
    ASSERT_EQ(table.jointCount(), 3u);
    EXPECT_EQ(table.jointName(2), "J2");
    EXPECT_EQ(table.Joint(1).error, "节点“J1”：第2行第2列（组合）含有换行。");
    EXPECT_EQ(table.Joint(2).error, "");
}

TEST(ForceTable, AJointOfMoreLinesThanATableHoldsIsRefused) {
    std::string text;
    for (int i = 0; i < kMaxCombinations + 1; ++i) text += "J1,c,,1,2,3\n";
    text += "J2,c,,1,2,3\n";
    const ForceTable table = ReadForceTable(text);
    EXPECT_EQ(table.Joint(0).error, "节点“J1”：有201组作用力，超过上限200组。");
    EXPECT_EQ(table.Joint(1).error, "");
}

struct WholeRefusalCase {
    const char* name;
    const char* table;
    const char* error;
};

void PrintTo(const WholeRefusalCase& c, std::ostream* os) { *os << c.name; }

const WholeRefusalCase kWholeRefusals[] = {
    {"Empty", "", "力表中没有找到作用力：每行应为节点、组合、类别、N、V、M六列，以制表符、逗号、分号或空格分开。"},
    {"HeadingsOnly", "节点,组合,类别,N,V,M\n",
     "力表中没有找到作用力：每行应为节点、组合、类别、N、V、M六列，以制表符、逗号、分号或空格分开。"},
    {"ACombinationTableNotAForceTable", "名称,N,V,M\n1.3D,1,2,3\n1.3D+1.5L,4,5,6\n",
     "力表没有一行是6列：每行应为节点、组合、类别、N、V、M，以制表符、逗号、分号或空格分开。"},
};

class WholeRefusalTable : public testing::TestWithParam<WholeRefusalCase> {};

TEST_P(WholeRefusalTable, RefusesTheTableWhole) {
    const ForceTable table = ReadForceTable(GetParam().table);
    EXPECT_EQ(table.error(), GetParam().error);
    EXPECT_EQ(table.jointCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ForceTable, WholeRefusalTable, testing::ValuesIn(kWholeRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo

/*
 * Tests how batch results become the lines a view shows. BatchJointLineOf gives each result a
 * verdict, its cells and a sort key. RunLines runs a force table on one thread with no reports, so
 * lines come in index order. Other tests cover the counts and progress text, the summary of a
 * force table read from text, and BatchJointReport, which either recalculates one joint from the
 * table or gives the page that refuses it.
 */
#include "vemo/batch_view.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "vemo/batch_messages.h"
#include "vemo/gbk.h"
#include "vemo/refused_report.h"

namespace vemo {
namespace {

// Six bolts, x ∈ {−50, 50}, y ∈ {0, 100, −100}, shear type, 10.9S M20
// friction type with grit-blasted faces (μ 0.45), one plane, standard holes:
// N_v^b = 0.9 · 1 · 1 · 0.45 · 155 = 62.775 kN.
CalcCase ShearDesign() {
    CalcCase design;
    for (double x : {-50.0, 50.0}) {
        for (double y : {0.0, 100.0, -100.0}) design.bolts.Add({x, y});
    }
    design.type = CalcType::Shear;
    design.kind = BoltKind::HighStrength;
    design.check = CapacityCheckInputs{.surface = FayingSurface::Grit};
    return design;
}

// A: V 100, M 25: the largest resultant 60.149 kN, 60.149 / 62.775 = 0.958.
// B: V 400 alone: 400 / 6 = 66.666 kN each, 66.666 / 62.775 = 1.061 (three decimals, cut as the report cuts them).
// C: an N that is not a number. D: loads of no force at all.
constexpr const char* kTable =
    "节点\t组合\t类别\tN\tV\tM\n"
    "A\t1.3D+1.5L\t基本\t0\t100\t25\n"
    "B\t1.3D+1.5W\t基本\t0\t400\t0\n"
    "C\t1.3D+1.5L\t\tl00\t0\t0\n"
    "A\t1.0D\t基本\t0\t10\t0\n";

// RunBatch's return value is ignored; take never stops the run, so each joint gives a line.
std::vector<BatchJointLine> RunLines(const CalcCase& design, const ForceTable& table) {
    std::vector<BatchJointLine> lines;
    RunBatch(
        table.jointCount(), [&](std::size_t i) { return ForceTableJoint(design, table, i); },
        {1, BatchReports::None, nullptr},
        [&](BatchJointResult&& result) {
            lines.push_back(BatchJointLineOf(result));
            return true;
        });
    return lines;
}

struct ExpectedLine {
    JointVerdict verdict;
    std::vector<std::string> cells;
    double sortKey;  // NaN: the utilisation itself, as printed
};

// A has two rows, so its rows cell is "2", and 1.3D+1.5L governs, not 1.0D with V 10.
TEST(BatchView, EachJointsLineHoldsItsHandCheckedResult) {
    const ForceTable table = ReadForceTable(kTable);
    ASSERT_EQ(table.error(), "");
    const std::vector<BatchJointLine> lines = RunLines(ShearDesign(), table);
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<ExpectedLine> expected = {
        {JointVerdict::Passes, {"A", "满足", "2", "1.3D+1.5L", "60.149", "0.958", ""}, 0.958},
        {JointVerdict::Fails, {"B", "不满足", "1", "1.3D+1.5W", "66.666", "1.061", ""}, 1.061},
        {JointVerdict::Refused, {"C", "未计算", "1", "", "", "", "节点“C”：第4行第4列（N）不是一个数：“l00”。"}, inf},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].index, i);
        EXPECT_EQ(lines[i].verdict, expected[i].verdict);
        for (std::size_t c = 0; c < kBatchColumnCount; ++c) EXPECT_EQ(lines[i].cells[c], expected[i].cells[c]) << c;
        if (expected[i].sortKey == inf) {
            EXPECT_EQ(lines[i].sortKey, inf);
        } else {
            // Cells are cut to three decimals, but the key is the unrounded utilisation, so it is
            // compared within 1e-3.
            EXPECT_NEAR(lines[i].sortKey, expected[i].sortKey, 1e-3);
        }
    }
}

// With no check, the line is Unchecked: the maximum force is still shown, the utilisation cell is
// empty, and the key is −∞, below every real utilisation.
TEST(BatchView, AJointRunWithoutACheckSortsBelowEveryUtilisation) {
    CalcCase design = ShearDesign();
    design.check.reset();
    const std::vector<BatchJointLine> lines = RunLines(design, ReadForceTable("B,1,,0,400,0\n"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].verdict, JointVerdict::Unchecked);
    EXPECT_EQ(lines[0].cells[static_cast<std::size_t>(BatchColumn::Verdict)], "未验算");
    EXPECT_EQ(lines[0].cells[static_cast<std::size_t>(BatchColumn::MaxForce)], "66.666");
    EXPECT_EQ(lines[0].cells[static_cast<std::size_t>(BatchColumn::Utilisation)], "");
    EXPECT_EQ(lines[0].sortKey, -std::numeric_limits<double>::infinity());
}

struct CountsCase {
    BatchCounts counts;
    std::size_t total;
    bool cancelled;
    const char* text;
};

// The counts run passes, fails, unchecked, refused, and each zero count is left out. When a run is
// cancelled, the sum of the counts is shown against the total: 100 + 20 = 120 of 500.
TEST(BatchView, CountsNameOnlyTheVerdictsSeen) {
    const CountsCase cases[] = {
        {{480, 15, 0, 5}, 500, false, "500 个节点：满足 480，不满足 15，未计算 5"},
        {{3, 0, 0, 0}, 3, false, "3 个节点：满足 3"},
        {{0, 0, 2, 1}, 3, false, "3 个节点：未验算 2，未计算 1"},
        {{100, 20, 0, 0}, 500, true, "已取消：已验算 120 / 500 个节点：满足 100，不满足 20"},
        {{0, 0, 0, 0}, 500, true, "已取消：已验算 0 / 500 个节点"},
    };
    for (const CountsCase& c : cases) EXPECT_EQ(BatchCountsText(c.counts, c.total, c.cancelled), c.text);
    EXPECT_EQ(BatchProgressText(12, 500), "已验算 12 / 500 个节点");
}

TEST(BatchView, TheTablesSummaryNamesItsJointsLinesAndHeadings) {
    // kTable's header line is skipped and its cells are echoed. A table with no header says
    // nothing of one. A header alone gives the no-rows message, and three columns give the columns
    // message.
    EXPECT_EQ(ForceTableSummary(ReadForceTable(kTable)), "力表：3 个节点，4 行；跳过标题行：节点 组合 类别 N V M");
    EXPECT_EQ(ForceTableSummary(ReadForceTable("A,1,,0,1,0\nB,1,,0,2,0\n")), "力表：2 个节点，2 行");
    EXPECT_EQ(ForceTableSummary(ReadForceTable("节点 组合\n")), kMsgForceTableNoRows);
    EXPECT_EQ(ForceTableSummary(ReadForceTable("A,1,2\n")), kMsgForceTableColumns);
}

// Index 1 is joint B: its report equals a Calculate of the design with B's one row and B as the
// member. Index 2 is C, whose bad N gives its refusal page.
TEST(BatchView, AJointsReportIsItsRunOrItsRefusal) {
    const CalcCase design = ShearDesign();
    const ForceTable table = ReadForceTable(kTable);
    CalcCase single = design;
    single.combinations = {{"1.3D+1.5W", Situation::Persistent, {"0", "400", "0"}}};
    single.project.member = "B";
    EXPECT_EQ(BatchJointReport(design, table, 1), Calculate(single).report);
    EXPECT_EQ(BatchJointReport(design, table, 2),
              RefusedJointReport("C", "节点“C”：第4行第4列（N）不是一个数：“l00”。"));
}

}  // namespace
}  // namespace vemo

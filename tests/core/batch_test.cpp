/*
 * Tests RunBatch, which asks a producer for each joint's input by index, works the joints on a
 * number of threads, and hands each result to a take callback in index order; take can stop the
 * run by returning false, and a shared flag can cancel it. RunTable connects it to a ForceTable
 * read from text, with ForceTableJoint building each joint's case from one shared design. The
 * first tests compare every joint with a single Calculate of its own rows, and check which reports
 * are kept and that GBK, UTF-8 with a BOM and UTF-16 files give the same summary. Later tests
 * cover refused joints, ordering and how far workers run ahead, stopping, design checks, summary
 * JSON/CSV text and report file names.
 */
#include "vemo/batch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "vemo/batch_summary.h"
#include "vemo/gbk.h"
#include "vemo/grid.h"
#include "vemo/refused_report.h"
#include "vemo/text_file.h"

namespace vemo {
namespace {

using S = Situation;

// An end plate of 5 × 4 bolts in tension, friction type, checked.
CalcCase EndPlateDesign() {
    // The design holds no loads, so CheckJointDesign accepts it; each joint's forces come only
    // from the force table's rows.
    CalcCase design;
    GenerateGrid(design.bolts, 5, 4, 80, 100);
    design.type = CalcType::Tension;
    design.kind = BoltKind::HighStrength;
    design.check = CapacityCheckInputs{.surface = FayingSurface::Grit};
    return design;
}

// Four joints, their lines interleaved, each joint's rows written out below
// as a single run takes them.
constexpr const char* kTable =
    "节点,组合,类别,N,V,M\n"
    "KJ-1,1.3D+1.5L,基本,-20,50,30\n"
    "KJ-2,1.3D+1.5L,基本,10,5,0\n"
    "KJ-1,1.2D+1.3E,地震,10,40,60\n"
    "KJ-3,D,,0,0,0\n"
    "KJ-2,1.2D+1.3Ev,竖向地震,100,20,80\n"
    "KJ-4/A,1.3D+1.5W,非抗震,5.5,-12,-210\n"
    "KJ-1,1.0D+1.5W,,-30,10,-45\n";

// Expected rows per joint, in the order the table lists them. An empty category, 基本 and 非抗震 all
// give Persistent here. Loads stay as the text written, so "5.5" and "-210" compare as typed.
const std::map<std::string, std::vector<LoadCombination>> kJointRows = {
    {"KJ-1",
     {{"1.3D+1.5L", S::Persistent, {"-20", "50", "30"}},
      {"1.2D+1.3E", S::Seismic, {"10", "40", "60"}},
      {"1.0D+1.5W", S::Persistent, {"-30", "10", "-45"}}}},
    {"KJ-2", {{"1.3D+1.5L", S::Persistent, {"10", "5", "0"}}, {"1.2D+1.3Ev", S::VerticalSeismic, {"100", "20", "80"}}}},
    {"KJ-3", {{"D", S::Persistent, {"0", "0", "0"}}}},
    {"KJ-4/A", {{"1.3D+1.5W", S::Persistent, {"5.5", "-12", "-210"}}}},
};
// Joints in the order each first appears in kTable, which is the order of the index results carry.
const std::vector<std::string> kJointOrder = {"KJ-1", "KJ-2", "KJ-3", "KJ-4/A"};

// Collects results in the order take receives them, with no cancel flag. take always returns true,
// so the run must come back whole.
std::vector<BatchJointResult> RunTable(const CalcCase& design, const ForceTable& table, unsigned jobs,
                                       BatchReports reports) {
    std::vector<BatchJointResult> results;
    const bool whole = RunBatch(
        table.jointCount(), [&](std::size_t i) { return ForceTableJoint(design, table, i); }, {jobs, reports, nullptr},
        [&](BatchJointResult&& result) {
            results.push_back(std::move(result));
            return true;
        });
    EXPECT_TRUE(whole);
    return results;
}

// Threads, and which reports are written.
class BatchJobs : public testing::TestWithParam<std::tuple<unsigned, BatchReports>> {};

TEST_P(BatchJobs, EachJointAgreesWithASingleRunOfItsRows) {
    const auto [jobs, reports] = GetParam();
    const CalcCase design = EndPlateDesign();
    const ForceTable table = ReadForceTable(kTable);
    ASSERT_EQ(table.error(), "");
    const std::vector<BatchJointResult> results = RunTable(design, table, jobs, reports);
    ASSERT_EQ(results.size(), kJointOrder.size());
    bool anyFails = false, anyPasses = false;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const BatchJointResult& result = results[i];
        SCOPED_TRACE(kJointOrder[i]);
        // The index equals the position even with 3 threads, so results are delivered in index
        // order and not in finishing order.
        EXPECT_EQ(result.index, i);
        EXPECT_EQ(result.joint, kJointOrder[i]);
        EXPECT_EQ(result.rows, static_cast<int>(kJointRows.at(result.joint).size()));
        // The single-run equivalent is the design plus this joint's rows, with the joint's name as
        // the member. That name is what the report prints, so the reports can be compared byte for
        // byte.
        CalcCase single = design;
        single.combinations = kJointRows.at(result.joint);
        single.project.member = result.joint;
        const CalcOutcome expected = Calculate(single);
        ASSERT_EQ(expected.status, CalcOutcome::Status::Done);
        ASSERT_TRUE(result.done) << result.message;
        // Exact equality on doubles holds because both paths do the same calculation on the same
        // inputs.
        EXPECT_EQ(result.outcome.governingRow, expected.governingRow);
        EXPECT_EQ(result.outcome.governingBolt, expected.governingBolt);
        EXPECT_EQ(result.outcome.maxForce, expected.maxForce);
        ASSERT_TRUE(result.outcome.check);
        EXPECT_EQ(result.outcome.check->utilisation, expected.check->utilisation);
        EXPECT_EQ(result.outcome.check->passes, expected.check->passes);
        EXPECT_EQ(result.outcome.rows.size(), expected.rows.size());
        // All keeps every report, Failing keeps only those where fails() is true, and None keeps
        // none; a dropped report is an empty string.
        const bool kept = reports == BatchReports::All || (reports == BatchReports::Failing && result.fails());
        EXPECT_EQ(result.outcome.report, kept ? expected.report : "");
        if (kept) {
            // Reports are GBK bytes, so the joint's name is searched for in its GBK encoding.
            EXPECT_NE(result.outcome.report.find(*EncodeGbk(result.joint)), std::string::npos)
                << "the report names its joint";
        }
        (result.fails() ? anyFails : anyPasses) = true;
    }
    // Without both a passing and a failing joint, the Failing setting would give the same reports
    // as All or None, and the test would prove nothing about it.
    EXPECT_TRUE(anyFails && anyPasses) << "the table should hold a passing and a failing joint";
}

// Six instances: 1 and 3 threads, each with the three report settings.
INSTANTIATE_TEST_SUITE_P(Batch, BatchJobs,
                         testing::Combine(testing::Values(1u, 3u),
                                          testing::Values(BatchReports::None, BatchReports::Failing,
                                                          BatchReports::All)));

// Decodes the file's bytes with DecodeTextFile, then runs 2 jobs with no reports. The JSON object
// and CSV row of each joint are concatenated. Only index 0 is passed as first, and a non-first
// object starts with ",\n" (see the refused joint's JSON below).
std::string SummaryOf(const std::string& fileBytes) {
    const ForceTable table = ReadForceTable(DecodeTextFile(fileBytes));
    EXPECT_EQ(table.error(), "");
    std::string summary;
    for (const BatchJointResult& result : RunTable(EndPlateDesign(), table, 2, BatchReports::None)) {
        summary += BatchSummaryJsonJoint(result, result.index == 0) + BatchSummaryCsvRow(result);
    }
    return summary;
}

// Writes the FF FE byte-order mark, then each code point as its low byte followed by its high
// byte; 'A' (0x41) gives 41 00. Two bytes a character is right only for code points up to 0xFFFF,
// which covers ASCII and the CJK text used here.
std::string Utf16LittleEndian(const std::string& ascii_and_cjk_utf8) {
    std::string bytes = "\xFF\xFE";
    for (std::size_t at = 0; at < ascii_and_cjk_utf8.size();) {
        const Utf8Char c = DecodeUtf8Char(std::string_view(ascii_and_cjk_utf8).substr(at));
        bytes += static_cast<char>(c.codePoint & 0xFF);
        bytes += static_cast<char>(c.codePoint >> 8);
        at += c.length;
    }
    return bytes;
}

// The added row has a Chinese combination name, so the summary carries non-ASCII text that each
// encoding must decode to the same UTF-8.
TEST(Batch, AGbkOrUtf16TableGivesTheUtf8TablesSummary) {
    const std::string utf8 = std::string(kTable) + "KJ-5,节点五,地震,1,2,3\n";
    const std::string expected = SummaryOf(utf8);
    ASSERT_NE(expected.find("节点五"), std::string::npos);
    EXPECT_EQ(SummaryOf(*EncodeGbk(utf8)), expected);
    EXPECT_EQ(SummaryOf("\xEF\xBB\xBF" + utf8), expected);
    EXPECT_EQ(SummaryOf(Utf16LittleEndian(utf8)), expected);
}

// Tab-separated; B2's second line has "l00", starting with the letter l, as N. B2 is refused, but
// A1 and C3 are still calculated.
TEST(Batch, AJointWithABadLineIsRefusedAndTheOthersRun) {
    const ForceTable table = ReadForceTable(
        "节点\t组合\t类别\tN\tV\tM\n"
        "A1\tc1\t\t1\t2\t3\n"
        "B2\tc1\t\t1\t2\t3\n"
        "B2\tc2\t\tl00\t2\t3\n"
        "C3\tc1\t\t4\t5\t6\n");
    const std::vector<BatchJointResult> results = RunTable(EndPlateDesign(), table, 2, BatchReports::Failing);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].done);
    EXPECT_FALSE(results[1].done);
    EXPECT_EQ(results[1].joint, "B2");
    EXPECT_EQ(results[1].rows, 2);
    EXPECT_EQ(results[1].message, "节点“B2”：第4行第4列（N）不是一个数：“l00”。");
    EXPECT_TRUE(results[1].fails());
    EXPECT_TRUE(results[2].done);
    // Passing joints keep no report when only the failing ones are wanted.
    EXPECT_EQ(results[0].outcome.report, "");
    // A refused joint's JSON gives null for every result field. first is false here, so it opens
    // with ",\n".
    EXPECT_EQ(
        BatchSummaryJsonJoint(results[1], false),
        ",\n{\"joint\":\"B2\",\"status\":\"refused\",\"message\":\"节点“B2”：第4行第4列（N）不是一个数：“l00”。\","
        "\"rows\":2,\"governingRow\":null,\"governingRowName\":null,\"governingBolt\":null,\"maxForce\":null,"
        "\"utilization\":null,\"passes\":null,\"detailingPasses\":null}");
}

// 600 joints on 4 jobs. Each joint has one bolt at the origin and N equal to its own index, so
// maxForce equals the index. That proves each result belongs to its own input and not just that it
// comes in the right slot.
TEST(Batch, ResultsComeInOrderWithFewHeldAhead) {
    constexpr std::size_t kJoints = 600;
    constexpr unsigned kJobs = 4;
    CalcCase one;
    one.bolts.Add({0, 0});
    std::vector<std::atomic<int>> asked(kJoints);
    std::atomic<std::size_t> started{0};
    std::size_t taken = 0, mostAhead = 0;
    const bool whole = RunBatch(
        kJoints,
        [&](std::size_t i) {
            asked[i]++;
            started++;
            BatchJointInput input{"J" + std::to_string(i), 1, {}, one};
            input.calcCase.loads = {std::to_string(i), "", ""};
            return input;
        },
        {kJobs, BatchReports::None, nullptr},
        [&](BatchJointResult&& result) {
            EXPECT_EQ(result.index, taken);
            EXPECT_EQ(result.outcome.maxForce, static_cast<double>(taken));
            // started minus taken is the number of inputs pulled that the consumer has not yet
            // taken, which measures how far the workers run ahead.
            mostAhead = std::max(mostAhead, started.load() - taken);
            ++taken;
            return true;
        });
    EXPECT_TRUE(whole);
    EXPECT_EQ(taken, kJoints);
    // Each index is asked for exactly once: no joint is skipped or produced twice.
    for (const auto& count : asked) EXPECT_EQ(count.load(), 1);
    // The window of 4 results a thread, and the joint each thread has in hand.
    EXPECT_LE(mostAhead, kJobs * 4 + kJobs);
}

TEST(Batch, TakeRefusingOrACancelStopsTheRun) {
    CalcCase one;
    one.bolts.Add({0, 0});
    one.loads = {"1", "", ""};
    std::atomic<bool> cancel{false};
    // Both ways of stopping share one run shape; the cancel flag is reset before each pass.
    for (const bool byCancel : {false, true}) {
        SCOPED_TRACE(byCancel ? "cancel" : "take refusing");
        cancel = false;
        std::atomic<std::size_t> asked{0};
        std::size_t taken = 0;
        const bool whole = RunBatch(
            1000,
            [&](std::size_t) {
                asked++;
                return BatchJointInput{"J", 1, {}, one};
            },
            {2, BatchReports::None, &cancel},
            [&](BatchJointResult&&) {
                // Takes four results freely; the fifth either returns false or sets cancel and
                // returns true. Both must end the run with exactly 5 taken, so no result is
                // delivered after the cancel is seen.
                if (++taken < 5) return true;
                if (!byCancel) return false;
                cancel = true;
                return true;
            });
        EXPECT_FALSE(whole);
        EXPECT_EQ(taken, 5u);
        // 5 taken, plus a window of 4 for each of the 2 jobs, plus the 2 in hand: at most 15 of
        // the 1000 inputs are asked for.
        EXPECT_LE(asked.load(), 5u + 2 * 4 + 2);
    }
}

// CheckJointDesign gives nullopt for a usable design, and otherwise the message that refuses it. A
// design with loads, one with no bolts, and an Ordinary bolt kind under the friction check inputs
// are each refused.
TEST(Batch, ADesignHoldsNoLoadsAndItsCheckFits) {
    CalcCase design = EndPlateDesign();
    EXPECT_EQ(CheckJointDesign(design), std::nullopt);
    CalcCase loaded = design;
    loaded.loads.n = "10";
    EXPECT_EQ(CheckJointDesign(loaded),
              "节点设计不应含作用力（N、V、M、荷载组合或荷载工况）：各节点的作用力来自力表。");
    CalcCase noBolts = design;
    noBolts.bolts = {};
    EXPECT_EQ(CheckJointDesign(noBolts), "未输入螺栓！");
    CalcCase ordinaryFriction = design;
    ordinaryFriction.kind = BoltKind::Ordinary;
    EXPECT_TRUE(CheckJointDesign(ordinaryFriction).has_value());
}

// The joint's name holds a comma and quotes. JSON escapes each quote with a backslash; CSV wraps
// the field in quotes and doubles each quote inside it. governingRow 2 picks the row numbered 2,
// whose name fills governingRowName.
TEST(BatchSummary, ADoneJointsColumns) {
    BatchJointResult result;
    result.index = 0;
    result.joint = "KJ,\"1\"";
    result.rows = 2;
    result.done = true;
    result.outcome.rows.resize(2);
    result.outcome.rows[0].row = 1;
    result.outcome.rows[0].name = "组合1";
    result.outcome.rows[1].row = 2;
    result.outcome.rows[1].name = "1.2D+1.3E";
    result.outcome.governingRow = 2;
    result.outcome.governingBolt = 7;
    result.outcome.maxForce = 38.5;
    result.outcome.check.emplace();
    result.outcome.check->utilisation = 1.25;
    result.outcome.check->passes = false;
    EXPECT_EQ(BatchSummaryJsonJoint(result, true),
              "{\"joint\":\"KJ,\\\"1\\\"\",\"status\":\"done\",\"message\":null,\"rows\":2,\"governingRow\":2,"
              "\"governingRowName\":\"1.2D+1.3E\",\"governingBolt\":7,\"maxForce\":38.5,\"utilization\":1.25,"
              "\"passes\":false,\"detailingPasses\":null}");
    EXPECT_EQ(BatchSummaryCsvRow(result), "\"KJ,\"\"1\"\"\",已计算,,2,2,1.2D+1.3E,7,38.5,1.25,不满足,\r\n");
    // Without a check, the utilisation and capacity-verdict columns are left empty, but the rest
    // of the row stays the same.
    result.outcome.check.reset();
    EXPECT_EQ(BatchSummaryCsvRow(result), "\"KJ,\"\"1\"\"\",已计算,,2,2,1.2D+1.3E,7,38.5,,,\r\n");
    // A summary of no joints is the head and the tail with only the blank line between them.
    EXPECT_EQ(BatchSummaryJsonHead() + BatchSummaryJsonTail(), "{\"joints\": [\n\n]}\n");
    EXPECT_EQ(BatchSummaryCsvHead(),
              "\xEF\xBB\xBF节点,状态,说明,组合数,控制组合序号,控制组合,控制螺栓,最大螺栓力(kN),利用率,承载力验算,"
              "构造验算\r\n");
}

struct FileNameCase {
    const char* joint;
    const char* file;
};

TEST(BatchSummary, ReportFileNamesHoldWhatEveryFileSystemTakes) {
    const FileNameCase cases[] = {
        {"KJ-1", "KJ-1.htm"},
        {"轴A/B:节点*1?", "轴A_B_节点_1_.htm"},
        {"a\\b\"c<d>e|f", "a_b_c_d_e_f.htm"},
        {"tab\there", "tab_here.htm"},
        {"J1. ", "J1._.htm"},
        {"", "_.htm"},
        {"con", "_con.htm"},
        {"COM1.x", "_COM1.x.htm"},
        {"CONSOLE", "CONSOLE.htm"},
    };
    for (const FileNameCase& c : cases) EXPECT_EQ(BatchReportFileName(c.joint), c.file) << c.joint;
    // Cut on a character's boundary, well inside a file name's 255 bytes.
    const std::string longName = BatchReportFileName(std::string(200, 'x') + std::string(100, '\0') + "节");
    EXPECT_EQ(longName, std::string(120, 'x') + ".htm");
    std::string chinese;
    for (int i = 0; i < 60; ++i) chinese += "节";
    // 60 three-byte UTF-8 characters make 180 bytes. The cut at 120 bytes is exactly 40 whole
    // characters.
    EXPECT_EQ(BatchReportFileName(chinese), chinese.substr(0, 120) + ".htm");
}

TEST(BatchSummary, ARefusedJointsPageSaysSoAndHoldsNoResult) {
    BatchJointResult result;
    result.joint = "B<2>";
    result.message = "节点“B<2>”：第4行第4列（N）不是一个数：“l00”。";
    // The page is GBK, so it is decoded before searching. The joint's < and > appear as HTML
    // entities, and the absence of "kN" shows that no result value is printed.
    const std::string page = DecodeGbk(RefusedJointReport(result.joint, result.message));
    EXPECT_NE(page.find("节点 B&lt;2&gt; 未计算，没有计算结果。"), std::string::npos) << page;
    EXPECT_NE(page.find("第4行第4列（N）不是一个数"), std::string::npos);
    EXPECT_EQ(page.find("kN"), std::string::npos);
}

}  // namespace
}  // namespace vemo

#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "vemo/batch.h"
#include "vemo/force_table.h"

// What the windows of a building's joints (批量验算) show of a run, the same
// on the desktop and on the page: each joint's line in the joints' table,
// its verdict and the order it sorts in, the progress and the counts, and the
// window's own words.

namespace vemo {

enum class JointVerdict {
    Passes,     // run, its check passes
    Fails,      // run, its check does not pass
    Unchecked,  // run without a check: forces only
    Refused,    // not run; the message says why
};

JointVerdict JointVerdictOf(const BatchJointResult& result);
// 满足, 不满足, 未验算, 未计算 (the summary's words).
const char* JointVerdictText(JointVerdict verdict);
// passes, fails, unchecked, refused: what the page's styles are named by.
const char* JointVerdictKey(JointVerdict verdict);

// The joints' table, a line a joint.
enum class BatchColumn { Joint, Verdict, Rows, GoverningRow, MaxForce, Utilisation, Message };
inline constexpr std::size_t kBatchColumnCount = 7;
inline constexpr std::array<const char*, kBatchColumnCount> kBatchColumnTitles = {
    "节点", "结论", "组合数", "控制组合", "最大螺栓力(kN)", "利用率", "说明"};

struct BatchJointLine {
    std::size_t index = 0;  // the joint's place in the table, from 0
    JointVerdict verdict = JointVerdict::Refused;
    // The cells, in kBatchColumnTitles' order: numbers as FormatFixed3 and
    // FormatInt write them; empty where the joint has none.
    std::array<std::string, kBatchColumnCount> cells;
    // What 利用率 sorts by: the utilisation; a refused joint above any
    // utilisation (it is the first to look at), a joint run without a check
    // below any. Among equals the table's order stands.
    double sortKey = 0.0;
};

BatchJointLine BatchJointLineOf(const BatchJointResult& result);

// While a run goes: "已验算 12 / 500 个节点".
std::string BatchProgressText(std::size_t done, std::size_t total);

// The counts of a run's joints, of the verdicts seen so far.
struct BatchCounts {
    std::size_t passes = 0, fails = 0, unchecked = 0, refused = 0;
    void Add(JointVerdict verdict);
    std::size_t total() const { return passes + fails + unchecked + refused; }
};
// "500 个节点：满足 480，不满足 15，未计算 5" (a verdict none has is left out);
// after a cancel, of total: "已取消：已验算 120 / 500 个节点：满足 …".
std::string BatchCountsText(const BatchCounts& counts, std::size_t total, bool cancelled);

// A table read for a run: "力表：500 个节点，15000 行" with the headings
// skipped, or the table's refusal.
std::string ForceTableSummary(const ForceTable& table);

// The joint's report as the results window shows it (GBK HTML): its run from
// the table, as the batch ran it, or for a joint refused the page that says
// so (RefusedJointReport).
std::string BatchJointReport(const CalcCase& design, const ForceTable& table, std::size_t index);

// The window's words.
inline constexpr const char* kBatchCaption = "批量验算";
inline constexpr const char* kBatchMenuText = "批量验算(&B)…";
inline constexpr const char* kBatchDesignHead = "节点设计：";
inline constexpr const char* kBatchDesignNote =
    "当前算例的螺栓布置、计算类型、螺栓种类和承载力验算；各节点的作用力来自力表。";
inline constexpr const char* kBatchTablePrompt =
    "力表：每行一个节点的一组作用力，节点、组合、类别、N、V、M六列（从 Excel 或计算程序复制后粘贴，或导入文件）。";
inline constexpr const char* kBatchPaste = "粘贴力表";
inline constexpr const char* kBatchImport = "导入力表…";
inline constexpr const char* kBatchRun = "开始验算";
inline constexpr const char* kBatchCancel = "取消";
inline constexpr const char* kBatchExportCsv = "导出汇总 CSV…";
inline constexpr const char* kBatchExportPdf = "导出 PDF…";
inline constexpr const char* kBatchPdfAll = "PDF 含全部节点（否则只含不满足和未计算的节点）";
// The page's PDF: its reports printed, or saved as PDF, from the browser's
// print dialog.
inline constexpr const char* kBatchPrintPdf = "打印或存为 PDF…";
// The contents page that opens the PDF: a line a joint. The browser's print
// cannot name the page a report starts on, so the page's has no 页码.
inline constexpr const char* kBatchPdfTitle = "批量验算计算书";
inline constexpr const char* kBatchContentsTitle = "目录";
inline constexpr const char* kBatchContentsColumns[] = {"节点", "结论", "利用率", "页码"};
inline constexpr const char* kBatchReportHint = "双击一行查看该节点的计算书。";
inline constexpr const char* kBatchSummaryFileName = "批量验算汇总.csv";
inline constexpr const char* kBatchPdfFileName = "批量验算计算书.pdf";
// The results of a run for a design that has since changed.
inline constexpr const char* kMsgBatchOutdated = "已过期：节点设计已改变，此结果不对应当前的算例，请重新验算。";
inline constexpr const char* kMsgBatchNoTable = "请先粘贴或导入力表。";
inline constexpr const char* kMsgBatchNothingToExport = "没有需要导出的节点。";

}  // namespace vemo

// A refused joint's page among the reports of a building's joints: it says
// that the joint was not run, and why, and holds no number of a result.

#include "report/report_frame.h"
#include "report/report_text.h"
#include "vemo/batch_summary.h"

namespace vemo {

std::string BatchRefusalReport(const BatchJointResult& result) {
    ReportText report;
    report.reserve(1024 + 8 * (result.joint.size() + result.message.size()));
    AppendReportHeader(report);
    report += "<p><strong>节点 "_gbk;
    report.AppendTyped(result.joint);
    report += " 未计算，没有计算结果。</strong><p>"_gbk;
    report.AppendTyped(result.message);
    AppendReportFooter(report, true);
    return std::move(report).Take();
}

}  // namespace vemo

/*
 * Builds a whole report for a joint that was not calculated: the header, a bold line naming the
 * joint, the refusal text as typed, and the footer.
 */
#include "vemo/refused_report.h"

#include "report/report_frame.h"
#include "report/report_text.h"

namespace vemo {

std::string RefusedJointReport(std::string_view joint, std::string_view refusal) {
    ReportText report;
    report.reserve(1024 + 8 * (joint.size() + refusal.size()));
    AppendReportHeader(report);
    report += "<p><strong>节点 "_gbk;
    report.AppendTyped(joint);
    report += " 未计算，没有计算结果。</strong><p>"_gbk;
    report.AppendTyped(refusal);
    AppendReportFooter(report, true);
    return std::move(report).Take();
}

}  // namespace vemo

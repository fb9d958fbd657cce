/*
 * Writes the report's shared pieces into a ReportText: the load echo, the centroid section,
 * sum-of-squares sections, bolt headings and lines, result lines, and the title, project table,
 * layout sketch, header and footer around the body. Each section sets the ReportText's topic
 * before its numbers, so the first value that is not finite is blamed on that part, and
 * NotFiniteMessage turns that topic into the refusal text. AppendDerivation fixes the order: load
 * echo, centroid, then the shear or tension sections. Apart from the centroid means, every number
 * written is passed in by the caller.
 */
#include "report/report_frame.h"

#include <cassert>
#include <string>
#include <utility>

#include "vemo/gbk.h"
#include "vemo/layout_sketch.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

// The ring of the governing bolt in the sketch: the verdict's colours of the
// result lines and of the drawing.
constexpr std::uint32_t kSketchPasses = 0x008000;
constexpr std::uint32_t kSketchFails = 0xff0000;

// Writes the chosen coordinate of each bolt, with "＋" between terms and none after the last. Two
// bolts give two terms and one "＋"; an empty span writes nothing.
void AppendTerms(ReportText& body, std::span<const BoltPoint> bolts, double BoltPoint::*coordinate) {
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        body.AppendFixed3(bolts[i].*coordinate);
        if (i + 1 != bolts.size()) body += "＋"_gbk;
    }
}

// One centroid line: "xx＝[terms]／n＝mean mm"; gives the mean.
double AppendMeanLine(ReportText& body, GbkLiteral opening, std::span<const BoltPoint> bolts,
                      double BoltPoint::*coordinate) {
    // The count goes through AppendFixed3 like the terms, so it appears with three decimals rather
    // than as an integer.
    const double count = static_cast<double>(bolts.size());
    const double mean = MeanOf(bolts, coordinate);
    body += opening;
    AppendTerms(body, bolts, coordinate);
    body += "]／"_gbk;
    body.AppendFixed3(count);
    body += "＝"_gbk;
    body.AppendFixed3(mean);
    body += " mm"_gbk;
    return mean;
}

}  // namespace

// A positive bolt number means the value came from a bolt's block, so the message names the bolt;
// otherwise it names the topic's part.
std::string NotFiniteMessage(const ReportTopic& part) {
    if (part.bolt > 0) return kMsgNotFiniteHead + FormatInt(part.bolt) + kMsgNotFiniteTail;
    return std::string(part.name) + kMsgValueNotFiniteTail;
}

void AppendLoadEcho(ReportText& body, const LoadTexts& loads) {
    body += "<p>螺栓群受力如下:<br>N ＝ "_gbk;
    body.AppendTyped(loads.n);
    body += " kN ; V ＝ "_gbk;
    body.AppendTyped(loads.v);
    body += " kN ; M ＝ "_gbk;
    body.AppendTyped(loads.m);
    body += " kN*m"_gbk;
}

Centroid AppendCentroidSection(ReportText& body, std::span<const BoltPoint> bolts) {
    // The topic is set before any number is written, so a coordinate that is not finite is blamed
    // on the centroid section.
    body.SetTopic({kTopicCentroid});
    body += "<p>计算螺栓形心："_gbk;
    Centroid c;
    c.x = AppendMeanLine(body, "<br>xx＝["_gbk, bolts, &BoltPoint::x);
    c.y = AppendMeanLine(body, "<br>yy＝["_gbk, bolts, &BoltPoint::y);
    return c;
}

void AppendSquaredDeviations(ReportText& body, std::span<const BoltAnalysis> bolts, double BoltAnalysis::*coordinate,
                             double reference) {
    // The reference is formatted once and reused for every term; AppendFixed3Text still checks
    // that the value is finite each time it is written.
    const std::string referenceText = FormatFixed3(reference);
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        body += '(';
        body.AppendFixed3(bolts[i].*coordinate);
        body += "－"_gbk;
        body.AppendFixed3Text(referenceText, reference);
        body += ")<sup>2</sup>"_gbk;
        if (i + 1 != bolts.size()) body += "＋"_gbk;
    }
}

void AppendSquaredDeviationSection(ReportText& body, GbkLiteral title, std::span<const BoltAnalysis> bolts,
                                   double BoltAnalysis::*coordinate, double reference, double sum) {
    // A sum that is not finite is reported against the sums-of-squares part.
    body.SetTopic({kTopicSumsOfSquares});
    body += title;
    AppendSquaredDeviations(body, bolts, coordinate, reference);
    body += "<br> ＝ "_gbk;
    body.AppendFixed3(sum);
    body += " mm<sup>2</sup>"_gbk;
}

void AppendReportHeader(ReportText& report) {
    report += "<font style='font-size:13px;color=Brown;'>青禾工坊("_gbk;
    report.AppendAscii(kPublisherUrl);
    report += ")为您计算，并整理过程如下：</font><p>"_gbk;
    report += "<font style='font-size:13px;color=black;'>"_gbk;
}

void AppendReportFooter(ReportText& report, bool capacityChecked) {
    report += "</font>"_gbk;
    // The closing </font> is always written because it ends the header's font; only the sentence
    // that sends the reader elsewhere depends on the flag.
    if (capacityChecked) return;
    report += "<p><p><font style='font-size:13px;color=Brown;'>当您已经完成螺栓内力计算后，您可以去<a href="_gbk;
    report.AppendAscii(kPublisherUrl);
    report += ">青禾工坊</a>使用<strong>在线计算</strong>系列结构软件进行螺栓承载力计算</font>"_gbk;
}

void AppendSheetTitle(ReportText& report, const ProjectBlock& project) {
    report += "<font style='font-size:13px;color=black;'>"_gbk;
    report += "<p align=center><strong><font style='font-size:22px;'>螺栓群连接计算书</font></strong>"_gbk;
    // Empty fields add no line; typed texts go through AppendTyped, which escapes them and encodes
    // them to GBK.
    if (!project.project.empty()) {
        report += "<br><font style='font-size:16px;'>"_gbk;
        report.AppendTyped(project.project);
        report += "</font>"_gbk;
    }
    if (!project.member.empty()) {
        report += "<br><font style='font-size:16px;'>节点编号："_gbk;
        report.AppendTyped(project.member);
        report += "</font>"_gbk;
    }
}

void AppendLayoutSketch(ReportText& report, std::span<const BoltPoint> bolts, int governingBolt, bool passes,
                        const std::optional<PlateOutline>& plate) {
    report += "<p>螺栓布置简图（尺寸单位 mm"_gbk;
    // With no governing bolt (zero or negative), the caption leaves out the ring sentence, but the
    // mark is still built with that number.
    if (governingBolt > 0) {
        report += "；"_gbk;
        report += passes ? "绿圈"_gbk : "红圈"_gbk;
        report += "为利用率最大的"_gbk;
        report.AppendInt(governingBolt);
        report += "号螺栓"_gbk;
    }
    report += "）：<br>"_gbk;
    // The ring colour follows the verdict: kSketchPasses when the check passes, kSketchFails
    // otherwise.
    const SketchMark mark{governingBolt, passes ? kSketchPasses : kSketchFails};
    report.AppendAscii(SketchImageTag(SketchLayout(bolts, mark, plate)));
}

void AppendProjectBlock(ReportText& report, const ProjectBlock& project) {
    // The caller must pass a block with at least one field filled; each empty field's row is
    // skipped below.
    assert(!project.empty());
    report += "<table border=1 cellspacing=0 cellpadding=3>"_gbk;
    // The rows point into project rather than copying it, and their order fixes the table's row
    // order.
    const std::pair<GbkLiteral, const std::string*> rows[] = {
        {"工程名称"_gbk, &project.project}, {"节点/构件编号"_gbk, &project.member}, {"图号"_gbk, &project.drawing},
        {"设计"_gbk, &project.designer},    {"校对"_gbk, &project.checker},         {"审核"_gbk, &project.reviewer},
        {"日期"_gbk, &project.date}};
    for (const auto& [label, text] : rows) {
        if (text->empty()) continue;
        report += "<tr><td>"_gbk;
        report += label;
        report += "</td><td>"_gbk;
        report.AppendTyped(*text);
        report += "</td></tr>"_gbk;
    }
    report += "</table>"_gbk;
}

void AppendBoltHeading(ReportText& body, int number, ReportForm form) {
    // The topic has no name, only the bolt number, so NotFiniteMessage names this bolt.
    body.SetTopic({nullptr, number});
    // The Sheet form leaves out the <li>, so its block is not a list item.
    body += form == ReportForm::Sheet ? "<br><hr>计算第"_gbk : "<br><hr><li>计算第"_gbk;
    body.AppendInt(number);
    body += "个螺栓:"_gbk;
}

void AppendBoltLabel(ReportText& body, GbkLiteral label, int number) {
    // '#' is no GBK trail byte, so it stands in the bytes only as itself.
    std::string_view rest = label.bytes;
    // Each '#' splits the label: the bytes before it are written with the label's unencodable
    // flag, then the number. For example, "a#b" with number 3 writes "a", "3", "b".
    for (std::size_t mark = rest.find('#'); mark != std::string_view::npos; mark = rest.find('#')) {
        body += GbkLiteral{rest.substr(0, mark), label.unencodable};
        body.AppendInt(number);
        rest.remove_prefix(mark + 1);
    }
    // The part after the last '#' is written here; a label without '#' is written whole by this
    // line alone.
    body += GbkLiteral{rest, label.unencodable};
}

void AppendDistanceLine(ReportText& body, GbkLiteral label, int number, double value, std::string_view referenceText,
                        double distance) {
    AppendBoltLabel(body, label, number);
    body.AppendFixed3(value);
    body += "－"_gbk;
    // The reference arrives already formatted and is written as ASCII, without a finiteness check.
    body.AppendAscii(referenceText);
    body += " | ＝ "_gbk;
    body.AppendFixed3(distance);
    body += " (mm)"_gbk;
}

void AppendLargestForceLine(ReportText& body, GbkLiteral opening, const GroupAnalysis& analysis) {
    body += opening;
    body.AppendInt(analysis.namedBolt);
    body += "号螺栓，N<sub>max</sub>="_gbk;
    body.AppendFixed3(analysis.namedForce);
    body += " kN</font></strong>"_gbk;
}

void AppendShareSection(ReportText& body, GbkLiteral title, double load, int n, GbkLiteral resultOpening,
                        double share) {
    // Shares that are not finite are blamed on the load-shares part.
    body.SetTopic({kTopicLoadShares});
    body += title;
    body.AppendFixed3(load);
    body += '/';
    body.AppendInt(n);
    body += resultOpening;
    body.AppendFixed3(share);
    body += " kN"_gbk;
}

void AppendDerivation(ReportText& body, const LoadTexts& loads, std::span<const BoltPoint> bolts,
                      const GroupAnalysis& analysis, ReportForm form) {
    // The caller must pass an analysis that was not refused.
    assert(analysis.refusal == AnalysisRefusal::None);
    AppendLoadEcho(body, loads);
    AppendCentroidSection(body, bolts);
    // Every type other than Shear takes the tension sections.
    if (analysis.type == CalcType::Shear) {
        AppendShearSections(body, analysis, form);
    } else {
        AppendTensionSections(body, analysis, form);
    }
}

}  // namespace vemo

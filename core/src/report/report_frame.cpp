#include "report/report_frame.h"

#include <cmath>

#include "report/capacity_section.h"
#include "report/typed_text_markup.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

constexpr double kNegligibleDistanceMm = 1e-6;

// A report's size is about kFixedReportBytes plus kBytesPerBolt for every
// bolt (the shear type's block is the longest, about 630 bytes).
constexpr std::size_t kFixedReportBytes = 2048;
constexpr std::size_t kBytesPerBolt = 700;

void AppendTerms(ReportText& body, std::span<const BoltPoint> bolts, double BoltPoint::*coordinate) {
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        body.AppendFixed3(bolts[i].*coordinate);
        if (i + 1 != bolts.size()) body += "＋"_gbk;
    }
}

// One centroid line: "xx＝[terms]／n＝mean mm"; gives the mean.
double AppendMeanLine(ReportText& body, GbkLiteral opening, std::span<const BoltPoint> bolts,
                      double BoltPoint::*coordinate) {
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

std::string NotFiniteMessage(const ReportTopic& part) {
    if (part.bolt > 0) return kMsgNotFiniteHead + FormatInt(part.bolt) + kMsgNotFiniteTail;
    return std::string(part.name) + kMsgValueNotFiniteTail;
}

}  // namespace

double MeanOf(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate) {
    double sum = 0.0;
    for (const BoltPoint& bolt : bolts) sum += bolt.*coordinate;
    return sum / static_cast<double>(bolts.size());
}

std::optional<std::string> CheckCalcInputs(const LoadTexts& texts, int boltCount) {
    if (texts.n.empty() && texts.v.empty() && texts.m.empty()) return std::string(kMsgEnterLoads);
    if (boltCount < 1) return std::string(kMsgNoBolts);
    return std::nullopt;
}

LoadInputs ParseLoads(const LoadTexts& texts) {
    return LoadInputs{texts.n, texts.v, texts.m, ParseNumber(texts.n), ParseNumber(texts.v), ParseNumber(texts.m)};
}

void AppendLoadEcho(ReportText& body, const LoadInputs& loads) {
    body += "<p>螺栓群受力如下:<br>N ＝ "_gbk;
    body.AppendTyped(loads.textN);
    body += " kN ; V ＝ "_gbk;
    body.AppendTyped(loads.textV);
    body += " kN ; M ＝ "_gbk;
    body.AppendTyped(loads.textM);
    body += " kN*m"_gbk;
}

Centroid AppendCentroidSection(ReportText& body, std::span<const BoltPoint> bolts) {
    body.SetTopic({kTopicCentroid});
    body += "<p>计算螺栓形心："_gbk;
    Centroid c;
    c.x = AppendMeanLine(body, "<br>xx＝["_gbk, bolts, &BoltPoint::x);
    c.y = AppendMeanLine(body, "<br>yy＝["_gbk, bolts, &BoltPoint::y);
    return c;
}

double AppendSquaredDeviations(ReportText& body, std::span<const BoltPoint> bolts, double BoltPoint::*coordinate,
                               double reference) {
    double sum = 0.0;
    const std::string referenceText = FormatFixed3(reference);
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        const double value = bolts[i].*coordinate;
        const double d = value - reference;
        sum = d * d + sum;
        body += '(';
        body.AppendFixed3(value);
        body += "－"_gbk;
        body.AppendFixed3Text(referenceText, reference);
        body += ")<sup>2</sup>"_gbk;
        if (i + 1 != bolts.size()) body += "＋"_gbk;
    }
    return sum;
}

double AppendSquaredDeviationSection(ReportText& body, GbkLiteral title, std::span<const BoltPoint> bolts,
                                     double BoltPoint::*coordinate, double reference) {
    body.SetTopic({kTopicSumsOfSquares});
    body += title;
    const double sum = AppendSquaredDeviations(body, bolts, coordinate, reference);
    body += "<br> ＝ "_gbk;
    body.AppendFixed3(sum);
    body += " mm<sup>2</sup>"_gbk;
    return sum;
}

bool AllDistancesNegligible(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate, double reference) {
    for (const BoltPoint& bolt : bolts) {
        if (!(std::fabs(bolt.*coordinate - reference) < kNegligibleDistanceMm)) return false;
    }
    return true;
}

void AppendReportHeader(ReportText& report) {
    report += "<font style='font-size:13px;color=Brown;'>青禾工坊("_gbk;
    report.AppendAscii(kPublisherUrl);
    report += ")为您计算，并整理过程如下：</font><p>"_gbk;
    report += "<font style='font-size:13px;color=black;'>"_gbk;
}

void AppendReportFooter(ReportText& report) {
    report += "</font>"_gbk;
    report += "<p><p><font style='font-size:13px;color=Brown;'>当您已经完成螺栓内力计算后，您可以去<a href="_gbk;
    report.AppendAscii(kPublisherUrl);
    report += ">青禾工坊</a>使用<strong>在线计算</strong>系列结构软件进行螺栓承载力计算</font>"_gbk;
}

double MomentTerm(double M, double distance, double sum) {
    if (M == 0.0) return 0.0;
    return ((M * 1000) * distance) / sum;
}

LargestForce FindLargestForce(WorkMatrix& forces, int n, int column) {
    LargestForce largest;
    for (int i = 0; i < n; ++i) {
        if (forces[i][column] > largest.value) {
            largest.value = forces[i][column];
            largest.bolt = i + 1;
        }
    }
    return largest;
}

void AppendBoltHeading(ReportText& body, int number) {
    body.SetTopic({nullptr, number});
    body += "<br><hr><li>计算第"_gbk;
    body.AppendInt(number);
    body += "个螺栓:"_gbk;
}

double DistanceWithoutSign(double value, double reference) {
    double d = value - reference;
    if (d < 0) d = d * (-1.0);
    return d;
}

void AppendDistanceLine(ReportText& body, GbkLiteral label, double value, std::string_view referenceText,
                        double distance) {
    body += label;
    body.AppendFixed3(value);
    body += "－"_gbk;
    body.AppendAscii(referenceText);
    body += " | ＝ "_gbk;
    body.AppendFixed3(distance);
    body += " (mm)"_gbk;
}

void AppendLargestForceLine(ReportText& body, GbkLiteral opening, const LargestForce& largest) {
    body += opening;
    body.AppendInt(largest.bolt);
    body += "号螺栓，N<sub>max</sub>="_gbk;
    body.AppendFixed3(largest.value);
    body += " kN</font></strong>"_gbk;
}

double AppendShareSection(ReportText& body, GbkLiteral title, double load, int n, GbkLiteral resultOpening) {
    body.SetTopic({kTopicLoadShares});
    const double share = load / static_cast<double>(n);
    body += title;
    body.AppendFixed3(load);
    body += '/';
    body.AppendInt(n);
    body += resultOpening;
    body.AppendFixed3(share);
    body += " kN"_gbk;
    return share;
}

CalcOutcome RunCalcFrame(const CalcCase& calcCase, TypeSections sections) {
    CalcOutcome outcome;
    const auto fail = [&outcome](CalcOutcome::Status status, std::string message) {
        outcome.status = status;
        outcome.message = std::move(message);
        return outcome;
    };
    const std::span<const BoltPoint> bolts = calcCase.bolts.points();
    if (auto message = CheckCalcInputs(calcCase.loads, static_cast<int>(bolts.size()))) {
        return fail(CalcOutcome::Status::Stopped, std::move(*message));
    }
    if (calcCase.check) {
        if (auto message = ValidateCapacityCheck(*calcCase.check, calcCase.kind)) {
            return fail(CalcOutcome::Status::Stopped, std::move(*message));
        }
    }
    const LoadInputs loads = ParseLoads(calcCase.loads);

    // Header, body and footer go into one buffer, reserved for what a
    // bolt's block of either type takes, so it is not copied while it grows.
    ReportText report;
    report.reserve(kFixedReportBytes + kBytesPerBolt * bolts.size() +
                   kMaxEscapedBytesPerByte *
                       (calcCase.loads.n.size() + calcCase.loads.v.size() + calcCase.loads.m.size()));
    AppendReportHeader(report);
    AppendLoadEcho(report, loads);
    const Centroid centroid = AppendCentroidSection(report, bolts);
    TypeSectionsResult typeResult;
    if (auto refusal = sections(report, TypeSectionsInput{loads, centroid, bolts, calcCase.kind}, typeResult)) {
        return fail(CalcOutcome::Status::Refused, std::move(*refusal));
    }
    if (const auto& part = report.notFinite()) {
        return fail(CalcOutcome::Status::Refused, NotFiniteMessage(*part));
    }
    if (calcCase.check) {
        outcome.check = CheckBolts(*calcCase.check, typeResult.forces);
        AppendCapacityCheckSection(report, *calcCase.check, calcCase.type, typeResult.forces, *outcome.check);
        if (const auto& part = report.notFinite()) {
            outcome.check.reset();
            return fail(CalcOutcome::Status::Refused, NotFiniteMessage(*part));
        }
    }
    AppendReportFooter(report);

    // Typed texts are escaped and every fragment has a GBK form, so this
    // only fails if a fragment of ours is wrong.
    if (!report.complete()) {
        outcome.check.reset();
        return fail(CalcOutcome::Status::Refused, kMsgReportNotEncodable);
    }
    outcome.status = CalcOutcome::Status::Done;
    outcome.report = std::move(report).Take();
    outcome.governingBolt = typeResult.largest.bolt;
    outcome.maxForce = typeResult.largest.value;
    return outcome;
}

CalcOutcome Calculate(const CalcCase& calcCase) {
    return RunCalcFrame(calcCase, calcCase.type == CalcType::Shear ? CalcShearGroup : CalcTensionGroup);
}

}  // namespace vemo

#include "report_frame.h"

#include <cmath>

#include "typed_text_markup.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

constexpr double kNegligibleDistanceMm = 1e-6;

void AppendTerms(std::string& body, std::span<const BoltPoint> bolts, double BoltPoint::*coordinate) {
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        AppendFixed3(body, bolts[i].*coordinate);
        if (i + 1 != bolts.size()) body += "＋";
    }
}

// One centroid line: "xx＝[terms]／n＝mean mm"; gives the mean.
double AppendMeanLine(std::string& body, const char* opening, std::span<const BoltPoint> bolts,
                      double BoltPoint::*coordinate) {
    double sum = 0.0;
    for (const BoltPoint& bolt : bolts) sum += bolt.*coordinate;
    const double count = static_cast<double>(bolts.size());
    const double mean = sum / count;
    body += opening;
    AppendTerms(body, bolts, coordinate);
    body += "]／";
    AppendFixed3(body, count);
    body += "＝";
    AppendFixed3(body, mean);
    body += " mm";
    return mean;
}

}  // namespace

std::optional<std::string> CheckCalcInputs(const LoadTexts& texts, int boltCount) {
    if (texts.n.empty() && texts.v.empty() && texts.m.empty()) return std::string(kMsgEnterLoads);
    if (boltCount < 1) return std::string(kMsgNoBolts);
    return std::nullopt;
}

LoadInputs ParseLoads(const LoadTexts& texts) {
    return LoadInputs{texts.n, texts.v, texts.m, ParseNumber(texts.n), ParseNumber(texts.v),
                      ParseNumber(texts.m)};
}

void AppendLoadEcho(std::string& body, const LoadInputs& loads) {
    body += "<p>螺栓群受力如下:<br>N ＝ ";
    body += EscapeTypedText(loads.textN);
    body += " kN ; V ＝ ";
    body += EscapeTypedText(loads.textV);
    body += " kN ; M ＝ ";
    body += EscapeTypedText(loads.textM);
    body += " kN*m";
}

Centroid AppendCentroidSection(std::string& body, std::span<const BoltPoint> bolts) {
    body += "<p>计算螺栓形心：";
    Centroid c;
    c.x = AppendMeanLine(body, "<br>xx＝[", bolts, &BoltPoint::x);
    c.y = AppendMeanLine(body, "<br>yy＝[", bolts, &BoltPoint::y);
    return c;
}

double AppendSquaredDeviations(std::string& body, std::span<const BoltPoint> bolts,
                               double BoltPoint::*coordinate, double reference) {
    double sum = 0.0;
    const std::string referenceText = FormatFixed3(reference);
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        const double value = bolts[i].*coordinate;
        const double d = value - reference;
        sum = d * d + sum;
        body += '(';
        AppendFixed3(body, value);
        body += "－";
        body += referenceText;
        body += ")<sup>2</sup>";
        if (i + 1 != bolts.size()) body += "＋";
    }
    return sum;
}

double AppendSquaredDeviationSection(std::string& body, const char* title, std::span<const BoltPoint> bolts,
                                     double BoltPoint::*coordinate, double reference) {
    body += title;
    const double sum = AppendSquaredDeviations(body, bolts, coordinate, reference);
    body += "<br> ＝ ";
    AppendFixed3(body, sum);
    body += " mm<sup>2</sup>";
    return sum;
}

bool AllDistancesNegligible(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate,
                            double reference) {
    for (const BoltPoint& bolt : bolts) {
        if (!(std::fabs(bolt.*coordinate - reference) < kNegligibleDistanceMm)) return false;
    }
    return true;
}

void WrapReport(std::string& body) {
    std::string document;
    document.reserve(body.size() + 512);
    document += "<font style='font-size:13px;color=Brown;'>青禾工坊(";
    document += kPublisherUrl;
    document += ")为您计算，并整理过程如下：</font><p>";
    document += "<font style='font-size:13px;color=black;'>";
    document += body;
    document += "</font>";
    document += "<p><p><font style='font-size:13px;color=Brown;'>当您已经完成螺栓内力计算后，您可以去<a href=";
    document += kPublisherUrl;
    document += ">青禾工坊</a>使用<strong>在线计算</strong>系列结构软件进行螺栓承载力计算</font>";
    body = std::move(document);
}

void ForceGuard::Check(int boltNumber, double force, double divisorSum, bool divisorNegligible,
                       const char* negligibleMessage) {
    if (refusal_) return;
    if (divisorNegligible) {
        refusal_ = negligibleMessage;
    } else if (!std::isfinite(force) || !std::isfinite(divisorSum)) {
        refusal_ = std::string(kMsgNotFiniteHead) + FormatInt(boltNumber) + kMsgNotFiniteTail;
    }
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

void AppendBoltHeading(std::string& body, int number) {
    body += "<br><hr><li>计算第";
    body += FormatInt(number);
    body += "个螺栓:";
}

double DistanceWithoutSign(double value, double reference) {
    double d = value - reference;
    if (d < 0) d = d * (-1.0);
    return d;
}

void AppendDistanceLine(std::string& body, const char* label, double value, const std::string& referenceText,
                        double distance) {
    body += label;
    AppendFixed3(body, value);
    body += "－";
    body += referenceText;
    body += " | ＝ ";
    AppendFixed3(body, distance);
    body += " (mm)";
}

void AppendLargestForceLine(std::string& body, const char* opening, const LargestForce& largest) {
    body += opening;
    body += FormatInt(largest.bolt);
    body += "号螺栓，N<sub>max</sub>=";
    AppendFixed3(body, largest.value);
    body += " kN</font></strong>";
}

double AppendShareSection(std::string& body, const char* title, double load, int n, const char* resultOpening) {
    const double share = load / static_cast<double>(n);
    body += title;
    AppendFixed3(body, load);
    body += '/';
    body += FormatInt(n);
    body += resultOpening;
    AppendFixed3(body, share);
    body += " kN";
    return share;
}

CalcOutcome RunCalcFrame(const CalcCase& calcCase, TypeSections sections) {
    const std::span<const BoltPoint> bolts = calcCase.bolts.points();
    if (auto message = CheckCalcInputs(calcCase.loads, static_cast<int>(bolts.size()))) {
        return {CalcOutcome::Status::Stopped, std::move(*message), {}};
    }
    const LoadInputs loads = ParseLoads(calcCase.loads);

    std::string body;
    body.reserve(1024 + 900 * bolts.size());
    AppendLoadEcho(body, loads);
    const Centroid centroid = AppendCentroidSection(body, bolts);
    if (auto refusal = sections(body, TypeSectionsInput{loads, centroid, bolts, calcCase.kind})) {
        return {CalcOutcome::Status::Refused, std::move(*refusal), {}};
    }
    WrapReport(body);

    // Typed texts are escaped and every literal has a GBK form, so this
    // only fails if a literal of ours is wrong.
    std::optional<std::string> gbk = EncodeGbk(body);
    if (!gbk) return {CalcOutcome::Status::Refused, kMsgReportNotEncodable, {}};
    return {CalcOutcome::Status::Done, {}, std::move(*gbk)};
}

CalcOutcome Calculate(const CalcCase& calcCase) {
    return RunCalcFrame(calcCase, calcCase.type == CalcType::Shear ? CalcShearGroup : CalcTensionGroup);
}

}  // namespace vemo

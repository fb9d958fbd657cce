// The derivation of end-plate bolts in tension under N and M, V shared
// equally; high-strength bolts about the centroid line, ordinary bolts with
// the two-case rule.

#include "report/report_frame.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {

namespace {

// Texts and values that every bolt's derivation repeats.
struct TensionTerms {
    double N, M, count, yc, Sc;
    std::string nText, countText, mText, ycText, scText;
};

// The labels of a bolt's block, "#" standing for the bolt's number. The
// plain report labels every bolt 1, as it always has.
struct BoltLabels {
    GbkLiteral y, test, firstWhy, firstFormula, secondWhy, secondDistance, secondFormula;
    // The 计算书 states the high-strength rule as the envelope it is: the test
    // is made for ordinary bolts only.
    GbkLiteral envelopeWhy;
};

BoltLabels LabelsOf(ReportForm form) {
    if (form == ReportForm::Sheet) {
        return {"<br>y<sub>#</sub>＝| "_gbk,
                "<br>N/n-M*y<sub>#</sub>/∑y<sup>2</sup><sub>i</sub>"_gbk,
                "<br>∵ N/n-M*y<sub>#</sub>/∑y<sup>2</sup><sub>i</sub> ≥ 0"_gbk,
                "<br> N<sub>t,#</sub> ＝ N/n＋M*y<sub>#</sub>/∑y<sup>2</sup><sub>i</sub>"_gbk,
                "<br>∵ N/n-M*y<sub>#</sub>/∑y<sup>2</sup><sub>i</sub> ＜ 0"_gbk,
                "<br>y<sup>1</sup><sub>#</sub> ＝ "_gbk,
                "<br> N<sub>t,#</sub> ＝ (M＋N*e)*y<sup>1</sup><sub>#</sub>/∑y<sup>1</sup><sub>i</sub><sup>2</sup>"_gbk,
                "<br>∵ 高强度螺栓：各螺栓均绕形心线计算，y<sub>#</sub>取绝对值（M两个方向的包络）"_gbk};
    }
    return {"<br>y<sub>1</sub>＝| "_gbk,
            "<br>N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>"_gbk,
            "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ≥ 0"_gbk,
            "<br> N<SUB>t</sub> ＝ N/n＋M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>"_gbk,
            "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ＜ 0"_gbk,
            "<br>y<sup>1</sup> ＝ "_gbk,
            "<br> N<SUB>t</sub> ＝ (M＋N*e)*y<sup>1</sup>/∑y<sup>1</sup><sub>i</sub><sup>2</sup>"_gbk,
            "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ≥ 0"_gbk};
}

// "N/n op M*1000*y1/Sc" with the operator sign given.
void AppendCentroidFormulaNumbers(ReportText& body, const TensionTerms& t, GbkLiteral sign, double y1) {
    body += "<br> ＝"_gbk;
    body.AppendFixed3Text(t.nText, t.N);
    body += '/';
    body.AppendFixed3Text(t.countText, t.count);
    body += sign;
    body.AppendFixed3Text(t.mText, t.M);
    body += "*1000*"_gbk;
    body.AppendFixed3(y1);
    body += '/';
    body.AppendFixed3Text(t.scText, t.Sc);
}

// The first case, also the whole rule of high-strength bolts.
void AppendFirstCase(ReportText& body, const TensionTerms& t, const BoltLabels& labels, int number,
                     const BoltAnalysis& b, bool statesEnvelope) {
    AppendBoltLabel(body, statesEnvelope ? labels.envelopeWhy : labels.firstWhy, number);
    AppendBoltLabel(body, labels.firstFormula, number);
    AppendCentroidFormulaNumbers(body, t, "＋"_gbk, b.dy);
    body += "<br> ＝"_gbk;
    body.AppendFixed3(b.forces.tension);
    body += " kN"_gbk;
}

// The rotation axis of ordinary bolts, the eccentricity of N about it and
// the sum of squared distances from it.
void AppendRotationAxis(ReportText& body, const TensionTerms& t, const GroupAnalysis& g, std::string_view yMinText) {
    body.SetTopic({kTopicRotationAxis});
    body += "<br>y<sub>min</sub> ＝ "_gbk;
    body.AppendFixed3Text(yMinText, g.yMin);
    // Coordinates taken from a drawing may lie far above the origin: the
    // axis at y = 0 then lies far below the bolts and the tensions come out
    // too low, which the reader must be able to see.
    if (g.axisBelowEveryBolt()) {
        body += "<br>注：转动轴取 y＝0（受压区），在最下排螺栓以下 "_gbk;
        body.AppendFixed3(g.lowestBolt);
        body += " mm；y＝0 应为受压翼缘中心或端板受压边，否则请平移坐标。"_gbk;
    }
    body += "<br>e ＝ "_gbk;
    body.AppendFixed3Text(t.ycText, t.yc);
    body += " － "_gbk;
    body.AppendFixed3Text(yMinText, g.yMin);
    AppendSquaredDeviationSection(body, "<p>∑(△y<sup>1</sup><sup>2</sup><sub>i</sub>) ＝ "_gbk, g.bolts,
                                  &BoltAnalysis::y, g.yMin, g.sumAxis);
}

// The second case of ordinary bolts: rotation about the axis, with N acting
// at its eccentricity.
void AppendSecondCase(ReportText& body, const TensionTerms& t, const GroupAnalysis& g, std::string_view yMinText,
                      const BoltLabels& labels, int number, const BoltAnalysis& b) {
    AppendBoltLabel(body, labels.secondWhy, number);
    AppendBoltLabel(body, labels.secondDistance, number);
    body.AppendFixed3(b.y);
    body += " － "_gbk;
    body.AppendFixed3Text(yMinText, g.yMin);
    body += " ＝ "_gbk;
    body.AppendFixed3(b.distanceFromAxis);
    body += " mm"_gbk;

    AppendBoltLabel(body, labels.secondFormula, number);
    body += "<br> ＝ ("_gbk;
    body.AppendFixed3Text(t.mText, t.M);
    body += "*1000＋"_gbk;
    body.AppendFixed3Text(t.nText, t.N);
    body += '*';
    body.AppendFixed3(g.eccentricity);
    body += ")*"_gbk;
    body.AppendFixed3(b.distanceFromAxis);
    body += '/';
    body.AppendFixed3(g.sumAxis);
    body += "<br> ＝ "_gbk;
    body.AppendFixed3(b.forces.tension);
    body += " kN"_gbk;
}

}  // namespace

void AppendTensionSections(ReportText& body, const GroupAnalysis& g, ReportForm form) {
    if (g.mirrored) {
        body += "<p>注：M 为负值，受拉侧在下方；以下按上下翻转的螺栓坐标（y 取 -y）及 M 的绝对值计算。"_gbk;
    }
    const int n = static_cast<int>(g.bolts.size());
    const double count = static_cast<double>(n);
    // The 计算书 names V's share as the shear type does.
    AppendShareSection(
        body,
        form == ReportForm::Sheet ? "<p>N<sup>V</sup><sub>iy</sub>＝V/n<br>＝"_gbk : "<p>V<sub>ix</sub>＝V/n<br>＝"_gbk,
        g.derivationLoads.V, n, "<br> ="_gbk, g.shareV);

    TensionTerms t;
    t.N = g.derivationLoads.N;
    t.M = g.derivationLoads.M;
    t.count = count;
    t.yc = g.derivationYc;
    t.Sc = g.sumCentroidLine;
    AppendSquaredDeviationSection(body, "<p>∑(△y<sup>1</sup><sub>i</sub><sup>2</sup>) ＝ "_gbk, g.bolts,
                                  &BoltAnalysis::y, t.yc, t.Sc);
    t.nText = FormatFixed3(t.N);
    t.countText = FormatFixed3(count);
    t.mText = FormatFixed3(t.M);
    t.ycText = FormatFixed3(t.yc);
    t.scText = FormatFixed3(t.Sc);

    const bool ordinary = g.kind == BoltKind::Ordinary;
    const std::string yMinText = ordinary ? FormatFixed3(g.yMin) : std::string();
    if (ordinary) AppendRotationAxis(body, t, g, yMinText);

    const BoltLabels labels = LabelsOf(form);
    body += "<p>开始逐个计算螺栓内力："_gbk;
    for (int i = 0; i < n; ++i) {
        const BoltAnalysis& b = g.bolts[static_cast<std::size_t>(i)];
        const int number = i + 1;
        AppendBoltHeading(body, number, form);
        AppendDistanceLine(body, labels.y, number, b.y, t.ycText, b.dy);
        if (ordinary) {
            AppendBoltLabel(body, labels.test, number);
            AppendCentroidFormulaNumbers(body, t, "-"_gbk, b.dy);
            if (g.momentWithoutLever) {
                body += "<br> ＝-∞"_gbk;
            } else {
                body += "<br> ＝"_gbk;
                body.AppendFixed3(b.test);
            }
        }
        if (b.aboutCentroidLine) {
            AppendFirstCase(body, t, labels, number, b, form == ReportForm::Sheet && !ordinary);
        } else {
            AppendSecondCase(body, t, g, yMinText, labels, number, b);
        }
    }

    body += "<hr><p><strong><font style='color=green;font-size:16px;'>各螺栓剪力相等，均为"_gbk;
    body.AppendFixed3(g.shareV);
    body += " kN</font></strong>"_gbk;
    AppendLargestForceLine(body, "<p><strong><font style='color=green;font-size:16px;'>受拉力最大的螺栓为"_gbk, g);
}

}  // namespace vemo

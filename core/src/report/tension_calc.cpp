// End-plate bolts in tension under N and M, V shared equally; high-strength
// bolts about the centroid line, ordinary bolts with the two-case rule.

#include <cmath>
#include <vector>

#include "report/report_frame.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/work_matrix.h"

namespace vemo {

namespace {

// Texts and values that every bolt's derivation repeats.
struct TensionTerms {
    double N, M, count, yc, Sc;
    std::string nText, countText, mText, ycText, scText;
};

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
double AppendFirstCase(ReportText& body, const TensionTerms& t, double y1) {
    body += "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ≥ 0"_gbk;
    const double tension = (t.N / t.count) + MomentTerm(t.M, y1, t.Sc);
    body += "<br> N<SUB>t</sub> ＝ N/n＋M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>"_gbk;
    AppendCentroidFormulaNumbers(body, t, "＋"_gbk, y1);
    body += "<br> ＝"_gbk;
    body.AppendFixed3(tension);
    body += " kN"_gbk;
    return tension;
}

// The rotation axis of ordinary bolts: the lowest bolt line, but never above y = 0.
struct RotationAxis {
    double yMin = 0.0;
    double e = 0.0;   // eccentricity of N about the axis
    double Sm = 0.0;  // sum of squared distances from the axis
    bool negligible = false;
    std::string yMinText;
};

RotationAxis AppendRotationAxis(ReportText& body, const TensionTerms& t, std::span<const BoltPoint> bolts) {
    RotationAxis axis;
    for (const BoltPoint& bolt : bolts) {
        if (bolt.y < axis.yMin) axis.yMin = bolt.y;
    }
    axis.yMinText = FormatFixed3(axis.yMin);
    body.SetTopic({kTopicRotationAxis});
    body += "<br>y<sub>min</sub> ＝ "_gbk;
    body.AppendFixed3Text(axis.yMinText, axis.yMin);

    axis.e = t.yc - axis.yMin;
    body += "<br>e ＝ "_gbk;
    body.AppendFixed3Text(t.ycText, t.yc);
    body += " － "_gbk;
    body.AppendFixed3Text(axis.yMinText, axis.yMin);

    axis.Sm = AppendSquaredDeviationSection(body, "<p>∑(△y<sup>1</sup><sup>2</sup><sub>i</sub>) ＝ "_gbk, bolts,
                                            &BoltPoint::y, axis.yMin);
    axis.negligible = AllDistancesNegligible(bolts, &BoltPoint::y, axis.yMin);
    return axis;
}

// The second case of ordinary bolts: rotation about the axis, with N acting
// at its eccentricity.
double AppendSecondCase(ReportText& body, const TensionTerms& t, const RotationAxis& axis, double yi) {
    body += "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ＜ 0"_gbk;
    const double y1Axis = yi - axis.yMin;
    body += "<br>y<sup>1</sup> ＝ "_gbk;
    body.AppendFixed3(yi);
    body += " － "_gbk;
    body.AppendFixed3Text(axis.yMinText, axis.yMin);
    body += " ＝ "_gbk;
    body.AppendFixed3(y1Axis);
    body += " mm"_gbk;

    const double tension = (((t.M * 1000) + (t.N * axis.e)) * y1Axis) / axis.Sm;
    body += "<br> N<SUB>t</sub> ＝ (M＋N*e)*y<sup>1</sup>/∑y<sup>1</sup><sub>i</sub><sup>2</sup>"_gbk;
    body += "<br> ＝ ("_gbk;
    body.AppendFixed3Text(t.mText, t.M);
    body += "*1000＋"_gbk;
    body.AppendFixed3Text(t.nText, t.N);
    body += '*';
    body.AppendFixed3(axis.e);
    body += ")*"_gbk;
    body.AppendFixed3(y1Axis);
    body += '/';
    body.AppendFixed3(axis.Sm);
    body += "<br> ＝ "_gbk;
    body.AppendFixed3(tension);
    body += " kN"_gbk;
    return tension;
}

std::optional<std::string> AppendTensionSections(ReportText& body, const TypeSectionsInput& in,
                                                 TypeSectionsResult& out) {
    const int n = static_cast<int>(in.bolts.size());
    const double count = static_cast<double>(n);

    WorkMatrix shareForces = AllocMatrix(0, n, 0, 2);
    WorkMatrix boltTensions = AllocMatrix(0, n, 0, 1);
    shareForces[0][0] = AppendShareSection(body, "<p>V<sub>ix</sub>＝V/n<br>＝"_gbk, in.loads.V, n, "<br> ="_gbk);

    TensionTerms t;
    t.N = in.loads.N;
    t.M = in.loads.M;
    t.count = count;
    t.yc = in.centroid.y;
    t.Sc = AppendSquaredDeviationSection(body, "<p>∑(△y<sup>1</sup><sub>i</sub><sup>2</sup>) ＝ "_gbk, in.bolts,
                                         &BoltPoint::y, t.yc);
    t.nText = FormatFixed3(t.N);
    t.countText = FormatFixed3(count);
    t.mText = FormatFixed3(t.M);
    t.ycText = FormatFixed3(t.yc);
    t.scText = FormatFixed3(t.Sc);
    // With the bolts on one row the moment has no lever about the centroid
    // line: it cannot be shared out by that rule.
    const bool momentWithoutLever = t.M != 0.0 && AllDistancesNegligible(in.bolts, &BoltPoint::y, t.yc);

    const bool ordinary = in.boltKind == BoltKind::Ordinary;
    if (momentWithoutLever && !ordinary) return std::string(kMsgTensionOneRow);
    const RotationAxis axis = ordinary ? AppendRotationAxis(body, t, in.bolts) : RotationAxis{};

    body += "<p>开始逐个计算螺栓内力："_gbk;
    for (int i = 0; i < n; ++i) {
        const double yi = in.bolts[i].y;
        AppendBoltHeading(body, i + 1);
        const double y1 = DistanceWithoutSign(yi, t.yc);
        AppendDistanceLine(body, "<br>y<sub>1</sub>＝| "_gbk, yi, t.ycText, y1);

        // High-strength bolts always take the rule about the centroid line;
        // ordinary bolts only where the test value is not negative.
        bool aboutCentroidLine = true;
        if (ordinary) {
            body += "<br>N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>"_gbk;
            AppendCentroidFormulaNumbers(body, t, "-"_gbk, y1);
            if (momentWithoutLever) {
                // M * y1 / ∑y² grows without bound as the row's lever vanishes.
                body += "<br> ＝-∞"_gbk;
                aboutCentroidLine = false;
            } else {
                const double test = (t.N / count) - MomentTerm(t.M, y1, t.Sc);
                body += "<br> ＝"_gbk;
                body.AppendFixed3(test);
                aboutCentroidLine = test >= 0;
            }
        }
        if (aboutCentroidLine) {
            boltTensions[i][0] = AppendFirstCase(body, t, y1);
        } else {
            if (axis.negligible) return std::string(kMsgTensionAxisRow);
            boltTensions[i][0] = AppendSecondCase(body, t, axis, yi);
        }
    }

    body += "<hr><p><strong><font style='color=green;font-size:16px;'>各螺栓剪力相等，均为"_gbk;
    body.AppendFixed3(shareForces[0][0]);
    body += " kN</font></strong>"_gbk;
    out.largest = FindLargestForce(boltTensions, n, 0);
    AppendLargestForceLine(body, "<p><strong><font style='color=green;font-size:16px;'>受拉力最大的螺栓为"_gbk,
                           out.largest);
    // Every bolt carries the same share of V, whichever its sign.
    const double shear = std::fabs(shareForces[0][0]);
    for (int i = 0; i < n; ++i) out.forces.push_back({shear, boltTensions[i][0]});
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CalcTensionGroup(ReportText& body, const TypeSectionsInput& in, TypeSectionsResult& out) {
    // Both rules put the tension side on top. Under a negative moment the
    // bottom is in tension: the group turned upside down, under the moment's
    // magnitude, is the same joint as drawn.
    if (in.loads.M < 0.0) {
        body += "<p>注：M 为负值，受拉侧在下方；以下按上下翻转的螺栓坐标（y 取 -y）及 M 的绝对值计算。"_gbk;
        std::vector<BoltPoint> mirrored;
        mirrored.reserve(in.bolts.size());
        for (const BoltPoint& bolt : in.bolts) mirrored.push_back({bolt.x, 0.0 - bolt.y});
        const Centroid mirroredCentroid{in.centroid.x, MeanOf(mirrored, &BoltPoint::y)};
        LoadInputs loads = in.loads;
        loads.M = std::fabs(in.loads.M);
        return AppendTensionSections(body, {loads, mirroredCentroid, mirrored, in.boltKind}, out);
    }
    return AppendTensionSections(body, in, out);
}

}  // namespace vemo

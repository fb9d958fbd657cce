// Bolts in shear under N, V and M in the plane of the group.

#include <cmath>

#include "report/report_frame.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/work_matrix.h"

namespace vemo {

namespace {

// M and the polar sum S, with their texts, for every bolt's moment lines.
struct MomentTerms {
    double M, S;
    std::string mText, sText;
};

// "label M*1000*d/S＝share kN"; gives the share ((M × 1000) × d) / S in kN.
double AppendMomentShare(ReportText& body, GbkLiteral label, const MomentTerms& t, double distance) {
    const double share = MomentTerm(t.M, distance, t.S);
    body += label;
    body.AppendFixed3Text(t.mText, t.M);
    body += "*1000*"_gbk;
    body.AppendFixed3(distance);
    body += '/';
    body.AppendFixed3Text(t.sText, t.S);
    body += "＝"_gbk;
    body.AppendFixed3(share);
    body += " kN"_gbk;
    return share;
}

// "label load share＋moment share ＝ sum kN"; gives moment share + load share.
double AppendComponentSum(ReportText& body, GbkLiteral label, double loadShare, double momentShare) {
    const double sum = momentShare + loadShare;
    body += label;
    body.AppendFixed3(loadShare);
    body += "＋"_gbk;
    body.AppendFixed3(momentShare);
    body += " ＝ "_gbk;
    body.AppendFixed3(sum);
    body += " kN"_gbk;
    return sum;
}

std::optional<std::string> AppendShearSections(ReportText& body, const TypeSectionsInput& in, TypeSectionsResult& out) {
    const double N = in.loads.N, V = in.loads.V, M = in.loads.M;
    const double xc = in.centroid.x, yc = in.centroid.y;
    const int n = static_cast<int>(in.bolts.size());

    WorkMatrix shareForces = AllocMatrix(0, n, 0, 2);
    WorkMatrix momentForces = AllocMatrix(0, n, 0, 2);
    WorkMatrix boltForces = AllocMatrix(0, n, 0, 3);

    shareForces[0][0] = AppendShareSection(body, "<p>N<sup>N</sup><sub>ix</sub>＝N/n<br>＝"_gbk, N, n, "<br> ="_gbk);
    shareForces[0][1] = AppendShareSection(body, "<p>N<sup>V</sup><sub>ix</sub>＝V/n<br>＝"_gbk, V, n, "<br> ＝"_gbk);
    const double a = shareForces[0][0];
    const double b = shareForces[0][1];

    const double Sx =
        AppendSquaredDeviationSection(body, "<p>∑(△x)<sup>2</sup><sub>i</sub> ＝ "_gbk, in.bolts, &BoltPoint::x, xc);
    const double Sy =
        AppendSquaredDeviationSection(body, "<p>∑(△y)<sup>2</sup><sub>i</sub> ＝ "_gbk, in.bolts, &BoltPoint::y, yc);

    const double S = Sx + Sy;
    body += "<p>∑(△x)<sup>2</sup><sub>i</sub>＋∑(△y)<sup>2</sup><sub>i</sub>＝"_gbk;
    body += " ＝ "_gbk;
    body.AppendFixed3(Sx);
    body += "＋"_gbk;
    body.AppendFixed3(Sy);
    body += " ＝ "_gbk;
    body.AppendFixed3(S);
    body += " mm<sup>2</sup>"_gbk;

    // Every bolt's moment share divides by S; when all bolts sit on the
    // centroid it is no divisor, and only a group without a moment has a result.
    if (M != 0.0 && AllDistancesNegligible(in.bolts, &BoltPoint::x, xc) &&
        AllDistancesNegligible(in.bolts, &BoltPoint::y, yc)) {
        return std::string(kMsgShearCoincident);
    }

    const MomentTerms moment{M, S, FormatFixed3(M), FormatFixed3(S)};
    const std::string xcText = FormatFixed3(xc);
    const std::string ycText = FormatFixed3(yc);

    body += "<p>开始逐个计算螺栓内力："_gbk;
    for (int i = 0; i < n; ++i) {
        const double xi = in.bolts[i].x, yi = in.bolts[i].y;
        AppendBoltHeading(body, i + 1);

        // The x component of the moment share takes the distance in y, and
        // the y component the distance in x.
        const double dy = DistanceWithoutSign(yi, yc);
        const double dx = DistanceWithoutSign(xi, xc);
        AppendDistanceLine(body, "<br>x<sub>1</sub>＝| "_gbk, xi, xcText, dx);
        AppendDistanceLine(body, "<br>y<sub>1</sub>＝| "_gbk, yi, ycText, dy);

        momentForces[i][0] = AppendMomentShare(body, "<br>N<sup>M</sup><sub>1x</sub>＝"_gbk, moment, dy);
        momentForces[i][1] = AppendMomentShare(body, "<br>N<sup>M</sup><sub>1y</sub>＝"_gbk, moment, dx);
        const double tx = AppendComponentSum(body, "<br>N<sup>N</sup><sub>ix</sub>＋N<sup>M</sup><sub>1x</sub> ＝ "_gbk,
                                             a, momentForces[i][0]);
        const double ty = AppendComponentSum(body, "<br>N<sup>V</sup><sub>iy</sub>＋N<sup>M</sup><sub>1y</sub> ＝ "_gbk,
                                             b, momentForces[i][1]);
        boltForces[i][0] = tx;
        boltForces[i][1] = ty;

        const double r = std::sqrt(tx * tx + ty * ty);
        boltForces[i][2] = r;
        body += "<br>N<sub>1</sub> ＝ [("_gbk;
        body.AppendFixed3(tx);
        body += ")<sup>2</sup>＋("_gbk;
        body.AppendFixed3(ty);
        body += ")<sup>2</sup>]<sup>1/2</sup>"_gbk;
        body += " ＝ "_gbk;
        body.AppendFixed3(r);
        body += " kN"_gbk;
    }

    out.largest = FindLargestForce(boltForces, n, 2);
    AppendLargestForceLine(body, "<hr><p><strong><font style='color=green;font-size:16px;'>受剪力最大的螺栓为"_gbk,
                           out.largest);
    // A bolt in shear carries its resultant and no tension.
    for (int i = 0; i < n; ++i) out.forces.push_back({boltForces[i][2], 0.0});
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CalcShearGroup(ReportText& body, const TypeSectionsInput& in, TypeSectionsResult& out) {
    // The sections add every component with a plus sign, which holds for the
    // loads as drawn. Against a load acting the other way, the magnitudes
    // give each component in its most unfavourable direction: never less
    // than any bolt really carries.
    if (in.loads.N < 0.0 || in.loads.V < 0.0 || in.loads.M < 0.0) {
        body += "<p>注：荷载中有负值，以下按 N、V、M 的绝对值计算，各分量按最不利方向叠加。"_gbk;
        LoadInputs magnitudes = in.loads;
        magnitudes.N = std::fabs(in.loads.N);
        magnitudes.V = std::fabs(in.loads.V);
        magnitudes.M = std::fabs(in.loads.M);
        return AppendShearSections(body, {magnitudes, in.centroid, in.bolts, in.boltKind}, out);
    }
    return AppendShearSections(body, in, out);
}

}  // namespace vemo

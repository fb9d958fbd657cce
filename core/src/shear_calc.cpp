// Bolts in shear under N, V and M in the plane of the group.

#include <cmath>

#include "report_frame.h"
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
double AppendMomentShare(std::string& body, const char* label, const MomentTerms& t, double distance) {
    const double share = ((t.M * 1000) * distance) / t.S;
    body += label;
    body += t.mText;
    body += "*1000*";
    AppendFixed3(body, distance);
    body += '/';
    body += t.sText;
    body += "＝";
    AppendFixed3(body, share);
    body += " kN";
    return share;
}

// "label load share＋moment share ＝ sum kN"; gives moment share + load share.
double AppendComponentSum(std::string& body, const char* label, double loadShare, double momentShare) {
    const double sum = momentShare + loadShare;
    body += label;
    AppendFixed3(body, loadShare);
    body += "＋";
    AppendFixed3(body, momentShare);
    body += " ＝ ";
    AppendFixed3(body, sum);
    body += " kN";
    return sum;
}

}  // namespace

std::optional<std::string> CalcShearGroup(std::string& body, const TypeSectionsInput& in) {
    const double N = in.loads.N, V = in.loads.V, M = in.loads.M;
    const double xc = in.centroid.x, yc = in.centroid.y;
    const int n = static_cast<int>(in.bolts.size());

    WorkMatrix shareForces = AllocMatrix(0, n, 0, 2);
    WorkMatrix momentForces = AllocMatrix(0, n, 0, 2);
    WorkMatrix boltForces = AllocMatrix(0, n, 0, 3);

    shareForces[0][0] = AppendShareSection(body, "<p>N<sup>N</sup><sub>ix</sub>＝N/n<br>＝", N, n, "<br> =");
    shareForces[0][1] = AppendShareSection(body, "<p>N<sup>V</sup><sub>ix</sub>＝V/n<br>＝", V, n, "<br> ＝");
    const double a = shareForces[0][0];
    const double b = shareForces[0][1];

    const double Sx =
        AppendSquaredDeviationSection(body, "<p>∑(△x)<sup>2</sup><sub>i</sub> ＝ ", in.bolts, &BoltPoint::x, xc);
    const double Sy =
        AppendSquaredDeviationSection(body, "<p>∑(△y)<sup>2</sup><sub>i</sub> ＝ ", in.bolts, &BoltPoint::y, yc);

    const double S = Sx + Sy;
    body += "<p>∑(△x)<sup>2</sup><sub>i</sub>＋∑(△y)<sup>2</sup><sub>i</sub>＝";
    body += " ＝ ";
    AppendFixed3(body, Sx);
    body += "＋";
    AppendFixed3(body, Sy);
    body += " ＝ ";
    AppendFixed3(body, S);
    body += " mm<sup>2</sup>";

    // Every bolt's moment share divides by S; when all bolts sit on the
    // centroid it is no divisor.
    const bool negligibleS = AllDistancesNegligible(in.bolts, &BoltPoint::x, xc) &&
                             AllDistancesNegligible(in.bolts, &BoltPoint::y, yc);
    ForceGuard guard;

    const MomentTerms moment{M, S, FormatFixed3(M), FormatFixed3(S)};
    const std::string xcText = FormatFixed3(xc);
    const std::string ycText = FormatFixed3(yc);

    body += "<p>开始逐个计算螺栓内力：";
    for (int i = 0; i < n; ++i) {
        const double xi = in.bolts[i].x, yi = in.bolts[i].y;
        AppendBoltHeading(body, i + 1);

        // The x component of the moment share takes the distance in y, and
        // the y component the distance in x.
        const double dy = DistanceWithoutSign(yi, yc);
        const double dx = DistanceWithoutSign(xi, xc);
        AppendDistanceLine(body, "<br>x<sub>1</sub>＝| ", xi, xcText, dx);
        AppendDistanceLine(body, "<br>y<sub>1</sub>＝| ", yi, ycText, dy);

        momentForces[i][0] = AppendMomentShare(body, "<br>N<sup>M</sup><sub>1x</sub>＝", moment, dy);
        momentForces[i][1] = AppendMomentShare(body, "<br>N<sup>M</sup><sub>1y</sub>＝", moment, dx);
        const double tx = AppendComponentSum(body, "<br>N<sup>N</sup><sub>ix</sub>＋N<sup>M</sup><sub>1x</sub> ＝ ", a,
                                             momentForces[i][0]);
        const double ty = AppendComponentSum(body, "<br>N<sup>V</sup><sub>iy</sub>＋N<sup>M</sup><sub>1y</sub> ＝ ", b,
                                             momentForces[i][1]);
        boltForces[i][0] = tx;
        boltForces[i][1] = ty;

        const double r = std::sqrt(tx * tx + ty * ty);
        boltForces[i][2] = r;
        body += "<br>N<sub>1</sub> ＝ [(";
        AppendFixed3(body, tx);
        body += ")<sup>2</sup>＋(";
        AppendFixed3(body, ty);
        body += ")<sup>2</sup>]<sup>1/2</sup>";
        body += " ＝ ";
        AppendFixed3(body, r);
        body += " kN";

        guard.Check(i + 1, r, S, negligibleS, kMsgShearCoincident);
    }
    if (auto refusal = guard.refusal()) return refusal;

    AppendLargestForceLine(body, "<hr><p><strong><font style='color=green;font-size:16px;'>受剪力最大的螺栓为",
                           FindLargestForce(boltForces, n, 2));
    return std::nullopt;
}

}  // namespace vemo

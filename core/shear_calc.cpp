// Bolts in shear under N, V and M in the plane of the group.

#include <cmath>

#include "calc_frame.h"
#include "messages.h"
#include "number_format.h"
#include "work_matrix.h"

namespace vemo {

namespace {

std::optional<std::string> AppendShearSections(std::string& body, const TypeSectionsInput& in) {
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

    const std::string mText = FormatFixed3(M);
    const std::string sText = FormatFixed3(S);
    const std::string xcText = FormatFixed3(xc);
    const std::string ycText = FormatFixed3(yc);

    body += "<p>开始逐个计算螺栓内力：";
    for (int i = 0; i < n; ++i) {
        const double xi = in.bolts[i].x, yi = in.bolts[i].y;
        body += "<br><hr><li>计算第";
        body += FormatInt(i + 1);
        body += "个螺栓:";

        double dy = yi - yc;
        double dx = xi - xc;
        if (dy < 0) dy = dy * (-1.0);
        if (dx < 0) dx = dx * (-1.0);
        body += "<br>x<sub>1</sub>＝| ";
        AppendFixed3(body, xi);
        body += "－";
        body += xcText;
        body += " | ＝ ";
        AppendFixed3(body, dx);
        body += " (mm)";
        body += "<br>y<sub>1</sub>＝| ";
        AppendFixed3(body, yi);
        body += "－";
        body += ycText;
        body += " | ＝ ";
        AppendFixed3(body, dy);
        body += " (mm)";

        momentForces[i][0] = ((M * 1000) * dy) / S;
        body += "<br>N<sup>M</sup><sub>1x</sub>＝";
        body += mText;
        body += "*1000*";
        AppendFixed3(body, dy);
        body += '/';
        body += sText;
        body += "＝";
        AppendFixed3(body, momentForces[i][0]);
        body += " kN";

        momentForces[i][1] = ((M * 1000) * dx) / S;
        body += "<br>N<sup>M</sup><sub>1y</sub>＝";
        body += mText;
        body += "*1000*";
        AppendFixed3(body, dx);
        body += '/';
        body += sText;
        body += "＝";
        AppendFixed3(body, momentForces[i][1]);
        body += " kN";

        const double tx = momentForces[i][0] + a;
        boltForces[i][0] = tx;
        body += "<br>N<sup>N</sup><sub>ix</sub>＋N<sup>M</sup><sub>1x</sub> ＝ ";
        AppendFixed3(body, a);
        body += "＋";
        AppendFixed3(body, momentForces[i][0]);
        body += " ＝ ";
        AppendFixed3(body, tx);
        body += " kN";

        const double ty = momentForces[i][1] + b;
        boltForces[i][1] = ty;
        body += "<br>N<sup>V</sup><sub>iy</sub>＋N<sup>M</sup><sub>1y</sub> ＝ ";
        AppendFixed3(body, b);
        body += "＋";
        AppendFixed3(body, momentForces[i][1]);
        body += " ＝ ";
        AppendFixed3(body, ty);
        body += " kN";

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

}  // namespace

CalcOutcome CalcShearGroup(BoltGroupState& state, const LoadTexts& texts) {
    return RunCalcFrame(state, texts, AppendShearSections);
}

}  // namespace vemo

// End-plate bolts in tension under N and M, V shared equally; high-strength
// bolts about the centroid line, ordinary bolts with the two-case rule.

#include "report_frame.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/work_matrix.h"

namespace vemo {

namespace {

constexpr const char* kTestFormulaLine = "<br>N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>";
constexpr const char* kFirstCaseLine = "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ≥ 0";
constexpr const char* kSecondCaseLine = "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ＜ 0";

// Texts and values that every bolt's derivation repeats.
struct TensionTerms {
    double N, M, count, yc, Sc;
    std::string nText, countText, mText, ycText, scText;
};

// "N/n op M*1000*y1/Sc" with the operator sign given.
void AppendCentroidFormulaNumbers(std::string& body, const TensionTerms& t, const char* sign,
                                  double y1) {
    body += "<br> ＝";
    body += t.nText;
    body += '/';
    body += t.countText;
    body += sign;
    body += t.mText;
    body += "*1000*";
    AppendFixed3(body, y1);
    body += '/';
    body += t.scText;
}

// The first case, also the whole rule of high-strength bolts.
double AppendFirstCase(std::string& body, const TensionTerms& t, double y1) {
    body += kFirstCaseLine;
    const double tension = (t.N / t.count) + (((t.M * 1000) * y1) / t.Sc);
    body += "<br> N<SUB>t</sub> ＝ N/n＋M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>";
    AppendCentroidFormulaNumbers(body, t, "＋", y1);
    body += "<br> ＝";
    AppendFixed3(body, tension);
    body += " kN";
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

RotationAxis AppendRotationAxis(std::string& body, const TensionTerms& t, std::span<const BoltPoint> bolts) {
    RotationAxis axis;
    for (const BoltPoint& bolt : bolts) {
        if (bolt.y < axis.yMin) axis.yMin = bolt.y;
    }
    axis.yMinText = FormatFixed3(axis.yMin);
    body += "<br>y<sub>min</sub> ＝ ";
    body += axis.yMinText;

    axis.e = t.yc - axis.yMin;
    body += "<br>e ＝ ";
    body += t.ycText;
    body += " － ";
    body += axis.yMinText;

    axis.Sm = AppendSquaredDeviationSection(body, "<p>∑(△y<sup>1</sup><sup>2</sup><sub>i</sub>) ＝ ", bolts,
                                            &BoltPoint::y, axis.yMin);
    axis.negligible = AllDistancesNegligible(bolts, &BoltPoint::y, axis.yMin);
    return axis;
}

// The second case of ordinary bolts: rotation about the axis, with N acting
// at its eccentricity.
double AppendSecondCase(std::string& body, const TensionTerms& t, const RotationAxis& axis, double yi) {
    body += kSecondCaseLine;
    const double y1Axis = yi - axis.yMin;
    body += "<br>y<sup>1</sup> ＝ ";
    AppendFixed3(body, yi);
    body += " － ";
    body += axis.yMinText;
    body += " ＝ ";
    AppendFixed3(body, y1Axis);
    body += " mm";

    const double tension = (((t.M * 1000) + (t.N * axis.e)) * y1Axis) / axis.Sm;
    body += "<br> N<SUB>t</sub> ＝ (M＋N*e)*y<sup>1</sup>/∑y<sup>1</sup><sub>i</sub><sup>2</sup>";
    body += "<br> ＝ (";
    body += t.mText;
    body += "*1000＋";
    body += t.nText;
    body += '*';
    AppendFixed3(body, axis.e);
    body += ")*";
    AppendFixed3(body, y1Axis);
    body += '/';
    AppendFixed3(body, axis.Sm);
    body += "<br> ＝ ";
    AppendFixed3(body, tension);
    body += " kN";
    return tension;
}

}  // namespace

std::optional<std::string> CalcTensionGroup(std::string& body, const TypeSectionsInput& in) {
    const int n = static_cast<int>(in.bolts.size());
    const double count = static_cast<double>(n);

    WorkMatrix shareForces = AllocMatrix(0, n, 0, 2);
    WorkMatrix boltTensions = AllocMatrix(0, n, 0, 1);
    shareForces[0][0] = AppendShareSection(body, "<p>V<sub>ix</sub>＝V/n<br>＝", in.loads.V, n, "<br> =");

    TensionTerms t;
    t.N = in.loads.N;
    t.M = in.loads.M;
    t.count = count;
    t.yc = in.centroid.y;
    t.Sc = AppendSquaredDeviationSection(body, "<p>∑(△y<sup>1</sup><sub>i</sub><sup>2</sup>) ＝ ", in.bolts,
                                         &BoltPoint::y, t.yc);
    t.nText = FormatFixed3(t.N);
    t.countText = FormatFixed3(count);
    t.mText = FormatFixed3(t.M);
    t.ycText = FormatFixed3(t.yc);
    t.scText = FormatFixed3(t.Sc);
    const bool negligibleSc = AllDistancesNegligible(in.bolts, &BoltPoint::y, t.yc);

    const bool ordinary = in.boltKind == BoltKind::Ordinary;
    const RotationAxis axis = ordinary ? AppendRotationAxis(body, t, in.bolts) : RotationAxis{};

    ForceGuard guard;
    body += "<p>开始逐个计算螺栓内力：";
    for (int i = 0; i < n; ++i) {
        const double yi = in.bolts[i].y;
        AppendBoltHeading(body, i + 1);
        const double y1 = DistanceWithoutSign(yi, t.yc);
        AppendDistanceLine(body, "<br>y<sub>1</sub>＝| ", yi, t.ycText, y1);

        // High-strength bolts always take the rule about the centroid line;
        // ordinary bolts only where the test value is not negative.
        bool aboutCentroidLine = true;
        if (ordinary) {
            const double test = (t.N / count) - (((t.M * 1000) * y1) / t.Sc);
            body += kTestFormulaLine;
            AppendCentroidFormulaNumbers(body, t, "-", y1);
            body += "<br> ＝";
            AppendFixed3(body, test);
            aboutCentroidLine = test >= 0;
        }
        if (aboutCentroidLine) {
            boltTensions[i][0] = AppendFirstCase(body, t, y1);
            guard.Check(i + 1, boltTensions[i][0], t.Sc, negligibleSc, kMsgTensionOneRow);
        } else {
            boltTensions[i][0] = AppendSecondCase(body, t, axis, yi);
            guard.Check(i + 1, boltTensions[i][0], axis.Sm, axis.negligible, kMsgTensionAxisRow);
        }
    }
    if (auto refusal = guard.refusal()) return refusal;

    body += "<hr><p><strong><font style='color=green;font-size:16px;'>各螺栓剪力相等，均为";
    AppendFixed3(body, shareForces[0][0]);
    body += " kN</font></strong>";
    AppendLargestForceLine(body, "<p><strong><font style='color=green;font-size:16px;'>受拉力最大的螺栓为",
                           FindLargestForce(boltTensions, n, 0));
    return std::nullopt;
}

}  // namespace vemo

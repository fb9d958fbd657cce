// End-plate bolts in tension under N and M, V shared equally; high-strength
// bolts about the centroid line, ordinary bolts with the two-case rule.

#include "calc_frame.h"
#include "messages.h"
#include "number_format.h"
#include "work_matrix.h"

namespace vemo {

namespace {

// The test value decides, bolt by bolt, which of the two cases applies; the next two lines state
// that choice.
constexpr const char* kTestFormulaLine = "<br>N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>";
constexpr const char* kFirstCaseLine = "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ≥ 0";
constexpr const char* kSecondCaseLine = "<br>∵ N/n-M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub> ＜ 0";

// Texts and values that every bolt's derivation repeats.
struct TensionTerms {
    // N, M and count feed every formula. yc is the centroid line's y and Sc is the sum of squared
    // distances from it. The texts are formatted once and reused in each bolt's derivation.
    double N, M, count, yc, Sc;
    std::string nText, countText, mText, ycText, scText;
};

void AppendDistanceLine(std::string& body, const TensionTerms& t, double yi, double y1) {
    body += "<br>y<sub>1</sub>＝| ";
    AppendFixed3(body, yi);
    body += "－";
    body += t.ycText;
    body += " | ＝ ";
    AppendFixed3(body, y1);
    body += " (mm)";
}

// "N/n op M*1000*y1/Sc" with the operator sign given.
void AppendCentroidFormulaNumbers(std::string& body, const TensionTerms& t, const char* sign,
                                  double y1) {
    body += "<br> ＝";
    body += t.nText;
    body += '/';
    body += t.countText;
    body += sign;
    body += t.mText;
    // The factor 1000 here matches the one in the computed values, so the printed numbers and the
    // results stay in step.
    body += "*1000*";
    AppendFixed3(body, y1);
    body += '/';
    body += t.scText;
}

// The first case, also the whole rule of high-strength bolts.
double AppendFirstCase(std::string& body, const TensionTerms& t, double y1) {
    body += kFirstCaseLine;
    // For example, N = 100, n = 4, M = 10, y1 = 50 and Sc = 10000 give 25 + 10·1000·50/10000 = 75
    // kN.
    const double tension = (t.N / t.count) + (((t.M * 1000) * y1) / t.Sc);
    body += "<br> N<SUB>t</sub> ＝ N/n＋M*y<sub>1</sub>/∑y<sup>2</sup><sub>i</sub>";
    AppendCentroidFormulaNumbers(body, t, "＋", y1);
    body += "<br> ＝";
    AppendFixed3(body, tension);
    body += " kN";
    return tension;
}

void AppendBoltHeading(std::string& body, int number) {
    body += "<br><hr><li>计算第";
    body += FormatInt(number);
    body += "个螺栓:";
}

double DistanceFromCentroidLine(double yi, double yc) {
    // The distance is unsigned, so a bolt below the centroid line gets the same moment share as
    // one the same distance above it.
    double d = yi - yc;
    if (d < 0) d = d * (-1.0);
    return d;
}

std::optional<std::string> AppendTensionSections(std::string& body, const TypeSectionsInput& in) {
    const int n = static_cast<int>(in.bolts.size());
    const double count = static_cast<double>(n);
    const double V = in.loads.V;

    WorkMatrix shareForces = AllocMatrix(0, n, 0, 2);
    WorkMatrix boltTensions = AllocMatrix(0, n, 0, 1);

    // Every bolt carries the same share, so only row 0 is filled and printed.
    shareForces[0][0] = V / count;
    body += "<p>V<sub>ix</sub>＝V/n<br>＝";
    AppendFixed3(body, V);
    body += '/';
    body += FormatInt(n);
    body += "<br> =";
    AppendFixed3(body, shareForces[0][0]);
    body += " kN";

    TensionTerms t;
    t.N = in.loads.N;
    t.M = in.loads.M;
    t.count = count;
    t.yc = in.centroid.y;
    body += "<p>∑(△y<sup>1</sup><sub>i</sub><sup>2</sup>) ＝ ";
    // The returned value becomes Sc, which the text prints after the sum's terms.
    t.Sc = AppendSquaredDeviations(body, in.bolts, &BoltPoint::y, t.yc);
    body += "<br> ＝ ";
    AppendFixed3(body, t.Sc);
    body += " mm<sup>2</sup>";
    t.nText = FormatFixed3(t.N);
    t.countText = FormatFixed3(count);
    t.mText = FormatFixed3(t.M);
    t.ycText = FormatFixed3(t.yc);
    t.scText = FormatFixed3(t.Sc);

    // This is computed once and passed to each bolt's guard check together with Sc.
    const bool negligibleSc = AllDistancesNegligible(in.bolts, &BoltPoint::y, t.yc);
    ForceGuard guard;

    if (in.boltKind == BoltKind::Ordinary) {
        // yMin starts at 0, so it is the lesser of zero and the lowest bolt y.
        double yMin = 0.0;
        for (const BoltPoint& bolt : in.bolts) {
            if (bolt.y < yMin) yMin = bolt.y;
        }
        body += "<br>y<sub>min</sub> ＝ ";
        AppendFixed3(body, yMin);

        // The text here states e only as a difference; its value is printed inside the second-case
        // formula.
        const double e = t.yc - yMin;
        const std::string yMinText = FormatFixed3(yMin);
        body += "<br>e ＝ ";
        body += t.ycText;
        body += " － ";
        body += yMinText;

        body += "<p>∑(△y<sup>1</sup><sup>2</sup><sub>i</sub>) ＝ ";
        // The squared distances are measured from the yMin line, the axis of the second case.
        const double Sm = AppendSquaredDeviations(body, in.bolts, &BoltPoint::y, yMin);
        body += "<br> ＝ ";
        AppendFixed3(body, Sm);
        body += " mm<sup>2</sup>";
        const bool negligibleSm = AllDistancesNegligible(in.bolts, &BoltPoint::y, yMin);

        body += "<p>开始逐个计算螺栓内力：";
        for (int i = 0; i < n; ++i) {
            const double yi = in.bolts[i].y;
            AppendBoltHeading(body, i + 1);
            const double y1 = DistanceFromCentroidLine(yi, t.yc);
            AppendDistanceLine(body, t, yi, y1);

            // The case is chosen for each bolt from its own y1. Because y1 is unsigned, the bolt
            // farthest from the centroid line gets the smallest test value.
            const double test = (t.N / count) - (((t.M * 1000) * y1) / t.Sc);
            body += kTestFormulaLine;
            AppendCentroidFormulaNumbers(body, t, "-", y1);
            body += "<br> ＝";
            AppendFixed3(body, test);

            // A test value of exactly 0 still takes the first case.
            if (test >= 0) {
                boltTensions[i][0] = AppendFirstCase(body, t, y1);
                guard.Check(i + 1, boltTensions[i][0], t.Sc, negligibleSc, kMsgTensionOneRow);
                continue;
            }
            body += kSecondCaseLine;
            const double y1Axis = yi - yMin;
            body += "<br>y<sup>1</sup> ＝ ";
            AppendFixed3(body, yi);
            body += " － ";
            body += yMinText;
            body += " ＝ ";
            AppendFixed3(body, y1Axis);
            body += " mm";

            // For example, M = 10, N = 100, e = 40, y1 = 80 and Sm = 16000 give (10000 +
            // 4000)·80/16000 = 70 kN.
            boltTensions[i][0] = (((t.M * 1000) + (t.N * e)) * y1Axis) / Sm;
            body += "<br> N<SUB>t</sub> ＝ (M＋N*e)*y<sup>1</sup>/∑y<sup>1</sup><sub>i</sub><sup>2</sup>";
            body += "<br> ＝ (";
            body += t.mText;
            body += "*1000＋";
            body += t.nText;
            body += '*';
            AppendFixed3(body, e);
            body += ")*";
            AppendFixed3(body, y1Axis);
            body += '/';
            AppendFixed3(body, Sm);
            body += "<br> ＝ ";
            AppendFixed3(body, boltTensions[i][0]);
            body += " kN";
            guard.Check(i + 1, boltTensions[i][0], Sm, negligibleSm, kMsgTensionAxisRow);
        }
    } else {
        // Other bolt kinds use the first case for every bolt, without a test.
        body += "<p>开始逐个计算螺栓内力：";
        for (int i = 0; i < n; ++i) {
            const double yi = in.bolts[i].y;
            AppendBoltHeading(body, i + 1);
            const double y1 = DistanceFromCentroidLine(yi, t.yc);
            AppendDistanceLine(body, t, yi, y1);
            boltTensions[i][0] = AppendFirstCase(body, t, y1);
            guard.Check(i + 1, boltTensions[i][0], t.Sc, negligibleSc, kMsgTensionOneRow);
        }
    }
    // On a refusal, the summary lines are not appended; what was already written stays in body.
    if (auto refusal = guard.refusal()) return refusal;

    // The largest tension is searched in column 0, the only column boltTensions fills.
    const LargestForce largest = FindLargestForce(boltTensions, n, 0);
    body += "<hr><p><strong><font style='color=green;font-size:16px;'>各螺栓剪力相等，均为";
    AppendFixed3(body, shareForces[0][0]);
    body += " kN</font></strong>";
    body += "<p><strong><font style='color=green;font-size:16px;'>受拉力最大的螺栓为";
    body += FormatInt(largest.bolt);
    body += "号螺栓，N<sub>max</sub>=";
    AppendFixed3(body, largest.value);
    body += " kN</font></strong>";
    return std::nullopt;
}

}  // namespace

CalcOutcome CalcTensionGroup(BoltGroupState& state, const LoadTexts& texts) {
    // RunCalcFrame is handed the section writer for this load type.
    return RunCalcFrame(state, texts, AppendTensionSections);
}

}  // namespace vemo

// The derivation of bolts in shear under N, V and M in the plane of the group.

#include "report/report_frame.h"
#include "vemo/number_format.h"

namespace vemo {

namespace {

// M and the polar sum S, with their texts, for every bolt's moment lines.
struct MomentTerms {
    double M, S;
    std::string mText, sText;
};

// "label M*1000*d/S＝share kN".
void AppendMomentShare(ReportText& body, GbkLiteral label, int number, const MomentTerms& t, double distance,
                       double share) {
    // The number is passed with the label, so each bolt's block carries its own index wherever the
    // label has a place for it.
    AppendBoltLabel(body, label, number);
    body.AppendFixed3Text(t.mText, t.M);
    body += "*1000*"_gbk;
    // The lever is the distance across the share's direction: the caller passes dy for the x share
    // and dx for the y share.
    body.AppendFixed3(distance);
    body += '/';
    body.AppendFixed3Text(t.sText, t.S);
    body += "＝"_gbk;
    // The share is printed as the analysis computed it; it is not recomputed here from M, the
    // distance and S.
    body.AppendFixed3(share);
    body += " kN"_gbk;
}

// "label load share＋moment share ＝ sum kN".
void AppendComponentSum(ReportText& body, GbkLiteral label, int number, double loadShare, double momentShare,
                        double sum) {
    // The load share is the same for every bolt, while the moment share is that bolt's own; the
    // sum comes from the analysis.
    AppendBoltLabel(body, label, number);
    body.AppendFixed3(loadShare);
    body += "＋"_gbk;
    body.AppendFixed3(momentShare);
    body += " ＝ "_gbk;
    body.AppendFixed3(sum);
    body += " kN"_gbk;
}

// The labels of a bolt's block, "#" standing for the bolt's number. The
// plain report labels every bolt 1, as it always has.
struct BoltLabels {
    GbkLiteral x, y, momentX, momentY, sumX, sumY, resultant;
};

// In the Sheet form each label keeps a "#" placeholder for the bolt's number; the plain form has
// fixed subscripts "1" and "i" for every bolt.
BoltLabels LabelsOf(ReportForm form) {
    if (form == ReportForm::Sheet) {
        return {"<br>x<sub>#</sub>＝| "_gbk,
                "<br>y<sub>#</sub>＝| "_gbk,
                "<br>N<sup>M</sup><sub>#x</sub>＝"_gbk,
                "<br>N<sup>M</sup><sub>#y</sub>＝"_gbk,
                "<br>N<sup>N</sup><sub>#x</sub>＋N<sup>M</sup><sub>#x</sub> ＝ "_gbk,
                "<br>N<sup>V</sup><sub>#y</sub>＋N<sup>M</sup><sub>#y</sub> ＝ "_gbk,
                "<br>N<sub>#</sub> ＝ [("_gbk};
    }
    return {"<br>x<sub>1</sub>＝| "_gbk,
            "<br>y<sub>1</sub>＝| "_gbk,
            "<br>N<sup>M</sup><sub>1x</sub>＝"_gbk,
            "<br>N<sup>M</sup><sub>1y</sub>＝"_gbk,
            "<br>N<sup>N</sup><sub>ix</sub>＋N<sup>M</sup><sub>1x</sub> ＝ "_gbk,
            "<br>N<sup>V</sup><sub>iy</sub>＋N<sup>M</sup><sub>1y</sub> ＝ "_gbk,
            "<br>N<sub>1</sub> ＝ [("_gbk};
}

}  // namespace

// Only prints values already held in g: the N and V shares, the squared deviations about the
// centroid, their polar sum, one block per bolt, then the bolt with the largest shear.
void AppendShearSections(ReportText& body, const GroupAnalysis& g, ReportForm form) {
    // When the analysis took magnitudes, a note tells the reader that N, V and M below are
    // absolute values.
    if (g.magnitudesTaken) {
        body += "<p>注：荷载中有负值，以下按 N、V、M 的绝对值计算，各分量按最不利方向叠加。"_gbk;
    }
    const Loads& loads = g.derivationLoads;
    const int n = static_cast<int>(g.bolts.size());
    const double xc = g.centroid.x, yc = g.centroid.y;

    AppendShareSection(body, "<p>N<sup>N</sup><sub>ix</sub>＝N/n<br>＝"_gbk, loads.N, n, "<br> ="_gbk, g.shareN);
    // V acts along y: the 计算书 names its share so throughout.
    AppendShareSection(body,
                       form == ReportForm::Sheet ? "<p>N<sup>V</sup><sub>iy</sub>＝V/n<br>＝"_gbk
                                                 : "<p>N<sup>V</sup><sub>ix</sub>＝V/n<br>＝"_gbk,
                       loads.V, n, "<br> ＝"_gbk, g.shareV);

    // The member pointer picks the coordinate; each bolt's deviation from the centroid is squared
    // and summed, and the result shown is g.sumX.
    AppendSquaredDeviationSection(body, "<p>∑(△x)<sup>2</sup><sub>i</sub> ＝ "_gbk, g.bolts, &BoltAnalysis::x, xc,
                                  g.sumX);
    AppendSquaredDeviationSection(body, "<p>∑(△y)<sup>2</sup><sub>i</sub> ＝ "_gbk, g.bolts, &BoltAnalysis::y, yc,
                                  g.sumY);

    body += "<p>∑(△x)<sup>2</sup><sub>i</sub>＋∑(△y)<sup>2</sup><sub>i</sub>＝"_gbk;
    body += " ＝ "_gbk;
    body.AppendFixed3(g.sumX);
    body += "＋"_gbk;
    body.AppendFixed3(g.sumY);
    body += " ＝ "_gbk;
    // The polar sum is the x and y sums added; for example, 5000 + 20000 gives 25000 mm².
    body.AppendFixed3(g.sumPolar);
    body += " mm<sup>2</sup>"_gbk;

    // M, S and their texts are formatted once here, so every bolt's two moment lines show
    // identical terms.
    const MomentTerms moment{loads.M, g.sumPolar, FormatFixed3(loads.M), FormatFixed3(g.sumPolar)};
    const std::string xcText = FormatFixed3(xc);
    const std::string ycText = FormatFixed3(yc);

    const BoltLabels labels = LabelsOf(form);
    body += "<p>开始逐个计算螺栓内力："_gbk;
    // Bolts are numbered from 1 in the order they appear in g.bolts.
    for (int i = 0; i < n; ++i) {
        const BoltAnalysis& b = g.bolts[static_cast<std::size_t>(i)];
        const int number = i + 1;
        AppendBoltHeading(body, number, form);
        AppendDistanceLine(body, labels.x, number, b.x, xcText, b.dx);
        AppendDistanceLine(body, labels.y, number, b.y, ycText, b.dy);
        // A moment about the centroid acts across the radius, so x takes the lever dy and y takes
        // dx; for example, M = 10, dy = 50 and S = 25000 give 10*1000*50/25000 = 20 kN.
        AppendMomentShare(body, labels.momentX, number, moment, b.dy, b.momentX);
        AppendMomentShare(body, labels.momentY, number, moment, b.dx, b.momentY);
        // N's share adds to the x component and V's share to the y component, matching the
        // directions named in their sections.
        AppendComponentSum(body, labels.sumX, number, g.shareN, b.momentX, b.componentX);
        AppendComponentSum(body, labels.sumY, number, g.shareV, b.momentY, b.componentY);
        // The resultant is the root of the summed squares; components of 3 and 4 kN give 5 kN,
        // shown from b.forces.shear.
        AppendBoltLabel(body, labels.resultant, number);
        body.AppendFixed3(b.componentX);
        body += ")<sup>2</sup>＋("_gbk;
        body.AppendFixed3(b.componentY);
        body += ")<sup>2</sup>]<sup>1/2</sup>"_gbk;
        body += " ＝ "_gbk;
        body.AppendFixed3(b.forces.shear);
        body += " kN"_gbk;
    }

    AppendLargestForceLine(body, "<hr><p><strong><font style='color=green;font-size:16px;'>受剪力最大的螺栓为"_gbk, g);
}

}  // namespace vemo

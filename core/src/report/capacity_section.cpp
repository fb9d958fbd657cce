#include "report/capacity_section.h"

#include "check/capacity_tables.h"
#include "vemo/capacity_check_names.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"

namespace vemo {

namespace ct = capacity_tables;

namespace {

GbkLiteral TitleOf(Connection connection) {
    switch (connection) {
        case Connection::Friction:
            return "<hr><p>螺栓承载力验算（GB 50017-2017《钢结构设计标准》第11.4.2条，表11.4.2-1、表11.4.2-2）："_gbk;
        case Connection::Bearing:
            return "<hr><p>螺栓承载力验算（GB 50017-2017《钢结构设计标准》第11.4.3条，表4.4.6）："_gbk;
        case Connection::Ordinary:
            break;
    }
    return "<hr><p>螺栓承载力验算（GB 50017-2017《钢结构设计标准》第11.4.1条，表4.4.6）："_gbk;
}

// A name from the table of choices, which keeps it in UTF-8 for the dialog too.
void AppendName(ReportText& body, const char* utf8) {
    const std::optional<std::string> gbk = EncodeGbk(utf8);
    body += gbk ? GbkLiteral{*gbk} : GbkLiteral{{}, true};
}

// What the report calls the bolt: ordinary bolts by their class.
void AppendBoltName(ReportText& body, const CapacityCheckInputs& in) {
    if (in.connection != Connection::Ordinary) {
        AppendName(body, ConnectionText(in.connection));
        return;
    }
    const bool classC = in.grade == BoltGrade::G4_6 || in.grade == BoltGrade::G4_8;
    body += classC ? "C级普通螺栓"_gbk : "A、B级普通螺栓"_gbk;
}

// Coefficients kept in hundredths or tenths, printed as every number is.
void AppendHundredths(ReportText& body, int value) { body.AppendFixed3(value / 100.0); }
void AppendTenths(ReportText& body, int value) { body.AppendFixed3(value / 10.0); }

// "label＝value N/mm<sup>2</sup>".
void AppendStrength(ReportText& body, GbkLiteral label, int value) {
    body += label;
    body += "＝"_gbk;
    body.AppendInt(value);
    body += " N/mm<sup>2</sup>"_gbk;
}

void AppendFrictionParameters(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t) {
    body += "，传力摩擦面数n<sub>f</sub>＝"_gbk;
    body.AppendInt(in.frictionPlanes);
    body += "，"_gbk;
    AppendName(body, HoleText(in.hole));
    body += "，k＝"_gbk;
    AppendHundredths(body, t.hole100);
    if (in.surface) {
        body += "<br>接触面"_gbk;
        AppendName(body, SurfaceText(*in.surface));
        body += "，μ＝"_gbk;
        AppendHundredths(body, t.slip100);
        body += "（表11.4.2-1）"_gbk;
    } else {
        body += "<br>抗滑移系数μ＝"_gbk;
        body.AppendFixed3(in.slipCoefficient);
        body += "（输入值）"_gbk;
    }
    body += "，P＝"_gbk;
    body.AppendInt(t.preload);
    body += " kN（表11.4.2-2）"_gbk;
}

void AppendShearBearingParameters(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t) {
    body += "，受剪面数n<sub>v</sub>＝"_gbk;
    body.AppendInt(in.shearPlanes);
    body += "，∑t＝"_gbk;
    body.AppendFixed3(in.bearingThickness);
    body += " mm"_gbk;
    if (in.connection == Connection::Bearing) {
        body += in.threadsInShearPlane ? "，剪切面在螺纹处"_gbk : "，剪切面不在螺纹处"_gbk;
    }
    body += "<br>"_gbk;
    AppendStrength(body, "f<sub>v</sub><sup>b</sup>"_gbk, t.fv);
    body += "，"_gbk;
    AppendStrength(body, "f<sub>t</sub><sup>b</sup>"_gbk, t.ft);
    body += "，"_gbk;
    AppendStrength(body, "f<sub>c</sub><sup>b</sup>"_gbk, t.fc);
    body += "（表4.4.6），A<sub>e</sub>＝"_gbk;
    AppendTenths(body, t.effectiveArea10);
    body += " mm<sup>2</sup>"_gbk;
}

void AppendParameters(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t) {
    body += "<br>"_gbk;
    AppendBoltName(body, in);
    body += "，性能等级"_gbk;
    body.AppendAscii(GradeKey(in.grade));
    body += "，M"_gbk;
    body.AppendInt(in.diameter);
    body += "，构件钢材"_gbk;
    body.AppendAscii(SteelKey(in.steel));
    if (in.connection == Connection::Friction) {
        AppendFrictionParameters(body, in, t);
    } else {
        AppendShearBearingParameters(body, in, t);
    }
}

// "<br>label ＝ formula<br> ＝ numbers<br> ＝ value kN"; writeNumbers appends the numbers.
template <typename WriteNumbers>
void AppendDerivation(ReportText& body, GbkLiteral label, GbkLiteral formula, WriteNumbers writeNumbers, double value) {
    body += "<br>"_gbk;
    body += label;
    body += " ＝ "_gbk;
    body += formula;
    body += "<br> ＝ "_gbk;
    writeNumbers();
    body += "<br> ＝ "_gbk;
    body.AppendFixed3(value);
    body += " kN"_gbk;
}

void AppendFrictionCapacities(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t,
                              const BoltCapacities& c) {
    AppendDerivation(
        body, "N<sub>v</sub><sup>b</sup>"_gbk, "0.9*k*n<sub>f</sub>*μ*P"_gbk,
        [&] {
            AppendTenths(body, ct::kFrictionShearFactor10);
            body += '*';
            AppendHundredths(body, t.hole100);
            body += '*';
            body.AppendInt(in.frictionPlanes);
            body += '*';
            if (in.surface) {
                AppendHundredths(body, t.slip100);
            } else {
                body.AppendFixed3(in.slipCoefficient);
            }
            body += '*';
            body.AppendInt(t.preload);
        },
        c.shear);
    AppendDerivation(
        body, "N<sub>t</sub><sup>b</sup>"_gbk, "0.8*P"_gbk,
        [&] {
            AppendTenths(body, ct::kFrictionTensionFactor10);
            body += '*';
            body.AppendInt(t.preload);
        },
        c.tension);
}

void AppendShearBearingCapacities(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t,
                                  const BoltCapacities& c) {
    if (in.connection == Connection::Bearing && in.threadsInShearPlane) {
        AppendDerivation(
            body, "N<sub>v</sub><sup>b</sup>"_gbk, "n<sub>v</sub>*A<sub>e</sub>*f<sub>v</sub><sup>b</sup>"_gbk,
            [&] {
                body.AppendInt(in.shearPlanes);
                body += '*';
                AppendTenths(body, t.effectiveArea10);
                body += '*';
                body.AppendInt(t.fv);
                body += "/1000"_gbk;
            },
            c.shear);
    } else {
        AppendDerivation(
            body, "N<sub>v</sub><sup>b</sup>"_gbk, "n<sub>v</sub>*π*d<sup>2</sup>/4*f<sub>v</sub><sup>b</sup>"_gbk,
            [&] {
                body.AppendInt(in.shearPlanes);
                body += "*π*"_gbk;
                body.AppendInt(in.diameter);
                body += "<sup>2</sup>/4*"_gbk;
                body.AppendInt(t.fv);
                body += "/1000"_gbk;
            },
            c.shear);
    }
    AppendDerivation(
        body, "N<sub>c</sub><sup>b</sup>"_gbk, "d*∑t*f<sub>c</sub><sup>b</sup>"_gbk,
        [&] {
            body.AppendInt(in.diameter);
            body += '*';
            body.AppendFixed3(in.bearingThickness);
            body += '*';
            body.AppendInt(t.fc);
            body += "/1000"_gbk;
        },
        *c.bearing);
    AppendDerivation(
        body, "N<sub>t</sub><sup>b</sup>"_gbk, "A<sub>e</sub>*f<sub>t</sub><sup>b</sup>"_gbk,
        [&] {
            AppendTenths(body, t.effectiveArea10);
            body += '*';
            body.AppendInt(t.ft);
            body += "/1000"_gbk;
        },
        c.tension);
}

void AppendForcesNote(ReportText& body, CalcType type) {
    body += type == CalcType::Shear
                ? "<p>各螺栓的剪力N<sub>v</sub>取其合力N<sub>1</sub>，拉力N<sub>t</sub>＝0。"_gbk
                : "<p>各螺栓的剪力N<sub>v</sub>＝|V|/n，拉力N<sub>t</sub>取上面算得的拉力，拉力为负（受压）时取0。"_gbk;
}

void AppendVerdictSign(ReportText& body, double ratio) { body += ratio <= 1.0 ? " ≤ 1"_gbk : " ＞ 1"_gbk; }

// "a/b", both printed as every number is.
void AppendRatio(ReportText& body, double a, double b) {
    body.AppendFixed3(a);
    body += '/';
    body.AppendFixed3(b);
}

void AppendGoverningBolt(ReportText& body, const CapacityCheckInputs& in, const BoltCapacities& c,
                         const BoltForces& forces, const BoltUtilisation& u, int number) {
    const double nv = forces.shear;
    const double nt = CheckedTension(forces);
    body += "<p>利用率最大的螺栓为"_gbk;
    body.AppendInt(number);
    body += "号螺栓：N<sub>v</sub>＝"_gbk;
    body.AppendFixed3(nv);
    body += " kN，N<sub>t</sub>＝"_gbk;
    body.AppendFixed3(nt);
    body += " kN"_gbk;
    if (forces.tension < 0.0) {
        body += "（算得拉力"_gbk;
        body.AppendFixed3(forces.tension);
        body += " kN，受压，取0）"_gbk;
    }

    if (in.connection == Connection::Friction) {
        body += "<br>N<sub>v</sub>/N<sub>v</sub><sup>b</sup>＋N<sub>t</sub>/N<sub>t</sub><sup>b</sup><br> ＝ "_gbk;
        AppendRatio(body, nv, c.shear);
        body += "＋"_gbk;
        AppendRatio(body, nt, c.tension);
        body += "<br> ＝ "_gbk;
        body.AppendFixed3(u.interaction);
        AppendVerdictSign(body, u.interaction);
        return;
    }
    body +=
        "<br>[(N<sub>v</sub>/N<sub>v</sub><sup>b</sup>)<sup>2</sup>＋(N<sub>t</sub>/N<sub>t</sub><sup>b</sup>)"
        "<sup>2</sup>]<sup>1/2</sup><br> ＝ [("_gbk;
    AppendRatio(body, nv, c.shear);
    body += ")<sup>2</sup>＋("_gbk;
    AppendRatio(body, nt, c.tension);
    body += ")<sup>2</sup>]<sup>1/2</sup><br> ＝ "_gbk;
    body.AppendFixed3(u.interaction);
    AppendVerdictSign(body, u.interaction);

    if (in.connection == Connection::Bearing && nt > 0.0) {
        body += "<br>N<sub>v</sub>/(N<sub>c</sub><sup>b</sup>/1.2) ＝ "_gbk;
        body.AppendFixed3(nv);
        body += "/("_gbk;
        AppendRatio(body, *c.bearing, ct::kBearingReduction10 / 10.0);
        body += ") ＝ "_gbk;
    } else {
        body += "<br>N<sub>v</sub>/N<sub>c</sub><sup>b</sup> ＝ "_gbk;
        AppendRatio(body, nv, *c.bearing);
        body += " ＝ "_gbk;
    }
    body.AppendFixed3(u.bearing);
    AppendVerdictSign(body, u.bearing);
}

void AppendUtilisationList(ReportText& body, const CapacityCheckResult& result) {
    body += "<p>各螺栓的利用率：<br>"_gbk;
    for (std::size_t i = 0; i < result.bolts.size(); ++i) {
        if (i != 0) body += "；"_gbk;
        body.AppendInt(static_cast<int>(i) + 1);
        body += "号螺栓 "_gbk;
        body.AppendFixed3(result.bolts[i].governing());
    }
}

void AppendVerdict(ReportText& body, const CapacityCheckResult& result) {
    body += result.passes ? "<p><strong><font style='color=green;font-size:16px;'>"_gbk
                          : "<p><strong><font style='color=red;font-size:16px;'>"_gbk;
    body += "螺栓承载力验算："_gbk;
    body.AppendInt(result.governingBolt);
    body += "号螺栓利用率最大，为"_gbk;
    body.AppendFixed3(result.utilisation);
    AppendVerdictSign(body, result.utilisation);
    body += result.passes ? "，满足要求"_gbk : "，不满足要求"_gbk;
    body += "</font></strong>"_gbk;
}

}  // namespace

void AppendCapacityCheckSection(ReportText& body, const CapacityCheckInputs& in, CalcType type,
                                std::span<const BoltForces> forces, const CapacityCheckResult& result) {
    body.SetTopic({kTopicCapacityCheck});
    const CapacityTerms terms = LookUpCapacityTerms(in);
    const BoltCapacities& c = result.capacities;
    body += TitleOf(in.connection);
    AppendParameters(body, in, terms);

    body += "<p>一个螺栓的承载力设计值："_gbk;
    if (in.connection == Connection::Friction) {
        AppendFrictionCapacities(body, in, terms, c);
    } else {
        AppendShearBearingCapacities(body, in, terms, c);
    }

    AppendForcesNote(body, type);
    const std::size_t governing = static_cast<std::size_t>(result.governingBolt - 1);
    AppendGoverningBolt(body, in, c, forces[governing], result.bolts[governing], result.governingBolt);
    AppendUtilisationList(body, result);
    AppendVerdict(body, result);
}

}  // namespace vemo

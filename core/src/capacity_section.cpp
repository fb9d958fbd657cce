#include "capacity_section.h"

#include "capacity_tables.h"
#include "vemo/capacity_check_names.h"
#include "vemo/number_format.h"

namespace vemo {

namespace ct = capacity_tables;

namespace {

constexpr const char* kFv = "f<sub>v</sub><sup>b</sup>";
constexpr const char* kFt = "f<sub>t</sub><sup>b</sup>";
constexpr const char* kFc = "f<sub>c</sub><sup>b</sup>";
constexpr const char* kNvb = "N<sub>v</sub><sup>b</sup>";
constexpr const char* kNtb = "N<sub>t</sub><sup>b</sup>";
constexpr const char* kNcb = "N<sub>c</sub><sup>b</sup>";
constexpr const char* kAe = "A<sub>e</sub>";
constexpr const char* kStrengthUnit = " N/mm<sup>2</sup>";

const char* TitleOf(Connection connection) {
    switch (connection) {
        case Connection::Friction:
            return "<hr><p>螺栓承载力验算（GB 50017-2017《钢结构设计标准》第11.4.2条，表11.4.2-1、表11.4.2-2）：";
        case Connection::Bearing:
            return "<hr><p>螺栓承载力验算（GB 50017-2017《钢结构设计标准》第11.4.3条，表4.4.6）：";
        case Connection::Ordinary: break;
    }
    return "<hr><p>螺栓承载力验算（GB 50017-2017《钢结构设计标准》第11.4.1条，表4.4.6）：";
}

// What the report calls the bolt: ordinary bolts by their class.
const char* BoltText(const CapacityCheckInputs& in) {
    if (in.connection != Connection::Ordinary) return ConnectionText(in.connection);
    const bool classC = in.grade == BoltGrade::G4_6 || in.grade == BoltGrade::G4_8;
    return classC ? "C级普通螺栓" : "A、B级普通螺栓";
}

// A coefficient kept in hundredths or tenths, as the report prints numbers.
std::string Hundredths(int value) { return FormatFixed3(value / 100.0); }
std::string Tenths(int value) { return FormatFixed3(value / 10.0); }

void AppendParameters(std::string& body, const CapacityCheckInputs& in, const CapacityTerms& t) {
    body += "<br>";
    body += BoltText(in);
    body += "，性能等级";
    body += GradeKey(in.grade);
    body += "，M";
    body += FormatInt(in.diameter);
    body += "，构件钢材";
    body += SteelKey(in.steel);
    if (in.connection == Connection::Friction) {
        body += "，传力摩擦面数n<sub>f</sub>＝";
        body += FormatInt(in.frictionPlanes);
        body += "，";
        body += HoleText(in.hole);
        body += "，k＝";
        body += Hundredths(t.hole100);
        if (in.surface) {
            body += "<br>接触面";
            body += SurfaceText(*in.surface);
            body += "，μ＝";
            body += Hundredths(t.slip100);
            body += "（表11.4.2-1）";
        } else {
            body += "<br>抗滑移系数μ＝";
            AppendFixed3(body, in.slipCoefficient);
            body += "（输入值）";
        }
        body += "，P＝";
        body += FormatInt(t.preload);
        body += " kN（表11.4.2-2）";
        return;
    }
    body += "，受剪面数n<sub>v</sub>＝";
    body += FormatInt(in.shearPlanes);
    body += "，∑t＝";
    AppendFixed3(body, in.bearingThickness);
    body += " mm";
    if (in.connection == Connection::Bearing) {
        body += in.threadsInShearPlane ? "，剪切面在螺纹处" : "，剪切面不在螺纹处";
    }
    body += "<br>";
    body += kFv;
    body += "＝";
    body += FormatInt(t.fv);
    body += kStrengthUnit;
    body += "，";
    body += kFt;
    body += "＝";
    body += FormatInt(t.ft);
    body += kStrengthUnit;
    body += "，";
    body += kFc;
    body += "＝";
    body += FormatInt(t.fc);
    body += kStrengthUnit;
    body += "（表4.4.6），";
    body += kAe;
    body += "＝";
    body += Tenths(t.effectiveArea10);
    body += " mm<sup>2</sup>";
}

// "<br>label ＝ formula<br> ＝ numbers<br> ＝ value kN", the numbers given whole.
void AppendDerivation(std::string& body, const char* label, const char* formula, const std::string& numbers,
                      double value) {
    body += "<br>";
    body += label;
    body += " ＝ ";
    body += formula;
    body += "<br> ＝ ";
    body += numbers;
    body += "<br> ＝ ";
    AppendFixed3(body, value);
    body += " kN";
}

void AppendFrictionCapacities(std::string& body, const CapacityCheckInputs& in, const CapacityTerms& t,
                              const BoltCapacities& c) {
    std::string numbers = Tenths(ct::kFrictionShearFactor10) + "*" + Hundredths(t.hole100) + "*" +
                          FormatInt(in.frictionPlanes) + "*";
    numbers += in.surface ? Hundredths(t.slip100) : FormatFixed3(in.slipCoefficient);
    numbers += "*" + FormatInt(t.preload);
    AppendDerivation(body, kNvb, "0.9*k*n<sub>f</sub>*μ*P", numbers, c.shear);
    AppendDerivation(body, kNtb, "0.8*P", Tenths(ct::kFrictionTensionFactor10) + "*" + FormatInt(t.preload),
                     c.tension);
}

void AppendShearBearingCapacities(std::string& body, const CapacityCheckInputs& in, const CapacityTerms& t,
                                  const BoltCapacities& c) {
    const std::string nv = FormatInt(in.shearPlanes);
    if (in.connection == Connection::Bearing && in.threadsInShearPlane) {
        AppendDerivation(body, kNvb, "n<sub>v</sub>*A<sub>e</sub>*f<sub>v</sub><sup>b</sup>",
                         nv + "*" + Tenths(t.effectiveArea10) + "*" + FormatInt(t.fv) + "/1000", c.shear);
    } else {
        AppendDerivation(body, kNvb, "n<sub>v</sub>*π*d<sup>2</sup>/4*f<sub>v</sub><sup>b</sup>",
                         nv + "*π*" + FormatInt(in.diameter) + "<sup>2</sup>/4*" + FormatInt(t.fv) + "/1000",
                         c.shear);
    }
    AppendDerivation(body, kNcb, "d*∑t*f<sub>c</sub><sup>b</sup>",
                     FormatInt(in.diameter) + "*" + FormatFixed3(in.bearingThickness) + "*" + FormatInt(t.fc) +
                         "/1000",
                     *c.bearing);
    AppendDerivation(body, kNtb, "A<sub>e</sub>*f<sub>t</sub><sup>b</sup>",
                     Tenths(t.effectiveArea10) + "*" + FormatInt(t.ft) + "/1000", c.tension);
}

void AppendForcesNote(std::string& body, CalcType type) {
    body += type == CalcType::Shear
                ? "<p>各螺栓的剪力N<sub>v</sub>取其合力N<sub>1</sub>，拉力N<sub>t</sub>＝0。"
                : "<p>各螺栓的剪力N<sub>v</sub>＝|V|/n，拉力N<sub>t</sub>取上面算得的拉力，拉力为负（受压）时取0。";
}

void AppendVerdictSign(std::string& body, double ratio) { body += ratio <= 1.0 ? " ≤ 1" : " ＞ 1"; }

void AppendGoverningBolt(std::string& body, const CapacityCheckInputs& in, const BoltCapacities& c,
                         const BoltForces& forces, const BoltUtilisation& u, int number) {
    const double nt = CheckedTension(forces);
    const std::string nvText = FormatFixed3(forces.shear);
    const std::string ntText = FormatFixed3(nt);
    body += "<p>利用率最大的螺栓为";
    body += FormatInt(number);
    body += "号螺栓：N<sub>v</sub>＝";
    body += nvText;
    body += " kN，N<sub>t</sub>＝";
    body += ntText;
    body += " kN";
    if (forces.tension < 0.0) {
        body += "（算得拉力";
        AppendFixed3(body, forces.tension);
        body += " kN，受压，取0）";
    }

    if (in.connection == Connection::Friction) {
        body += "<br>N<sub>v</sub>/N<sub>v</sub><sup>b</sup>＋N<sub>t</sub>/N<sub>t</sub><sup>b</sup><br> ＝ ";
        body += nvText + "/" + FormatFixed3(c.shear) + "＋" + ntText + "/" + FormatFixed3(c.tension);
        body += "<br> ＝ ";
        AppendFixed3(body, u.interaction);
        AppendVerdictSign(body, u.interaction);
        return;
    }
    body += "<br>[(N<sub>v</sub>/N<sub>v</sub><sup>b</sup>)<sup>2</sup>＋(N<sub>t</sub>/N<sub>t</sub><sup>b</sup>)"
            "<sup>2</sup>]<sup>1/2</sup><br> ＝ [(";
    body += nvText + "/" + FormatFixed3(c.shear) + ")<sup>2</sup>＋(" + ntText + "/" + FormatFixed3(c.tension);
    body += ")<sup>2</sup>]<sup>1/2</sup><br> ＝ ";
    AppendFixed3(body, u.interaction);
    AppendVerdictSign(body, u.interaction);

    if (in.connection == Connection::Bearing && nt > 0.0) {
        body += "<br>N<sub>v</sub>/(N<sub>c</sub><sup>b</sup>/1.2) ＝ ";
        body += nvText + "/(" + FormatFixed3(*c.bearing) + "/" + Tenths(ct::kBearingReduction10) + ") ＝ ";
    } else {
        body += "<br>N<sub>v</sub>/N<sub>c</sub><sup>b</sup> ＝ ";
        body += nvText + "/" + FormatFixed3(*c.bearing) + " ＝ ";
    }
    AppendFixed3(body, u.bearing);
    AppendVerdictSign(body, u.bearing);
}

void AppendUtilisationList(std::string& body, const CapacityCheckResult& result) {
    body += "<p>各螺栓的利用率：<br>";
    for (std::size_t i = 0; i < result.bolts.size(); ++i) {
        if (i != 0) body += "；";
        body += FormatInt(static_cast<int>(i) + 1);
        body += "号螺栓 ";
        AppendFixed3(body, result.bolts[i].governing());
    }
}

void AppendVerdict(std::string& body, const CapacityCheckResult& result) {
    body += result.passes ? "<p><strong><font style='color=green;font-size:16px;'>"
                          : "<p><strong><font style='color=red;font-size:16px;'>";
    body += "螺栓承载力验算：";
    body += FormatInt(result.governingBolt);
    body += "号螺栓利用率最大，为";
    AppendFixed3(body, result.utilisation);
    AppendVerdictSign(body, result.utilisation);
    body += result.passes ? "，满足要求" : "，不满足要求";
    body += "</font></strong>";
}

}  // namespace

void AppendCapacityCheckSection(std::string& body, const CapacityCheckInputs& in, CalcType type,
                                std::span<const BoltForces> forces, const CapacityCheckResult& result) {
    const CapacityTerms terms = LookUpCapacityTerms(in);
    const BoltCapacities& c = result.capacities;
    body += TitleOf(in.connection);
    AppendParameters(body, in, terms);

    body += "<p>一个螺栓的承载力设计值：";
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

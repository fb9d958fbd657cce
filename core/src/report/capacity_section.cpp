/*
 * Writes the bolt capacity check into a GBK-encoded HTML report body. The section runs in this
 * order: a title chosen by connection type, then the parameters and table values, then each
 * capacity derived with its numbers, then any η or f reduction and the load factors, then the
 * governing bolt's interaction check, a per-bolt utilisation table and the strength verdict.
 * AppendCapacityCheckSection sets that order and looks up CapacityTerms once for all the helpers.
 * Every printed capacity and utilisation comes from the precomputed CapacityCheckResult, so
 * nothing here is recomputed. Friction connections take one branch at each step, and ordinary and
 * bearing bolts share the other.
 */
#include "report/capacity_section.h"

#include <algorithm>

#include "report/detailing_section.h"
#include "vemo/capacity_tables.h"
#include "vemo/capacity_check_names.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {

namespace ct = capacity_tables;

namespace {

// Friction and Bearing each name their own clause. Ordinary breaks out of the switch and gets the
// clause 11.4.1 title below, as would any value the switch does not list.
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
    // When EncodeGbk yields no value, an empty GbkLiteral with true as its second member is
    // appended in place of the name, so the call never skips the append.
    const std::optional<std::string> gbk = EncodeGbk(utf8);
    body += gbk ? GbkLiteral{*gbk} : GbkLiteral{{}, true};
}

// What the report calls the bolt: ordinary bolts by their class.
void AppendBoltName(ReportText& body, const CapacityCheckInputs& in) {
    if (in.connection != Connection::Ordinary) {
        AppendName(body, ConnectionText(in.connection));
        return;
    }
    // Only grades 4.6 and 4.8 are written as class C, and every other ordinary grade as class A/B.
    // Friction and bearing bolts have already been named by their connection text above.
    const bool classC = in.grade == BoltGrade::G4_6 || in.grade == BoltGrade::G4_8;
    body += classC ? "C级普通螺栓"_gbk : "A、B级普通螺栓"_gbk;
}

// Areas kept in tenths, printed as every number is.
void AppendTenths(ReportText& body, int value) { body.AppendFixed3(value / 10.0); }

// A utilisation, rounded up: a ratio above 1 never reads 1.000.
void AppendUtilisation(ReportText& body, double ratio) { body.AppendFixed3(CeilToFixed3(ratio)); }

// The steel as the tables are read for it: Q355 takes the standard's Q345 row.
void AppendSteel(ReportText& body, PlateSteel steel, GbkLiteral q345Note) {
    // The key goes in as ASCII. Only Q355 is followed by the note saying which table's Q345 row
    // was used, and every other steel is printed bare.
    body.AppendAscii(SteelKey(steel));
    if (steel == PlateSteel::Q355) body += q345Note;
}

// μ: from Table 11.4.2-1 as the table prints it, or typed in from tests.
void AppendSlipCoefficient(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t) {
    // The same test on in.surface decides the basis line in AppendFrictionParameters, so the
    // printed μ and the stated source always agree.
    if (in.surface) {
        body.AppendAscii(ct::SlipCoefficientText(t.slip100));
    } else {
        body.AppendFixed3(in.slipCoefficient);
    }
}

// "label＝value N/mm<sup>2</sup>".
void AppendStrength(ReportText& body, GbkLiteral label, int value) {
    body += label;
    body += "＝"_gbk;
    body.AppendInt(value);
    body += " N/mm<sup>2</sup>"_gbk;
}

// Writes n_f, the hole type and its coefficient k, then μ with its source. That source is Table
// 11.4.2-1 with the surface named when one was chosen, or "by test" otherwise. The line ends with
// the preload P taken from the terms.
void AppendFrictionParameters(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t) {
    body += "，传力摩擦面数n<sub>f</sub>＝"_gbk;
    body.AppendInt(in.frictionPlanes);
    body += "，"_gbk;
    AppendName(body, HoleText(in.hole));
    body += "，k＝"_gbk;
    body.AppendAscii(ct::HoleCoefficientText(in.hole));
    if (in.surface) {
        body += "<br>接触面"_gbk;
        AppendName(body, SurfaceText(*in.surface));
        body += "，μ＝"_gbk;
        AppendSlipCoefficient(body, in, t);
        body += "（表11.4.2-1）"_gbk;
    } else {
        body += "<br>抗滑移系数μ＝"_gbk;
        AppendSlipCoefficient(body, in, t);
        body += "（按试验确定）"_gbk;
    }
    body += "，P＝"_gbk;
    body.AppendInt(t.preload);
    body += " kN（表11.4.2-2）"_gbk;
}

// Writes n_v and ∑t, and the thread position only for Bearing, because an ordinary bolt's formula
// does not depend on it. Then come the three strengths and Ae. Ae is held in tenths, so an
// effectiveArea10 of 3530 prints as 353.000.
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
    body += "（表4.4.6）<br>A<sub>e</sub>＝"_gbk;
    AppendTenths(body, t.effectiveArea10);
    body +=
        " mm<sup>2</sup>（螺栓螺纹处的有效截面面积，粗牙螺纹按A<sub>e</sub>＝πd<sub>e</sub><sup>2</sup>/4的表列值）"_gbk;
}

// Each steel note names the table the steel was read from: Table 4.4.6 for ordinary and bearing
// bolts, and Table 11.4.2-1 for friction with a chosen surface. The connection type then picks
// which parameter tail follows.
void AppendParameters(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t) {
    body += "<br>"_gbk;
    AppendBoltName(body, in);
    body += "，性能等级"_gbk;
    body.AppendAscii(GradeKey(in.grade));
    body += "，M"_gbk;
    body.AppendInt(in.diameter);
    body += "，构件钢材"_gbk;
    if (in.connection != Connection::Friction) {
        AppendSteel(body, in.steel, "（按表4.4.6中Q345取值）"_gbk);
    } else if (in.surface) {
        AppendSteel(body, in.steel, "（按表11.4.2-1中Q345取值）"_gbk);
    } else {
        body.AppendAscii(SteelKey(in.steel));  // a μ from tests does not depend on the steel
    }
    if (in.connection == Connection::Friction) {
        AppendFrictionParameters(body, in, t);
    } else {
        AppendShearBearingParameters(body, in, t);
    }
}

// "<br>label ＝ formula（equation）<br> ＝ numbers<br> ＝ value kN"; writeNumbers
// appends the numbers.
template <typename WriteNumbers>
void AppendDerivation(ReportText& body, GbkLiteral label, GbkLiteral formula, WriteNumbers writeNumbers, double value) {
    body += "<br>"_gbk;
    body += label;
    body += " ＝ "_gbk;
    body += formula;
    body += "<br> ＝ "_gbk;
    // writeNumbers writes straight into the same body between the two "＝" lines, which is why
    // every caller's lambda captures body by reference.
    writeNumbers();
    body += "<br> ＝ "_gbk;
    body.AppendFixed3(value);
    body += " kN"_gbk;
}

// "<br>label ＝ η×R/f ＝ numbers ＝ value kN", the capacity the layout leaves
// of a tabulated one.
void AppendReducedCapacity(ReportText& body, GbkLiteral label, const CapacityReduction& r, double tabulated,
                           double reduced) {
    body += "<br>"_gbk;
    body += label;
    // Each factor appears only where its thousandths differ from 1000. For example, eta1000 850,
    // increase1000 1100 and a tabulated 100 give "＝ η×N/f ＝ 0.850×100.000/1.100 ＝" followed by the
    // reduced value passed in.
    body += r.eta1000 != 1000 ? " ＝ η×"_gbk : " ＝ "_gbk;
    body += label;
    if (r.increase1000 != 1000) body += "/f"_gbk;
    body += " ＝ "_gbk;
    if (r.eta1000 != 1000) {
        body.AppendFixed3(r.eta1000 / 1000.0);
        body += "×"_gbk;
    }
    body.AppendFixed3(tabulated);
    if (r.increase1000 != 1000) {
        body += '/';
        body.AppendFixed3(r.increase1000 / 1000.0);
    }
    body += " ＝ "_gbk;
    body.AppendFixed3(reduced);
    body += " kN"_gbk;
}

// The shear and bearing capacities after η and the factor of 11.4.4, where
// either is not 1.
void AppendReducedCapacities(ReportText& body, const CapacityCheckResult& result) {
    const CapacityReduction& r = result.reduction;
    // After reduces(), the heading names η alone when increase1000 is 1000, f alone when eta1000
    // is 1000, and both otherwise.
    if (!r.reduces()) return;
    body += r.increase1000 == 1000 ? "<br>乘以长连接的折减系数η："_gbk
            : r.eta1000 == 1000    ? "<br>除以螺栓数目的增加系数f："_gbk
                                   : "<br>乘以长连接的折减系数η，除以螺栓数目的增加系数f："_gbk;
    AppendReducedCapacity(body, "N<sub>v</sub><sup>b</sup>"_gbk, r, result.tabulated.shear, result.capacities.shear);
    // bearing is optional. Without it, only the shear line is printed.
    if (result.tabulated.bearing) {
        AppendReducedCapacity(body, "N<sub>c</sub><sup>b</sup>"_gbk, r, *result.tabulated.bearing,
                              *result.capacities.bearing);
    }
}

// The tabulated shear is derived first and its η/f lines follow it, so the reductions sit under
// the capacity they change. The tension 0.8P comes after and does not pass through
// AppendReducedCapacities.
void AppendFrictionCapacities(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t,
                              const CapacityCheckResult& result) {
    const BoltCapacities& c = result.tabulated;
    AppendDerivation(
        body, "N<sub>v</sub><sup>b</sup>"_gbk, "0.9×k×n<sub>f</sub>×μ×P（式11.4.2-1）"_gbk,
        [&] {
            body.AppendAscii(ct::kFrictionShearFactorText);
            body += "×"_gbk;
            body.AppendAscii(ct::HoleCoefficientText(in.hole));
            body += "×"_gbk;
            body.AppendInt(in.frictionPlanes);
            body += "×"_gbk;
            AppendSlipCoefficient(body, in, t);
            body += "×"_gbk;
            body.AppendInt(t.preload);
        },
        c.shear);
    AppendReducedCapacities(body, result);
    AppendDerivation(
        body, "N<sub>t</sub><sup>b</sup>"_gbk, "0.8×P（式11.4.2-2）"_gbk,
        [&] {
            body.AppendAscii(ct::kFrictionTensionFactorText);
            body += "×"_gbk;
            body.AppendInt(t.preload);
        },
        c.tension);
}

void AppendShearBearingCapacities(ReportText& body, const CapacityCheckInputs& in, const CapacityTerms& t,
                                  const CapacityCheckResult& result) {
    const BoltCapacities& c = result.tabulated;
    // Only a bearing-type bolt with threads in the shear plane uses Ae. Ordinary bolts, and
    // bearing bolts with the plane off the threads, use the gross area πd²/4. The printed "/1000"
    // turns N into kN.
    if (in.connection == Connection::Bearing && in.threadsInShearPlane) {
        AppendDerivation(
            body, "N<sub>v</sub><sup>b</sup>"_gbk,
            "n<sub>v</sub>×A<sub>e</sub>×f<sub>v</sub><sup>b</sup>（式11.4.1-1，剪切面在螺纹处，按有效截面计算）"_gbk,
            [&] {
                body.AppendInt(in.shearPlanes);
                body += "×"_gbk;
                AppendTenths(body, t.effectiveArea10);
                body += "×"_gbk;
                body.AppendInt(t.fv);
                body += "/1000"_gbk;
            },
            c.shear);
    } else {
        AppendDerivation(
            body, "N<sub>v</sub><sup>b</sup>"_gbk,
            "n<sub>v</sub>×πd<sup>2</sup>/4×f<sub>v</sub><sup>b</sup>（式11.4.1-1）"_gbk,
            [&] {
                body.AppendInt(in.shearPlanes);
                body += "×π×"_gbk;
                body.AppendInt(in.diameter);
                body += "<sup>2</sup>/4×"_gbk;
                body.AppendInt(t.fv);
                body += "/1000"_gbk;
            },
            c.shear);
    }
    // This path dereferences bearing in both result.tabulated and result.capacities, so both must
    // hold a value for non-friction inputs.
    AppendDerivation(
        body, "N<sub>c</sub><sup>b</sup>"_gbk, "d×∑t×f<sub>c</sub><sup>b</sup>（式11.4.1-3）"_gbk,
        [&] {
            body.AppendInt(in.diameter);
            body += "×"_gbk;
            body.AppendFixed3(in.bearingThickness);
            body += "×"_gbk;
            body.AppendInt(t.fc);
            body += "/1000"_gbk;
        },
        *c.bearing);
    AppendReducedCapacities(body, result);
    const BoltCapacities& used = result.capacities;
    // The minimum is taken over the capacities after reduction, while the derivations above print
    // the tabulated ones. For example, a reduced shear of 120 and a reduced bearing of 150 give
    // N_min 120.
    const double shearMin = std::min(used.shear, *used.bearing);
    body += "<br>N<sub>min</sub><sup>b</sup> ＝ min(N<sub>v</sub><sup>b</sup>, N<sub>c</sub><sup>b</sup>) ＝ min("_gbk;
    body.AppendFixed3(used.shear);
    body += ", "_gbk;
    body.AppendFixed3(*used.bearing);
    body += ") ＝ "_gbk;
    body.AppendFixed3(shearMin);
    body += " kN"_gbk;
    // Tension is printed from the tabulated set only; the η and f reductions are applied to shear
    // and bearing alone.
    AppendDerivation(
        body, "N<sub>t</sub><sup>b</sup>"_gbk,
        "πd<sub>e</sub><sup>2</sup>/4×f<sub>t</sub><sup>b</sup> ＝ A<sub>e</sub>×f<sub>t</sub><sup>b</sup>（式11.4.1-5）"_gbk,
        [&] {
            AppendTenths(body, t.effectiveArea10);
            body += "×"_gbk;
            body.AppendInt(t.ft);
            body += "/1000"_gbk;
        },
        c.tension);
}

void AppendForcesNote(ReportText& body, CalcType type) {
    // CalcType::Shear takes each bolt's resultant as its shear with zero tension. Every other type
    // splits |V| evenly over the n bolts and takes the computed tension, with negative values
    // stated as taken as 0.
    body += type == CalcType::Shear
                ? "<p>各螺栓的剪力N<sub>v</sub>取其合力N<sub>i</sub>，拉力N<sub>t</sub>＝0。"_gbk
                : "<p>各螺栓的剪力N<sub>v</sub>＝|V|/n，拉力N<sub>t</sub>取上面算得的拉力，拉力为负（受压）时取0。"_gbk;
}

void AppendScopeNote(ReportText& body) {
    body +=
        "<br>N、V、M为荷载设计值；长连接的折减（第11.4.5条）和螺栓数目的增加（第11.4.4条）见下，构造见“构造检查”。"_gbk;
}

// "<br>label/γ<sub>RE</sub> ＝ R/γRE ＝ value kN".
void AppendSeismicCapacity(ReportText& body, GbkLiteral label, double capacity, double gammaRE, double reduced) {
    body += "<br>"_gbk;
    body += label;
    body += "/γ<sub>RE</sub> ＝ "_gbk;
    body.AppendFixed3(capacity);
    body += '/';
    body.AppendFixed3(gammaRE);
    body += " ＝ "_gbk;
    body.AppendFixed3(reduced);
    body += " kN"_gbk;
}

// The line of a seismic row's capacities over γRE, or of a non-seismic
// row's forces times γ0; nothing where both are 1 and none.
void AppendFactorLines(ReportText& body, const BoltCapacities& c, const CheckFactors& factors) {
    // A seismic row, where gammaRE is set, prints each capacity over γRE, with bearing only when
    // present, and returns, so γ0 is never mentioned for it. A non-seismic row gets a line only
    // when γ0 is not exactly 1.0.
    if (factors.gammaRE) {
        const double gammaRE = *factors.gammaRE;
        // The values printed after "＝" come from FactoredCapacities, not from dividing here, so
        // they are the same numbers the check used.
        const BoltCapacities reduced = FactoredCapacities(c, factors);
        body += "<p>抗震组合，按S ≤ R/γ<sub>RE</sub>验算，承载力抗震调整系数γ<sub>RE</sub>＝"_gbk;
        body.AppendFixed3(gammaRE);
        body += "："_gbk;
        AppendSeismicCapacity(body, "N<sub>v</sub><sup>b</sup>"_gbk, c.shear, gammaRE, reduced.shear);
        if (c.bearing)
            AppendSeismicCapacity(body, "N<sub>c</sub><sup>b</sup>"_gbk, *c.bearing, gammaRE, *reduced.bearing);
        AppendSeismicCapacity(body, "N<sub>t</sub><sup>b</sup>"_gbk, c.tension, gammaRE, reduced.tension);
        body +=
            "<br>以下N<sub>v</sub><sup>b</sup>、N<sub>c</sub><sup>b</sup>、N<sub>t</sub><sup>b</sup>均为除以γ<sub>RE</sub>后的值。"_gbk;
        return;
    }
    if (factors.gamma0 != 1.0) {
        body += "<p>非抗震组合，按γ<sub>0</sub>S ≤ R验算，结构重要性系数γ<sub>0</sub>＝"_gbk;
        body.AppendFixed3(factors.gamma0);
        body += "；以下N<sub>v</sub>、N<sub>t</sub>均为γ<sub>0</sub>乘以算得的值。"_gbk;
    }
}

void AppendVerdictSign(ReportText& body, double ratio) { body += ratio <= 1.0 ? " ≤ 1"_gbk : " ＞ 1"_gbk; }

// "a/b", both printed as every number is.
void AppendRatio(ReportText& body, double a, double b) {
    body.AppendFixed3(a);
    body += '/';
    body.AppendFixed3(b);
}

// The caller passes capacities and forces already put through the row's factors, so the ratios
// printed here are the ones behind u. Friction uses the linear sum of 11.4.2-3 and stops. Ordinary
// and bearing bolts use the root of summed squares and then a separate bearing check.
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
    // forces.tension is the value as computed. When it is negative, it is shown in brackets beside
    // the checked nt printed above.
    if (forces.tension < 0.0) {
        body += "（算得拉力"_gbk;
        body.AppendFixed3(forces.tension);
        body += " kN，受压，取0）"_gbk;
    }

    if (in.connection == Connection::Friction) {
        body +=
            "<br>N<sub>v</sub>/N<sub>v</sub><sup>b</sup>＋N<sub>t</sub>/N<sub>t</sub><sup>b</sup> ≤ 1（式11.4.2-3）<br> ＝ "_gbk;
        AppendRatio(body, nv, c.shear);
        body += "＋"_gbk;
        AppendRatio(body, nt, c.tension);
        body += "<br> ＝ "_gbk;
        AppendUtilisation(body, u.interaction);
        AppendVerdictSign(body, u.interaction);
        return;
    }
    const bool bearingType = in.connection == Connection::Bearing;
    body +=
        "<br>[(N<sub>v</sub>/N<sub>v</sub><sup>b</sup>)<sup>2</sup>＋(N<sub>t</sub>/N<sub>t</sub><sup>b</sup>)"
        "<sup>2</sup>]<sup>1/2</sup> ≤ 1"_gbk;
    body += bearingType ? "（式11.4.3-1）"_gbk : "（式11.4.1-8）"_gbk;
    body += "<br> ＝ [("_gbk;
    AppendRatio(body, nv, c.shear);
    body += ")<sup>2</sup>＋("_gbk;
    AppendRatio(body, nt, c.tension);
    body += ")<sup>2</sup>]<sup>1/2</sup><br> ＝ "_gbk;
    AppendUtilisation(body, u.interaction);
    AppendVerdictSign(body, u.interaction);

    // A bearing-type bolt under positive tension is checked against N_c/1.2 by 11.4.3-2, with the
    // divisor printed from kBearingReductionText. Every other case uses 11.4.1-9 against N_c.
    // Either way the printed result is u.bearing from the check, not a ratio computed here.
    if (bearingType && nt > 0.0) {
        body +=
            "<br>N<sub>v</sub> ≤ N<sub>c</sub><sup>b</sup>/1.2（式11.4.3-2）：N<sub>v</sub>/(N<sub>c</sub><sup>b</sup>/1.2) ＝ "_gbk;
        body.AppendFixed3(nv);
        body += "/("_gbk;
        body.AppendFixed3(*c.bearing);
        body += '/';
        body.AppendAscii(ct::kBearingReductionText);
        body += ") ＝ "_gbk;
    } else {
        body +=
            "<br>N<sub>v</sub> ≤ N<sub>c</sub><sup>b</sup>（式11.4.1-9）：N<sub>v</sub>/N<sub>c</sub><sup>b</sup> ＝ "_gbk;
        AppendRatio(body, nv, *c.bearing);
        body += " ＝ "_gbk;
    }
    AppendUtilisation(body, u.bearing);
    AppendVerdictSign(body, u.bearing);
}

// One row a bolt, so that no page breaks inside a bolt's values.
void AppendUtilisationTable(ReportText& body, std::span<const BoltForces> forces, const CapacityCheckResult& result) {
    // The N columns print the forces as passed, before γ0, while the utilisation comes from the
    // result after γ0. The heading says so only when γ0 is not 1.
    body +=
        result.factors.gamma0 != 1.0
            ? "<p>各螺栓的利用率（N<sub>v</sub>、N<sub>t</sub>两列为算得的值，未乘γ<sub>0</sub>；利用率一列已乘γ<sub>0</sub>）："_gbk
            : "<p>各螺栓的利用率："_gbk;
    body +=
        "<table border=1 cellspacing=0 cellpadding=3>"
        "<tr><th>螺栓</th><th>N<sub>v</sub> (kN)</th><th>N<sub>t</sub> (kN)</th><th>利用率</th></tr>"_gbk;
    // The loop runs over result.bolts and indexes forces with the same i, so forces must have at
    // least as many entries. Bolt numbers are printed from 1.
    for (std::size_t i = 0; i < result.bolts.size(); ++i) {
        body += "<tr><td>"_gbk;
        body.AppendInt(static_cast<int>(i) + 1);
        body += "</td><td>"_gbk;
        body.AppendFixed3(forces[i].shear);
        body += "</td><td>"_gbk;
        body.AppendFixed3(CheckedTension(forces[i]));
        body += "</td><td>"_gbk;
        AppendUtilisation(body, result.bolts[i].governing());
        body += "</td></tr>"_gbk;
    }
    body += "</table>"_gbk;
}

// The strength's verdict; the detailing has its own.
void AppendVerdict(ReportText& body, const CapacityCheckResult& result) {
    AppendVerdictOpening(body, result.strengthPasses);
    body += "螺栓承载力验算："_gbk;
    body.AppendInt(result.governingBolt);
    body += "号螺栓利用率最大，为"_gbk;
    AppendUtilisation(body, result.utilisation);
    AppendVerdictSign(body, result.utilisation);
    body += result.strengthPasses ? "，满足要求"_gbk : "，不满足要求"_gbk;
    // This closes the font and strong tags that AppendVerdictOpening opened.
    body += "</font></strong>"_gbk;
}

}  // namespace

// Opens a paragraph, strong and font in green or red. Each caller must close them with
// "</font></strong>", as both verdicts in this file and the detailing verdict do.
void AppendVerdictOpening(ReportText& body, bool passes) {
    body += passes ? "<p><strong><font style='color=green;font-size:16px;'>"_gbk
                   : "<p><strong><font style='color=red;font-size:16px;'>"_gbk;
}

void AppendCapacityCheckSection(ReportText& body, const CapacityCheckInputs& in, CalcType type,
                                std::span<const BoltForces> forces, const CapacityCheckResult& result,
                                const DetailingResult& detailing) {
    body.SetTopic({kTopicCapacityCheck});
    // The terms are looked up once and shared by the parameter lines and the derivations, so the
    // table values quoted in both match.
    const CapacityTerms terms = LookUpCapacityTerms(in);
    const BoltCapacities& c = result.capacities;
    body += TitleOf(in.connection);
    AppendScopeNote(body);
    AppendParameters(body, in, terms);
    // The long-joint and increase lines come before the capacities, because
    // AppendReducedCapacities then refers to the η and f they introduce.
    AppendLongJointLine(body, in, detailing);
    AppendIncreaseLine(body, in.detailing.increases, detailing.increase1000);

    body += "<p>一个螺栓的承载力设计值："_gbk;
    if (in.connection == Connection::Friction) {
        AppendFrictionCapacities(body, in, terms, result);
    } else {
        AppendShearBearingCapacities(body, in, terms, result);
    }

    // The factor lines must precede AppendGoverningBolt, since they tell the reader that the
    // values below are already divided by γRE or multiplied by γ0.
    AppendFactorLines(body, c, result.factors);

    AppendForcesNote(body, type);
    // governingBolt is numbered from 1, so it must lie between 1 and forces.size() for this index.
    const std::size_t governing = static_cast<std::size_t>(result.governingBolt - 1);
    AppendGoverningBolt(body, in, FactoredCapacities(c, result.factors),
                        FactoredForces(forces[governing], result.factors), result.bolts[governing],
                        result.governingBolt);
    AppendUtilisationTable(body, forces, result);
    AppendVerdict(body, result);
}

void AppendCheckConclusion(ReportText& body, std::span<const BoltForces> forces, const CapacityCheckResult& result,
                           const DetailingResult& detailing, const RowOutcome* governingRow) {
    // The colour and final words follow result.passes. The "≤ 1"/"＞ 1" sign follows the
    // utilisation alone, so a failing detailing check can print "≤ 1" followed by 不满足要求 after the
    // count of failing items.
    AppendVerdictOpening(body, result.passes);
    body += "验算结论："_gbk;
    // With a null governingRow, the line goes straight to the bolt without the row prefix.
    if (governingRow) {
        body += "控制组合第"_gbk;
        body.AppendInt(governingRow->row);
        body += "组 "_gbk;
        body.AppendTyped(governingRow->name);
        body += "，"_gbk;
    }
    // The forces are factored, so with γ0 not 1 the labels gain a γ0 prefix to match the
    // multiplied values.
    const BoltForces factored =
        FactoredForces(forces[static_cast<std::size_t>(result.governingBolt - 1)], result.factors);
    const bool timesGamma0 = result.factors.gamma0 != 1.0;
    body.AppendInt(result.governingBolt);
    body +=
        timesGamma0 ? "号螺栓利用率最大：γ<sub>0</sub>N<sub>v</sub>＝"_gbk : "号螺栓利用率最大：N<sub>v</sub>＝"_gbk;
    body.AppendFixed3(factored.shear);
    body += timesGamma0 ? " kN，γ<sub>0</sub>N<sub>t</sub>＝"_gbk : " kN，N<sub>t</sub>＝"_gbk;
    body.AppendFixed3(CheckedTension(factored));
    body += " kN，利用率"_gbk;
    AppendUtilisation(body, result.utilisation);
    AppendVerdictSign(body, result.utilisation);
    if (!detailing.passes()) {
        body += "；构造检查不满足（"_gbk;
        body.AppendInt(detailing.failing);
        body += "项）"_gbk;
    }
    body += result.passes ? "，满足要求"_gbk : "，不满足要求"_gbk;
    body += "</font></strong>"_gbk;
}

}  // namespace vemo

/*
 * Writes the load-case part of a report and the substituted forces of the governing combination
 * into a ReportText. AppendLoadCaseSection lists each case through AppendCaseLine, then the
 * factors that FactorsFor(options) gives: the basic combination every time, and the seismic
 * factors and γRE only when HasEarthquake finds a case. AppendCombinationSubstitution writes N, V
 * and M in turn through AppendSubstitutedLine, which picks the LoadTexts field with a member
 * pointer, so the three lines share one loop.
 */
#include "report/load_case_sections.h"

#include <algorithm>

#include "vemo/messages.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

// A load text as typed; an empty one is 0.
void AppendLoadText(ReportText& body, const std::string& text) {
    // An empty load prints as 0 so the line still reads as N ＝ 0 kN rather than a blank value.
    if (text.empty()) {
        body += '0';
    } else {
        body.AppendTyped(text);
    }
}

// A ψ or a group as typed, or the default where none was typed.
void AppendTypedOrDefault(ReportText& body, const std::string& typed, const std::string& fallback) {
    body.AppendTyped(typed.empty() ? fallback : typed);
}

void AppendCaseLine(ReportText& body, const LoadCase& c) {
    body += "<br>"_gbk;
    body.AppendTyped(c.name);
    body += "（"_gbk;
    body.AppendTyped(LoadActionText(c.action));
    // Each part is gated by its own predicate, so one case may show the group, ψc and ψE, any mix
    // of them, or none.
    if (IsVariableAction(c.action)) {
        body += "，互斥组"_gbk;
        AppendTypedOrDefault(body, c.group, DefaultGroup(c.name, c.action));
    }
    if (HasCombinationFactor(c.action)) {
        body += "，ψ<sub>c</sub>＝"_gbk;
        AppendTypedOrDefault(body, c.psiC, DefaultPsiC(c.action));
    }
    if (HasSeismicFactor(c.action)) {
        body += "，ψ<sub>E</sub>＝"_gbk;
        AppendTypedOrDefault(body, c.psiE, DefaultPsiE(c.action));
    }
    // The loads are copied as the user typed them, not parsed, so this line can differ in form
    // from the Fixed3 numbers of the substitution.
    body += "）：N ＝ "_gbk;
    AppendLoadText(body, c.loads.n);
    body += " kN ; V ＝ "_gbk;
    AppendLoadText(body, c.loads.v);
    body += " kN ; M ＝ "_gbk;
    AppendLoadText(body, c.loads.m);
    body += " kN*m"_gbk;
}

// Both earthquake directions count; the result decides whether the seismic factors and the γRE
// clause appear at all.
bool HasEarthquake(std::span<const LoadCase> cases) {
    return std::any_of(cases.begin(), cases.end(), [](const LoadCase& c) {
        return c.action == LoadAction::HorizontalSeismic || c.action == LoadAction::VerticalSeismic;
    });
}

bool HasFloorLive(std::span<const LoadCase> cases) {
    return std::any_of(cases.begin(), cases.end(), [](const LoadCase& c) { return c.action == LoadAction::FloorLive; });
}

void AppendBasicFactors(ReportText& body, const GeneratorFactors& f, const GeneratorOptions& options,
                        std::span<const LoadCase> cases) {
    body +=
        "<br>基本组合 S<sub>d</sub> ＝ γ<sub>G</sub>G＋γ<sub>Q1</sub>γ<sub>L1</sub>Q<sub>1</sub>"
        "＋∑γ<sub>Qi</sub>ψ<sub>ci</sub>γ<sub>Li</sub>Q<sub>i</sub>：γ<sub>G</sub>＝"_gbk;
    body.AppendAscii(f.permanent);
    body += "（永久荷载有利时"_gbk;
    body.AppendAscii(f.permanentFavourable);
    body += "），γ<sub>Q</sub>＝"_gbk;
    body.AppendAscii(f.variable);
    // The heavier floor-live factor is printed only when the option is on and at least one case is
    // FloorLive, so it is not shown when it could not have been used.
    if (options.heavyIndustrialFloor && HasFloorLive(cases)) {
        body += "（工业房屋楼面活荷载标准值大于4 kN/m<sup>2</sup>时"_gbk;
        body.AppendAscii(f.floorLive);
        body += "）"_gbk;
    }
    body += "，γ<sub>L</sub>＝"_gbk;
    body.AppendAscii(f.designLife);
    body += "（设计工作年限"_gbk;
    body.AppendInt(options.designLife);
    body += "年，用于楼面和屋面活荷载）"_gbk;
    // With permanentLedRows, the permanent-led rows use permanentAlone and scale every variable
    // load by γQψcγL. Without it, permanentAlone appears only in the single row of G acting alone.
    if (f.permanentLedRows) {
        body += "；永久荷载控制的组合γ<sub>G</sub>＝"_gbk;
        body.AppendAscii(f.permanentAlone);
        body += "，各可变荷载取γ<sub>Q</sub>ψ<sub>c</sub>γ<sub>L</sub>"_gbk;
    } else {
        body += "；另有永久荷载单独作用的组合"_gbk;
        body.AppendAscii(f.permanentAlone);
        body += "G"_gbk;
    }
    body += "。各可变荷载轮流作为主导可变荷载，同一互斥组的工况不同时作用。"_gbk;
}

void AppendSeismicFactors(ReportText& body, const GeneratorFactors& f) {
    body +=
        "<br>地震组合 S ＝ γ<sub>G</sub>S<sub>GE</sub>＋γ<sub>Eh</sub>S<sub>Ehk</sub>＋γ<sub>Ev</sub>S<sub>Evk</sub>"
        "＋ψ<sub>w</sub>γ<sub>w</sub>S<sub>wk</sub>，S<sub>GE</sub> ＝ G＋∑ψ<sub>E</sub>Q：γ<sub>G</sub>＝"_gbk;
    body.AppendAscii(f.seismicPermanent);
    body += "（有利时"_gbk;
    body.AppendAscii(f.permanentFavourable);
    body += "），γ<sub>Eh</sub>＝"_gbk;
    body.AppendAscii(f.horizontalSeismic);
    body += "，γ<sub>Ev</sub>＝"_gbk;
    body.AppendAscii(f.verticalSeismic);
    body += "（水平与竖向地震同时作用时，非主导方向取"_gbk;
    body.AppendAscii(f.seismicCompanion);
    body += "），ψ<sub>w</sub>＝"_gbk;
    body.AppendAscii(f.windInSeismic);
    body += "，γ<sub>w</sub>＝"_gbk;
    body.AppendAscii(f.windFactorInSeismic);
    body += "；地震作用取正、负两个方向。"_gbk;
}

// The sign between terms and the factor without its sign.
void AppendSignedFactor(ReportText& body, std::string_view factor, bool first) {
    // The sign is taken off the factor text and drawn as a full-width mark. "-1.0" gives "－1.0" in
    // any position, "1.5" gives "＋1.5" after a term, and a positive first factor gets no sign.
    const bool negative = !factor.empty() && factor.front() == '-';
    if (negative) {
        body += "－"_gbk;
        factor.remove_prefix(1);
    } else if (!first) {
        body += "＋"_gbk;
    }
    body.AppendAscii(factor);
}

// field selects n, v or m of LoadTexts, so the same code serves all three forces.
void AppendSubstitutedLine(ReportText& body, GbkLiteral opening, const GeneratedCombination& row,
                           std::span<const LoadCase> cases, std::string LoadTexts::*field, GbkLiteral unit) {
    body += opening;
    for (std::size_t i = 0; i < row.terms.size(); ++i) {
        const CombinationTerm& term = row.terms[i];
        AppendSignedFactor(body, term.factor, i == 0);
        body += "×"_gbk;
        // term.loadCase indexes cases, so cases must be the list the row was generated from. A
        // negative value goes in brackets: -20 becomes ×(-20.000).
        const double value = ParseNumber(cases[term.loadCase].loads.*field);
        if (value < 0.0) body += '(';
        body.AppendFixed3(value);
        if (value < 0.0) body += ')';
    }
    body += " ＝ "_gbk;
    // The total is the row's own stored value, parsed, not a sum recomputed from the terms above.
    body.AppendFixed3(ParseNumber(row.loads.*field));
    body += unit;
}

}  // namespace

void AppendLoadCaseSection(ReportText& body, std::span<const LoadCase> cases, const GeneratorOptions& options,
                           std::string_view gamma0, std::size_t rowCount) {
    body += "<p>荷载工况（标准值，N以拉为正）："_gbk;
    for (const LoadCase& c : cases) AppendCaseLine(body, c);

    const GeneratorFactors f = FactorsFor(options);
    body += "<p>荷载组合由程序按"_gbk;
    body.AppendTyped(CombinationRulesText(options.rules));
    body += "生成，共"_gbk;
    // rowCount is narrowed to int32 for printing.
    body.AppendInt(static_cast<std::int32_t>(rowCount));
    body += "组，组合值精确计算："_gbk;
    AppendBasicFactors(body, f, options, cases);
    const bool seismic = HasEarthquake(cases);
    if (seismic) AppendSeismicFactors(body, f);
    body += "<br>非抗震组合γ<sub>0</sub>＝"_gbk;
    body.AppendAscii(gamma0);
    // The γRE values are fixed text here, not taken from the factors.
    if (seismic) body += "；抗震组合γ<sub>RE</sub>＝0.75，仅竖向地震作用时γ<sub>RE</sub>＝1.0"_gbk;
    body += "。"_gbk;
}

void AppendCombinationSubstitution(ReportText& body, const GeneratedCombination& row, std::span<const LoadCase> cases) {
    body.SetTopic({kTopicGeneratedCombination});
    body += "<p>控制组合的内力（各荷载工况标准值乘以分项系数）："_gbk;
    AppendSubstitutedLine(body, "<br>N ＝ "_gbk, row, cases, &LoadTexts::n, " kN"_gbk);
    AppendSubstitutedLine(body, "<br>V ＝ "_gbk, row, cases, &LoadTexts::v, " kN"_gbk);
    AppendSubstitutedLine(body, "<br>M ＝ "_gbk, row, cases, &LoadTexts::m, " kN*m"_gbk);
}

}  // namespace vemo

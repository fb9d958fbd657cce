/*
 * Writes the report parts for runs with several load combinations: a summary table with one HTML
 * row per combination, the governing row named, and the heading placed above a row's derivation.
 * When checked, a verdict listing the failing rows is added as well. CombinationSummary carries
 * the rows, γ0, the checked flag and the two governing indices, and every helper reads from it.
 * Each RowOutcome's check is dereferenced only on paths taken when checked is true.
 */
#include "report/combination_sections.h"

#include "vemo/gbk.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace vemo {

namespace {

// A text of ours kept in UTF-8 for the front ends too.
void AppendName(ReportText& body, const char* utf8) {
    const std::optional<std::string> gbk = EncodeGbk(utf8);
    // On a failed encoding, an empty GbkLiteral with true as its second member is appended
    // instead.
    body += gbk ? GbkLiteral{*gbk} : GbkLiteral{{}, true};
}

// "第k组 名称", the name as typed.
void AppendRowName(ReportText& body, const RowOutcome& row) {
    body += "第"_gbk;
    body.AppendInt(row.row);
    body += "组 "_gbk;
    body.AppendTyped(row.name);
}

void AppendCell(ReportText& body, std::string_view typed) {
    body += "<td>"_gbk;
    body.AppendTyped(typed);
    body += "</td>"_gbk;
}

// How the row is checked: "γ<sub>0</sub>S ≤ R，γ<sub>0</sub>＝1.000" or "S ≤ R/γ<sub>RE</sub>，γ<sub>RE</sub>＝0.750".
void AppendCheckRule(ReportText& body, const CheckFactors& factors) {
    if (factors.gammaRE) {
        body += "S ≤ R/γ<sub>RE</sub>，γ<sub>RE</sub>＝"_gbk;
        body.AppendFixed3(*factors.gammaRE);
    } else {
        body += "γ<sub>0</sub>S ≤ R，γ<sub>0</sub>＝"_gbk;
        body.AppendFixed3(factors.gamma0);
    }
}

void AppendTableHead(ReportText& body, bool checked) {
    body +=
        "<p>荷载组合汇总（N 以拉为正）：<table border='1' cellspacing='0' cellpadding='3' "
        "style='font-size:13px;border-collapse:collapse;'><tr><th>组合</th><th>名称</th><th>类别</th>"
        "<th>N (kN)</th><th>V (kN)</th><th>M (kN*m)</th><th>最大螺栓内力 (kN)</th><th>螺栓</th>"_gbk;
    if (checked) body += "<th>验算</th><th>利用率</th><th>结论</th>"_gbk;
    body += "<th>备注</th></tr>"_gbk;
}

void AppendTableRow(ReportText& body, const CombinationSummary& s, std::size_t i) {
    const RowOutcome& row = s.rows[i];
    // The governing row's whole table row is set bold.
    const bool governing = static_cast<int>(i) == s.governing;
    body += governing ? "<tr style='font-weight:bold;'><td>"_gbk : "<tr><td>"_gbk;
    body.AppendInt(row.row);
    body += "</td>"_gbk;
    AppendCell(body, row.name);
    body += "<td>"_gbk;
    AppendName(body, SituationText(row.situation));
    body += "</td>"_gbk;
    AppendCell(body, row.loads.n);
    AppendCell(body, row.loads.v);
    AppendCell(body, row.loads.m);
    body += "<td>"_gbk;
    body.AppendFixed3(row.maxForce);
    body += "</td><td>"_gbk;
    body.AppendInt(row.governingBolt);
    body += "</td>"_gbk;
    if (s.checked) {
        body += "<td>"_gbk;
        // row.check is dereferenced only under s.checked, whose rule is that every row carries its
        // check.
        AppendCheckRule(body, row.check->factors);
        body += "</td><td>"_gbk;
        // Utilisation is rounded up to three places, as in the capacity section, so a value just
        // above 1 never shows as 1.000.
        body.AppendFixed3(CeilToFixed3(row.check->utilisation));
        body +=
            row.check->passes ? "</td><td>满足</td>"_gbk : "</td><td><font style='color=red;'>不满足</font></td>"_gbk;
    }
    body += "<td>"_gbk;
    if (governing) body += "控制组合"_gbk;
    // The remarks cell marks 控制组合 and, in checked mode, the row with the largest bolt force. The
    // two are joined by "；" when one row is both.
    if (s.checked && static_cast<int>(i) == s.governingByForce) {
        if (governing) body += "；"_gbk;
        body += "螺栓内力最大"_gbk;
    }
    body += "</td></tr>"_gbk;
}

void AppendVerdictOverRows(ReportText& body, const CombinationSummary& s) {
    int failing = 0;
    // Counts the failing rows. With none, a green line states the total number of rows; otherwise
    // a red line gives the count and lists each failing row's number.
    for (const RowOutcome& row : s.rows) failing += row.check->passes ? 0 : 1;
    if (failing == 0) {
        body += "<p><strong><font style='color=green;font-size:16px;'>全部"_gbk;
        body.AppendInt(static_cast<int>(s.rows.size()));
        body += "组荷载组合均满足要求</font></strong>"_gbk;
        return;
    }
    body += "<p><strong><font style='color=red;font-size:16px;'>不满足要求的荷载组合（"_gbk;
    body.AppendInt(failing);
    body += "组）："_gbk;
    bool first = true;
    for (const RowOutcome& row : s.rows) {
        if (row.check->passes) continue;
        // first keeps the "、" separator between the numbers, never before the first one.
        if (!first) body += "、"_gbk;
        first = false;
        body += "第"_gbk;
        body.AppendInt(row.row);
        body += "组"_gbk;
    }
    body += "</font></strong>"_gbk;
}

}  // namespace

void AppendCombinationSummary(ReportText& body, const CombinationSummary& s) {
    body += "<p>螺栓群受力如下:<br>共"_gbk;
    body.AppendInt(static_cast<int>(s.rows.size()));
    body += "组荷载组合，非抗震组合的结构重要性系数γ<sub>0</sub>＝"_gbk;
    body.AppendFixed3(Gamma0Value(s.gamma0));
    AppendTableHead(body, s.checked);
    for (std::size_t i = 0; i < s.rows.size(); ++i) AppendTableRow(body, s, i);
    body += "</table>"_gbk;

    // s.governing must index an existing row, so rows must not be empty.
    const RowOutcome& governing = s.rows[static_cast<std::size_t>(s.governing)];
    body += "<p><strong>控制组合："_gbk;
    AppendRowName(body, governing);
    body += s.checked ? "（利用率最大）</strong>"_gbk : "（螺栓内力最大）</strong>"_gbk;
    // The by-force row is named only when it differs from the governing row.
    if (s.governingByForce != s.governing) {
        body += "<br>螺栓内力最大的组合："_gbk;
        AppendRowName(body, s.rows[static_cast<std::size_t>(s.governingByForce)]);
    }
    if (s.checked) AppendVerdictOverRows(body, s);
}

void AppendDerivationHeading(ReportText& body, const RowOutcome& row, bool everyRow) {
    // With every row's derivation written, the heading drops the 控制组合 prefix, since most of the
    // rows it heads do not govern.
    body += everyRow ? "<p><hr><strong>"_gbk : "<p><hr><strong>控制组合 "_gbk;
    AppendRowName(body, row);
    body += "（"_gbk;
    AppendName(body, SituationText(row.situation));
    body += "）的计算过程：</strong>"_gbk;
}

}  // namespace vemo

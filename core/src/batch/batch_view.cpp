#include "vemo/batch_view.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "vemo/calculation.h"
#include "vemo/number_format.h"
#include "vemo/refused_report.h"

namespace vemo {

namespace {

std::string Count(std::size_t n) { return FormatInt(static_cast<std::int32_t>(n)); }

const std::string& GoverningRowName(const CalcOutcome& outcome) {
    static const std::string kNone;
    const auto governing = std::find_if(outcome.rows.begin(), outcome.rows.end(),
                                        [&](const RowOutcome& row) { return row.row == outcome.governingRow; });
    return governing != outcome.rows.end() ? governing->name : kNone;
}

}  // namespace

JointVerdict JointVerdictOf(const BatchJointResult& result) {
    if (!result.done) return JointVerdict::Refused;
    if (!result.outcome.check) return JointVerdict::Unchecked;
    return result.outcome.check->passes ? JointVerdict::Passes : JointVerdict::Fails;
}

const char* JointVerdictText(JointVerdict verdict) {
    switch (verdict) {
        case JointVerdict::Passes:
            return "满足";
        case JointVerdict::Fails:
            return "不满足";
        case JointVerdict::Unchecked:
            return "未验算";
        case JointVerdict::Refused:
            return "未计算";
    }
    return "";
}

const char* JointVerdictKey(JointVerdict verdict) {
    switch (verdict) {
        case JointVerdict::Passes:
            return "passes";
        case JointVerdict::Fails:
            return "fails";
        case JointVerdict::Unchecked:
            return "unchecked";
        case JointVerdict::Refused:
            return "refused";
    }
    return "";
}

BatchJointLine BatchJointLineOf(const BatchJointResult& result) {
    BatchJointLine line;
    line.index = result.index;
    line.verdict = JointVerdictOf(result);
    const auto cell = [&line](BatchColumn column) -> std::string& {
        return line.cells[static_cast<std::size_t>(column)];
    };
    cell(BatchColumn::Joint) = result.joint;
    cell(BatchColumn::Verdict) = JointVerdictText(line.verdict);
    cell(BatchColumn::Rows) = FormatInt(result.rows);
    if (!result.done) {
        cell(BatchColumn::Message) = result.message;
        line.sortKey = std::numeric_limits<double>::infinity();
        return line;
    }
    const CalcOutcome& outcome = result.outcome;
    cell(BatchColumn::GoverningRow) = GoverningRowName(outcome);
    cell(BatchColumn::MaxForce) = FormatFixed3(outcome.maxForce);
    if (outcome.check) {
        cell(BatchColumn::Utilisation) = FormatFixed3(outcome.check->utilisation);
        line.sortKey = outcome.check->utilisation;
    } else {
        line.sortKey = -std::numeric_limits<double>::infinity();
    }
    return line;
}

std::string BatchProgressText(std::size_t done, std::size_t total) {
    return "已验算 " + Count(done) + " / " + Count(total) + " 个节点";
}

void BatchCounts::Add(JointVerdict verdict) {
    switch (verdict) {
        case JointVerdict::Passes:
            ++passes;
            break;
        case JointVerdict::Fails:
            ++fails;
            break;
        case JointVerdict::Unchecked:
            ++unchecked;
            break;
        case JointVerdict::Refused:
            ++refused;
            break;
    }
}

std::string BatchCountsText(const BatchCounts& counts, std::size_t total, bool cancelled) {
    std::string text = cancelled ? "已取消：" + BatchProgressText(counts.total(), total) : Count(total) + " 个节点";
    std::string separator = "：";
    const std::pair<JointVerdict, std::size_t> parts[] = {{JointVerdict::Passes, counts.passes},
                                                          {JointVerdict::Fails, counts.fails},
                                                          {JointVerdict::Unchecked, counts.unchecked},
                                                          {JointVerdict::Refused, counts.refused}};
    for (const auto& [verdict, count] : parts) {
        if (count == 0) continue;
        text += separator + JointVerdictText(verdict) + " " + Count(count);
        separator = "，";
    }
    return text;
}

std::string ForceTableSummary(const ForceTable& table) {
    if (!table.error().empty()) return table.error();
    std::string summary = "力表：" + Count(table.jointCount()) + " 个节点，" + Count(table.lineCount()) + " 行";
    if (!table.headings().empty()) {
        summary += "；跳过标题行：";
        for (std::size_t i = 0; i < table.headings().size(); ++i) {
            if (i > 0) summary += " / ";
            std::string heading = table.headings()[i];
            std::replace(heading.begin(), heading.end(), '\t', ' ');
            summary += heading;
        }
    }
    return summary;
}

std::string BatchJointReport(const CalcCase& design, const ForceTable& table, std::size_t index) {
    assert(index < table.jointCount());
    const BatchJointInput input = ForceTableJoint(design, table, index);
    if (!input.refusal.empty()) return RefusedJointReport(input.joint, input.refusal);
    const CalcOutcome outcome = Calculate(input.calcCase);
    if (outcome.status != CalcOutcome::Status::Done) {
        return RefusedJointReport(input.joint, JointRefusal(input.joint, outcome.message));
    }
    return outcome.report;
}

}  // namespace vemo

#include "vemo/batch_summary.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <nlohmann/json.hpp>

#include "vemo/gbk.h"

namespace vemo {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr const char* kCsvHeadings[] = {"节点",         "状态",       "说明",     "组合数",
                                        "控制组合序号", "控制组合",   "控制螺栓", "最大螺栓力(kN)",
                                        "利用率",       "承载力验算", "构造验算"};
constexpr const char* kCsvDone = "已计算";
constexpr const char* kCsvRefused = "未计算";
constexpr const char* kCsvPasses = "满足";
constexpr const char* kCsvFails = "不满足";
// Longest stem of a report's file name, in bytes: well inside the 255 of
// NAME_MAX and of NTFS's characters, with room for a mark that tells two
// joints of one name apart.
constexpr std::size_t kMaxFileStemBytes = 120;
constexpr std::string_view kNotInFileNames = "\\/:*?\"<>|";

// The joint's columns in their order, as JSON values.
std::array<Json, 11> Columns(const BatchJointResult& result) {
    std::array<Json, 11> columns;
    columns[0] = result.joint;
    columns[1] = result.done ? "done" : "refused";
    columns[2] = result.done ? Json() : Json(result.message);
    columns[3] = result.rows;
    if (!result.done) return columns;
    const CalcOutcome& outcome = result.outcome;
    const auto governing = std::find_if(outcome.rows.begin(), outcome.rows.end(),
                                        [&](const RowOutcome& row) { return row.row == outcome.governingRow; });
    columns[4] = outcome.governingRow;
    columns[5] = governing != outcome.rows.end() ? Json(governing->name) : Json();
    columns[6] = outcome.governingBolt;
    columns[7] = outcome.maxForce;
    if (outcome.check) {
        columns[8] = outcome.check->utilisation;
        columns[9] = outcome.check->passes;
    }
    return columns;
}

std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

bool IsDeviceName(std::string_view stem) {
    std::string upper;
    for (char c : stem.substr(0, stem.find('.')))
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
        if (upper == device) return true;
    }
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '0' &&
           upper[3] <= '9';
}

}  // namespace

std::string BatchSummaryJsonHead() { return "{\"joints\": [\n"; }

std::string BatchSummaryJsonJoint(const BatchJointResult& result, bool first) {
    static constexpr const char* kKeys[] = {"joint",        "status",           "message",        "rows",
                                            "governingRow", "governingRowName", "governingBolt",  "maxForce",
                                            "utilization",  "passes",           "detailingPasses"};
    const std::array<Json, 11> columns = Columns(result);
    Json joint;
    for (std::size_t i = 0; i < columns.size(); ++i) joint[kKeys[i]] = columns[i];
    return (first ? "" : ",\n") + Dump(joint);
}

std::string BatchSummaryJsonTail() { return "\n]}\n"; }

std::string BatchSummaryCsvHead() {
    std::string head(kByteOrderMark);
    for (const char* heading : kCsvHeadings) {
        if (head.size() > kByteOrderMark.size()) head += ',';
        head += heading;
    }
    return head + "\r\n";
}

std::string BatchSummaryCsvRow(const BatchJointResult& result) {
    const std::array<Json, 11> columns = Columns(result);
    std::string row;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) row += ',';
        const Json& value = columns[i];
        if (i == 1) {
            row += result.done ? kCsvDone : kCsvRefused;
        } else if (value.is_boolean()) {
            row += value.get<bool>() ? kCsvPasses : kCsvFails;
        } else if (value.is_string()) {
            row += CsvCell(value.get<std::string>());
        } else if (!value.is_null()) {
            row += Dump(value);
        }
    }
    return row + "\r\n";
}

std::string BatchReportFileName(std::string_view joint) {
    std::string stem;
    for (std::size_t at = 0; at < joint.size();) {
        const Utf8Char c = DecodeUtf8Char(joint.substr(at));
        const bool ascii = c.codePoint < 0x80;
        const bool forbidden =
            c.codePoint < 0x20 || c.codePoint == 0x7F || c.codePoint == 0xFFFD ||
            (ascii && kNotInFileNames.find(static_cast<char>(c.codePoint)) != std::string_view::npos);
        if (stem.size() + c.length > kMaxFileStemBytes) break;
        if (forbidden) {
            stem += '_';
        } else {
            stem.append(joint.substr(at, c.length));
        }
        at += c.length;
    }
    while (!stem.empty() && (stem.back() == '.' || stem.back() == ' ')) stem.back() = '_';
    if (stem.empty() || IsDeviceName(stem)) stem.insert(0, "_");
    return stem + ".htm";
}

}  // namespace vemo

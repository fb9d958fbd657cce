#include "vemo/case_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "case_file_check.h"
#include "case_json.h"
#include "vemo/grid.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

using case_json::Fail;
using case_json::json;
using case_json::RejectUnknownKeys;
using case_json::Throw;

// A text member naming one of a few choices; absent gives the fallback.
std::string Choice(const json& object, const char* key, const char* fallback, const char* choices) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) Fail(key, choices);
    return it->get<std::string>();
}

// An optional text member; absent gives "".
std::string OptionalText(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (!it->is_string()) Fail(key, "must be a text, as typed in the field (for example \"100\")");
    return it->get<std::string>();
}

std::string RequiredFieldText(const json& grid, const char* key) {
    const std::string where = std::string("grid.") + key;
    const auto it = grid.find(key);
    if (it == grid.end()) Fail(where, "missing");
    if (!it->is_string()) Fail(where, "must be a text, as typed in the field (for example \"3\")");
    std::string text = it->get<std::string>();
    if (text.empty()) Fail(where, "empty text (有未填入的数据！)");
    return text;
}

double Coordinate(const json& value, const std::string& where) {
    if (value.is_number()) return value.get<double>();  // the parser refuses one beyond the double range
    if (!value.is_string()) Fail(where, "a coordinate must be a number or a text");
    const std::string text = value.get<std::string>();
    if (text.empty()) Fail(where, "empty coordinate text");
    const double coordinate = ParseNumber(text);
    if (!std::isfinite(coordinate)) {
        Fail(where, "\"" + text + "\" is beyond the range of a number, not finite (螺栓坐标超出了数值范围)");
    }
    return coordinate;
}

void ReadBolts(const json& bolts, BoltTable& table) {
    if (!bolts.is_array()) Fail("bolts", "must be an array of [x, y] pairs");
    if (bolts.size() > static_cast<std::size_t>(kMaxBolts)) {
        Fail("bolts", "holds " + std::to_string(bolts.size()) + " bolts; at most " + FormatInt(kMaxBolts));
    }
    std::vector<BoltPoint> points;
    for (const json& bolt : bolts) {
        const std::string where = "bolts[" + FormatInt(static_cast<int>(points.size())) + "]";
        if (!bolt.is_array() || bolt.size() != 2) Fail(where, "a bolt must be a pair [x, y]");
        points.push_back({Coordinate(bolt[0], where + "[0]"), Coordinate(bolt[1], where + "[1]")});
    }
    if (table.Replace(points) != BoltTable::Edit::Done) Fail("bolts", "the table refused them");
}

void ReadGrid(const json& grid, BoltTable& table) {
    if (!grid.is_object()) Fail("grid", "must be an object with rows, columns, rowSpacing, columnSpacing");
    RejectUnknownKeys(grid, "grid", {"rows", "columns", "rowSpacing", "columnSpacing"});
    const double rows = ParseNumber(RequiredFieldText(grid, "rows"));
    const double columns = ParseNumber(RequiredFieldText(grid, "columns"));
    const double rowSpacing = ParseNumber(RequiredFieldText(grid, "rowSpacing"));
    const double columnSpacing = ParseNumber(RequiredFieldText(grid, "columnSpacing"));
    if (auto refusal = GenerateGrid(table, rows, columns, rowSpacing, columnSpacing)) {
        Fail("grid", *refusal);
    }
}

}  // namespace

CalcCase ParseCase(std::string_view text) {
    // The parser takes a NUL for the end of its input and would never look at
    // what follows; a case file is the whole file.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const int at = static_cast<int>(std::min<std::size_t>(nul + 1, std::numeric_limits<int>::max()));
        Throw("not valid JSON: a NUL byte at byte " + FormatInt(at) +
              "; a case file is text, one JSON object and nothing after it");
    }
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {  // also a number beyond the double range, or bytes after the value
        Throw(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) Fail("case", "must be a JSON object");
    RejectUnknownKeys(root, "case", {"type", "kind", "N", "V", "M", "bolts", "grid", "check"});

    CalcCase result;
    constexpr const char* kTypeChoices = "must be \"shear\" or \"tension\"";
    const std::string type = Choice(root, "type", "shear", kTypeChoices);
    if (type == CalcTypeKey(CalcType::Shear)) {
        result.type = CalcType::Shear;
    } else if (type == CalcTypeKey(CalcType::Tension)) {
        result.type = CalcType::Tension;
    } else {
        Fail("type", kTypeChoices);
    }

    constexpr const char* kKindChoices = "must be \"high-strength\" or \"ordinary\"";
    const std::string kind = Choice(root, "kind", "high-strength", kKindChoices);
    if (kind == BoltKindKey(BoltKind::HighStrength)) {
        result.kind = BoltKind::HighStrength;
    } else if (kind == BoltKindKey(BoltKind::Ordinary)) {
        result.kind = BoltKind::Ordinary;
    } else {
        Fail("kind", kKindChoices);
    }

    result.loads = {OptionalText(root, "N"), OptionalText(root, "V"), OptionalText(root, "M")};

    const bool hasBolts = root.contains("bolts");
    const bool hasGrid = root.contains("grid");
    if (hasBolts && hasGrid) Fail("case", "give either \"bolts\" or \"grid\", not both");
    if (hasBolts) ReadBolts(root["bolts"], result.bolts);
    if (hasGrid) ReadGrid(root["grid"], result.bolts);
    if (root.contains("check")) result.check = ReadCheck(root["check"], result.kind);
    return result;
}

const char* CalcTypeKey(CalcType type) { return type == CalcType::Tension ? "tension" : "shear"; }

const char* BoltKindKey(BoltKind kind) { return kind == BoltKind::Ordinary ? "ordinary" : "high-strength"; }

}  // namespace vemo

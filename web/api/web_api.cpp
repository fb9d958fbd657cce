// The functions the page calls in the WebAssembly module; web/api/vemo-api.js
// wraps them for JavaScript. Texts cross as NUL-terminated UTF-8, numbers as
// doubles. A call that hands back text leaves it in the result buffer
// (vemo_result_data, vemo_result_size), which holds it until the next such
// call. A report stays in a buffer of its own (vemo_report_data,
// vemo_report_size) until the next report replaces it: the page reads it in
// place, and copies it only to keep it.
//
// The page's bolt table lives here, in the core's own BoltTable, so the page
// edits it under the same rules as the desktop's dialog does.

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "vemo/calculation.h"
#include "vemo/case_file.h"
#include "vemo/case_summary.h"
#include "vemo/coordinate_list.h"
#include "vemo/grid.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace {

using nlohmann::json;

// What a run hands back; the same numbers in vemo-api.js.
enum RunStatus : int { kDone = 0, kStopped = 1, kRefused = 2, kInvalidCase = 3 };

std::string result;
std::string report;
vemo::BoltTable table;
// The capacity check of the case file the page opened last; the page
// calculates and saves with it.
std::optional<vemo::CapacityCheckInputs> check;

int Status(vemo::CalcOutcome outcome) {
    switch (outcome.status) {
        case vemo::CalcOutcome::Status::Done:
            report = std::move(outcome.report);
            return kDone;
        case vemo::CalcOutcome::Status::Stopped:
            result = std::move(outcome.message);
            return kStopped;
        case vemo::CalcOutcome::Status::Refused:
            result = std::move(outcome.message);
            return kRefused;
    }
    return kRefused;
}

bool HasBolt(int index) { return index >= 0 && index < table.size(); }

const char* TypeName(vemo::CalcType type) { return type == vemo::CalcType::Tension ? "tension" : "shear"; }
const char* KindName(vemo::BoltKind kind) { return kind == vemo::BoltKind::Ordinary ? "ordinary" : "high-strength"; }

// The page's case: its table, the type, the kind and the load texts of its
// fields, and the capacity check of the case file opened last.
vemo::CalcCase PageCase(int tension, int ordinary, const char* n, const char* v, const char* m) {
    return {
        .bolts = table,
        .type = tension ? vemo::CalcType::Tension : vemo::CalcType::Shear,
        .kind = ordinary ? vemo::BoltKind::Ordinary : vemo::BoltKind::HighStrength,
        .loads = {n, v, m},
        .check = check,
    };
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vemo_result_data() { return result.data(); }
EMSCRIPTEN_KEEPALIVE int vemo_result_size() { return static_cast<int>(result.size()); }
EMSCRIPTEN_KEEPALIVE const char* vemo_report_data() { return report.data(); }
EMSCRIPTEN_KEEPALIVE int vemo_report_size() { return static_cast<int>(report.size()); }

// A case file's text, calculated as vemo-calc calculates it: kDone with the
// report's GBK bytes, kStopped or kRefused with the message, kInvalidCase with
// what is wrong with the case.
EMSCRIPTEN_KEEPALIVE int vemo_run(const char* caseJson, int size) {
    try {
        return Status(vemo::Calculate(vemo::ParseCase(std::string_view(caseJson, static_cast<std::size_t>(size)))));
    } catch (const vemo::CaseError& e) {
        result = e.what();
        return kInvalidCase;
    }
}

// A case file's run in brief, as vemo-calc --summary gives it: kDone with
// the summary's JSON in the result, otherwise as vemo_run.
EMSCRIPTEN_KEEPALIVE int vemo_summary(const char* caseJson, int size) {
    try {
        const vemo::CalcCase calcCase = vemo::ParseCase(std::string_view(caseJson, static_cast<std::size_t>(size)));
        const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
        if (outcome.status != vemo::CalcOutcome::Status::Done) return Status(outcome);
        result = vemo::CaseSummaryJson(calcCase, outcome);
        return kDone;
    } catch (const vemo::CaseError& e) {
        result = e.what();
        return kInvalidCase;
    }
}

EMSCRIPTEN_KEEPALIVE int vemo_calculate(int tension, int ordinary, const char* n, const char* v, const char* m) {
    return Status(vemo::Calculate(PageCase(tension, ordinary, n, v, m)));
}

// Opens a case file: the table takes its bolts, the page its capacity check
// (or none), and the result holds the rest for the page's fields, as JSON
// {"type", "kind", "N", "V", "M", "check": true|false}; or kInvalidCase with
// what is wrong, in Chinese as the desktop says it, and everything stays as
// it was.
EMSCRIPTEN_KEEPALIVE int vemo_open_case(const char* caseJson, int size) {
    try {
        const std::string_view text(caseJson, static_cast<std::size_t>(size));
        const vemo::CalcCase opened = vemo::ParseCase(text);
        table = opened.bolts;
        check = opened.check;
        result =
            json{{"type", TypeName(opened.type)}, {"kind", KindName(opened.kind)}, {"N", opened.loads.n},
                 {"V", opened.loads.v},           {"M", opened.loads.m},           {"check", opened.check.has_value()}}
                .dump();
        return kDone;
    } catch (const vemo::CaseError& e) {
        result = e.message();
        return kInvalidCase;
    }
}

// The page's case as a case file, written as the desktop program writes it.
EMSCRIPTEN_KEEPALIVE const char* vemo_case_json(int tension, int ordinary, const char* n, const char* v,
                                                const char* m) {
    result = vemo::WriteCase(PageCase(tension, ordinary, n, v, m));
    return result.c_str();
}

// The page's runs go on without the capacity check.
EMSCRIPTEN_KEEPALIVE void vemo_clear_check() { check.reset(); }

EMSCRIPTEN_KEEPALIVE double vemo_parse_number(const char* text) { return vemo::ParseNumber(text); }

EMSCRIPTEN_KEEPALIVE const char* vemo_format_fixed3(double x) {
    result = vemo::FormatFixed3(x);
    return result.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vemo_format_int(int n) {
    result = vemo::FormatInt(n);
    return result.c_str();
}

// The fixed texts the page shows, as JSON.
EMSCRIPTEN_KEEPALIVE const char* vemo_messages() {
    result = json{{"applicationTitle", vemo::kApplicationTitle},
                  {"publisherUrl", vemo::kPublisherUrl},
                  {"typeLeft", vemo::kTypeLeftText},
                  {"typeRight", vemo::kTypeRightText},
                  {"gridFieldEmpty", vemo::kMsgGridFieldEmpty},
                  {"boltTableFull", vemo::kMsgBoltTableFull},
                  {"coordinateNotFinite", vemo::kMsgCoordinateNotFinite}}
                 .dump();
    return result.c_str();
}

// The table's edits give BoltTable::Edit as a number; a coordinate of a bolt
// that is not there reads NaN.
EMSCRIPTEN_KEEPALIVE int vemo_table_size() { return table.size(); }
EMSCRIPTEN_KEEPALIVE double vemo_table_x(int index) { return HasBolt(index) ? table[index].x : NAN; }
EMSCRIPTEN_KEEPALIVE double vemo_table_y(int index) { return HasBolt(index) ? table[index].y : NAN; }
EMSCRIPTEN_KEEPALIVE int vemo_table_add(double x, double y) { return static_cast<int>(table.Add({x, y})); }
EMSCRIPTEN_KEEPALIVE int vemo_table_modify(int index, double x, double y) {
    return static_cast<int>(table.Modify(index, {x, y}));
}
EMSCRIPTEN_KEEPALIVE int vemo_table_delete(int index) { return static_cast<int>(table.Delete(index)); }
EMSCRIPTEN_KEEPALIVE void vemo_table_clear() { table.Clear(); }

// Coordinates pasted from a spreadsheet, appended as the desktop appends
// them: AppendCoordinates's status as a number, its message in the result.
EMSCRIPTEN_KEEPALIVE int vemo_table_paste(const char* text) {
    vemo::CoordinateAppend appended = vemo::AppendCoordinates(table, text);
    result = std::move(appended.message);
    return static_cast<int>(appended.status);
}

// Quick modeling: 0 and the grid in the table, or 1 and the refusal in the
// result with the table as it was.
EMSCRIPTEN_KEEPALIVE int vemo_table_grid(double rows, double columns, double rowSpacing, double columnSpacing) {
    if (auto refusal = vemo::GenerateGrid(table, rows, columns, rowSpacing, columnSpacing)) {
        result = std::move(*refusal);
        return 1;
    }
    return 0;
}

}  // extern "C"

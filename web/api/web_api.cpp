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
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "vemo/calculation.h"
#include "vemo/capacity_check_names.h"
#include "vemo/case_file.h"
#include "vemo/case_summary.h"
#include "vemo/combination_paste.h"
#include "vemo/coordinate_list.h"
#include "vemo/grid.h"
#include "vemo/layout_sketch.h"
#include "vemo/load_cases.h"
#include "vemo/load_combination.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"
#include "vemo/paste_messages.h"
#include "vemo/project_block.h"

namespace {

using nlohmann::json;

// What a run hands back; the same numbers in vemo-api.js.
enum RunStatus : int { kDone = 0, kStopped = 1, kRefused = 2, kInvalidCase = 3 };

std::string result;
std::string report;
std::string reportShown;
std::string summary;
// The governing bolt of the page's last run that was done, as its layout
// marks it (LayoutMarkJson).
std::string layoutMark;
vemo::BoltTable table;
// The capacity check as the page keeps it: on or off, and its inputs, kept
// while it is off too. What a first visit shows: off, a friction connection
// with blasted faying surfaces, ∑t and a typed μ left for the user.
bool checkEnabled = false;
vemo::CapacityCheckInputs checkInputs{.surface = vemo::FayingSurface::Grit};
// The combination table of the case the page opened, with its γ0 and
// all-rows option; the load fields edit its first row.
std::vector<vemo::LoadCombination> combinations;
// The load cases that generate the table instead, and how.
std::vector<vemo::LoadCase> loadCases;
vemo::GeneratorOptions generator;
vemo::Gamma0 gamma0 = vemo::Gamma0::G1_0;
bool allRows = false;
// The project block of the case the page opened: the page has no fields for
// it, so it is kept, reported and saved as the file gave it.
vemo::ProjectBlock project;
// A case file read but not yet taken into the page.
std::optional<vemo::CalcCase> readCase;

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
// fields, and the capacity check when it is on.
// With a combination table, the fields' texts are its first row's.
vemo::CalcCase PageCase(int tension, int ordinary, const char* n, const char* v, const char* m) {
    vemo::CalcCase calcCase{
        .bolts = table,
        .type = tension ? vemo::CalcType::Tension : vemo::CalcType::Shear,
        .kind = ordinary ? vemo::BoltKind::Ordinary : vemo::BoltKind::HighStrength,
        .loads = {n, v, m},
        .combinations = combinations,
        .loadCases = loadCases,
        .generator = generator,
        .gamma0 = gamma0,
        .allRows = allRows,
        .check = checkEnabled ? std::optional(checkInputs) : std::nullopt,
        .project = project,
    };
    if (!calcCase.combinations.empty()) {
        calcCase.combinations.front().loads = std::exchange(calcCase.loads, {});
    }
    return calcCase;
}

vemo::BoltKind KindOf(int ordinary) { return ordinary ? vemo::BoltKind::Ordinary : vemo::BoltKind::HighStrength; }

// A number of the check's settings: JSON has no infinities, which a field
// may still give ("1e999"), so these travel as the texts JavaScript writes.
json NumberJson(double value) {
    if (std::isfinite(value)) return value;
    return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
}
double NumberOf(const json& value) {
    if (!value.is_string()) return value.get<double>();
    const std::string text = value.get<std::string>();
    if (text == "Infinity") return INFINITY;
    if (text == "-Infinity") return -INFINITY;
    if (text == "NaN") return NAN;
    throw std::invalid_argument(text);
}

// The check's settings as the page's dialog reads and writes them: every
// input by its case file key, "surface" null for a μ typed in.
json CheckSettingsJson() {
    const vemo::CapacityCheckInputs& in = checkInputs;
    return {{"enabled", checkEnabled},
            {"connection", vemo::ConnectionKey(in.connection)},
            {"grade", vemo::GradeKey(in.grade)},
            {"diameter", in.diameter},
            {"steel", vemo::SteelKey(in.steel)},
            {"shearPlanes", in.shearPlanes},
            {"bearingThickness", NumberJson(in.bearingThickness)},
            {"threadsInShearPlane", in.threadsInShearPlane},
            {"frictionPlanes", in.frictionPlanes},
            {"surface", in.surface ? json(vemo::SurfaceKey(*in.surface)) : json(nullptr)},
            {"slipCoefficient", NumberJson(in.slipCoefficient)},
            {"hole", vemo::HoleKey(in.hole)}};
}

template <typename Enum>
Enum Named(const json& settings, const char* key, std::optional<Enum> (*fromKey)(std::string_view)) {
    const std::optional<Enum> named = fromKey(settings.at(key).get<std::string>());
    if (!named) throw std::invalid_argument(key);
    return *named;
}

// The settings CheckSettingsJson writes, read back; throws on a member that
// is missing or names no choice. Whether the inputs can be checked is
// ValidateCapacityCheck's question, not this one's.
std::pair<bool, vemo::CapacityCheckInputs> ReadCheckSettings(std::string_view text) {
    const json settings = json::parse(text);
    vemo::CapacityCheckInputs in;
    in.connection = Named(settings, "connection", vemo::ConnectionFromKey);
    in.grade = Named(settings, "grade", vemo::GradeFromKey);
    in.diameter = settings.at("diameter").get<int>();
    in.steel = Named(settings, "steel", vemo::SteelFromKey);
    in.shearPlanes = settings.at("shearPlanes").get<int>();
    in.bearingThickness = NumberOf(settings.at("bearingThickness"));
    in.threadsInShearPlane = settings.at("threadsInShearPlane").get<bool>();
    in.frictionPlanes = settings.at("frictionPlanes").get<int>();
    if (!settings.at("surface").is_null()) in.surface = Named(settings, "surface", vemo::SurfaceFromKey);
    in.slipCoefficient = NumberOf(settings.at("slipCoefficient"));
    in.hole = Named(settings, "hole", vemo::HoleFromKey);
    return {settings.at("enabled").get<bool>(), in};
}

json RowJson(const std::string& name, const char* situationKey, const vemo::LoadTexts& loads) {
    return {{"name", name}, {"situation", situationKey}, {"N", loads.n}, {"V", loads.v}, {"M", loads.m}};
}

// Load cases as the dialog edits them: {"name", "action": key, "group",
// "psiC", "psiE", "N", "V", "M"}, and the generator's options {"rules": key,
// "designLife", "windInSeismic", "heavyIndustrialFloor"}, keys as in case files.
json LoadCasesJson(std::span<const vemo::LoadCase> cases) {
    json list = json::array();
    for (const vemo::LoadCase& c : cases) {
        list.push_back({{"name", c.name},
                        {"action", vemo::LoadActionKey(c.action)},
                        {"group", c.group},
                        {"psiC", c.psiC},
                        {"psiE", c.psiE},
                        {"N", c.loads.n},
                        {"V", c.loads.v},
                        {"M", c.loads.m}});
    }
    return list;
}
json GeneratorJson(const vemo::GeneratorOptions& options) {
    return {{"rules", vemo::CombinationRulesKey(options.rules)},
            {"designLife", options.designLife},
            {"windInSeismic", options.windInSeismic},
            {"heavyIndustrialFloor", options.heavyIndustrialFloor}};
}
std::vector<vemo::LoadCase> ReadLoadCases(const json& list) {
    std::vector<vemo::LoadCase> cases;
    for (const json& c : list) {
        cases.push_back(
            {.name = c.at("name").get<std::string>(),
             .action = Named(c, "action", vemo::LoadActionFromKey),
             .group = c.at("group").get<std::string>(),
             .psiC = c.at("psiC").get<std::string>(),
             .psiE = c.at("psiE").get<std::string>(),
             .loads = {c.at("N").get<std::string>(), c.at("V").get<std::string>(), c.at("M").get<std::string>()}});
    }
    return cases;
}
vemo::GeneratorOptions ReadGenerator(const json& options) {
    return {.rules = Named(options, "rules", vemo::CombinationRulesFromKey),
            .designLife = options.at("designLife").get<int>(),
            .windInSeismic = options.at("windInSeismic").get<std::string>(),
            .heavyIndustrialFloor = options.at("heavyIndustrialFloor").get<bool>()};
}

// The combination table as the page's dialog edits it, the first row's
// loads those of the load fields: {"gamma0": key, "allRows": bool, "rows":
// [{"name", "situation": key, "N", "V", "M"}], "loadCases": LoadCasesJson,
// "generator": GeneratorJson}; a case without a table shows the fields as
// its one row. With load cases the rows are those they generate (none when
// the generator refuses them).
json CombinationsJson(const vemo::LoadTexts& fields) {
    json table = {{"gamma0", vemo::Gamma0Key(gamma0)},
                  {"allRows", allRows},
                  {"rows", json::array()},
                  {"loadCases", LoadCasesJson(loadCases)},
                  {"generator", GeneratorJson(generator)}};
    json& rows = table["rows"];
    if (!loadCases.empty()) {
        for (const vemo::GeneratedCombination& row : vemo::GenerateCombinations(loadCases, generator).rows) {
            rows.push_back(RowJson(row.name, vemo::SituationKey(row.situation), row.loads));
        }
        return table;
    }
    const auto addRow = [&rows](const std::string& name, vemo::Situation situation, const vemo::LoadTexts& loads) {
        rows.push_back(RowJson(name, vemo::SituationKey(situation), loads));
    };
    if (combinations.empty()) addRow("", vemo::Situation::Persistent, fields);
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        addRow(combinations[i].name, combinations[i].situation, i == 0 ? fields : combinations[i].loads);
    }
    return table;
}

// The table CombinationsJson writes, read back; throws on a member that is
// missing or names no choice. "loadCases" and "generator" may be left out.
struct PageTable {
    std::vector<vemo::LoadCombination> rows;
    vemo::Gamma0 gamma0 = vemo::Gamma0::G1_0;
    bool allRows = false;
    std::vector<vemo::LoadCase> loadCases;
    vemo::GeneratorOptions generator;
};
PageTable ReadCombinations(std::string_view text) {
    const json table = json::parse(text);
    std::vector<vemo::LoadCombination> rows;
    for (const json& row : table.at("rows")) {
        rows.push_back({.name = row.at("name").get<std::string>(),
                        .situation = Named(row, "situation", vemo::SituationFromKey),
                        .loads = {row.at("N").get<std::string>(), row.at("V").get<std::string>(),
                                  row.at("M").get<std::string>()}});
    }
    return {
        .rows = std::move(rows),
        .gamma0 = Named(table, "gamma0", vemo::Gamma0FromKey),
        .allRows = table.at("allRows").get<bool>(),
        .loadCases = table.contains("loadCases") ? ReadLoadCases(table["loadCases"]) : std::vector<vemo::LoadCase>{},
        .generator = table.contains("generator") ? ReadGenerator(table["generator"]) : vemo::GeneratorOptions{}};
}

// A paste's conversion: the columns negated (bits 1, 2, 4: N, V, M) and the
// units by their places in kPastedForceUnits, kPastedMomentUnits; nullopt
// for a place out of range.
std::optional<vemo::PasteConversion> Conversion(int negate, int forceUnit, int momentUnit) {
    if (forceUnit < 0 || forceUnit >= static_cast<int>(vemo::kPastedForceUnits.size()) || momentUnit < 0 ||
        momentUnit >= static_cast<int>(vemo::kPastedMomentUnits.size())) {
        return std::nullopt;
    }
    return vemo::PasteConversion{
        .negate = {(negate & 1) != 0, (negate & 2) != 0, (negate & 4) != 0},
        .force = vemo::kPastedForceUnits[static_cast<std::size_t>(forceUnit)],
        .moment = vemo::kPastedMomentUnits[static_cast<std::size_t>(momentUnit)],
    };
}

json RowTexts(const std::vector<vemo::LoadCombination>& rows) {
    json texts = json::array();
    for (const vemo::LoadCombination& row : rows) texts.push_back({row.name, row.loads.n, row.loads.v, row.loads.m});
    return texts;
}

json CaseTexts(const std::vector<vemo::LoadCase>& cases) {
    json texts = json::array();
    for (const vemo::LoadCase& c : cases) {
        texts.push_back({c.name, c.group, c.psiC, c.psiE, c.loads.n, c.loads.v, c.loads.m});
    }
    return texts;
}

template <typename Enum>
json KeysAndTexts(std::span<const Enum> choices, const char* (*key)(Enum), const char* (*text)(Enum)) {
    json list = json::array();
    for (Enum choice : choices) list.push_back({{"key", key(choice)}, {"text", text(choice)}});
    return list;
}

// The bolt the layout marks after a run that is done, as the desktop's
// drawing marks it: with the capacity check the check's governing bolt and
// its verdict, else the bolt the report's result line names, with no
// verdict. {"bolt": index into the table, -1 when no bolt's force exceeds 0,
// "verdict": "passes" | "fails" | null}.
json LayoutMarkJson(const vemo::CalcOutcome& outcome) {
    if (outcome.check) {
        return {{"bolt", outcome.check->governingBolt - 1}, {"verdict", outcome.check->passes ? "passes" : "fails"}};
    }
    return {{"bolt", outcome.governingBolt - 1}, {"verdict", nullptr}};
}

json GradeKeys(vemo::Connection connection) {
    json keys = json::array();
    for (vemo::BoltGrade grade : vemo::ConnectionGrades(connection)) keys.push_back(vemo::GradeKey(grade));
    return keys;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vemo_result_data() { return result.data(); }
EMSCRIPTEN_KEEPALIVE int vemo_result_size() { return static_cast<int>(result.size()); }
EMSCRIPTEN_KEEPALIVE const char* vemo_report_data() { return report.data(); }
EMSCRIPTEN_KEEPALIVE int vemo_report_size() { return static_cast<int>(report.size()); }
// The last report as the page shows it: its layout sketch, which the report
// carries as an image, put in as SVG markup (WithSketchInline); GBK bytes.
EMSCRIPTEN_KEEPALIVE const char* vemo_report_shown_data() { return reportShown.data(); }
EMSCRIPTEN_KEEPALIVE int vemo_report_shown_size() {
    reportShown = vemo::WithSketchInline(report);
    return static_cast<int>(reportShown.size());
}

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

// The page's case, calculated; a run that is done also leaves its summary
// (as vemo-calc --summary gives it) for vemo_calculation_summary and its
// governing bolt for vemo_layout_mark.
EMSCRIPTEN_KEEPALIVE int vemo_calculate(int tension, int ordinary, const char* n, const char* v, const char* m) {
    const vemo::CalcCase calcCase = PageCase(tension, ordinary, n, v, m);
    vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
    const bool done = outcome.status == vemo::CalcOutcome::Status::Done;
    summary = done ? vemo::CaseSummaryJson(calcCase, outcome) : "";
    layoutMark = done ? LayoutMarkJson(outcome).dump() : "";
    return Status(std::move(outcome));
}

// The summary of the page's last run that was done, in the result.
EMSCRIPTEN_KEEPALIVE void vemo_calculation_summary() { result = summary; }

// The governing bolt the layout marks after the page's last run
// (LayoutMarkJson), in the result; empty before any run and after one that
// was not done.
EMSCRIPTEN_KEEPALIVE void vemo_layout_mark() { result = layoutMark; }

// The combination table as the dialog edits it (CombinationsJson), the first
// row's loads the fields' texts, in the result.
EMSCRIPTEN_KEEPALIVE void vemo_combinations(const char* n, const char* v, const char* m) {
    result = CombinationsJson({n, v, m}).dump();
}

// Sets the table from the dialog, in CombinationsJson's form: 0, with the
// first row's loads for the fields in the result as {"N", "V", "M"}; or 1
// when the JSON is not well formed, with nothing changed. A table of one
// unnamed 非抗震 row under the default γ0 is the load fields alone, as in a
// case without a table; no rows leave the fields empty. With load cases the
// rows are theirs, generated in each run, and the fields are empty.
EMSCRIPTEN_KEEPALIVE int vemo_set_combinations(const char* text) {
    try {
        auto [rows, newGamma0, newAllRows, newLoadCases, newGenerator] = ReadCombinations(text);
        if (!newLoadCases.empty()) rows.clear();
        const vemo::LoadTexts fields = rows.empty() ? vemo::LoadTexts{} : rows.front().loads;
        const bool onlyFields =
            rows.size() <= 1 && newGamma0 == vemo::Gamma0::G1_0 && !newAllRows &&
            (rows.empty() || (rows.front().name.empty() && rows.front().situation == vemo::Situation::Persistent));
        if (onlyFields) rows.clear();
        combinations = std::move(rows);
        loadCases = std::move(newLoadCases);
        generator = loadCases.empty() ? vemo::GeneratorOptions{} : std::move(newGenerator);
        gamma0 = newGamma0;
        allRows = newAllRows;
        result = json{{"N", fields.n}, {"V", fields.v}, {"M", fields.m}}.dump();
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

// The combination dialog's choices: situations and γ0 with their texts,
// the most rows a table holds, and the paste's units (texts, in the order
// vemo_read_pasted_combinations numbers them).
EMSCRIPTEN_KEEPALIVE void vemo_combination_choices() {
    json forceUnits = json::array();
    for (vemo::PastedForceUnit unit : vemo::kPastedForceUnits) forceUnits.push_back(vemo::PastedForceUnitText(unit));
    json momentUnits = json::array();
    for (vemo::PastedMomentUnit unit : vemo::kPastedMomentUnits)
        momentUnits.push_back(vemo::PastedMomentUnitText(unit));
    result = json{{"situations", KeysAndTexts(std::span<const vemo::Situation>(vemo::kSituations), vemo::SituationKey,
                                              vemo::SituationText)},
                  {"gamma0", KeysAndTexts(std::span<const vemo::Gamma0>(vemo::kGamma0Choices), vemo::Gamma0Key,
                                          vemo::Gamma0Text)},
                  {"maxRows", vemo::kMaxCombinations},
                  {"forceUnits", forceUnits},
                  {"momentUnits", momentUnits}}
                 .dump();
}

// Reads a case file's bytes as vemo-calc reads them (UTF-8, or refused) and
// holds it for vemo_adopt_case; the result holds what the page's fields show,
// as JSON {"type", "kind", "N", "V", "M", "check": true|false,
// "combinations": rows in its table, "loadCases": its load cases}, the loads
// its first row's when it has a table (none when load cases generate it),
// "rowTexts": every row's texts, [name, N, V, M], and "caseTexts": every
// load case's, [name, group, psiC, psiE, N, V, M], for the page to see
// whether its fields can show them. Or
// kInvalidCase with what is wrong, in Chinese as the desktop says it; the
// page is unchanged either way.
EMSCRIPTEN_KEEPALIVE int vemo_read_case(const char* caseJson, int size) {
    readCase.reset();
    try {
        const vemo::CalcCase opened = vemo::ParseCase(std::string_view(caseJson, static_cast<std::size_t>(size)));
        const vemo::LoadTexts& shown = opened.combinations.empty() ? opened.loads : opened.combinations.front().loads;
        result = json{{"type", TypeName(opened.type)},
                      {"kind", KindName(opened.kind)},
                      {"N", shown.n},
                      {"V", shown.v},
                      {"M", shown.m},
                      {"check", opened.check.has_value()},
                      {"combinations", opened.combinations.size()},
                      {"loadCases", opened.loadCases.size()},
                      {"rowTexts", RowTexts(opened.combinations)},
                      {"caseTexts", CaseTexts(opened.loadCases)}}
                     .dump();
        readCase = opened;
        return kDone;
    } catch (const vemo::CaseError& e) {
        result = e.message();
        return kInvalidCase;
    }
}

// Takes the case read last into the page: the table its bolts, the check on
// with its inputs, or off with the inputs kept, as the desktop does.
EMSCRIPTEN_KEEPALIVE void vemo_adopt_case() {
    if (!readCase) return;
    table = readCase->bolts;
    combinations = readCase->combinations;
    loadCases = readCase->loadCases;
    generator = readCase->generator;
    gamma0 = readCase->gamma0;
    allRows = readCase->allRows;
    project = readCase->project;
    checkEnabled = readCase->check.has_value();
    if (readCase->check) checkInputs = *readCase->check;
    readCase.reset();
}

// The page's case as a case file, written as the desktop program writes it;
// the check left out when withCheck is 0.
EMSCRIPTEN_KEEPALIVE const char* vemo_case_json(int tension, int ordinary, const char* n, const char* v, const char* m,
                                                int withCheck) {
    vemo::CalcCase calcCase = PageCase(tension, ordinary, n, v, m);
    if (!withCheck) calcCase.check.reset();
    result = vemo::WriteCase(calcCase);
    return result.c_str();
}

// The capacity check's settings as JSON (CheckSettingsJson) in the result.
EMSCRIPTEN_KEEPALIVE void vemo_check_settings() { result = CheckSettingsJson().dump(); }

// Sets them from that JSON: 0, or 1 with nothing changed when a member is
// missing or names no choice.
EMSCRIPTEN_KEEPALIVE int vemo_set_check_settings(const char* settings) {
    try {
        std::tie(checkEnabled, checkInputs) = ReadCheckSettings(settings);
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

// What the check dialog's OK says of these settings for the bolt kind: the
// first fault's message in the result (empty when the inputs can be checked
// or the check is off), as the desktop's dialog says it. 1 when the settings
// are not even well formed.
EMSCRIPTEN_KEEPALIVE int vemo_check_fault(const char* settings, int ordinary) {
    try {
        const auto [enabled, inputs] = ReadCheckSettings(settings);
        result = enabled ? vemo::ValidateCapacityCheck(inputs, KindOf(ordinary)).value_or("") : "";
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

// The check dialog's choices, in its order, as JSON: connections by bolt
// kind and grades by connection (keys), diameters, steels, surfaces and holes
// with their texts, and the texts of the μ field.
EMSCRIPTEN_KEEPALIVE void vemo_check_choices() {
    json connections;
    for (vemo::BoltKind kind : {vemo::BoltKind::HighStrength, vemo::BoltKind::Ordinary}) {
        connections[KindName(kind)] =
            KeysAndTexts(vemo::ConnectionsFor(kind), vemo::ConnectionKey, vemo::ConnectionText);
    }
    json grades;
    for (vemo::Connection c : {vemo::Connection::Friction, vemo::Connection::Bearing, vemo::Connection::Ordinary}) {
        grades[vemo::ConnectionKey(c)] = GradeKeys(c);
    }
    json steels = json::array();
    for (vemo::PlateSteel steel : vemo::PlateSteels()) steels.push_back(vemo::SteelKey(steel));
    result = json{{"connections", connections},
                  {"grades", grades},
                  {"diameters", vemo::kBoltDiameters},
                  {"steels", steels},
                  {"surfaces", KeysAndTexts(vemo::FayingSurfaces(), vemo::SurfaceKey, vemo::SurfaceText)},
                  {"holes", KeysAndTexts(vemo::HoleTypes(), vemo::HoleKey, vemo::HoleText)},
                  {"typedSlip", vemo::kTextTypedSlip},
                  {"slipRange", vemo::kTextSlipRange},
                  {"slipTabulated", vemo::kTextSlipTabulated},
                  {"slipNotAllowed", vemo::kTextSlipNotAllowed}}
                 .dump();
}

// The connection the dialog shows for the bolt kind, and the grade a
// connection takes (ConnectionFor, GradeUnder), as keys in the result; 1 for
// a key that names no choice.
EMSCRIPTEN_KEEPALIVE int vemo_connection_for(int ordinary, const char* wanted) {
    const auto connection = vemo::ConnectionFromKey(wanted);
    if (!connection) return 1;
    result = vemo::ConnectionKey(vemo::ConnectionFor(KindOf(ordinary), *connection));
    return 0;
}
EMSCRIPTEN_KEEPALIVE int vemo_grade_under(const char* connectionKey, const char* wanted) {
    const auto connection = vemo::ConnectionFromKey(connectionKey);
    const auto grade = vemo::GradeFromKey(wanted);
    if (!connection || !grade) return 1;
    result = vemo::GradeKey(vemo::GradeUnder(*connection, *grade));
    return 0;
}

// μ of Table 11.4.2-1, or NaN where the steel does not allow the treatment.
EMSCRIPTEN_KEEPALIVE double vemo_tabulated_slip(const char* surfaceKey, const char* steelKey) {
    const auto surface = vemo::SurfaceFromKey(surfaceKey);
    const auto steel = vemo::SteelFromKey(steelKey);
    if (!surface || !steel) return NAN;
    return vemo::TabulatedSlipCoefficient(*surface, *steel).value_or(NAN);
}

// A number field's note on its text (NumberFieldNote), empty when it needs none.
EMSCRIPTEN_KEEPALIVE const char* vemo_number_note(const char* text) {
    result = vemo::NumberFieldNote(text).value_or("");
    return result.c_str();
}

// Quick modeling's rule for the counts as typed (GridCountRefusal): the
// refusal, or empty.
EMSCRIPTEN_KEEPALIVE const char* vemo_grid_count_refusal(const char* rows, const char* columns) {
    result = vemo::GridCountRefusal(rows, columns).value_or("");
    return result.c_str();
}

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
                  {"loadTextNotShownHead", vemo::kMsgLoadTextNotShownHead},
                  {"loadTextNotShownTail", vemo::kMsgLoadTextNotShownTail},
                  {"boltTableFull", vemo::kMsgBoltTableFull},
                  {"coordinateNotFinite", vemo::kMsgCoordinateNotFinite},
                  {"pasteTooManyHead", vemo::kMsgPasteTooManyHead},
                  {"pasteTooManyTail", vemo::kMsgPasteTooManyTail},
                  {"pasteNothingTaken", vemo::kMsgPasteNothingTaken}}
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

// The combinations the core generates from load cases: the cases and the
// generator's options as JSON {"cases": LoadCasesJson, "generator":
// GeneratorJson}; in the result {"rows": [{"name", "situation", "N", "V",
// "M"}], "error"} (error: Chinese, naming the case and the field or the
// option; then no rows). 1 when the JSON is not well formed.
EMSCRIPTEN_KEEPALIVE int vemo_generate_combinations(const char* text) {
    try {
        const json input = json::parse(text);
        const std::vector<vemo::LoadCase> cases = ReadLoadCases(input.at("cases"));
        const vemo::GeneratorOptions options = ReadGenerator(input.at("generator"));
        json rows = json::array();
        std::string error = vemo::CheckGeneratorOptions(options).value_or("");
        if (error.empty()) {
            const vemo::GeneratedTable generated = vemo::GenerateCombinations(cases, options);
            error = generated.error;
            for (const vemo::GeneratedCombination& row : generated.rows) {
                rows.push_back(RowJson(row.name, vemo::SituationKey(row.situation), row.loads));
            }
        }
        result = json{{"rows", rows}, {"error", error}}.dump();
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

// The load-case table's choices: the actions with their texts and default
// ψc, ψE ("" where they do not apply), the rule sets, design lives and ψw.
EMSCRIPTEN_KEEPALIVE void vemo_load_case_choices() {
    json actions = json::array();
    for (vemo::LoadAction action : vemo::kLoadActions) {
        actions.push_back({{"key", vemo::LoadActionKey(action)},
                           {"text", vemo::LoadActionText(action)},
                           {"psiC", vemo::DefaultPsiC(action)},
                           {"psiE", vemo::DefaultPsiE(action)}});
    }
    json rules = json::array();
    for (vemo::CombinationRules set : {vemo::CombinationRules::Gb55001_2021, vemo::CombinationRules::Gb50009_2012}) {
        rules.push_back({{"key", vemo::CombinationRulesKey(set)}, {"text", vemo::CombinationRulesText(set)}});
    }
    result = json{{"actions", actions},
                  {"rules", rules},
                  {"designLives", vemo::kDesignLives},
                  {"windInSeismic", vemo::kWindInSeismicChoices},
                  {"defaultGenerator", GeneratorJson({})}}
                 .dump();
}

// A case's default exclusive group (DefaultGroup) in the result.
EMSCRIPTEN_KEEPALIVE const char* vemo_default_group(const char* name, const char* actionKey) {
    const auto action = vemo::LoadActionFromKey(actionKey);
    result = action ? vemo::DefaultGroup(name, *action) : "";
    return result.c_str();
}

// A pasted combination table read as the core reads it
// (ReadPastedCombinations), the columns negated (bits 1, 2, 4: N, V, M) and
// the units (places in the choices' lists) converted; in the result as JSON
// {"rows": [{"name", "situation", "N", "V", "M"}], "lines", "columns",
// "headings", "error"}. 1, with nothing read, for a unit out of range.
EMSCRIPTEN_KEEPALIVE int vemo_read_pasted_combinations(const char* text, int negate, int forceUnit, int momentUnit) {
    const auto conversion = Conversion(negate, forceUnit, momentUnit);
    if (!conversion) return 1;
    const vemo::PastedCombinations pasted = vemo::ReadPastedCombinations(text, *conversion);
    json rows = json::array();
    for (const vemo::LoadCombination& row : pasted.rows) {
        rows.push_back(RowJson(row.name, vemo::SituationKey(row.situation), row.loads));
    }
    result = json{{"rows", rows},
                  {"lines", pasted.lines},
                  {"columns", pasted.columns},
                  {"headings", pasted.headings},
                  {"error", pasted.error}}
                 .dump();
    return 0;
}

// A pasted table of load cases (ReadPastedLoadCases), converted as
// vemo_read_pasted_combinations converts; in the result {"cases":
// LoadCasesJson, "lines", "columns", "headings", "error"}.
EMSCRIPTEN_KEEPALIVE int vemo_read_pasted_load_cases(const char* text, int negate, int forceUnit, int momentUnit) {
    const auto conversion = Conversion(negate, forceUnit, momentUnit);
    if (!conversion) return 1;
    const vemo::PastedLoadCases pasted = vemo::ReadPastedLoadCases(text, *conversion);
    result = json{{"cases", LoadCasesJson(pasted.cases)},
                  {"lines", pasted.lines},
                  {"columns", pasted.columns},
                  {"headings", pasted.headings},
                  {"error", pasted.error}}
                 .dump();
    return 0;
}

}  // extern "C"

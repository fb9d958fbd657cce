// The functions the page calls in the WebAssembly module; web/api/vemo-api.js
// wraps them for JavaScript. Texts cross as NUL-terminated UTF-8, numbers as
// doubles. A call that hands back text leaves it in the result buffer
// (vemo_result_data, vemo_result_size), which holds it until the next such
// call. A report stays in a buffer of its own (vemo_report_data,
// vemo_report_size) until the next report replaces it: the page reads it in
// place, and copies it only to keep it.
//
// The page's case lives here, in one of the core's CaseModel, so the page
// edits it under the same rules as the desktop's document does; what the
// page reads of it is in the case file's shapes and keys.

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vemo/batch.h"
#include "vemo/batch_messages.h"
#include "vemo/batch_summary.h"
#include "vemo/batch_view.h"
#include "vemo/calculation.h"
#include "vemo/capacity_check_names.h"
#include "vemo/case_model.h"
#include "vemo/case_file.h"
#include "vemo/case_summary.h"
#include "vemo/combination_paste.h"
#include "vemo/coordinate_list.h"
#include "vemo/detailing_fields.h"
#include "vemo/detailing_names.h"
#include "vemo/layout_sketch.h"
#include "vemo/load_cases.h"
#include "vemo/load_combination.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_fields.h"
#include "vemo/number_parse.h"
#include "vemo/paste_messages.h"
#include "vemo/project_block.h"
#include "vemo/report_page.h"
#include "vemo/results_view.h"
#include "vemo/text_file.h"

namespace {

using nlohmann::json;

// What a run hands back; the same numbers in vemo-api.js.
enum RunStatus : int { kDone = 0, kStopped = 1, kRefused = 2, kInvalidCase = 3 };

std::string result;
std::string report;
std::string reportShown;
// The page's case, with the check off at first and its inputs those of a
// first run (DefaultCheckSettings).
vemo::CaseModel model(vemo::StartingInputs(vemo::DefaultCheckSettings()));
// A case file read but not yet taken into the page.
std::optional<vemo::CalcCase> readCase;

// 批量验算: the design and the force table of a run, in this module: in the
// worker that runs the joints, and on the page for the joints' reports.
std::optional<vemo::CalcCase> batchDesign;
std::optional<vemo::ForceTable> batchTable;
// The rows of the first joints a force table's preview shows, at most.
constexpr int kBatchPreviewRows = 200;

int Status(const vemo::CalcOutcome& outcome) {
    switch (outcome.status) {
        case vemo::CalcOutcome::Status::Done:
            report = outcome.report;
            return kDone;
        case vemo::CalcOutcome::Status::Stopped:
            result = outcome.message;
            return kStopped;
        case vemo::CalcOutcome::Status::Refused:
            result = outcome.message;
            return kRefused;
    }
    return kRefused;
}

const vemo::BoltTable& Bolts() { return model.calcCase().bolts; }
bool HasBolt(int index) { return index >= 0 && index < Bolts().size(); }

// Runs an edit of the bolt table: 1 when the table changed, else 0, and the
// edit's refusal (or nothing) in the result.
template <typename Edit>
int TableEdited(Edit edit) {
    const vemo::BoltTable before = Bolts();
    result = edit().value_or("");
    return Bolts() == before ? 0 : 1;
}

// The page's last run while it describes the case as it stands and was done.
const vemo::CalcOutcome* CurrentRun() {
    const vemo::CalcOutcome* outcome = model.outcome();
    return outcome && outcome->status == vemo::CalcOutcome::Status::Done ? outcome : nullptr;
}

// What the layout shows of the current run, if there is one.
std::optional<vemo::ResultsView> CurrentResultsView() {
    const vemo::CalcOutcome* run = CurrentRun();
    if (!run) return std::nullopt;
    return vemo::ResultsViewOf(*run);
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

// l1's rule by the page's key: the case file's ("x", "y", "extent",
// "off"), and for the two a file has no key for, "byType" and "typed".
const char* LongJointApiKey(vemo::LongJointRule rule) {
    if (rule == vemo::LongJointRule::ByType) return "byType";
    if (rule == vemo::LongJointRule::Typed) return "typed";
    return vemo::LongJointKey(rule);
}
std::optional<vemo::LongJointRule> LongJointFromApiKey(std::string_view key) {
    for (vemo::LongJointRule rule : vemo::LongJointRules()) {
        if (key == LongJointApiKey(rule)) return rule;
    }
    return std::nullopt;
}

json OptionalNumberJson(const std::optional<double>& value) { return value ? NumberJson(*value) : json(nullptr); }

// The detailing inputs as the page holds them: {"holeDiameter",
// "plateThickness" (null: not given), "plate" (null, or {"left", "right",
// "bottom", "top"}: the edges' coordinates), "edges", "member", "ends",
// "longJoint" (keys), "longJointLength", "stiffenedEdge", "filler",
// "singleSided", "shortAngle"}.
json DetailingJson(const vemo::DetailingInputs& d) {
    json plate = nullptr;
    if (d.plate) {
        plate = {{"left", NumberJson(d.plate->left)},
                 {"right", NumberJson(d.plate->right)},
                 {"bottom", NumberJson(d.plate->bottom)},
                 {"top", NumberJson(d.plate->top)}};
    }
    return {{"holeDiameter", OptionalNumberJson(d.holeDiameter)},
            {"plateThickness", OptionalNumberJson(d.plateThickness)},
            {"plate", plate},
            {"edges", vemo::EdgeKindKey(d.edges)},
            {"member", vemo::MemberStressKey(d.member)},
            {"ends", vemo::EndRuleKey(d.ends)},
            {"longJoint", LongJointApiKey(d.longJoint)},
            {"longJointLength", NumberJson(d.longJointLength)},
            {"stiffenedEdge", d.stiffenedEdge},
            {"filler", d.increases.filler},
            {"singleSided", d.increases.singleSided},
            {"shortAngle", d.increases.shortAngle}};
}

std::optional<double> OptionalNumberOf(const json& value) {
    if (value.is_null()) return std::nullopt;
    return NumberOf(value);
}

template <typename Enum>
Enum Named(const json& object, const char* key, std::optional<Enum> (*fromKey)(std::string_view)) {
    const std::optional<Enum> named = fromKey(object.at(key).get<std::string>());
    if (!named) throw std::invalid_argument(key);
    return *named;
}

// What DetailingJson writes, read back; throws on a member that is missing
// or names no choice.
vemo::DetailingInputs ReadDetailingJson(const json& j) {
    vemo::DetailingInputs d;
    d.holeDiameter = OptionalNumberOf(j.at("holeDiameter"));
    d.plateThickness = OptionalNumberOf(j.at("plateThickness"));
    if (const json& plate = j.at("plate"); !plate.is_null()) {
        d.plate = vemo::PlateOutline{NumberOf(plate.at("left")), NumberOf(plate.at("right")),
                                     NumberOf(plate.at("bottom")), NumberOf(plate.at("top"))};
    }
    d.edges = Named(j, "edges", vemo::EdgeKindFromKey);
    d.member = Named(j, "member", vemo::MemberStressFromKey);
    d.ends = Named(j, "ends", vemo::EndRuleFromKey);
    d.longJoint = Named(j, "longJoint", LongJointFromApiKey);
    d.longJointLength = NumberOf(j.at("longJointLength"));
    d.stiffenedEdge = j.at("stiffenedEdge").get<bool>();
    d.increases = {.filler = j.at("filler").get<bool>(),
                   .singleSided = j.at("singleSided").get<bool>(),
                   .shortAngle = j.at("shortAngle").get<bool>()};
    return d;
}

// The detailing dialog's texts as JSON, by the fields' keys (DetailingFieldKey).
json DetailingTextsJson(const vemo::DetailingTexts& t) {
    using F = vemo::DetailingField;
    const auto key = vemo::DetailingFieldKey;
    return {{key(F::HoleDiameter), t.holeDiameter},
            {key(F::PlateThickness), t.plateThickness},
            {key(F::WithPlate), t.withPlate},
            {key(F::Left), t.left},
            {key(F::Right), t.right},
            {key(F::Bottom), t.bottom},
            {key(F::Top), t.top},
            {key(F::LongJointLength), t.longJointLength}};
}
vemo::DetailingTexts ReadDetailingTextsJson(const json& j) {
    using F = vemo::DetailingField;
    const auto text = [&j](F field) { return j.at(vemo::DetailingFieldKey(field)).get<std::string>(); };
    return {.holeDiameter = text(F::HoleDiameter),
            .plateThickness = text(F::PlateThickness),
            .withPlate = j.at(vemo::DetailingFieldKey(F::WithPlate)).get<bool>(),
            .left = text(F::Left),
            .right = text(F::Right),
            .bottom = text(F::Bottom),
            .top = text(F::Top),
            .longJointLength = text(F::LongJointLength)};
}

std::vector<vemo::BoltPoint> CaseBolts() {
    const auto points = model.calcCase().bolts.points();
    return {points.begin(), points.end()};
}

// The check's settings as the page's dialog reads and writes them: every
// input by its case file key, "surface" null for a μ typed in.
json CheckSettingsJson() {
    const vemo::CheckSettings check = model.check();
    const vemo::CapacityCheckInputs& in = check.inputs;
    return {{"enabled", check.enabled},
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
            {"hole", vemo::HoleKey(in.hole)},
            {"detailing", DetailingJson(in.detailing)}};
}

// The settings CheckSettingsJson writes, read back; throws on a member that
// is missing or names no choice. Whether the inputs can be checked is
// ValidateCapacityCheck's question, not this one's.
vemo::CheckSettings ReadCheckSettings(std::string_view text) {
    const json settings = json::parse(text);
    vemo::CapacityCheckInputs in;
    in.detailing = model.check().inputs.detailing;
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
    in.hole = vemo::HoleFor(in.connection, Named(settings, "hole", vemo::HoleFromKey));
    // Settings without the detailing keep the case's.
    if (settings.contains("detailing")) in.detailing = ReadDetailingJson(settings.at("detailing"));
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

// The combination table as the page's dialog edits it (CaseModel's
// combinationTable): {"gamma0": key, "allRows": bool, "rows": [{"name",
// "situation": key, "N", "V", "M"}], "loadCases": LoadCasesJson,
// "generator": GeneratorJson}, keys as in case files.
json CombinationsJson() {
    const vemo::CombinationTable shown = model.combinationTable();
    json rows = json::array();
    for (const vemo::LoadCombination& row : shown.rows) {
        rows.push_back(RowJson(row.name, vemo::SituationKey(row.situation), row.loads));
    }
    return {{"gamma0", vemo::Gamma0Key(shown.gamma0)},
            {"allRows", shown.allRows},
            {"rows", rows},
            {"loadCases", LoadCasesJson(shown.loadCases)},
            {"generator", GeneratorJson(shown.generator)}};
}

// The table CombinationsJson writes, read back; throws on a member that is
// missing or names no choice. "loadCases" and "generator" may be left out.
vemo::CombinationTable ReadCombinations(std::string_view text) {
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

// "#rrggbb", as a canvas takes a colour.
std::string ColourText(vemo::Rgb colour) {
    constexpr const char* kHex = "0123456789abcdef";
    std::string text = "#";
    for (int part : {colour.r, colour.g, colour.b}) {
        text += kHex[(part >> 4) & 0xf];
        text += kHex[part & 0xf];
    }
    return text;
}

// The bolt the layout marks after a run (GoverningMarkOf): {"bolt": index
// into the table, -1 when no bolt's force exceeds 0, "verdict": "passes" |
// "fails" | null, "colour": its ring's and halo's}.
json LayoutMarkJson(const vemo::GoverningMark& mark) {
    json verdict = nullptr;
    if (mark.passes) verdict = *mark.passes ? "passes" : "fails";
    return {{"bolt", mark.bolt}, {"verdict", verdict}, {"colour", ColourText(mark.colour)}};
}

json OverlayItemJson(const vemo::OverlayItem& item, int width, int height) {
    using Kind = vemo::OverlayItem::Kind;
    switch (item.kind) {
        case Kind::Text:
            return {{"kind", "text"},
                    {"x", item.x},
                    {"y", item.y},
                    {"text", item.text},
                    {"bold", item.bold},
                    {"colour", ColourText(item.colour)},
                    {"box", {item.box.x, item.box.y, item.box.w, item.box.h}}};
        case Kind::Bar: {
            json columns = json::array();
            for (vemo::Rgb colour : item.columns) columns.push_back(ColourText(colour));
            return {{"kind", "bar"}, {"x", item.x}, {"y", item.y}, {"height", item.height}, {"columns", columns}};
        }
        case Kind::DashedRow:
            return {{"kind", "dashes"},
                    {"y", item.y},
                    {"dash", vemo::OverlayItem::kDash},
                    {"gap", vemo::OverlayItem::kGap},
                    {"colour", ColourText(item.colour)}};
        case Kind::Cross:
            return {{"kind", "cross"},
                    {"x", item.x},
                    {"y", item.y},
                    {"reach", vemo::OverlayItem::kCrossReach},
                    {"colour", ColourText(item.colour)}};
        case Kind::Line: {
            // The pixels as the core gives them, x and y in turn.
            json pixels = json::array();
            for (const auto& [x, y] : vemo::LinePixels(item, width, height)) {
                pixels.push_back(x);
                pixels.push_back(y);
            }
            return {{"kind", "line"}, {"pixels", pixels}, {"colour", ColourText(item.colour)}};
        }
    }
    return nullptr;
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
// carries as an image, put in as SVG markup (WithSketchInline), and its
// colours in valid CSS (WithCssColours); GBK bytes.
EMSCRIPTEN_KEEPALIVE const char* vemo_report_shown_data() { return reportShown.data(); }
EMSCRIPTEN_KEEPALIVE int vemo_report_shown_size() {
    reportShown = vemo::WithCssColours(vemo::WithSketchInline(report));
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

// The page's case, calculated (CaseModel::Calculate: a load field that is
// not wholly a number is refused, naming it); the run is kept with the case
// it ran, for vemo_run_current, vemo_calculation_summary and vemo_layout_mark.
EMSCRIPTEN_KEEPALIVE int vemo_calculate() { return Status(model.Calculate()); }

// 1 while the page's last run was done and describes the case as it stands
// (again after a step back to it), else 0: a report of other inputs is out of date.
EMSCRIPTEN_KEEPALIVE int vemo_run_current() { return CurrentRun() ? 1 : 0; }

// The summary of the page's last run (as vemo-calc --summary gives it) while
// it is current, in the result; empty otherwise.
EMSCRIPTEN_KEEPALIVE void vemo_calculation_summary() {
    const vemo::CalcOutcome* run = CurrentRun();
    result = run ? vemo::CaseSummaryJson(model.calcCase(), *run) : "";
}

// The governing bolt the layout marks after the page's last run
// (LayoutMarkJson) while it is current, in the result; empty otherwise.
EMSCRIPTEN_KEEPALIVE void vemo_layout_mark() {
    const std::optional<vemo::ResultsView> view = CurrentResultsView();
    result = view ? LayoutMarkJson(view->governing).dump() : "";
}

// The texts the results of the page's last run may write over the layout
// (OverlayTexts: [{"text", "bold"}]), for the page to measure; empty while
// no run that was done describes the case as it stands.
EMSCRIPTEN_KEEPALIVE void vemo_results_texts() {
    json texts = json::array();
    if (const std::optional<vemo::ResultsView> view = CurrentResultsView()) {
        for (const vemo::OverlayText& text : vemo::OverlayTexts(*view)) {
            texts.push_back({{"text", text.text}, {"bold", text.bold}});
        }
    }
    result = texts.dump();
}

// What the layout of width x height pixels shows of the page's last run
// that was done, in the result: {"bolts": [{"x", "y" (drawing point),
// "colour" (its ring's, on the scale), "force"}], "scaled", "governing":
// {"bolt", "colour"}, "legend": {"title", "low", "high"}, "items": the
// overlay (PlanResultsOverlay) in drawing order}. metrics: {"lineHeight",
// "boldLineHeight", "widths" (of vemo_results_texts' texts, in their
// order), "taken" ([x, y, w, h] of each bolt number written)}. Empty while
// no run that was done describes the case as it stands.
EMSCRIPTEN_KEEPALIVE void vemo_results_view(int width, int height, const char* metricsJson) {
    result.clear();
    const std::optional<vemo::ResultsView> current = CurrentResultsView();
    if (!current || width < 1 || height < 1) return;
    const vemo::ResultsView& view = *current;
    const vemo::BoltTable& bolts = Bolts();
    const json given = json::parse(metricsJson, nullptr, false);
    if (!given.is_object()) return;
    const std::vector<vemo::OverlayText> texts = vemo::OverlayTexts(view);
    const json widths = given.value("widths", json::array());
    vemo::TextMetrics metrics;
    metrics.lineHeight = given.value("lineHeight", 0);
    metrics.boldLineHeight = given.value("boldLineHeight", 0);
    metrics.width = [&](std::string_view text, bool bold) {
        for (std::size_t i = 0; i < texts.size() && i < widths.size(); ++i) {
            if (texts[i].text == text && texts[i].bold == bold && widths[i].is_number()) return widths[i].get<int>();
        }
        return 0;
    };
    std::vector<vemo::PixelRect> taken;
    for (const json& rect : given.value("taken", json::array())) {
        if (rect.is_array() && rect.size() == 4 &&
            std::all_of(rect.begin(), rect.end(), [](const json& v) { return v.is_number_integer(); })) {
            taken.push_back({rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()});
        }
    }
    const vemo::LayoutGeometry geometry = vemo::LayoutGeometryOf(width, height, bolts, &view);
    json boltsJson = json::array();
    for (int i = 0; i < bolts.size(); ++i) {
        boltsJson.push_back({{"x", geometry.X(bolts[i].x)},
                             {"y", geometry.Y(bolts[i].y)},
                             {"colour", ColourText(vemo::ScaleColourOf(view, i))},
                             {"force", vemo::FormatFixed3(view.forces[static_cast<std::size_t>(i)])}});
    }
    json items = json::array();
    for (const vemo::OverlayItem& item : vemo::PlanResultsOverlay(view, geometry, bolts, metrics, std::move(taken))) {
        items.push_back(OverlayItemJson(item, width, height));
    }
    const vemo::Legend legend = vemo::LegendOf(view);
    result = json{
        {"bolts", boltsJson},
        {"scaled", geometry.scaled()},
        {"governing", {{"bolt", view.governing.bolt}, {"colour", ColourText(vemo::HaloColourOf(view))}}},
        {"legend",
         {{"title", legend.title}, {"low", legend.low}, {"high", legend.high}, {"detailing", legend.detailing}}},
        {"items",
         items}}.dump();
}

// The project block of the page's case, in the result: {"project",
// "member", "drawing", "designer", "checker", "reviewer", "date"} (as in
// case files).
EMSCRIPTEN_KEEPALIVE void vemo_project() {
    const vemo::ProjectBlock& project = model.calcCase().project;
    result = json{{"project", project.project},   {"member", project.member},   {"drawing", project.drawing},
                  {"designer", project.designer}, {"checker", project.checker}, {"reviewer", project.reviewer},
                  {"date", project.date}}
                 .dump();
}

// Sets the project block from that form; 1 when it is not of it (nothing changes).
EMSCRIPTEN_KEEPALIVE int vemo_set_project(const char* text) {
    const json given = json::parse(text, nullptr, false);
    vemo::ProjectBlock block;
    const std::pair<const char*, std::string*> fields[] = {{"project", &block.project}, {"member", &block.member},
                                                           {"drawing", &block.drawing}, {"designer", &block.designer},
                                                           {"checker", &block.checker}, {"reviewer", &block.reviewer},
                                                           {"date", &block.date}};
    if (!given.is_object()) return 1;
    for (const auto& [key, field] : fields) {
        if (!given.contains(key) || !given[key].is_string()) return 1;
        *field = given[key].get<std::string>();
    }
    model.SetProject(block);
    return 0;
}

// What a copy of the page's report carries besides its body, in the result:
// {"title", "pageHeader" (the project block in one line), "baseName" (the
// file name offered, without extension), "pageNumber" (the texts around a
// page's number and the count of pages under a printed page)}.
EMSCRIPTEN_KEEPALIVE void vemo_report_header() {
    const vemo::ProjectBlock& project = model.calcCase().project;
    result = json{{"title", vemo::ReportTitle(project)},
                  {"pageHeader", vemo::ProjectBlockLine(project)},
                  {"baseName", vemo::ReportBaseName(project)},
                  {"pageNumber", {vemo::kPageNumberHead, vemo::kPageNumberMiddle, vemo::kPageNumberTail}}}
                 .dump();
}

// The last report as a standalone HTML document (GBK bytes), as the
// desktop's 另存为 HTML writes it, in the result while its run is current;
// empty otherwise, so that no copy is made of a report of other inputs.
EMSCRIPTEN_KEEPALIVE void vemo_standalone_report() {
    const vemo::CalcOutcome* run = CurrentRun();
    result = run ? vemo::StandaloneHtml(run->report, vemo::ReportTitle(model.calcCase().project)) : "";
}

// The page's bolts as the CSV file the desktop's 导出坐标 writes (UTF-8 with a
// byte-order mark), in the result; empty when there is no bolt.
EMSCRIPTEN_KEEPALIVE void vemo_coordinate_csv() { result = Bolts().empty() ? "" : vemo::WriteCoordinateCsv(Bolts()); }

// A text file's bytes as UTF-8, read in the encoding it is in
// (DecodeTextFile), in the result.
EMSCRIPTEN_KEEPALIVE void vemo_text_file(const char* bytes, int size) {
    result = vemo::DecodeTextFile(std::string_view(bytes, static_cast<std::size_t>(size)));
}

// What the main dialog shows of the case, keys as in case files: {"type",
// "kind", "N", "V", "M"} (the load fields: the table's first row, or the
// first generated row) and "loadsEditable": false while load cases generate
// the rows.
EMSCRIPTEN_KEEPALIVE void vemo_fields() {
    const vemo::LoadTexts loads = model.fieldLoads();
    result = json{{"type", vemo::CalcTypeKey(model.calcCase().type)},
                  {"kind", vemo::BoltKindKey(model.calcCase().kind)},
                  {"N", loads.n},
                  {"V", loads.v},
                  {"M", loads.m},
                  {"loadsEditable", model.loadFieldsEditable()}}
                 .dump();
}

// The main dialog's commands on the case.
EMSCRIPTEN_KEEPALIVE void vemo_set_type(int tension) {
    model.SetType(tension ? vemo::CalcType::Tension : vemo::CalcType::Shear);
}
EMSCRIPTEN_KEEPALIVE void vemo_set_kind(int ordinary) { model.SetKind(KindOf(ordinary)); }
// field: 0 N, 1 V, 2 M.
EMSCRIPTEN_KEEPALIVE void vemo_set_load(int field, const char* text) {
    if (field < 0 || field >= static_cast<int>(std::size(vemo::kLoadFields))) return;
    model.SetLoad(vemo::kLoadFields[field], text);
}

// The combination table as the dialog edits it (CombinationsJson), in the result.
EMSCRIPTEN_KEEPALIVE void vemo_combinations() { result = CombinationsJson().dump(); }

// Sets the table from the dialog, in CombinationsJson's form, by the core's
// rule (CaseModel::SetCombinationTable): 0, with the load fields' texts in
// the result as {"N", "V", "M"}; or 1 when the JSON is not well formed, with
// nothing changed.
EMSCRIPTEN_KEEPALIVE int vemo_set_combinations(const char* text) {
    try {
        model.SetCombinationTable(ReadCombinations(text));
        const vemo::LoadTexts fields = model.fieldLoads();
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
        result = json{{"type", vemo::CalcTypeKey(opened.type)},
                      {"kind", vemo::BoltKindKey(opened.kind)},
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

// Takes the case read last into the page (CaseModel::Open): the check on
// with its inputs, or off with the inputs kept, as the desktop does.
EMSCRIPTEN_KEEPALIVE void vemo_adopt_case() {
    if (!readCase) return;
    model.Open(*readCase);
    readCase.reset();
}

// The page's case as a case file, written as the desktop program writes it;
// the check left out when withCheck is 0.
EMSCRIPTEN_KEEPALIVE const char* vemo_case_json(int withCheck) {
    vemo::CalcCase calcCase = model.calcCase();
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
        model.SetCheck(ReadCheckSettings(settings));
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
        const vemo::CheckSettings check = ReadCheckSettings(settings);
        result = check.enabled ? vemo::ValidateCapacityCheck(check.inputs, KindOf(ordinary)).value_or("") : "";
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
        connections[vemo::BoltKindKey(kind)] =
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

// The check dialog's inputs that apply (CheckFieldsThatApply) as JSON, by
// the case file's keys and the connections' keys, "slipNote" for the note
// beside μ; 1 for a connection key that names no choice.
EMSCRIPTEN_KEEPALIVE int vemo_check_fields(int enabled, int ordinary, const char* connectionKey, int slipTyped) {
    const auto connection = vemo::ConnectionFromKey(connectionKey);
    if (!connection) return 1;
    const vemo::CheckFields apply =
        vemo::CheckFieldsThatApply(enabled != 0, KindOf(ordinary), *connection, slipTyped != 0);
    result = json{{"friction", apply.friction},
                  {"bearing", apply.bearing},
                  {"ordinary", apply.ordinary},
                  {"grade", apply.grade},
                  {"diameter", apply.diameter},
                  {"steel", apply.steel},
                  {"shearPlanes", apply.shearPlanes},
                  {"bearingThickness", apply.bearingThickness},
                  {"threadsInShearPlane", apply.threadsInShearPlane},
                  {"frictionPlanes", apply.frictionPlanes},
                  {"hole", apply.hole},
                  {"surface", apply.surface},
                  {"slipCoefficient", apply.slipCoefficient},
                  {"slipNote", apply.slipNote},
                  {"detailing", apply.detailing}}
                 .dump();
    return 0;
}

// The detailing dialog's choices as JSON: {"edges", "members", "ends",
// "longJoints": [{key, text}], "fields": {key: {"name", "unit", "tip"}}}.
EMSCRIPTEN_KEEPALIVE void vemo_detailing_choices() {
    json fields;
    for (vemo::DetailingField field : vemo::kDetailingFields) {
        fields[vemo::DetailingFieldKey(field)] = {{"name", vemo::DetailingFieldName(field)},
                                                  {"unit", vemo::DetailingFieldUnit(field)},
                                                  {"tip", vemo::DetailingFieldTip(field)}};
    }
    result = json{
        {"edges", KeysAndTexts(vemo::EdgeKinds(), vemo::EdgeKindKey, vemo::EdgeKindText)},
        {"members", KeysAndTexts(vemo::MemberStresses(), vemo::MemberStressKey, vemo::MemberStressText)},
        {"ends", KeysAndTexts(vemo::EndRules(), vemo::EndRuleKey, vemo::EndRuleText)},
        {"longJoints", KeysAndTexts(vemo::LongJointRules(), LongJointApiKey, vemo::LongJointText)},
        {"fields",
         fields}}.dump();
}

// The detailing inputs that apply (DetailingFieldsThatApply) as JSON by the
// fields' keys, "plateDistances" for the four distances; 1 for a key that
// names no choice.
EMSCRIPTEN_KEEPALIVE int vemo_detailing_fields(int enabled, const char* connectionKey, int tension, int withPlate,
                                               const char* longJointKey) {
    const auto connection = vemo::ConnectionFromKey(connectionKey);
    const auto longJoint = LongJointFromApiKey(longJointKey);
    if (!connection || !longJoint) return 1;
    const vemo::DetailingFields f = vemo::DetailingFieldsThatApply(
        enabled != 0, *connection, tension ? vemo::CalcType::Tension : vemo::CalcType::Shear, withPlate != 0,
        *longJoint);
    result = json{{"holeDiameter", f.holeDiameter},
                  {"plateThickness", f.plateThickness},
                  {"withPlate", f.withPlate},
                  {"plateDistances", f.plateDistances},
                  {"edges", f.edges},
                  {"member", f.member},
                  {"stiffenedEdge", f.stiffenedEdge},
                  {"ends", f.ends},
                  {"longJoint", f.longJoint},
                  {"longJointLength", f.longJointLength},
                  {"filler", f.filler},
                  {"singleSided", f.singleSided},
                  {"shortAngle", f.shortAngle}}
                 .dump();
    return 0;
}

// What the detailing dialog shows of the inputs (JSON as DetailingJson) for
// the connection and type, around the case's bolts: {"texts", "inputs"
// (those that do not apply cleared)}; 1 when they are not well formed.
EMSCRIPTEN_KEEPALIVE int vemo_detailing_form(const char* detailing, const char* connectionKey, int tension) {
    const auto connection = vemo::ConnectionFromKey(connectionKey);
    if (!connection) return 1;
    try {
        vemo::DetailingInputs d = ReadDetailingJson(json::parse(detailing));
        vemo::ClearWhatDoesNotApply(d, vemo::DetailingFieldsThatApply(
                                           true, *connection, tension ? vemo::CalcType::Tension : vemo::CalcType::Shear,
                                           true, vemo::LongJointRule::Typed));
        result =
            json{{"texts", DetailingTextsJson(vemo::DetailingTextsOf(d, CaseBolts()))}, {"inputs", DetailingJson(d)}}
                .dump();
        return 0;
    } catch (const std::exception&) {
        return 1;
    }
}

// The detailing dialog's OK: the inputs (JSON as DetailingJson, its choices
// as chosen) with the texts (by the fields' keys) read into them
// (ReadDetailingTexts, then ClearWhatDoesNotApply) around the case's bolts.
// 0: the inputs as JSON in the result; 1: refused, the message in the
// result; 2: not well formed.
EMSCRIPTEN_KEEPALIVE int vemo_read_detailing(const char* detailing, const char* texts, const char* connectionKey,
                                             int tension) {
    const auto connection = vemo::ConnectionFromKey(connectionKey);
    if (!connection) return 2;
    try {
        vemo::DetailingInputs d = ReadDetailingJson(json::parse(detailing));
        const vemo::DetailingTexts typed = ReadDetailingTextsJson(json::parse(texts));
        if (auto refusal = vemo::ReadDetailingTexts(typed, CaseBolts(), d)) {
            result = *refusal;
            return 1;
        }
        vemo::ClearWhatDoesNotApply(d, vemo::DetailingFieldsThatApply(
                                           true, *connection, tension ? vemo::CalcType::Tension : vemo::CalcType::Shear,
                                           typed.withPlate, d.longJoint));
        result = DetailingJson(d).dump();
        return 0;
    } catch (const std::exception&) {
        return 2;
    }
}

// The plate's coordinates the dialog shows beside its distances
// (PlateCoordinatesNote), around the case's bolts; empty when the texts are
// not well formed.
EMSCRIPTEN_KEEPALIVE const char* vemo_plate_note(const char* texts) {
    try {
        result = vemo::PlateCoordinatesNote(ReadDetailingTextsJson(json::parse(texts)), CaseBolts());
    } catch (const std::exception&) {
        result.clear();
    }
    return result.c_str();
}

// A number field's note on its text (NumberFieldNote), empty when it needs none.
EMSCRIPTEN_KEEPALIVE const char* vemo_number_note(const char* text) {
    result = vemo::NumberFieldNote(text).value_or("");
    return result.c_str();
}

// A command's refusal of a number field's text (NumberFieldRefusal), empty
// when it takes it; command: 4 the check dialog's OK (FieldCommand's order).
EMSCRIPTEN_KEEPALIVE const char* vemo_number_field_refusal(const char* field, const char* text, int command) {
    result = command >= 0 && command <= static_cast<int>(vemo::FieldCommand::CheckSettings)
                 ? vemo::NumberFieldRefusal(field, text, static_cast<vemo::FieldCommand>(command)).value_or("")
                 : "";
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
                  {"loadTextNotShownHead", vemo::kMsgLoadTextNotShownHead},
                  {"loadTextNotShownTail", vemo::kMsgLoadTextNotShownTail},
                  {"fieldShearPlanes", vemo::kFieldShearPlanes},
                  {"fieldBearingThickness", vemo::kFieldBearingThickness},
                  {"fieldFrictionPlanes", vemo::kFieldFrictionPlanes},
                  {"fieldSlipCoefficient", vemo::kFieldSlipCoefficient},
                  {"boltTableFull", vemo::kMsgBoltTableFull},
                  {"noBolts", vemo::kMsgNoBolts},
                  {"importHead", vemo::kMsgImportHead},
                  {"importSeparator", vemo::kMsgImportSeparator},
                  {"coordinateNotFinite", vemo::kMsgCoordinateNotFinite},
                  {"pasteTooManyHead", vemo::kMsgPasteTooManyHead},
                  {"pasteTooManyTail", vemo::kMsgPasteTooManyTail},
                  {"pasteNothingTaken", vemo::kMsgPasteNothingTaken},
                  {"reportOutdated", vemo::kMsgReportOutdated}}
                 .dump();
    return result.c_str();
}

// The case's bolt table; a coordinate of a bolt that is not there reads NaN.
EMSCRIPTEN_KEEPALIVE int vemo_table_size() { return Bolts().size(); }
EMSCRIPTEN_KEEPALIVE double vemo_table_x(int index) { return HasBolt(index) ? Bolts()[index].x : NAN; }
EMSCRIPTEN_KEEPALIVE double vemo_table_y(int index) { return HasBolt(index) ? Bolts()[index].y : NAN; }

// 添加 and 修改 with the X and Y fields' texts (CaseModel::AddBolt,
// ModifyBolt): 1 when the table changed, else 0; the refusal to show in the
// result, empty when there is none (a field left empty, a duplicate).
EMSCRIPTEN_KEEPALIVE int vemo_table_add(const char* x, const char* y) {
    return TableEdited([&] { return model.AddBolt(x, y); });
}
EMSCRIPTEN_KEEPALIVE int vemo_table_modify(int index, const char* x, const char* y) {
    return TableEdited([&] { return model.ModifyBolt(index, x, y); });
}
// 1 when bolt index was deleted, else 0.
EMSCRIPTEN_KEEPALIVE int vemo_table_delete(int index) {
    if (!HasBolt(index)) return 0;
    model.DeleteBolts(std::span<const int>(&index, 1));
    return 1;
}
EMSCRIPTEN_KEEPALIVE void vemo_table_clear() { model.SetBolts({}); }

// Coordinates pasted from a spreadsheet, appended as the desktop appends
// them: AppendCoordinates's status as a number, its message in the result.
EMSCRIPTEN_KEEPALIVE int vemo_table_paste(const char* text) {
    vemo::BoltTable next = Bolts();
    vemo::CoordinateAppend appended = vemo::AppendCoordinates(next, text);
    if (appended.added > 0) model.SetBolts(next);
    result = std::move(appended.message);
    return static_cast<int>(appended.status);
}

// 快速建模 with its fields' texts (CaseModel::QuickModel): 0 and the grid in
// the table, or 1 and the refusal in the result with the table as it was.
EMSCRIPTEN_KEEPALIVE int vemo_table_grid(const char* rows, const char* columns, const char* rowSpacing,
                                         const char* columnSpacing) {
    if (auto refusal = model.QuickModel({rows, columns, rowSpacing, columnSpacing})) {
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

// 批量验算's words and column titles, as JSON: {"caption", "designHead",
// "designNote", "tablePrompt", "import", "run", "cancel", "exportCsv",
// "printPdf", "pdfAll", "pdfTitle", "nothingToExport", "contentsTitle",
// "contentsColumns": [title] (without 页码), "reportHint", "outdated",
// "csvFileName", "columns": [title], "jointField"}.
// A joint's verdict comes with it, as its key and in its cells.
EMSCRIPTEN_KEEPALIVE void vemo_batch_texts() {
    result = json{{"caption", vemo::kBatchCaption},
                  {"designHead", vemo::kBatchDesignHead},
                  {"designNote", vemo::kBatchDesignNote},
                  {"tablePrompt", vemo::kBatchTablePrompt},
                  {"import", vemo::kBatchImport},
                  {"run", vemo::kBatchRun},
                  {"cancel", vemo::kBatchCancel},
                  {"exportCsv", vemo::kBatchExportCsv},
                  {"printPdf", vemo::kBatchPrintPdf},
                  {"pdfAll", vemo::kBatchPdfAll},
                  {"pdfTitle", vemo::kBatchPdfTitle},
                  {"nothingToExport", vemo::kMsgBatchNothingToExport},
                  {"contentsTitle", vemo::kBatchContentsTitle},
                  {"contentsColumns", std::vector<std::string>(std::begin(vemo::kBatchContentsColumns),
                                                               std::end(vemo::kBatchContentsColumns) - 1)},
                  {"reportHint", vemo::kBatchReportHint},
                  {"outdated", vemo::kMsgBatchOutdated},
                  {"csvFileName", vemo::kBatchSummaryFileName},
                  {"columns", vemo::kBatchColumnTitles},
                  {"jointField", vemo::kForceJointField}}
                 .dump();
}

// Why the page's case cannot be the design of a building's joints
// (CheckJointDesign), in the result; empty when it can.
EMSCRIPTEN_KEEPALIVE void vemo_batch_design_fault() { result = vemo::CheckJointDesign(model.calcCase()).value_or(""); }

// A force table read with the columns negated and the units converted as
// vemo_read_pasted_combinations converts, for its preview: in the result
// {"error", "summary", "joints", "rows": [{"line", "joint", "name",
// "situation" (its text), "N", "V", "M"} or {"joint", "error"}]}, the rows of
// the first joints. 1, with nothing read, for a unit out of range.
EMSCRIPTEN_KEEPALIVE int vemo_batch_read_table(const char* text, int negate, int forceUnit, int momentUnit) {
    const auto conversion = Conversion(negate, forceUnit, momentUnit);
    if (!conversion) return 1;
    const vemo::ForceTable table = vemo::ReadForceTable(text, *conversion);
    json rows = json::array();
    for (std::size_t i = 0; i < table.jointCount() && rows.size() < kBatchPreviewRows; ++i) {
        const vemo::ForceJoint joint = table.Joint(i);
        if (!joint.error.empty()) {
            rows.push_back({{"joint", joint.name}, {"error", joint.error}});
            continue;
        }
        for (std::size_t row = 0; row < joint.rows.size() && rows.size() < kBatchPreviewRows; ++row) {
            json read =
                RowJson(joint.rows[row].name, vemo::SituationText(joint.rows[row].situation), joint.rows[row].loads);
            read["line"] = joint.lines[row];
            read["joint"] = joint.name;
            rows.push_back(std::move(read));
        }
    }
    result = json{
        {"error", table.error()},
        {"summary", table.error().empty() ? vemo::ForceTableSummary(table) : ""},
        {"joints", table.jointCount()},
        {"rows",
         rows}}.dump(-1, ' ', false, json::error_handler_t::replace);
    return 0;
}

// Takes a design (a case file's text) and a force table, read as
// vemo_batch_read_table reads it, for the runs and reports below: the count
// of joints, or -1 with why in the result (the case file's error, the
// design's fault, the table's refusal).
EMSCRIPTEN_KEEPALIVE int vemo_batch_open(const char* designJson, const char* text, int negate, int forceUnit,
                                         int momentUnit) {
    batchDesign.reset();
    batchTable.reset();
    const auto conversion = Conversion(negate, forceUnit, momentUnit);
    if (!conversion) {
        result = "no such unit";
        return -1;
    }
    vemo::CalcCase design;
    try {
        std::vector<vemo::LenientNumber> lenient;
        design = vemo::ParseCase(designJson, &lenient);
        if (!lenient.empty()) {
            result = lenient.front().field + vemo::kMsgFieldNotNumber + lenient.front().text +
                     vemo::kMsgJointTextNotNumberTail;
            return -1;
        }
    } catch (const vemo::CaseError& error) {
        result = error.what();
        return -1;
    }
    if (const auto fault = vemo::CheckJointDesign(design)) {
        result = *fault;
        return -1;
    }
    vemo::ForceTable table = vemo::ReadForceTable(text, *conversion);
    if (!table.error().empty()) {
        result = table.error();
        return -1;
    }
    batchDesign = std::move(design);
    batchTable = std::move(table);
    return static_cast<int>(batchTable->jointCount());
}

// Runs the opened table's joints from first, count of them (fewer at its
// end), one after another; in the result as JSON, in order: [{"index",
// "verdict" (its key), "cells" (BatchJointLine's), "sortKey" (a number, or
// "Infinity" / "-Infinity"), "csvRow"}].
EMSCRIPTEN_KEEPALIVE void vemo_batch_run(int first, int count) {
    json joints = json::array();
    if (batchDesign && batchTable && first >= 0 && count > 0) {
        const std::size_t from = static_cast<std::size_t>(first);
        const std::size_t end = std::min(batchTable->jointCount(), from + static_cast<std::size_t>(count));
        if (from < end) {
            vemo::RunBatch(
                end - from, [&](std::size_t i) { return vemo::ForceTableJoint(*batchDesign, *batchTable, from + i); },
                {1, vemo::BatchReports::None, nullptr},
                [&](vemo::BatchJointResult&& joint) {
                    joint.index += from;
                    const vemo::BatchJointLine line = vemo::BatchJointLineOf(joint);
                    json sortKey = std::isfinite(line.sortKey) ? json(line.sortKey)
                                                               : json(line.sortKey > 0 ? "Infinity" : "-Infinity");
                    joints.push_back({{"index", line.index},
                                      {"verdict", vemo::JointVerdictKey(line.verdict)},
                                      {"cells", line.cells},
                                      {"sortKey", sortKey},
                                      {"csvRow", vemo::BatchSummaryCsvRow(joint)}});
                    return true;
                });
        }
    }
    result = joints.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The opened table's joint's report (BatchJointReport) as the page shows it
// (the sketch inline, the colours as CSS has them), GBK bytes in the result
// buffer, never in the report buffer, which keeps the page's own last run
// for its results window: 0, or 1 with no report when there is no such joint.
EMSCRIPTEN_KEEPALIVE int vemo_batch_report(int index) {
    if (!batchDesign || !batchTable || index < 0 || static_cast<std::size_t>(index) >= batchTable->jointCount()) {
        return 1;
    }
    result = vemo::WithCssColours(
        vemo::WithSketchInline(vemo::BatchJointReport(*batchDesign, *batchTable, static_cast<std::size_t>(index))));
    return 0;
}

// The summary CSV's head (BatchSummaryCsvHead, with its byte-order mark).
EMSCRIPTEN_KEEPALIVE void vemo_batch_csv_head() { result = vemo::BatchSummaryCsvHead(); }

EMSCRIPTEN_KEEPALIVE void vemo_batch_progress(int done, int total) {
    result = vemo::BatchProgressText(static_cast<std::size_t>(done), static_cast<std::size_t>(total));
}

// BatchCountsText of the counts of each verdict.
EMSCRIPTEN_KEEPALIVE void vemo_batch_counts(int passes, int fails, int unchecked, int refused, int total,
                                            int cancelled) {
    const vemo::BatchCounts counts{static_cast<std::size_t>(passes), static_cast<std::size_t>(fails),
                                   static_cast<std::size_t>(unchecked), static_cast<std::size_t>(refused)};
    result = vemo::BatchCountsText(counts, static_cast<std::size_t>(total), cancelled != 0);
}

}  // extern "C"

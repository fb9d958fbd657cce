/*
 * Reads the case file's "loadCases" array and "generator" object into LoadCase values and
 * GeneratorOptions, and writes both back as JSON text. Each reader failure goes through Fail,
 * which throws CaseError carrying the bare message and the same message behind the load-cases
 * head. Each object is checked for unknown keys before any member is read, and members are then
 * read one at a time, so the first bad member found names the error. The writers quote every text
 * through the JSON library's own dump, so their output reads back through these readers to the
 * same values.
 */
#include "case/case_file_load_cases.h"

#include <algorithm>
#include <cmath>

#include "case/case_json.h"
#include "vemo/number_format.h"

namespace vemo {

namespace {

using nlohmann::json;

// Both the path and the message can quote the file's own keys, so the joined text is escaped once
// and then used for both forms of the message.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    const std::string escaped = EscapeControlCharacters(where + ": " + what);
    throw CaseError(escaped, kCaseMsgLoadCasesHead + escaped);
}

// Stops at the first unknown key in the object's iteration order; nlohmann::json keeps object keys
// sorted by default, so of several unknown keys the alphabetically first is named.
void RejectUnknownKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            Fail(where, "unknown key \"" + item.key() + "\"");
        }
    }
}

// A missing optional member gives "", which later readers take as the default; a present member
// must be a JSON string, so an unquoted number such as -20 is refused rather than converted.
std::string Text(const json& object, const std::string& where, const char* key, bool required) {
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) Fail(where + "." + key, "missing");
        return {};
    }
    if (!it->is_string()) Fail(where + "." + key, "must be a text, as typed (for example \"-20\")");
    return it->get<std::string>();
}

// Lists every action key in kLoadActions order, the first behind "one of " and the rest joined by
// ", ", for the message of a bad action.
std::string ActionChoices() {
    std::string choices;
    for (LoadAction action : kLoadActions) {
        choices += choices.empty() ? "one of " : ", ";
        choices += std::string("\"") + LoadActionKey(action) + "\"";
    }
    return choices;
}

LoadCase ReadLoadCase(const json& item, const std::string& where) {
    if (!item.is_object()) Fail(where, "a load case must be an object with its name, action and loads");
    // Unknown keys are refused before any member is read, so a misspelt key is reported even when
    // another member is also bad.
    RejectUnknownKeys(item, where, {"name", "action", "group", "psiC", "psiE", "N", "V", "M"});
    LoadCase loadCase;
    loadCase.name = Text(item, where, "name", true);
    // Text with required set throws when the action is missing, so only a present but unknown key
    // reaches the nullopt check below.
    const std::optional<LoadAction> action = LoadActionFromKey(Text(item, where, "action", true));
    if (!action) Fail(where + ".action", "must be " + ActionChoices());
    loadCase.action = *action;
    loadCase.group = Text(item, where, "group", false);
    loadCase.psiC = Text(item, where, "psiC", false);
    loadCase.psiE = Text(item, where, "psiE", false);
    // The three load texts are kept as typed, in N, V, M order; a missing one stays "" and means a
    // load of 0.
    loadCase.loads = {Text(item, where, "N", false), Text(item, where, "V", false), Text(item, where, "M", false)};
    return loadCase;
}

std::string JsonText(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::vector<LoadCase> ReadLoadCases(const json& loadCases) {
    if (!loadCases.is_array()) Fail("loadCases", "must be an array of load cases");
    std::vector<LoadCase> cases;
    for (const json& item : loadCases) {
        // The index is taken before push_back, so it is the item's zero-based position: the first
        // case is named "loadCases[0]".
        cases.push_back(ReadLoadCase(item, "loadCases[" + FormatInt(static_cast<std::int32_t>(cases.size())) + "]"));
    }
    return cases;
}

GeneratorOptions ReadGenerator(const json& generator) {
    if (!generator.is_object()) Fail("generator", "must be an object");
    RejectUnknownKeys(generator, "generator", {"rules", "designLife", "windInSeismic", "heavyIndustrialFloor"});
    GeneratorOptions options;
    if (const auto it = generator.find("rules"); it != generator.end()) {
        // A rules value that is not a string is treated like an unknown key, so both give the same
        // message.
        const auto rules = it->is_string() ? CombinationRulesFromKey(it->get<std::string>()) : std::nullopt;
        if (!rules) Fail("generator.rules", "must be \"GB55001-2021\" or \"GB50009-2012\"");
        options.rules = *rules;
    }
    if (const auto it = generator.find("designLife"); it != generator.end()) {
        // A non-number becomes NaN, which compares unequal to every entry of kDesignLives and so
        // fails the same check; 50.5 also fails, while 50.0 passes and is stored as 50.
        const double life = it->is_number() ? it->get<double>() : std::nan("");
        if (std::find(kDesignLives.begin(), kDesignLives.end(), life) == kDesignLives.end()) {
            Fail("generator.designLife", "must be 5, 50 or 100 (years)");
        }
        options.designLife = static_cast<int>(life);
    }
    if (const auto it = generator.find("windInSeismic"); it != generator.end()) {
        // A non-string becomes "", which is then refused by the same check as any text not in
        // kWindInSeismicChoices.
        const std::string psiW = it->is_string() ? it->get<std::string>() : std::string();
        if (std::find(kWindInSeismicChoices.begin(), kWindInSeismicChoices.end(), psiW) ==
            kWindInSeismicChoices.end()) {
            Fail("generator.windInSeismic", "must be \"0\" or \"0.2\"");
        }
        options.windInSeismic = psiW;
    }
    if (const auto it = generator.find("heavyIndustrialFloor"); it != generator.end()) {
        if (!it->is_boolean()) Fail("generator.heavyIndustrialFloor", "must be true or false");
        options.heavyIndustrialFloor = it->get<bool>();
    }
    return options;
}

// Each case goes on its own line indented four spaces and the closing bracket is indented two, so
// the array sits inside the top-level object; an empty list is written as "[]".
std::string LoadCasesText(const std::vector<LoadCase>& loadCases) {
    std::string out = "[";
    for (std::size_t i = 0; i < loadCases.size(); ++i) {
        const LoadCase& c = loadCases[i];
        out += i == 0 ? "\n    {" : ",\n    {";
        out += "\"name\": " + JsonText(c.name) + ", \"action\": " + JsonText(LoadActionKey(c.action));
        out +=
            ", \"group\": " + JsonText(c.group) + ", \"psiC\": " + JsonText(c.psiC) + ", \"psiE\": " + JsonText(c.psiE);
        out +=
            ", \"N\": " + JsonText(c.loads.n) + ", \"V\": " + JsonText(c.loads.v) + ", \"M\": " + JsonText(c.loads.m);
        out += "}";
    }
    out += loadCases.empty() ? "]" : "\n  ]";
    return out;
}

// Every member is written, defaults included, so reading this back never falls back to
// GeneratorOptions{}.
std::string GeneratorText(const GeneratorOptions& options) {
    return "{\"rules\": " + JsonText(CombinationRulesKey(options.rules)) +
           ", \"designLife\": " + FormatInt(options.designLife) +
           ", \"windInSeismic\": " + JsonText(options.windInSeismic) +
           ", \"heavyIndustrialFloor\": " + (options.heavyIndustrialFloor ? "true" : "false") + "}";
}

}  // namespace vemo

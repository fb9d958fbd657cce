/*
 * Maps each load action to its key, its text and its default ψc and ψE strings through one table
 * indexed by the enum. It sorts actions into kinds and builds a new load case from those defaults.
 * It also turns generator options into factor strings for the chosen combination rules. Keys
 * convert back by a linear search of the same table. FactorsFor expects options already passed by
 * CheckGeneratorOptions and only asserts this.
 */
#include <algorithm>
#include <cassert>

#include "vemo/load_cases.h"
#include "vemo/messages.h"

namespace vemo {

namespace {

// The empty factor strings fall exactly on the actions for which HasCombinationFactor or
// HasSeismicFactor is false.
struct ActionNames {
    LoadAction action;
    const char* key;
    const char* text;
    const char* psiC;
    const char* psiE;
};

// ψc and ψE: GB 50009-2012 Table 5.1.1 (civil floors), 5.3.1 (roofs), 7.1.5
// (snow), 8.1.4 (wind); GB 50011-2010 5.1.3 (ψE; not taken on roof live loads).
constexpr std::array<ActionNames, kLoadActions.size()> kActionNames = {{
    {LoadAction::Permanent, "G", "永久", "", ""},
    {LoadAction::FloorLive, "Q", "楼面活", "0.7", "0.5"},
    {LoadAction::RoofLive, "Qr", "屋面活", "0.7", "0"},
    {LoadAction::Snow, "S", "雪", "0.7", "0.5"},
    {LoadAction::Wind, "W", "风", "0.6", ""},
    {LoadAction::HorizontalSeismic, "Eh", "水平地震", "", ""},
    {LoadAction::VerticalSeismic, "Ev", "竖向地震", "", ""},
}};

// Rows must stay in the enum's order because the action is the index; the assert catches a
// misplaced row in debug builds.
const ActionNames& NamesOf(LoadAction action) {
    const ActionNames& names = kActionNames[static_cast<std::size_t>(action)];
    assert(names.action == action);
    return names;
}

}  // namespace

const char* LoadActionKey(LoadAction action) { return NamesOf(action).key; }
const char* LoadActionText(LoadAction action) { return NamesOf(action).text; }

// Matching is exact, so "q" does not find FloorLive.
std::optional<LoadAction> LoadActionFromKey(std::string_view key) {
    for (const ActionNames& names : kActionNames) {
        if (key == names.key) return names.action;
    }
    return std::nullopt;
}

bool IsVariableAction(LoadAction action) {
    return action == LoadAction::FloorLive || action == LoadAction::RoofLive || action == LoadAction::Snow ||
           action == LoadAction::Wind;
}

bool HasCombinationFactor(LoadAction action) { return IsVariableAction(action); }

// Wind is variable but takes no seismic factor, which matches its empty ψE default.
bool HasSeismicFactor(LoadAction action) { return IsVariableAction(action) && action != LoadAction::Wind; }

const char* DefaultPsiC(LoadAction action) { return NamesOf(action).psiC; }
const char* DefaultPsiE(LoadAction action) { return NamesOf(action).psiE; }

// Every wind case shares group W. Other variable actions group under their own name, so ("Q1",
// FloorLive) gives "Q1". Permanent and seismic cases get an empty group.
std::string DefaultGroup(std::string_view name, LoadAction action) {
    if (action == LoadAction::Wind) return "W";
    return IsVariableAction(action) ? std::string(name) : std::string();
}

LoadCase NewLoadCase(std::string name, LoadAction action) {
    LoadCase loadCase;
    // The group is taken before name is moved from, since DefaultGroup reads it.
    loadCase.group = DefaultGroup(name, action);
    loadCase.name = std::move(name);
    loadCase.action = action;
    loadCase.psiC = DefaultPsiC(action);
    loadCase.psiE = DefaultPsiE(action);
    return loadCase;
}

// Any value other than Gb55001_2021 writes the older key, so both keys round-trip through
// CombinationRulesFromKey.
const char* CombinationRulesKey(CombinationRules rules) {
    return rules == CombinationRules::Gb55001_2021 ? "GB55001-2021" : "GB50009-2012";
}

std::optional<CombinationRules> CombinationRulesFromKey(std::string_view key) {
    if (key == "GB55001-2021") return CombinationRules::Gb55001_2021;
    if (key == "GB50009-2012") return CombinationRules::Gb50009_2012;
    return std::nullopt;
}

const char* CombinationRulesText(CombinationRules rules) {
    return rules == CombinationRules::Gb55001_2021
               ? "GB 55001-2021《工程结构通用规范》，地震组合 GB 55002-2021《建筑与市政工程抗震通用规范》"
               : "GB 50009-2012《建筑结构荷载规范》，地震组合 GB 50011-2010（2016年版）"
                 "（旧版分项系数，用于复核既有工程）";
}

// Returns the first refusal found; nullopt means FactorsFor may be called.
std::optional<std::string> CheckGeneratorOptions(const GeneratorOptions& options) {
    if (std::find(kDesignLives.begin(), kDesignLives.end(), options.designLife) == kDesignLives.end()) {
        return std::string(kMsgDesignLifeChoices);
    }
    if (std::find(kWindInSeismicChoices.begin(), kWindInSeismicChoices.end(), options.windInSeismic) ==
        kWindInSeismicChoices.end()) {
        return std::string(kMsgWindInSeismicChoices);
    }
    return std::nullopt;
}

GeneratorFactors FactorsFor(const GeneratorOptions& options) {
    assert(!CheckGeneratorOptions(options));
    const bool current = options.rules == CombinationRules::Gb55001_2021;
    // Design life 5 gives 0.9, 100 gives 1.1 and any other accepted life gives 1.0.
    const char* designLife = options.designLife == 5 ? "0.9" : options.designLife == 100 ? "1.1" : "1.0";
    const char* variable = current ? "1.5" : "1.4";
    // Only floorLive takes the heavy-floor factor: with GB50009-2012 and a heavy floor, floorLive
    // is 1.3 while variable stays 1.4.
    const char* heavyFloor = current ? "1.4" : "1.3";
    // Any accepted choice other than "0.2" gives "0".
    const char* psiW = options.windInSeismic == "0.2" ? "0.2" : "0";
    return GeneratorFactors{
        .permanentAlone = current ? "1.3" : "1.35",
        .permanent = current ? "1.3" : "1.2",
        .permanentFavourable = "1.0",
        .variable = variable,
        .floorLive = options.heavyIndustrialFloor ? heavyFloor : variable,
        .designLife = designLife,
        .seismicPermanent = current ? "1.3" : "1.2",
        .horizontalSeismic = current ? "1.4" : "1.3",
        .verticalSeismic = current ? "1.4" : "1.3",
        .seismicCompanion = "0.5",
        .windInSeismic = psiW,
        .windFactorInSeismic = current ? "1.5" : "1.4",
        .permanentLedRows = !current,
    };
}

}  // namespace vemo

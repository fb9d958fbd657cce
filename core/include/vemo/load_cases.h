#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vemo/load_combination.h"
#include "vemo/load_texts.h"

// Load cases and the design combinations generated from them.
//
// A load case is one analysis result: the characteristic N, V, M at the bolt
// group under one action (dead load, live load, wind in one direction, an
// earthquake direction). The generator combines the cases by the rules of
// GB 55001-2021 (basic combination) and GB 55002-2021 (seismic), or by the
// former GB 50009-2012 / GB 50011-2010 factors for checking old projects,
// and names every row by its formula, "1.0D+1.5W1+1.05L". Every factor and
// every typed load is held as an exact decimal: a row's N, V, M are exact
// sums, written with at least three decimals as the report writes loads,
// texts that the number fields read back to the nearest double of the exact
// value (1.3×(−20)＋1.5×25＋1.05×(−8) is "3.100").

namespace vemo {

enum class LoadAction {
    Permanent,          // G 永久
    FloorLive,          // Q 楼面活
    RoofLive,           // Qr 屋面活
    Snow,               // S 雪
    Wind,               // W 风
    HorizontalSeismic,  // Eh 水平地震
    VerticalSeismic,    // Ev 竖向地震
};
inline constexpr std::array kLoadActions = {
    LoadAction::Permanent, LoadAction::FloorLive,         LoadAction::RoofLive,       LoadAction::Snow,
    LoadAction::Wind,      LoadAction::HorizontalSeismic, LoadAction::VerticalSeismic};

const char* LoadActionKey(LoadAction action);  // "G", "Q", "Qr", "S", "W", "Eh", "Ev"
std::optional<LoadAction> LoadActionFromKey(std::string_view key);
const char* LoadActionText(LoadAction action);  // "永久", "楼面活", … "竖向地震"

// Floor and roof live loads, snow and wind: the actions that lead a basic
// combination in turn and accompany others with ψc.
bool IsVariableAction(LoadAction action);
// Whether the action's ψc, ψE apply: ψc to every variable action, ψE to the
// gravity ones (floor and roof live, snow). A text in a field that does not
// apply is ignored.
bool HasCombinationFactor(LoadAction action);
bool HasSeismicFactor(LoadAction action);

// The defaults (floor live for most civil uses; a user overrides them per
// case, for example 0.9 and 0.8 for storage). "" where the factor does not apply.
const char* DefaultPsiC(LoadAction action);  // Q, Qr, S 0.7; W 0.6
const char* DefaultPsiE(LoadAction action);  // Q 0.5, Qr 0, S 0.5
// Cases of one group never act together. By default every wind case is in
// group "W" and every other variable case is a group of its own (its name).
// "" for permanent and seismic cases, which have no group.
std::string DefaultGroup(std::string_view name, LoadAction action);

struct LoadCase {
    std::string name;  // appears in the rows' formulas; unique, not blank
    LoadAction action = LoadAction::Permanent;
    // The texts as typed. An empty group or ψ means the default; an empty
    // load text means 0.
    std::string group;
    std::string psiC;
    std::string psiE;
    LoadTexts loads;  // characteristic values: kN, kN, kN*m; N tension positive
    friend bool operator==(const LoadCase&, const LoadCase&) = default;
};

// A new case with the action's defaults filled in.
LoadCase NewLoadCase(std::string name, LoadAction action);

enum class CombinationRules {
    Gb55001_2021,  // GB 55001-2021 and GB 55002-2021, in force since 2022
    Gb50009_2012,  // the former GB 50009-2012 and GB 50011-2010 factors
};
const char* CombinationRulesKey(CombinationRules rules);  // "GB55001-2021", "GB50009-2012"
std::optional<CombinationRules> CombinationRulesFromKey(std::string_view key);
const char* CombinationRulesText(CombinationRules rules);  // how the report and the dialog name the set

inline constexpr std::array kDesignLives = {5, 50, 100};  // years
inline constexpr std::array kWindInSeismicChoices = {"0", "0.2"};

struct GeneratorOptions {
    CombinationRules rules = CombinationRules::Gb55001_2021;
    int designLife = 50;                // one of kDesignLives
    std::string windInSeismic = "0";    // ψw, one of kWindInSeismicChoices
    bool heavyIndustrialFloor = false;  // floor live loads above 4 kN/m² in industrial buildings
    friend bool operator==(const GeneratorOptions&, const GeneratorOptions&) = default;
};

// The factors a set of options makes the generator use, as exact decimal texts.
struct GeneratorFactors {
    const char* permanentAlone;       // γG of the rows of permanent loads alone (1.3; 1.35 formerly)
    const char* permanent;            // γG where the permanent loads act against the bolts (1.3; 1.2)
    const char* permanentFavourable;  // γG where they relieve them (1.0)
    const char* variable;             // γQ (1.5; 1.4)
    const char* floorLive;            // γQ of floor live loads (as variable, or 1.4; 1.3 on heavy floors)
    const char* designLife;           // γL of floor and roof live loads (0.9, 1.0, 1.1)
    const char* seismicPermanent;     // γG of the seismic rows (1.3; 1.2), favourable 1.0
    const char* horizontalSeismic;    // γEh (1.4; 1.3)
    const char* verticalSeismic;      // γEv alone or governing (1.4; 1.3)
    const char* seismicCompanion;     // the other seismic direction's factor with both (0.5)
    const char* windInSeismic;        // ψw (0 or 0.2)
    const char* windFactorInSeismic;  // γw (1.5; 1.4)
    // The former set also has rows led by the permanent loads, 1.35G with
    // every variable action at γQ·ψc.
    bool permanentLedRows;
};
// Asserts that the options are valid (CheckGeneratorOptions).
GeneratorFactors FactorsFor(const GeneratorOptions& options);

// nullopt, or the Chinese message naming the option that is not one of its choices.
std::optional<std::string> CheckGeneratorOptions(const GeneratorOptions& options);

// factor × the case's N, V, M; the factor as the formula writes it ("1.0", "1.05", "-1.4").
struct CombinationTerm {
    std::string factor;
    std::size_t loadCase = 0;  // index into the case list
    friend bool operator==(const CombinationTerm&, const CombinationTerm&) = default;
};

struct GeneratedCombination {
    std::string name;  // the formula, "1.3D+1.5L+0.9W1"; seismic rows "1.3D+0.65L-1.4EX"
    Situation situation = Situation::Persistent;
    std::vector<CombinationTerm> terms;  // in the formula's order
    LoadTexts loads;                     // the exact sums of the terms, as texts ("3.100", "-26.000")
    friend bool operator==(const GeneratedCombination&, const GeneratedCombination&) = default;
};

// The most rows a generated table may have, as a combination table.
inline constexpr std::size_t kMaxGeneratedRows = 200;

struct GeneratedTable {
    std::vector<GeneratedCombination> rows;  // empty when refused
    std::string error;                       // Chinese, when refused
};

// The design combinations of the cases, in this order:
//  1. the permanent loads alone (1.3G), then with γG 1.3 and then 1.0 each
//     variable case leading in turn at γQ·γL, in input order; for each, the
//     other groups' choices in order: a group is absent or one of its cases
//     acts at γQ·ψc·γL (absent first, then its cases in input order; the
//     first group changes slowest). The former set puts its rows led by
//     1.35G first, with every choice of the groups.
//  2. the seismic rows, γG 1.3 and then 1.0 on S_GE = G + ΣψE·Q: for each
//     horizontal case in turn ±1.4·Eh; with vertical cases too ±1.4·Eh±0.5·Ev
//     and then ±0.5·Eh±1.4·Ev for each pair; vertical cases without
//     horizontal ones ±1.4·Ev as 仅竖向地震. S_GE takes one case of each group
//     of gravity actions whose ψE is not 0 (each choice in turn), and with
//     ψw 0.2 one case of each wind group at ψw·γw. + before −.
// Without permanent cases there is no 1.3G row and one γG only where γG
// multiplies nothing. Refuses (with the message naming the case and the
// field) a blank or repeated name, a load text that is not a number, a ψ
// that is not a number from 0 to 1, no cases at all, and more than
// kMaxGeneratedRows rows.
GeneratedTable GenerateCombinations(std::span<const LoadCase> cases, const GeneratorOptions& options);

}  // namespace vemo

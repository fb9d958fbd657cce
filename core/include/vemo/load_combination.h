#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vemo/load_texts.h"

// Load combinations: the rows of loads one bolt group is checked under, each
// with the situation that sets how its check is factored (GB 55001-2021,
// GB 55002-2021): a non-seismic row checks γ0·S ≤ R, a seismic row S ≤ R/γRE.

namespace vemo {

enum class Situation {
    Persistent,       // 非抗震 (persistent and transient): γ0·S ≤ R
    Seismic,          // 抗震: S ≤ R/γRE, γRE = 0.75 for bolts
    VerticalSeismic,  // 仅竖向地震: S ≤ R/γRE, γRE = 1.0
};
inline constexpr Situation kSituations[] = {Situation::Persistent, Situation::Seismic, Situation::VerticalSeismic};

// The importance factor γ0 of the non-seismic rows: safety grade 三, 二, 一.
enum class Gamma0 { G0_9, G1_0, G1_1 };
inline constexpr Gamma0 kGamma0Choices[] = {Gamma0::G0_9, Gamma0::G1_0, Gamma0::G1_1};

// The most rows a combination table holds; a longer one is refused whole.
inline constexpr int kMaxCombinations = 200;

// One row of the table. The texts are read as the load fields are, except
// that each must be a number and nothing else (or empty, which is 0).
struct LoadCombination {
    std::string name;  // UTF-8 as typed; empty: the report calls it "组合k"
    Situation situation = Situation::Persistent;
    LoadTexts loads;
    friend bool operator==(const LoadCombination&, const LoadCombination&) = default;
};

// A row whose three texts are empty is skipped.
inline bool IsEmptyRow(const LoadTexts& loads) { return loads.n.empty() && loads.v.empty() && loads.m.empty(); }

// The name a row goes by: as typed, or "组合k" for row k (1-based) without one.
std::string CombinationName(const LoadCombination& row, int rowNumber);

// How a message names row k of the table (1-based): "第k组荷载组合".
std::string CombinationRowPrefix(int rowNumber);

// Case file keys: "persistent", "seismic", "vertical-seismic"; "0.9", "1.0", "1.1".
const char* SituationKey(Situation situation);
std::optional<Situation> SituationFromKey(std::string_view key);
const char* Gamma0Key(Gamma0 gamma0);
std::optional<Gamma0> Gamma0FromKey(std::string_view key);

// What the table and the report call a situation (UTF-8): 非抗震, 抗震, 仅竖向地震.
const char* SituationText(Situation situation);
// What a list of γ0 choices shows (UTF-8): the value with the safety grade it
// stands for, "1.0（安全等级二级）".
const char* Gamma0Text(Gamma0 gamma0);

// γ0 and γRE as numbers.
double Gamma0Value(Gamma0 gamma0);
// γRE of a seismic situation (0.75 or 1.0); the situation is not Persistent.
double GammaRE(Situation situation);

}  // namespace vemo

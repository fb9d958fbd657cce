#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vemo/load_cases.h"
#include "vemo/load_combination.h"

// A combination table pasted from Excel or WPS, a CSV file or an analysis
// program's output, read into rows before the user takes them: one row a
// line, 3 columns N V M, 4 with a name in front, 5 with the name and the
// situation; cells split by tabs, semicolons, commas or blanks (see
// SplitPastedLines). Leading lines without a number are headings and
// skipped ("名称\tN(kN)\tV(kN)\tM(kN·m)", a line of units under it).
//
// Programs differ in sign convention and units, so the pasted columns can be
// negated and converted on the way in. Both are done on the decimal texts,
// exactly: 12500 N is "12.5" kN, never the nearest double of a product.

namespace vemo {

enum class PastedForceUnit { KiloNewton, Newton };
enum class PastedMomentUnit { KiloNewtonMetre, KiloNewtonMillimetre, NewtonMillimetre };
inline constexpr std::array kPastedForceUnits = {PastedForceUnit::KiloNewton, PastedForceUnit::Newton};
inline constexpr std::array kPastedMomentUnits = {
    PastedMomentUnit::KiloNewtonMetre, PastedMomentUnit::KiloNewtonMillimetre, PastedMomentUnit::NewtonMillimetre};
const char* PastedForceUnitText(PastedForceUnit unit);    // "kN", "N"
const char* PastedMomentUnitText(PastedMomentUnit unit);  // "kN·m", "kN·mm", "N·mm" (UTF-8)

// How the pasted N, V, M become the table's (kN, kN, kN·m, N tension positive).
struct PasteConversion {
    std::array<bool, 3> negate{};  // N, V, M: the column's sign is turned
    PastedForceUnit force = PastedForceUnit::KiloNewton;
    PastedMomentUnit moment = PastedMomentUnit::KiloNewtonMetre;
    friend bool operator==(const PasteConversion&, const PasteConversion&) = default;
};

struct PastedCombinations {
    // The rows, their loads converted: an empty cell stays empty (0); a cell
    // neither negated nor converted keeps its digits as typed ("12.50"); a
    // converted one is written as ExactDecimal writes it ("12.5", "-0.35").
    std::vector<LoadCombination> rows;
    std::vector<int> lines;             // the 1-based line of the text each row came from
    int columns = 0;                    // 3, 4 or 5
    std::vector<std::string> headings;  // the heading lines skipped, as they stand
    // Chinese, naming the line and the column; no rows when set.
    std::string error;
};

// Reads the pasted text. Refuses, all or nothing: no line with a number; a
// table of fewer than 3 or more than 5 columns (the line with too many is
// named); a line split by blanks with fewer cells than the others (its empty
// cell cannot be told apart); a load that is not a number or beyond the
// double range; a situation that is none of 非抗震, 抗震, 仅竖向地震 (or
// their case-file keys; empty is 非抗震); more than kMaxCombinations rows.
// Lines split by tabs, semicolons or commas may end early: the missing cells
// are empty.
PastedCombinations ReadPastedCombinations(std::string_view text, const PasteConversion& conversion);

struct PastedLoadCases {
    // The cases, their loads converted as the rows' are; a group or ψ not
    // pasted (or pasted empty) is the action's default.
    std::vector<LoadCase> cases;
    std::vector<std::string> actionWords;  // each case's action as pasted ("恒载", "DL", "G")
    std::vector<int> lines;
    int columns = 0;  // 5 or 8
    std::vector<std::string> headings;
    std::string error;
};

// A table of load cases: 5 columns name, action, N, V, M; 8 columns name,
// action, group, ψc, ψE, N, V, M. The action is its key (G, Q, Qr, S, W, Eh,
// Ev), its text (永久, 楼面活, …) or a word engineers use for it: 恒载,
// 恒荷载, D, DL (G); 活载, 活荷载, L, LL (Q); 风载, 风荷载, WL (W); 雪载, 雪荷载
// (S); 地震, E, EX, EY (Eh); EZ (Ev); letters in either case. Refused as
// ReadPastedCombinations refuses (more than kMaxCombinations cases too), and
// for an action that is none of these or a ψ that is not a number. Names and
// ψ ranges are the generator's to check.
PastedLoadCases ReadPastedLoadCases(std::string_view text, const PasteConversion& conversion);

}  // namespace vemo

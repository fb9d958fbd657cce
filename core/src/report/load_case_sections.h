#pragma once

#include <span>
#include <string_view>

#include "report/report_text.h"
#include "vemo/load_cases.h"

// What the report adds when the combinations were generated from load cases:
// before the summary of combinations, the cases as typed and the factors the
// rows were made with; before the governing row's derivation, its N, V and M
// written out with the factors substituted.

namespace vemo {

// "荷载工况（标准值…）" with one line a case: name, action, group and the ψ
// that apply (the defaults where none was typed), N, V, M as typed. Then the
// standard, the formulas and every factor used: γG, γQ, γL (with the design
// life), the seismic factors where there are earthquake cases, γ0 and γRE,
// and the count of rows. The former GB 50009-2012 set says that it is one.
// gamma0 is the non-seismic rows' γ0 as the report prints it ("1.0").
void AppendLoadCaseSection(ReportText& body, std::span<const LoadCase> cases, const GeneratorOptions& options,
                           std::string_view gamma0, std::size_t rowCount);

// "N ＝ 1.0×(-20.000)＋1.5×40.000 ＝ 40.000 kN" and the same for V and M:
// each case's value and each sum in FormatFixed3, the factors as the row's
// formula has them. The cases are those the row was generated from.
void AppendCombinationSubstitution(ReportText& body, const GeneratedCombination& row, std::span<const LoadCase> cases);

}  // namespace vemo

#pragma once

#include <optional>
#include <vector>

#include "vemo/bolt_table.h"
#include "vemo/calc_type.h"
#include "vemo/capacity_check.h"
#include "vemo/load_cases.h"
#include "vemo/load_combination.h"
#include "vemo/load_texts.h"
#include "vemo/project_block.h"

namespace vemo {

// Everything a calculation reads.
struct CalcCase {
    BoltTable bolts;
    CalcType type = CalcType::Shear;
    BoltKind kind = BoltKind::HighStrength;
    // The one row of loads, read as the load fields always were; not read
    // when the case has a combination table.
    LoadTexts loads;
    // The combination table: when not empty, its rows are the loads. At most
    // kMaxCombinations rows; empty rows are skipped; every text must be a
    // number (or empty, 0).
    std::vector<LoadCombination> combinations;
    // The load cases the combination table is generated from, and how: when
    // not empty, the generated rows are the loads and `combinations` is not
    // read (GenerateCombinations; a refusal stops the run).
    std::vector<LoadCase> loadCases;
    GeneratorOptions generator;
    // γ0 of the non-seismic rows' check.
    Gamma0 gamma0 = Gamma0::G1_0;
    // With two rows or more, the derivation of every row, not of the governing one alone.
    bool allRows = false;
    // When present, the bolts' capacities are checked too and the report
    // gains the check's section; inputs that do not fit stop the run.
    std::optional<CapacityCheckInputs> check;
    // Who the report is for and who signs it: a block above the report's
    // body when any field is filled.
    ProjectBlock project;
    friend bool operator==(const CalcCase&, const CalcCase&) = default;
};

}  // namespace vemo

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vemo/calc_type.h"
#include "vemo/bolt_table.h"
#include "vemo/capacity_check.h"
#include "vemo/detailing_check.h"
#include "vemo/group_analysis.h"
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

// One row of loads as run: the combination table's row, or the load fields.
struct RowOutcome {
    int row = 0;       // 1-based place in the combination table (1 for the load fields)
    std::string name;  // as the report names it: as typed, or "组合k"
    Situation situation = Situation::Persistent;
    LoadTexts loads;  // as typed
    Loads values;     // as read
    // The bolt the row's result line names (1-based; 0 when no force exceeds
    // 0) and its force in kN.
    int governingBolt = 0;
    double maxForce = 0.0;
    // Tension type, ordinary bolts: the rotation axis, mm, in the bolts' own
    // coordinates (GroupAnalysis::rotationAxis); nullopt for the other paths.
    std::optional<double> rotationAxis;
    // With a capacity check: the row's, factored (its utilisation is γ0·u or γRE·u).
    std::optional<CapacityCheckResult> check;
};

// What a calculation run hands back to the front end that asked for it.
struct CalcOutcome {
    enum class Status {
        Stopped,  // an input check (or the capacity check's inputs) failed; message says which
        Refused,  // a bolt's force would not be a number; message says why
        Done,     // report holds the whole GBK document
    };
    Status status = Status::Stopped;
    std::string message;  // UTF-8, for Stopped and Refused
    std::string report;   // GBK bytes, for Done

    // For Done: every row run, in table order, and the governing row's place
    // in the table (1-based): by utilisation with the check, else by force,
    // and by force alone; the first row among equals.
    std::vector<RowOutcome> rows;
    int governingRow = 0;
    int governingRowByForce = 0;

    // For Done, of the governing row: the bolt that the report's result line
    // names (1-based; 0 when no bolt's force exceeds 0) and its force in kN.
    int governingBolt = 0;
    double maxForce = 0.0;
    std::optional<double> rotationAxis;  // as RowOutcome's
    // For Done with a capacity check: capacities, every bolt's utilisation and
    // the verdict, as the report's check section gives them; the verdict of
    // the governing row passes only when every row passes.
    std::optional<CapacityCheckResult> check;
    // For Done with a capacity check: the detailing check of the layout,
    // whose η and factor every row's capacities take and whose verdict
    // every row's verdict counts.
    std::optional<DetailingResult> detailing;
    // For Done: the governing row's analysis, every bolt's forces in table
    // order, the centroid and the ordinary path's rotation axis, for the
    // front ends that show them beside the bolts.
    GroupAnalysis analysis;
};

// Runs the calculation the case's type selects, under every row of loads.
// With one row the report is the derivation (and the check's section); with
// two or more it opens with the summary of every row and the governing row,
// then the governing row's derivation (every row's with allRows). Writes no file and keeps no
// state: the caller decides what to do with the report.
CalcOutcome Calculate(const CalcCase& calcCase);

}  // namespace vemo

#pragma once

#include <vector>

#include "vemo/bolt_table.h"
#include "vemo/calc_case.h"
#include "vemo/capacity_check.h"
#include "vemo/load_cases.h"

// The layout and bolts of the shared document's worked load-combination cases.

namespace vemo::testing_support {

// R4: rows y = 175 … -175 from the top, each x = -50 then +50 (bolt 1 is
// (-50, 175)); S_c = 171 500 mm².
inline BoltTable R4() {
    BoltTable table;
    for (double y : {175.0, 105.0, 35.0, -35.0, -105.0, -175.0}) {
        table.Add({-50.0, y});
        table.Add({50.0, y});
    }
    return table;
}

// High-strength friction 10.9S M20, μ 0.45, k 1.0, n_f 1: N_v^b 62.775, N_t^b 124.000.
inline CapacityCheckInputs FrictionM20() {
    CapacityCheckInputs check;
    check.connection = Connection::Friction;
    check.grade = BoltGrade::G10_9S;
    check.diameter = 20;
    check.slipCoefficient = 0.45;
    return check;
}

// T1's characteristic load cases, each with its action's defaults as a new
// case has them: dead D, roof live L, and W1 and W2, two directions of one
// wind (group W).
inline std::vector<LoadCase> T1LoadCases() {
    struct Typed {
        const char* name;
        LoadAction action;
        LoadTexts loads;
    };
    const Typed typed[] = {{"D", LoadAction::Permanent, {"-20", "30", "40"}},
                           {"L", LoadAction::RoofLive, {"-8", "12", "16"}},
                           {"W1", LoadAction::Wind, {"40", "-10", "-100"}},
                           {"W2", LoadAction::Wind, {"-6", "4", "12"}}};
    std::vector<LoadCase> cases;
    for (const Typed& t : typed) {
        cases.push_back(NewLoadCase(t.name, t.action));
        cases.back().loads = t.loads;
    }
    return cases;
}

// T1 as a case: R4, tension type, high-strength bolts, the table generated
// from T1's load cases, checked as FrictionM20.
inline CalcCase T1FromLoadCases() {
    CalcCase c;
    c.bolts = R4();
    c.type = CalcType::Tension;
    c.kind = BoltKind::HighStrength;
    c.loadCases = T1LoadCases();
    c.check = FrictionM20();
    return c;
}

}  // namespace vemo::testing_support

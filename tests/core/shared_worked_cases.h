#pragma once

#include "vemo/bolt_table.h"
#include "vemo/capacity_check.h"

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

}  // namespace vemo::testing_support

#pragma once

namespace vemo {

// One bolt's forces from the analysis, kN: shear N_v (not negative) and the
// tension as calculated (negative in compression). The capacity check takes
// them as they are.
struct BoltForces {
    double shear = 0.0;
    double tension = 0.0;
};

}  // namespace vemo

#pragma once

namespace vemo {

// One bolt's position in millimetres, kept exactly as parsed or generated.
struct BoltPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const BoltPoint&, const BoltPoint&) = default;  // exact, no tolerance
};

}  // namespace vemo

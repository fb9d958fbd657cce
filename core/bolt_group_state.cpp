/*
 * Tests a point against each stored bolt by exact equality. boltCount is clamped to 0..kMaxBolts,
 * so a bad count cannot read past the array.
 */
#include "bolt_group_state.h"

#include <algorithm>

namespace vemo {

bool HasBoltAt(const BoltGroupState& state, double x, double y) {
    const auto end = state.bolts.begin() + std::clamp(state.boltCount, 0, kMaxBolts);
    return std::any_of(state.bolts.begin(), end,
                       [&](const BoltPoint& p) { return p == BoltPoint{x, y}; });
}

}  // namespace vemo

#pragma once

namespace vemo {

// Which calculation a case asks for: bolts in shear under N, V and M in the
// plane of the group, or end-plate bolts in tension under N and M.
enum class CalcType : int { Shear = 0, Tension = 1 };
// The bolts' kind; the tension type and the capacity check depend on it.
enum class BoltKind : int { HighStrength = 0, Ordinary = 1 };

}  // namespace vemo

#pragma once

// Control ids of the main dialog, for the dialog, its tests and benchmarks.

namespace vemo::ui::bolt_group_ids {

inline constexpr int kCalculate = 1;
inline constexpr int kExit = 2;
inline constexpr int kLayout = 1001;
inline constexpr int kBoltList = 1003;
inline constexpr int kX = 1004;
inline constexpr int kY = 1005;
inline constexpr int kAdd = 1006;
inline constexpr int kDelete = 1007;
inline constexpr int kModify = 1008;
inline constexpr int kN = 1009;
inline constexpr int kV = 1010;
inline constexpr int kM = 1011;
inline constexpr int kTypeLeft = 1012;
inline constexpr int kTypeRight = 1013;
inline constexpr int kStatus = 1014;
inline constexpr int kQuickModel = 1015;
inline constexpr int kDeleteAll = 1016;
inline constexpr int kShearPicture = 1018;
inline constexpr int kTensionPicture = 1019;
inline constexpr int kHighStrength = 1020;
inline constexpr int kOrdinary = 1021;
inline constexpr int kCapacityCheck = 1022;
inline constexpr int kCombinations = 1023;
inline constexpr int kCombinationNote = 1024;

}  // namespace vemo::ui::bolt_group_ids

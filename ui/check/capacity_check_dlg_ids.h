/*
 * Numbers the capacity check dialog's controls, so that the dialog and its tests look each control
 * up by the same value.
 */
#pragma once

// Control ids of the capacity check dialog, for the dialog and its tests.

namespace vemo::ui::capacity_check_ids {

// OK and Cancel take 1 and 2, as in the detailing dialog. The other controls run from 1101 to 1116
// with no gaps.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kEnabled = 1101;
inline constexpr int kFriction = 1102;
inline constexpr int kBearing = 1103;
inline constexpr int kOrdinary = 1104;
inline constexpr int kGrade = 1105;
inline constexpr int kDiameter = 1106;
inline constexpr int kSteel = 1107;
inline constexpr int kShearPlanes = 1108;
inline constexpr int kThickness = 1109;
inline constexpr int kThreads = 1110;
inline constexpr int kFrictionPlanes = 1111;
inline constexpr int kHole = 1112;
inline constexpr int kSurface = 1113;
inline constexpr int kSlip = 1114;
inline constexpr int kSlipNote = 1115;
inline constexpr int kDetailing = 1116;

}  // namespace vemo::ui::capacity_check_ids

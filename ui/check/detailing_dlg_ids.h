/*
 * Numbers the detailing dialog's controls for the dialog and its tests. OK and Cancel take 1 and
 * 2, and the rest run from 1201 to 1217, apart from the capacity check dialog's 1101 to 1116.
 */
#pragma once

// Control ids of the detailing dialog (构造…), for the dialog and its tests.

namespace vemo::ui::detailing_ids {

inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kHoleDiameter = 1201;
inline constexpr int kPlateThickness = 1202;
inline constexpr int kWithPlate = 1203;
inline constexpr int kLeft = 1204;
inline constexpr int kRight = 1205;
inline constexpr int kBottom = 1206;
inline constexpr int kTop = 1207;
// kPlateNote is a label, but it gets an id because the dialog rewrites and greys it.
inline constexpr int kPlateNote = 1208;
inline constexpr int kEdges = 1209;
inline constexpr int kEnds = 1210;
inline constexpr int kMember = 1211;
inline constexpr int kStiffenedEdge = 1212;
inline constexpr int kLongJoint = 1213;
inline constexpr int kLongJointLength = 1214;
inline constexpr int kFiller = 1215;
inline constexpr int kSingleSided = 1216;
inline constexpr int kShortAngle = 1217;

}  // namespace vemo::ui::detailing_ids

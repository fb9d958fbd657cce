#pragma once

// Control ids of the quick modeling dialog, for the dialog and its tests.

namespace vemo::ui::quick_model_ids {

inline constexpr int kApply = 1;
inline constexpr int kExit = 2;
inline constexpr int kRows = 1004;
inline constexpr int kColumns = 1005;
inline constexpr int kRowSpacing = 1009;
inline constexpr int kColumnSpacing = 1010;
inline constexpr int kStatus = 1014;
inline constexpr int kGridKind = 1016;

}  // namespace vemo::ui::quick_model_ids

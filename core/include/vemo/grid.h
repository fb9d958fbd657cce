#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vemo/bolt_table.h"

namespace vemo {

// Replaces the bolt table by a grid of rows x columns starting at the origin:
// bolt k of row i, column j at (trunc(j * columnSpacing), trunc(i * rowSpacing)),
// numbered row by row. Counts are truncated toward zero; zero or negative
// counts give an empty table. A grid of more than kMaxBolts bolts, or one
// whose coordinates are not finite or do not fit 32-bit whole millimetres, is
// refused: the message is returned and the table is left as it was.
std::optional<std::string> GenerateGrid(BoltTable& table, double rows, double columns, double rowSpacing,
                                        double columnSpacing);

// The quick modeling dialog's rule for its row and column counts as typed:
// each must be wholly a number (ParseWholeNumber) and a whole number of at
// least 1. Gives kMsgGridCountNotWhole when either is not, so that a mistyped
// count never empties the table; nullopt otherwise. Case files keep
// GenerateGrid's own reading of their counts.
std::optional<std::string> GridCountRefusal(std::string_view rows, std::string_view columns);

}  // namespace vemo

#pragma once

#include <optional>
#include <string>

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

}  // namespace vemo

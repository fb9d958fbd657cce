/*
 * Checks grid counts typed as text, and fills a bolt table with a rows-by-columns grid of points
 * at the given spacings. GridCountRefusal takes only finite whole numbers of at least 1.
 * GenerateGrid truncates its counts instead and clears the table when either count is zero. It
 * replaces the table only after every point has been built.
 */
#include "vemo/grid.h"

#include <cmath>
#include <vector>

#include "vemo/messages.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

// A count as a whole number of at least 0; NaN counts as 0.
double WholeCount(double value) {
    // 2.9 gives 2 and -1.5 gives 0.
    const double whole = std::trunc(value);
    return whole > 0.0 ? whole : 0.0;
}

// The bounds are the range of a 32-bit int.
bool FitsWholeMillimetres(double coordinate) {
    return std::isfinite(coordinate) && coordinate >= -2147483648.0 && coordinate <= 2147483647.0;
}

bool IsCountOfAtLeastOne(std::string_view text) {
    const std::optional<double> value = ParseWholeNumber(text);
    return value && std::isfinite(*value) && *value >= 1.0 && std::trunc(*value) == *value;
}

}  // namespace

std::optional<std::string> GridCountRefusal(std::string_view rows, std::string_view columns) {
    if (IsCountOfAtLeastOne(rows) && IsCountOfAtLeastOne(columns)) return std::nullopt;
    return std::string(kMsgGridCountNotWhole);
}

std::optional<std::string> GenerateGrid(BoltTable& table, double rows, double columns, double rowSpacing,
                                        double columnSpacing) {
    const double rowCount = WholeCount(rows);
    const double columnCount = WholeCount(columns);
    if (rowCount == 0.0 || columnCount == 0.0) {
        table.Clear();
        return std::nullopt;
    }
    // Checked in double before the int casts, so counts such as 1e6 by 1e6 are refused here
    // instead of overflowing r * c.
    if (rowCount * columnCount > kMaxBolts) return std::string(kMsgGridTooMany);

    const int r = static_cast<int>(rowCount);
    const int c = static_cast<int>(columnCount);
    std::vector<BoltPoint> grid;
    grid.reserve(static_cast<std::size_t>(r * c));
    for (int i = 0; i < r; ++i) {
        for (int j = 0; j < c; ++j) {
            // Column j sets x and row i sets y, each truncated: spacing 75.5 with j=3 gives 226.
            // One point out of range refuses the whole grid and leaves the table unchanged.
            const BoltPoint p{std::trunc(j * columnSpacing), std::trunc(i * rowSpacing)};
            if (!FitsWholeMillimetres(p.x) || !FitsWholeMillimetres(p.y)) {
                return std::string(kMsgGridOutOfRange);
            }
            grid.push_back(p);
        }
    }
    table.Replace(grid);
    return std::nullopt;
}

}  // namespace vemo

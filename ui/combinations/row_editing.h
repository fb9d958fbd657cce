#pragma once

#include <QTableWidget>

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vemo::ui {

// The editing a table of rows offers under its buttons (delete, move up and
// down, paste), done on the rows the table shows; each returns the row to
// make current in the refilled table, or nothing when there was nothing to do.

// Deletes the rows the table's selection touches, or else its current row.
template <typename Row>
std::optional<int> DeleteSelectedRows(const QTableWidget& table, std::vector<Row>& rows) {
    assert(static_cast<std::size_t>(table.rowCount()) == rows.size());
    std::set<int, std::greater<>> chosen;
    for (const QModelIndex& index : table.selectionModel()->selectedIndexes()) chosen.insert(index.row());
    if (chosen.empty() && table.currentRow() >= 0) chosen.insert(table.currentRow());
    if (chosen.empty()) return std::nullopt;
    for (int row : chosen) rows.erase(rows.begin() + row);  // the last first, so the others stay where they are
    return std::min(*chosen.rbegin(), static_cast<int>(rows.size()) - 1);
}

// Swaps the current row with the one `by` rows away, when there is one.
template <typename Row>
std::optional<int> MoveCurrentRow(const QTableWidget& table, std::vector<Row>& rows, int by) {
    const int current = table.currentRow();
    const int target = current + by;
    if (current < 0 || target < 0 || target >= static_cast<int>(rows.size())) return std::nullopt;
    std::swap(rows[static_cast<std::size_t>(current)], rows[static_cast<std::size_t>(target)]);
    return target;
}

// Takes pasted rows after the others, or in their place; the first pasted row
// is made current.
template <typename Row>
int TakePastedRows(std::vector<Row>& rows, const std::vector<Row>& pasted, bool appends) {
    if (!appends) rows.clear();
    const int first = static_cast<int>(rows.size());
    rows.insert(rows.end(), pasted.begin(), pasted.end());
    return first;
}

}  // namespace vemo::ui

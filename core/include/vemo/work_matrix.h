#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace vemo {

// A working array of doubles with inclusive row and column ranges, held in one
// contiguous row-major block. It belongs to the drawing or calculation run
// that made it and is released with it.
class WorkMatrix {
public:
    WorkMatrix(int firstRow, int lastRow, int firstColumn, int lastColumn)
        : firstRow_(firstRow),
          firstColumn_(firstColumn),
          rows_(lastRow - firstRow + 1),
          columns_(lastColumn - firstColumn + 1),
          cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {
        assert(rows_ > 0 && columns_ > 0);
    }

    class Row {
    public:
        double& operator[](int column) const {
            assert(column - firstColumn_ >= 0 && column - firstColumn_ < columns_);
            return start_[column - firstColumn_];
        }

    private:
        friend class WorkMatrix;
        Row(double* start, int firstColumn, int columns)
            : start_(start), firstColumn_(firstColumn), columns_(columns) {}
        double* start_;
        int firstColumn_;
        [[maybe_unused]] int columns_;  // read only by the bounds check
    };

    Row operator[](int row) {
        assert(row - firstRow_ >= 0 && row - firstRow_ < rows_);
        return Row(cells_.data() + static_cast<std::size_t>(row - firstRow_) * columns_, firstColumn_, columns_);
    }

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const double* data() const { return cells_.data(); }

private:
    int firstRow_;
    int firstColumn_;
    int rows_;
    int columns_;
    std::vector<double> cells_;
};

inline WorkMatrix AllocMatrix(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    return WorkMatrix(firstRow, lastRow, firstColumn, lastColumn);
}

}  // namespace vemo

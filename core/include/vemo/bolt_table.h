#pragma once

#include <array>
#include <span>

#include "vemo/bolt_point.h"

namespace vemo {

inline constexpr int kMaxBolts = 100;

// The bolt table: at most kMaxBolts points in the order the user gave them.
// Every edit either happens whole or leaves the table as it was, and says
// which.
class BoltTable {
public:
    enum class Edit {
        Done,
        Duplicate,   // a bolt already stands exactly there
        Full,        // the table already holds kMaxBolts bolts
        NoSuchBolt,  // the index names no bolt
        TooMany,     // a replacement of more than kMaxBolts bolts
        NotFinite,   // a coordinate is infinite or not a number
    };

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const BoltPoint& operator[](int index) const { return points_[static_cast<std::size_t>(index)]; }
    std::span<const BoltPoint> points() const { return {points_.data(), static_cast<std::size_t>(count_)}; }

    // Exact (no tolerance) duplicate test.
    bool Contains(BoltPoint point) const;

    // Every coordinate in the table is finite: no drawing, list or report
    // ever meets an infinity or a NaN. Add, Modify and Replace refuse any
    // other point before they look at anything else.
    static bool IsFinite(BoltPoint point);

    // Appends the point unless it is a duplicate or the table is full
    // (a duplicate is reported first, as the editing commands always have).
    Edit Add(BoltPoint point);
    // Moves bolt index to the point unless a bolt already stands there.
    Edit Modify(int index, BoltPoint point);
    // Removes bolt index; the bolts after it move up one place.
    Edit Delete(int index);
    void Clear() { count_ = 0; }
    // The whole table at once, as given (no duplicate rule), or nothing.
    Edit Replace(std::span<const BoltPoint> points);

    friend bool operator==(const BoltTable& a, const BoltTable& b);

private:
    std::array<BoltPoint, kMaxBolts> points_{};
    int count_ = 0;
};

}  // namespace vemo

#include "vemo/bolt_table.h"

#include <algorithm>
#include <cmath>

namespace vemo {

bool BoltTable::Contains(BoltPoint point) const {
    const auto all = points();
    return std::find(all.begin(), all.end(), point) != all.end();
}

bool BoltTable::IsFinite(BoltPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

BoltTable::Edit BoltTable::Add(BoltPoint point) {
    if (!IsFinite(point)) return Edit::NotFinite;
    if (Contains(point)) return Edit::Duplicate;
    if (count_ >= kMaxBolts) return Edit::Full;
    points_[static_cast<std::size_t>(count_++)] = point;
    return Edit::Done;
}

BoltTable::Edit BoltTable::Modify(int index, BoltPoint point) {
    if (index < 0 || index >= count_) return Edit::NoSuchBolt;
    if (!IsFinite(point)) return Edit::NotFinite;
    if (Contains(point)) return Edit::Duplicate;
    points_[static_cast<std::size_t>(index)] = point;
    return Edit::Done;
}

BoltTable::Edit BoltTable::Delete(int index) {
    if (index < 0 || index >= count_) return Edit::NoSuchBolt;
    std::copy(points_.begin() + index + 1, points_.begin() + count_, points_.begin() + index);
    --count_;
    return Edit::Done;
}

BoltTable::Edit BoltTable::Replace(std::span<const BoltPoint> points) {
    if (points.size() > static_cast<std::size_t>(kMaxBolts)) return Edit::TooMany;
    if (!std::all_of(points.begin(), points.end(), IsFinite)) return Edit::NotFinite;
    std::copy(points.begin(), points.end(), points_.begin());
    count_ = static_cast<int>(points.size());
    return Edit::Done;
}

bool operator==(const BoltTable& a, const BoltTable& b) {
    // Not std::ranges: the browser build's libc++ 13 lacks its algorithms.
    const auto pa = a.points();
    const auto pb = b.points();
    return std::equal(pa.begin(), pa.end(), pb.begin(), pb.end());
}

}  // namespace vemo

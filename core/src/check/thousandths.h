#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "vemo/number_format.h"

namespace vemo {

// A typed value with at most three decimals (as the report prints it) in
// thousandths; nullopt for any other, which is then used as it is.
inline std::optional<std::int64_t> WholeThousandths(double value) {
    const double scaled = value * 1000.0;
    if (!(std::fabs(scaled) < 1e12)) return std::nullopt;
    const double whole = std::round(scaled);
    if (std::fabs(scaled - whole) > 1e-6) return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

// value × times10 / 10: exactly, as the hand value prints, where value is a
// whole number of thousandths.
inline double TenthsMultiple(double value, int times10) {
    if (const auto value1000 = WholeThousandths(value)) return QuotientForFixed3(*value1000 * times10, 10000);
    return value * times10 / 10.0;
}

}  // namespace vemo

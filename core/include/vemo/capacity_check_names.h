#pragma once

#include <optional>
#include <string_view>

#include "vemo/capacity_check.h"

// The names of the capacity check's choices: the keys that case files and
// saved settings hold (ASCII, stable) and the Chinese texts that the report
// and the dialog show (UTF-8). Every choice has both; a key that names no
// choice gives nullopt.

namespace vemo {

const char* ConnectionKey(Connection connection);  // "friction", "bearing", "ordinary"
std::optional<Connection> ConnectionFromKey(std::string_view key);
const char* ConnectionText(Connection connection);  // "摩擦型高强度螺栓" …

const char* GradeKey(BoltGrade grade);  // "4.6" … "10.9S"
std::optional<BoltGrade> GradeFromKey(std::string_view key);

const char* SteelKey(PlateSteel steel);  // "Q235" …
std::optional<PlateSteel> SteelFromKey(std::string_view key);

const char* SurfaceKey(FayingSurface surface);  // "grit", "shot", "wire-brush"
std::optional<FayingSurface> SurfaceFromKey(std::string_view key);
const char* SurfaceText(FayingSurface surface);  // the wording of Table 11.4.2-1

const char* HoleKey(HoleType hole);  // "standard", "oversized", "slot-perpendicular", "slot-parallel"
std::optional<HoleType> HoleFromKey(std::string_view key);
const char* HoleText(HoleType hole);  // "标准孔" …

}  // namespace vemo

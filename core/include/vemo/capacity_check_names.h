#pragma once

#include <optional>
#include <span>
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

// The choices as every front end's check dialog lists them, in its order.
std::span<const Connection> ConnectionsFor(BoltKind kind);  // ordinary: 普通螺栓; high-strength: 摩擦型, 承压型
std::span<const BoltGrade> ConnectionGrades(Connection connection);
std::span<const PlateSteel> PlateSteels();
std::span<const FayingSurface> FayingSurfaces();
std::span<const HoleType> HoleTypes();

// The connection shown for the main dialog's bolt kind: the wanted one where
// the kind allows it, otherwise the kind's first.
Connection ConnectionFor(BoltKind kind, Connection wanted);
// The hole a connection takes: the chosen one for the friction type, which
// alone chooses its hole; standard holes for the others, the only ones the
// bearing type may have (11.5.1).
HoleType HoleFor(Connection connection, HoleType chosen);
// The grade a connection takes: the wanted one where the connection has it,
// else, between the two high-strength connections, the same strength class
// (8.8S and 8.8, 10.9S and 10.9), else the connection's lowest grade, so that
// a choice the user overlooks never overstates a capacity.
BoltGrade GradeUnder(Connection connection, BoltGrade wanted);

// The inputs a connection reads besides the grade, the diameter and the
// steel, which every connection reads: what a case file must give for it and
// what a check dialog lets the user edit.
struct ConnectionInputs {
    bool shearPlanes = false;          // n_v: ordinary and bearing
    bool bearingThickness = false;     // ∑t: ordinary and bearing
    bool threadsInShearPlane = false;  // bearing
    bool frictionPlanes = false;       // n_f: friction
    bool hole = false;                 // friction
    bool slip = false;                 // friction: μ of the faying surface's treatment, or typed in
};
ConnectionInputs InputsOf(Connection connection);

}  // namespace vemo

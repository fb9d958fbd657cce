#include "vemo/capacity_check_names.h"

#include <algorithm>

#include "check/named_choices.h"

namespace vemo {

namespace {

constexpr Named<Connection> kConnections[] = {
    {Connection::Friction, "friction", "摩擦型高强度螺栓"},
    {Connection::Bearing, "bearing", "承压型高强度螺栓"},
    {Connection::Ordinary, "ordinary", "普通螺栓"},
};

constexpr Named<BoltGrade> kGrades[] = {
    {BoltGrade::G4_6, "4.6", "4.6"},       {BoltGrade::G4_8, "4.8", "4.8"},    {BoltGrade::G5_6, "5.6", "5.6"},
    {BoltGrade::G8_8, "8.8", "8.8"},       {BoltGrade::G10_9, "10.9", "10.9"}, {BoltGrade::G8_8S, "8.8S", "8.8S"},
    {BoltGrade::G10_9S, "10.9S", "10.9S"},
};

constexpr Named<PlateSteel> kSteels[] = {
    {PlateSteel::Q235, "Q235", "Q235"}, {PlateSteel::Q355, "Q355", "Q355"}, {PlateSteel::Q390, "Q390", "Q390"},
    {PlateSteel::Q420, "Q420", "Q420"}, {PlateSteel::Q460, "Q460", "Q460"},
};

constexpr Named<FayingSurface> kSurfaces[] = {
    {FayingSurface::Grit, "grit", "喷硬质石英砂或铸钢棱角砂"},
    {FayingSurface::Shot, "shot", "抛丸（喷砂）"},
    {FayingSurface::WireBrush, "wire-brush", "钢丝刷清除浮锈或未经处理的干净轧制面"},
};

constexpr Named<HoleType> kHoles[] = {
    {HoleType::Standard, "standard", "标准孔"},
    {HoleType::Oversized, "oversized", "大圆孔"},
    {HoleType::SlotPerpendicular, "slot-perpendicular", "槽孔（内力与槽孔长向垂直）"},
    {HoleType::SlotParallel, "slot-parallel", "槽孔（内力与槽孔长向平行）"},
};

constexpr Connection kOrdinaryConnections[] = {Connection::Ordinary};
constexpr Connection kHighStrengthConnections[] = {Connection::Friction, Connection::Bearing};

constexpr BoltGrade kFrictionGrades[] = {BoltGrade::G8_8S, BoltGrade::G10_9S};
constexpr BoltGrade kBearingGrades[] = {BoltGrade::G8_8, BoltGrade::G10_9};
constexpr BoltGrade kOrdinaryGrades[] = {BoltGrade::G4_6, BoltGrade::G4_8, BoltGrade::G5_6, BoltGrade::G8_8};

constexpr PlateSteel kSteelOrder[] = {PlateSteel::Q235, PlateSteel::Q355, PlateSteel::Q390, PlateSteel::Q420,
                                      PlateSteel::Q460};
constexpr FayingSurface kSurfaceOrder[] = {FayingSurface::Grit, FayingSurface::Shot, FayingSurface::WireBrush};
constexpr HoleType kHoleOrder[] = {HoleType::Standard, HoleType::Oversized, HoleType::SlotPerpendicular,
                                   HoleType::SlotParallel};

// The same strength class under the other high-strength connection.
BoltGrade Counterpart(BoltGrade grade) {
    switch (grade) {
        case BoltGrade::G8_8S:
            return BoltGrade::G8_8;
        case BoltGrade::G10_9S:
            return BoltGrade::G10_9;
        case BoltGrade::G8_8:
            return BoltGrade::G8_8S;
        case BoltGrade::G10_9:
            return BoltGrade::G10_9S;
        default:
            return grade;
    }
}

bool Has(std::span<const BoltGrade> grades, BoltGrade grade) {
    return std::find(grades.begin(), grades.end(), grade) != grades.end();
}

}  // namespace

std::span<const Connection> ConnectionsFor(BoltKind kind) {
    if (kind == BoltKind::Ordinary) return kOrdinaryConnections;
    return kHighStrengthConnections;
}

std::span<const BoltGrade> ConnectionGrades(Connection connection) {
    switch (connection) {
        case Connection::Friction:
            return kFrictionGrades;
        case Connection::Bearing:
            return kBearingGrades;
        case Connection::Ordinary:
            break;
    }
    return kOrdinaryGrades;
}

std::span<const PlateSteel> PlateSteels() { return kSteelOrder; }
std::span<const FayingSurface> FayingSurfaces() { return kSurfaceOrder; }
std::span<const HoleType> HoleTypes() { return kHoleOrder; }

Connection ConnectionFor(BoltKind kind, Connection wanted) {
    const std::span<const Connection> allowed = ConnectionsFor(kind);
    return std::find(allowed.begin(), allowed.end(), wanted) != allowed.end() ? wanted : allowed.front();
}

HoleType HoleFor(Connection connection, HoleType chosen) {
    return connection == Connection::Friction ? chosen : HoleType::Standard;
}

BoltGrade GradeUnder(Connection connection, BoltGrade wanted) {
    const std::span<const BoltGrade> grades = ConnectionGrades(connection);
    if (Has(grades, wanted)) return wanted;
    // Only between the two high-strength connections: 8.8S is no ordinary 8.8.
    if (connection != Connection::Ordinary && Has(grades, Counterpart(wanted))) return Counterpart(wanted);
    return grades.front();
}

ConnectionInputs InputsOf(Connection connection) {
    const bool friction = connection == Connection::Friction;
    return {.shearPlanes = !friction,
            .bearingThickness = !friction,
            .threadsInShearPlane = connection == Connection::Bearing,
            .frictionPlanes = friction,
            .hole = friction,
            .slip = friction};
}

const char* ConnectionKey(Connection c) { return KeyOf(kConnections, c); }
std::optional<Connection> ConnectionFromKey(std::string_view key) { return FromKey(kConnections, key); }
const char* ConnectionText(Connection c) { return TextOf(kConnections, c); }

const char* GradeKey(BoltGrade g) { return KeyOf(kGrades, g); }
std::optional<BoltGrade> GradeFromKey(std::string_view key) { return FromKey(kGrades, key); }

const char* SteelKey(PlateSteel s) { return KeyOf(kSteels, s); }
std::optional<PlateSteel> SteelFromKey(std::string_view key) { return FromKey(kSteels, key); }

const char* SurfaceKey(FayingSurface s) { return KeyOf(kSurfaces, s); }
std::optional<FayingSurface> SurfaceFromKey(std::string_view key) { return FromKey(kSurfaces, key); }
const char* SurfaceText(FayingSurface s) { return TextOf(kSurfaces, s); }

const char* HoleKey(HoleType h) { return KeyOf(kHoles, h); }
std::optional<HoleType> HoleFromKey(std::string_view key) { return FromKey(kHoles, key); }
const char* HoleText(HoleType h) { return TextOf(kHoles, h); }

}  // namespace vemo

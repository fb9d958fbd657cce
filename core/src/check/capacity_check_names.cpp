#include "vemo/capacity_check_names.h"

namespace vemo {

namespace {

template <typename Enum>
struct Named {
    Enum value;
    const char* key;
    const char* text;
};

template <typename Enum, std::size_t N>
const Named<Enum>* Find(const Named<Enum> (&names)[N], Enum value) {
    for (const Named<Enum>& n : names) {
        if (n.value == value) return &n;
    }
    return nullptr;
}

template <typename Enum, std::size_t N>
const char* KeyOf(const Named<Enum> (&names)[N], Enum value) {
    const Named<Enum>* n = Find(names, value);
    return n ? n->key : "";
}

template <typename Enum, std::size_t N>
const char* TextOf(const Named<Enum> (&names)[N], Enum value) {
    const Named<Enum>* n = Find(names, value);
    return n ? n->text : "";
}

template <typename Enum, std::size_t N>
std::optional<Enum> FromKey(const Named<Enum> (&names)[N], std::string_view key) {
    for (const Named<Enum>& n : names) {
        if (key == n.key) return n.value;
    }
    return std::nullopt;
}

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

}  // namespace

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

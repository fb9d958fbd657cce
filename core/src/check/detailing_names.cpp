#include "vemo/detailing_names.h"

#include "check/named_choices.h"

namespace vemo {

namespace {

constexpr Named<EdgeKind> kEdgeKinds[] = {
    {EdgeKind::Sheared, "sheared", "剪切边或手工切割边"},
    {EdgeKind::Rolled, "rolled", "轧制边、自动气割或锯割边"},
};

constexpr Named<MemberStress> kMemberStresses[] = {
    {MemberStress::Compression, "compression", "受压"},
    {MemberStress::Tension, "tension", "受拉"},
};

constexpr Named<EndRule> kEndRules[] = {
    {EndRule::AllEnds, "all", "各边均按端距（偏于安全）"},
    {EndRule::ByForce, "force", "按受力方向分端距、边距"},
};

constexpr Named<LongJointRule> kLongJointRules[] = {
    {LongJointRule::ByType, "", "按计算类型（剪力型沿x，端板型不考虑）"},
    {LongJointRule::AlongX, "x", "沿x方向（N的方向）"},
    {LongJointRule::AlongY, "y", "沿y方向"},
    {LongJointRule::Extent, "extent", "取x、y方向的较大值"},
    {LongJointRule::Typed, "", "输入长度"},
    {LongJointRule::Off, "off", "不考虑"},
};

constexpr Named<PlateEdge> kPlateEdges[] = {
    {PlateEdge::Left, "left", "左边"},
    {PlateEdge::Right, "right", "右边"},
    {PlateEdge::Bottom, "bottom", "下边"},
    {PlateEdge::Top, "top", "上边"},
};

constexpr Named<DetailingItemKind> kItems[] = {
    {DetailingItemKind::MinSpacing, "minSpacing", "最小中心间距"},
    {DetailingItemKind::MaxSpacingOuter, "maxSpacingOuter", "外排最大中心间距"},
    {DetailingItemKind::MaxSpacingInner, "maxSpacingInner", "中间排最大中心间距"},
    {DetailingItemKind::MinEnd, "minEnd", "最小端距"},
    {DetailingItemKind::MinSide, "minSide", "最小边距"},
    {DetailingItemKind::MaxEdge, "maxEdge", "最大边缘距离"},
};

constexpr EdgeKind kEdgeOrder[] = {EdgeKind::Sheared, EdgeKind::Rolled};
constexpr MemberStress kMemberOrder[] = {MemberStress::Compression, MemberStress::Tension};
constexpr EndRule kEndOrder[] = {EndRule::AllEnds, EndRule::ByForce};
constexpr LongJointRule kLongJointOrder[] = {LongJointRule::ByType, LongJointRule::AlongX, LongJointRule::AlongY,
                                             LongJointRule::Extent, LongJointRule::Typed,  LongJointRule::Off};

}  // namespace

std::span<const EdgeKind> EdgeKinds() { return kEdgeOrder; }
std::span<const MemberStress> MemberStresses() { return kMemberOrder; }
std::span<const EndRule> EndRules() { return kEndOrder; }
std::span<const LongJointRule> LongJointRules() { return kLongJointOrder; }

const char* EdgeKindKey(EdgeKind edges) { return KeyOf(kEdgeKinds, edges); }
std::optional<EdgeKind> EdgeKindFromKey(std::string_view key) { return FromKey(kEdgeKinds, key); }
const char* EdgeKindText(EdgeKind edges) { return TextOf(kEdgeKinds, edges); }

const char* MemberStressKey(MemberStress member) { return KeyOf(kMemberStresses, member); }
std::optional<MemberStress> MemberStressFromKey(std::string_view key) { return FromKey(kMemberStresses, key); }
const char* MemberStressText(MemberStress member) { return TextOf(kMemberStresses, member); }

const char* EndRuleKey(EndRule ends) { return KeyOf(kEndRules, ends); }
std::optional<EndRule> EndRuleFromKey(std::string_view key) { return FromKey(kEndRules, key); }
const char* EndRuleText(EndRule ends) { return TextOf(kEndRules, ends); }

const char* LongJointKey(LongJointRule rule) { return KeyOf(kLongJointRules, rule); }
std::optional<LongJointRule> LongJointFromKey(std::string_view key) {
    if (key.empty()) return std::nullopt;
    return FromKey(kLongJointRules, key);
}
const char* LongJointText(LongJointRule rule) { return TextOf(kLongJointRules, rule); }

const char* PlateEdgeKey(PlateEdge edge) { return KeyOf(kPlateEdges, edge); }
const char* PlateEdgeText(PlateEdge edge) { return TextOf(kPlateEdges, edge); }
const char* DetailingItemKey(DetailingItemKind kind) { return KeyOf(kItems, kind); }
const char* DetailingItemText(DetailingItemKind kind) { return TextOf(kItems, kind); }

}  // namespace vemo

#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "vemo/detailing_check.h"
#include "vemo/detailing_inputs.h"

// The names of the detailing check's choices and results: the keys that case
// files and summaries hold (ASCII, stable) and the Chinese texts that the
// dialogs show (UTF-8). A key that names no choice gives nullopt.

namespace vemo {

const char* EdgeKindKey(EdgeKind edges);  // "sheared", "rolled"
std::optional<EdgeKind> EdgeKindFromKey(std::string_view key);
const char* EdgeKindText(EdgeKind edges);

const char* MemberStressKey(MemberStress member);  // "compression", "tension"
std::optional<MemberStress> MemberStressFromKey(std::string_view key);
const char* MemberStressText(MemberStress member);

const char* EndRuleKey(EndRule ends);  // "all", "force"
std::optional<EndRule> EndRuleFromKey(std::string_view key);
const char* EndRuleText(EndRule ends);

// "x", "y", "extent", "off"; ByType and Typed have no key (a file leaves the
// member out, or gives the length).
const char* LongJointKey(LongJointRule rule);
std::optional<LongJointRule> LongJointFromKey(std::string_view key);
const char* LongJointText(LongJointRule rule);

// The increases of 11.4.4: "filler", "single-sided", "short-angle", in this order.
inline constexpr const char* kFillerKey = "filler";
inline constexpr const char* kSingleSidedKey = "single-sided";
inline constexpr const char* kShortAngleKey = "short-angle";

// Each choice in the dialogs' order.
std::span<const EdgeKind> EdgeKinds();
std::span<const MemberStress> MemberStresses();
std::span<const EndRule> EndRules();
std::span<const LongJointRule> LongJointRules();

const char* PlateEdgeKey(PlateEdge edge);  // "left", "right", "bottom", "top"
const char* PlateEdgeText(PlateEdge edge);
const char* DetailingItemKey(DetailingItemKind kind);  // "minSpacing" … "maxEdge"
const char* DetailingItemText(DetailingItemKind kind);

}  // namespace vemo

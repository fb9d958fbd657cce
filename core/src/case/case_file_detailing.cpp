/*
 * Reads the "detailing" member of a check into DetailingInputs and writes DetailingInputs back out
 * as JSON text. ReadDetailing rejects unknown keys and parses each member that is present; absent
 * members keep their defaults. Plate outline, long-joint rule and bolt-count increases have their
 * own readers. Every failure path starts with "check.detailing". DetailingText always writes
 * edges, member, stiffenedEdge, ends and increase, adding optional members only when set.
 */
#include "case/case_file_detailing.h"

#include <cmath>
#include <optional>

#include "case/case_json.h"
#include "vemo/detailing_names.h"
#include "vemo/number_format.h"

namespace vemo {

namespace {

using case_json::Fail;
using case_json::json;

// Error path for a detailing member, e.g. "holeDiameter" becomes "check.detailing.holeDiameter".
std::string Where(const char* key) { return std::string("check.detailing.") + key; }

// Rejects non-numbers and then infinities or NaN, so every stored length is finite.
double FiniteNumber(const json& value, const std::string& where) {
    if (!value.is_number()) Fail(where, "must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number)) Fail(where, "must be a finite number");
    return number;
}

template <typename Enum>
Enum Named(const json& value, const char* key, std::optional<Enum> (*fromKey)(std::string_view), const char* choices) {
    if (value.is_string()) {
        if (const std::optional<Enum> named = fromKey(value.get<std::string>())) return *named;
    }
    Fail(Where(key), std::string("must be ") + choices);
}

PlateOutline ReadPlate(const json& plate) {
    const std::string where = Where("plate");
    if (!plate.is_object()) Fail(where, "must be an object with left, right, bottom, top (mm)");
    case_json::RejectUnknownKeys(plate, where, {"left", "right", "bottom", "top"});
    const auto edge = [&](const char* key) {
        const auto it = plate.find(key);
        if (it == plate.end()) Fail(where + "." + key, "missing");
        return FiniteNumber(*it, where + "." + key);
    };
    // Braced-list arguments are evaluated left to right, so with several edges missing, "left" is
    // reported first.
    return {edge("left"), edge("right"), edge("bottom"), edge("top")};
}

// A bare number selects the typed rule and stores the length; any other value must be one of the
// named rules, so 1200 gives Typed with 1200 and "x" gives the x rule.
void ReadLongJoint(const json& value, DetailingInputs& d) {
    if (value.is_number()) {
        d.longJoint = LongJointRule::Typed;
        d.longJointLength = FiniteNumber(value, Where("longJoint"));
        return;
    }
    d.longJoint = Named(value, "longJoint", LongJointFromKey, "\"x\", \"y\", \"extent\", \"off\" or a length in mm");
}

// Accepts each of the three keys at most once, in any order; an empty array leaves all three flags
// false.
BoltCountIncreases ReadIncreases(const json& list) {
    const std::string where = Where("increase");
    if (!list.is_array()) Fail(where, "must be an array of \"filler\", \"single-sided\", \"short-angle\"");
    BoltCountIncreases increases;
    for (const json& item : list) {
        bool* flag = nullptr;
        if (item.is_string()) {
            const std::string key = item.get<std::string>();
            if (key == kFillerKey) flag = &increases.filler;
            if (key == kSingleSidedKey) flag = &increases.singleSided;
            if (key == kShortAngleKey) flag = &increases.shortAngle;
        }
        // Reached for a non-string item or an unknown string, because only a recognised key sets
        // flag.
        if (!flag) Fail(where, "each must be \"filler\", \"single-sided\" or \"short-angle\"");
        // Only a string can set flag, so reading the item as a string here cannot meet a
        // non-string; ["filler", "filler"] fails on the second item.
        if (*flag) Fail(where, "\"" + item.get<std::string>() + "\" is given twice");
        *flag = true;
    }
    return increases;
}

std::string NumberText(double value) { return FormatShortest(value); }

}  // namespace

DetailingInputs ReadDetailing(const json& detailing) {
    if (!detailing.is_object()) Fail("check.detailing", "must be an object");
    case_json::RejectUnknownKeys(detailing, "check.detailing",
                                 {"holeDiameter", "plateThickness", "plate", "edges", "member", "stiffenedEdge", "ends",
                                  "longJoint", "increase"});
    DetailingInputs d;
    // Same lookup as Member in the check reader: a pointer to the value, or null when absent.
    const auto member = [&](const char* key) -> const json* {
        const auto it = detailing.find(key);
        return it == detailing.end() ? nullptr : &*it;
    };
    if (const json* v = member("holeDiameter")) d.holeDiameter = FiniteNumber(*v, Where("holeDiameter"));
    if (const json* v = member("plateThickness")) d.plateThickness = FiniteNumber(*v, Where("plateThickness"));
    if (const json* v = member("plate")) d.plate = ReadPlate(*v);
    if (const json* v = member("edges")) d.edges = Named(*v, "edges", EdgeKindFromKey, "\"sheared\" or \"rolled\"");
    if (const json* v = member("member")) {
        d.member = Named(*v, "member", MemberStressFromKey, "\"compression\" or \"tension\"");
    }
    if (const json* v = member("stiffenedEdge")) {
        // stiffenedEdge is checked inline, since it is the only boolean member.
        if (!v->is_boolean()) Fail(Where("stiffenedEdge"), "must be true or false");
        d.stiffenedEdge = v->get<bool>();
    }
    if (const json* v = member("ends")) d.ends = Named(*v, "ends", EndRuleFromKey, "\"all\" or \"force\"");
    if (const json* v = member("longJoint")) ReadLongJoint(*v, d);
    if (const json* v = member("increase")) d.increases = ReadIncreases(*v);
    return d;
}

// Builds the text by hand instead of serialising JSON, so members keep a fixed order and numbers
// go through FormatShortest.
std::string DetailingText(const DetailingInputs& d) {
    std::string out = "{";
    const auto add = [&](const char* key, const std::string& value) {
        // Length 1 means only "{" is written, so the first member gets no leading separator.
        if (out.size() > 1) out += ", ";
        out += "\"";
        out += key;
        out += "\": " + value;
    };
    const auto quoted = [](const char* key) { return std::string("\"") + key + "\""; };
    if (d.holeDiameter) add("holeDiameter", NumberText(*d.holeDiameter));
    if (d.plateThickness) add("plateThickness", NumberText(*d.plateThickness));
    if (d.plate) {
        add("plate", "{\"left\": " + NumberText(d.plate->left) + ", \"right\": " + NumberText(d.plate->right) +
                         ", \"bottom\": " + NumberText(d.plate->bottom) + ", \"top\": " + NumberText(d.plate->top) +
                         "}");
    }
    // edges is written without add so that, after any optional members, it starts a new indented
    // line; with none, it follows "{" directly.
    out += out.size() > 1 ? ",\n      " : "";
    out += "\"edges\": " + quoted(EdgeKindKey(d.edges));
    add("member", quoted(MemberStressKey(d.member)));
    add("stiffenedEdge", d.stiffenedEdge ? "true" : "false");
    add("ends", quoted(EndRuleKey(d.ends)));
    // Typed writes the bare length, which ReadLongJoint reads back as Typed; ByType writes
    // nothing, and other rules write their key.
    if (d.longJoint == LongJointRule::Typed) {
        add("longJoint", NumberText(d.longJointLength));
    } else if (d.longJoint != LongJointRule::ByType) {
        add("longJoint", quoted(LongJointKey(d.longJoint)));
    }
    std::string increases;
    // Increases are written in a fixed order (filler, single-sided, short-angle), whatever order
    // the file listed them in.
    for (auto [present, key] :
         {std::pair{d.increases.filler, kFillerKey}, std::pair{d.increases.singleSided, kSingleSidedKey},
          std::pair{d.increases.shortAngle, kShortAngleKey}}) {
        if (!present) continue;
        if (!increases.empty()) increases += ", ";
        increases += quoted(key);
    }
    // increase is always written, as "[]" when no flag is set.
    add("increase", "[" + increases + "]");
    return out + "}";
}

}  // namespace vemo

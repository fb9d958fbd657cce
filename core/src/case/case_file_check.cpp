/*
 * Parses and validates the "check" object of a case file into CapacityCheckInputs, reporting each
 * problem through Fail with a path such as "check.grade". ReadCheck is the only entry point. It
 * rejects unknown keys and then reads and type-checks every member that is present. Next it
 * requires the members the chosen connection uses. Last come the whole-input checks:
 * ValidateCapacityCheck, the surface/slip agreement test and ValidateDetailing. The small readers
 * share the Where prefix and fail at the first bad value instead of collecting errors.
 */
#include "case/case_file_check.h"

#include <cmath>
#include <optional>
#include <string>

#include "case/case_file_detailing.h"
#include "case/case_json.h"
#include "vemo/detailing_check.h"
#include "vemo/capacity_check_names.h"

namespace vemo {

namespace {

using case_json::Fail;
using case_json::json;

// Builds the path used in error messages, e.g. "diameter" becomes "check.diameter".
std::string Where(const char* key) { return std::string("check.") + key; }

// Returns a pointer into the given JSON object, or null when the key is absent, so optional
// members can be tested and read in one step.
const json* Member(const json& check, const char* key) {
    const auto it = check.find(key);
    return it == check.end() ? nullptr : &*it;
}

// Fails with "missing; " plus the reason when the key is absent; otherwise returns the member, so
// callers may also use it only for the presence test.
const json& Required(const json& check, const char* key, const char* why) {
    const json* value = Member(check, key);
    if (!value) Fail(Where(key), std::string("missing; ") + why);
    return *value;
}

// Accepts only a string that fromKey maps to an enum value; a non-string or unknown key falls
// through to Fail, e.g. "must be \"friction\", \"bearing\" or \"ordinary\"".
template <typename Enum>
Enum Named(const json& value, const char* key, std::optional<Enum> (*fromKey)(std::string_view), const char* choices) {
    if (value.is_string()) {
        if (const std::optional<Enum> named = fromKey(value.get<std::string>())) return *named;
    }
    Fail(Where(key), std::string("must be ") + choices);
}

// A non-number becomes NaN, which fails the equality test. 16.0 passes and yields 16; 2.5 fails
// because trunc gives 2; infinity fails the 1e9 bound, which also keeps the cast to int in range.
int WholeNumber(const json& value, const char* key) {
    const double number = value.is_number() ? value.get<double>() : std::nan("");
    if (!(std::trunc(number) == number && std::fabs(number) <= 1e9)) Fail(Where(key), "must be a whole number");
    return static_cast<int>(number);
}

double Number(const json& value, const char* key) {
    if (!value.is_number()) Fail(Where(key), "must be a number");
    return value.get<double>();
}

bool Boolean(const json& value, const char* key) {
    if (!value.is_boolean()) Fail(Where(key), "must be true or false");
    return value.get<bool>();
}

// These lists appear only in error messages; the accepted keys are decided by the matching FromKey
// functions.
constexpr const char* kConnectionChoices = "\"friction\", \"bearing\" or \"ordinary\"";
constexpr const char* kGradeChoices =
    "one of \"4.6\", \"4.8\", \"5.6\", \"8.8\" (ordinary), \"8.8\", \"10.9\" "
    "(bearing), \"8.8S\", \"10.9S\" (friction)";
constexpr const char* kSteelChoices = "one of \"Q235\", \"Q355\", \"Q390\", \"Q420\", \"Q460\"";
constexpr const char* kSurfaceChoices = "\"grit\", \"shot\" or \"wire-brush\"";
constexpr const char* kHoleChoices = "\"standard\", \"oversized\", \"slot-perpendicular\" or \"slot-parallel\"";

// Reads every member that is present, needed or not.
CapacityCheckInputs ReadMembers(const json& check) {
    constexpr const char* kWhy = "every check needs it";
    CapacityCheckInputs in;
    // The four members every connection needs are read first, connection before the rest, so a
    // missing or bad connection is reported before any other member.
    in.connection = Named(Required(check, "connection", kWhy), "connection", ConnectionFromKey, kConnectionChoices);
    in.grade = Named(Required(check, "grade", kWhy), "grade", GradeFromKey, kGradeChoices);
    in.diameter = WholeNumber(Required(check, "diameter", kWhy), "diameter");
    in.steel = Named(Required(check, "steel", kWhy), "steel", SteelFromKey, kSteelChoices);
    // Optional members are parsed and type-checked only when present; absent ones keep the
    // defaults of CapacityCheckInputs.
    if (const json* v = Member(check, "shearPlanes")) in.shearPlanes = WholeNumber(*v, "shearPlanes");
    if (const json* v = Member(check, "bearingThickness")) in.bearingThickness = Number(*v, "bearingThickness");
    if (const json* v = Member(check, "threadsInShearPlane")) {
        in.threadsInShearPlane = Boolean(*v, "threadsInShearPlane");
    }
    if (const json* v = Member(check, "frictionPlanes")) in.frictionPlanes = WholeNumber(*v, "frictionPlanes");
    if (const json* v = Member(check, "surface")) in.surface = Named(*v, "surface", SurfaceFromKey, kSurfaceChoices);
    if (const json* v = Member(check, "slipCoefficient")) in.slipCoefficient = Number(*v, "slipCoefficient");
    if (const json* v = Member(check, "hole")) in.hole = Named(*v, "hole", HoleFromKey, kHoleChoices);
    return in;
}

// Fails on the first member that InputsOf marks as used by this connection but the file lacks,
// with a reason naming the connection.
void RequireWhatTheConnectionUses(const json& check, Connection connection) {
    const char* why = connection == Connection::Friction  ? "the friction connection needs it"
                      : connection == Connection::Bearing ? "the bearing connection needs it"
                                                          : "the ordinary connection needs it";
    const ConnectionInputs uses = InputsOf(connection);
    const std::pair<bool, const char*> members[] = {
        {uses.shearPlanes, "shearPlanes"},
        {uses.bearingThickness, "bearingThickness"},
        {uses.threadsInShearPlane, "threadsInShearPlane"},
        {uses.frictionPlanes, "frictionPlanes"},
        {uses.hole, "hole"},
    };
    for (const auto& [used, key] : members) {
        // The returned member is discarded; the call is made only for its failure when the key is
        // absent.
        if (used) Required(check, key, why);
    }
    // Slip can come from either member, so only the absence of both fails here; a conflict between
    // the two is tested later in ReadCheck.
    if (uses.slip && !Member(check, "surface") && !Member(check, "slipCoefficient")) {
        Fail("check", "give \"surface\" or \"slipCoefficient\"; the friction connection needs one of them");
    }
}

}  // namespace

CapacityCheckInputs ReadCheck(const json& check) {
    // Unknown keys are rejected before any member is read, so a misspelt key is reported as
    // unknown rather than as a missing required member.
    if (!check.is_object()) Fail("check", "must be an object");
    case_json::RejectUnknownKeys(
        check, "check",
        {"connection", "grade", "diameter", "steel", "shearPlanes", "bearingThickness", "threadsInShearPlane",
         "frictionPlanes", "surface", "slipCoefficient", "hole", "detailing"});
    CapacityCheckInputs in = ReadMembers(check);
    // When "detailing" is absent, a bearing check has any "hole" it read replaced by the standard
    // hole.
    if (const json* v = Member(check, "detailing")) {
        in.detailing = ReadDetailing(*v);
    } else if (in.connection == Connection::Bearing) {
        // Before the detailing check the bearing type did not read "hole",
        // and a file may hold whatever the dialog last showed for the
        // friction type; its holes are standard ones (11.5.1).
        in.hole = HoleType::Standard;
    }
    // This runs after ReadMembers, so a malformed member is reported before a missing one.
    RequireWhatTheConnectionUses(check, in.connection);
    // The inputs are read as the check dialog takes them. Whether they fit the
    // case is the run's question: a bolt kind, calculation type or layout
    // changed after the dialog changes no input (a run that does not fit
    // stops with the message), and a case saved so must open as it was.
    const BoltKind fitting = in.connection == Connection::Ordinary ? BoltKind::Ordinary : BoltKind::HighStrength;
    // Friction and bearing connections are validated as high-strength bolts and the ordinary
    // connection as ordinary bolts, whatever bolt kind the case itself uses.
    if (const std::optional<std::string> message = ValidateCapacityCheck(in, fitting)) Fail("check", *message);
    // Agreement is tested only when both members appear in the file. The comparison is exact, so a
    // slipCoefficient that differs from the tabulated value for this surface and steel in any
    // digit fails.
    if (in.connection == Connection::Friction && in.surface && Member(check, "slipCoefficient")) {
        if (in.slipCoefficient != TabulatedSlipCoefficient(*in.surface, in.steel)) {
            Fail("check", "\"surface\" and \"slipCoefficient\" disagree; give one of them");
        }
    }
    // Detailing is validated for the shear type with an empty bolt list, so only rules that need
    // no bolt positions can fail here.
    if (const std::optional<std::string> message = ValidateDetailing(in, CalcType::Shear, {})) {
        Fail("check.detailing", *message);
    }
    return in;
}

}  // namespace vemo

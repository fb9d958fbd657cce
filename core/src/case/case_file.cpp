#include "vemo/case_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "case/case_file_check.h"
#include "case/case_file_detailing.h"
#include "case/case_file_project.h"
#include "case/case_file_load_cases.h"
#include "vemo/capacity_check_names.h"
#include "vemo/control_escape.h"
#include "vemo/grid.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

using nlohmann::json;

// Where a fault is: the JSON path, as vemo-calc names it, and the Chinese
// name the desktop program shows (empty for the case as a whole).
struct Where {
    std::string path;
    std::string chinese;
};

Where Member(const char* key) { return {key, key}; }

const Where kWholeCase{"case", ""};

// Every message quotes the file's own text here and there (a key, a
// coordinate, what the JSON parser last read); none may carry a control
// character to the terminal or the message box that shows it.
[[noreturn]] void Throw(const std::string& english, const std::string& chinese) {
    throw CaseError(EscapeControlCharacters(english), EscapeControlCharacters(chinese));
}

[[noreturn]] void Fail(const Where& where, const std::string& english, const std::string& chinese) {
    Throw(where.path + ": " + english, where.chinese.empty() ? chinese : where.chinese + "：" + chinese);
}

void RejectUnknownKeys(const json& object, const Where& where, std::initializer_list<std::string_view> known,
                       int version) {
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) != known.end()) continue;
        std::string english = "unknown key \"" + item.key() + "\"";
        std::string chinese = kCaseMsgUnknownKeyHead + item.key() + kCaseMsgUnknownKeyTail;
        if (version > kCaseFormatVersion) {
            english += " (the file is case file version " + FormatInt(version) + "; this program reads version " +
                       FormatInt(kCaseFormatVersion) + ")";
            chinese += kCaseMsgNewerHead + FormatInt(version) + kCaseMsgNewerMiddle + FormatInt(kCaseFormatVersion) +
                       kCaseMsgNewerTail;
        }
        Fail(where, english, chinese);
    }
}

// The format version the file claims; a file without one is version 1.
int ReadVersion(const json& root) {
    const auto format = root.find("format");
    if (format != root.end() && !(format->is_string() && format->get<std::string>() == kCaseFormatName)) {
        Fail(Member("format"), std::string("must be \"") + kCaseFormatName + "\"", kCaseMsgNotVemoCase);
    }
    const auto version = root.find("version");
    if (version == root.end()) return kCaseFormatVersion;
    if (!version->is_number_unsigned() || version->get<std::uint64_t>() < 1 ||
        version->get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) {
        Fail(Member("version"), "must be a whole number from 1", kCaseMsgBadVersion);
    }
    return static_cast<int>(version->get<std::uint64_t>());
}

// A text member naming one of a few choices; absent gives the fallback.
std::string Choice(const json& object, const char* key, const char* fallback, const char* english,
                   const char* chinese) {
    const auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) Fail(Member(key), english, chinese);
    return it->get<std::string>();
}

// An optional text member; absent gives "".
std::string OptionalText(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return {};
    if (!it->is_string()) {
        Fail(Member(key), "must be a text, as typed in the field (for example \"100\")", kCaseMsgMustBeText);
    }
    return it->get<std::string>();
}

std::string RequiredFieldText(const json& grid, const char* key) {
    const std::string path = std::string("grid.") + key;
    const Where where{path, path};
    const auto it = grid.find(key);
    if (it == grid.end()) Fail(where, "missing", kCaseMsgMissing);
    if (!it->is_string()) {
        Fail(where, "must be a text, as typed in the field (for example \"3\")", kCaseMsgMustBeText);
    }
    std::string text = it->get<std::string>();
    if (text.empty()) Fail(where, "empty text (有未填入的数据！)", kCaseMsgEmptyGridField);
    return text;
}

// Notes a text read by its leading number though it is not wholly a number.
void NoteLenient(const std::string& field, const std::string& text, std::vector<LenientNumber>* lenient) {
    if (lenient && !text.empty() && !ParseWholeNumber(text)) lenient->push_back({field, text});
}

double Coordinate(const json& value, const Where& where, std::vector<LenientNumber>* lenient) {
    if (value.is_number()) return value.get<double>();  // the parser refuses one beyond the double range
    if (!value.is_string()) Fail(where, "a coordinate must be a number or a text", kCaseMsgCoordinateType);
    const std::string text = value.get<std::string>();
    if (text.empty()) Fail(where, "empty coordinate text", kCaseMsgEmptyCoordinate);
    NoteLenient(where.path, text, lenient);
    const double coordinate = ParseNumber(text);
    if (!std::isfinite(coordinate)) {
        Fail(where, "\"" + text + "\" is beyond the range of a number, not finite (螺栓坐标超出了数值范围)",
             "“" + text + "”" + kCaseMsgCoordinateNotFinite);
    }
    return coordinate;
}

void ReadBolts(const json& bolts, BoltTable& table, std::vector<LenientNumber>* lenient) {
    const Where where{"bolts", "bolts"};
    if (!bolts.is_array()) Fail(where, "must be an array of [x, y] pairs", kCaseMsgBoltsNotArray);
    if (bolts.size() > static_cast<std::size_t>(kMaxBolts)) {
        const std::string count = std::to_string(bolts.size());
        Fail(where, "holds " + count + " bolts; at most " + FormatInt(kMaxBolts),
             kCaseMsgTooManyBoltsHead + count + kCaseMsgTooManyBoltsTail);
    }
    std::vector<BoltPoint> points;
    for (const json& bolt : bolts) {
        const int index = static_cast<int>(points.size());
        const std::string path = "bolts[" + FormatInt(index) + "]";
        const std::string ordinal = kMsgOrdinal + FormatInt(index + 1) + kMsgBoltUnit;
        if (!bolt.is_array() || bolt.size() != 2) {
            Fail({path, ordinal + "（" + path + "）"}, "a bolt must be a pair [x, y]", kCaseMsgNotPair);
        }
        const auto coordinate = [&](int axis) {
            const std::string at = path + "[" + FormatInt(axis) + "]";
            return Coordinate(bolt[static_cast<std::size_t>(axis)],
                              {at, ordinal + (axis == 0 ? kCaseMsgXOf : kCaseMsgYOf) + "（" + at + "）"}, lenient);
        };
        points.push_back({coordinate(0), coordinate(1)});
    }
    if (table.Replace(points) != BoltTable::Edit::Done) Fail(where, "the table refused them", kCaseMsgTableRefused);
}

void ReadGrid(const json& grid, BoltTable& table, int version, std::vector<LenientNumber>* lenient) {
    const Where where{"grid", "grid"};
    if (!grid.is_object()) {
        Fail(where, "must be an object with rows, columns, rowSpacing, columnSpacing", kCaseMsgGridNotObject);
    }
    RejectUnknownKeys(grid, where, {"rows", "columns", "rowSpacing", "columnSpacing"}, version);
    const auto read = [&](const char* key) {
        const std::string text = RequiredFieldText(grid, key);
        NoteLenient(std::string("grid.") + key, text, lenient);
        return ParseNumber(text);
    };
    const double rows = read("rows");
    const double columns = read("columns");
    const double rowSpacing = read("rowSpacing");
    const double columnSpacing = read("columnSpacing");
    if (auto refusal = GenerateGrid(table, rows, columns, rowSpacing, columnSpacing)) {
        Fail(where, *refusal, *refusal);
    }
}

// A text member of a combination row; absent gives "".
std::string RowText(const json& row, const std::string& path, const char* key) {
    const auto it = row.find(key);
    if (it == row.end()) return {};
    if (!it->is_string()) {
        const std::string at = path + "." + key;
        Fail({at, at}, "must be a text, as typed in the table (for example \"100\")", kCaseMsgMustBeText);
    }
    return it->get<std::string>();
}

std::vector<LoadCombination> ReadCombinations(const json& rows, int version) {
    const Where where{"combinations", "combinations"};
    if (!rows.is_array()) Fail(where, "must be an array of load combinations", kCaseMsgCombinationsNotArray);
    if (rows.size() > static_cast<std::size_t>(kMaxCombinations)) {
        const std::string count = std::to_string(rows.size());
        Fail(where, "holds " + count + " rows; at most " + FormatInt(kMaxCombinations),
             kCaseMsgTooManyBoltsHead + count + kCaseMsgTooManyCombinationsTail);
    }
    std::vector<LoadCombination> combinations;
    for (const json& row : rows) {
        const std::string path = "combinations[" + FormatInt(static_cast<int>(combinations.size())) + "]";
        const Where at{path, path};
        if (!row.is_object()) {
            Fail(at, "a row must be an object with name, situation, N, V, M", kCaseMsgCombinationNotObject);
        }
        RejectUnknownKeys(row, at, {"name", "situation", "N", "V", "M"}, version);
        LoadCombination combination;
        combination.name = RowText(row, path, "name");
        const std::string situation = RowText(row, path, "situation");
        if (!situation.empty()) {
            const auto parsed = SituationFromKey(situation);
            if (!parsed) {
                const std::string key = path + ".situation";
                Fail({key, key}, "must be \"persistent\", \"seismic\" or \"vertical-seismic\"",
                     kCaseMsgSituationChoices);
            }
            combination.situation = *parsed;
        }
        combination.loads = {RowText(row, path, "N"), RowText(row, path, "V"), RowText(row, path, "M")};
        combinations.push_back(std::move(combination));
    }
    return combinations;
}

// Line and column (in characters, from 1) of the byte at which the JSON
// reader stopped; the end of the text when it ran out.
Where SyntaxErrorPlace(std::string_view text, std::size_t bytesRead) {
    const std::size_t at = std::min(bytesRead > 0 ? bytesRead - 1 : 0, text.size());
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {"", kMsgOrdinal + FormatInt(line) + kMsgRowUnit + kMsgOrdinal + FormatInt(column) + kMsgColumnUnit};
}

json ParseJson(std::string_view text) {
    // The parser takes a NUL for the end of its input and would never look at
    // what follows; a case file is the whole file.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const int at = static_cast<int>(std::min<std::size_t>(nul + 1, std::numeric_limits<int>::max()));
        Throw("not valid JSON: a NUL byte at byte " + FormatInt(at) +
                  "; a case file is text, one JSON object and nothing after it",
              SyntaxErrorPlace(text, nul + 1).chinese + "：" + kCaseMsgNotJson + kCaseMsgNulByte);
    }
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {  // also bytes after the value
        Throw(std::string("not valid JSON: ") + e.what(),
              SyntaxErrorPlace(text, e.byte).chinese + "：" + kCaseMsgNotJson);
    } catch (const json::exception& e) {  // a number beyond the double range
        Throw(std::string("not valid JSON: ") + e.what(), std::string(kCaseMsgNotJson) + "：" + kCaseMsgNumberTooLarge);
    }
}

std::string JsonText(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string CoordinateText(double coordinate) {
    // The JSON reader takes "-0" for the integer 0; "-0.0" keeps the sign.
    if (coordinate == 0.0 && std::signbit(coordinate)) return "-0.0";
    return FormatShortest(coordinate);
}

// The check's members as ReadCheck reads them back: all of them, so that a
// saved case reopens with the same inputs; μ beside a friction treatment only
// where it is the treatment's own.
std::string CheckText(const CapacityCheckInputs& check) {
    std::string out = "{";
    out += "\"connection\": " + JsonText(ConnectionKey(check.connection));
    out += ", \"grade\": " + JsonText(GradeKey(check.grade));
    out += ", \"diameter\": " + FormatInt(check.diameter);
    out += ", \"steel\": " + JsonText(SteelKey(check.steel));
    out += ",\n    \"shearPlanes\": " + FormatInt(check.shearPlanes);
    out += ", \"bearingThickness\": " + CoordinateText(check.bearingThickness);
    out += std::string(", \"threadsInShearPlane\": ") + (check.threadsInShearPlane ? "true" : "false");
    out += ",\n    \"frictionPlanes\": " + FormatInt(check.frictionPlanes);
    if (check.surface) out += ", \"surface\": " + JsonText(SurfaceKey(*check.surface));
    // A friction check reads a treatment and a μ back only when they agree.
    const bool slipAgrees = check.connection != Connection::Friction || !check.surface ||
                            TabulatedSlipCoefficient(*check.surface, check.steel) == check.slipCoefficient;
    if (slipAgrees) out += ", \"slipCoefficient\": " + CoordinateText(check.slipCoefficient);
    out += ", \"hole\": " + JsonText(HoleKey(check.hole));
    if (check.detailing != DetailingInputs{}) out += ",\n    \"detailing\": " + DetailingText(check.detailing);
    out += "}";
    return out;
}

}  // namespace

std::string LenientNumberWarning(const LenientNumber& number) {
    return number.field + ": \"" + number.text + "\" is not wholly a number; only its leading number is read";
}

CalcCase ParseCase(std::string_view text, std::vector<LenientNumber>* lenient) {
    const json root = ParseJson(text);
    if (!root.is_object()) Fail(kWholeCase, "must be a JSON object", kCaseMsgNotObject);
    const int version = ReadVersion(root);
    RejectUnknownKeys(root, kWholeCase,
                      {"format", "version", "type", "kind", "N", "V", "M", "gamma0", "combinations", "allRows",
                       "loadCases", "generator", "bolts", "grid", "check", "project"},
                      version);

    CalcCase result;
    constexpr const char* kTypeChoices = "must be \"shear\" or \"tension\"";
    const std::string type = Choice(root, "type", "shear", kTypeChoices, kCaseMsgTypeChoices);
    if (type == "shear") {
        result.type = CalcType::Shear;
    } else if (type == CalcTypeKey(CalcType::Tension)) {
        result.type = CalcType::Tension;
    } else {
        Fail(Member("type"), kTypeChoices, kCaseMsgTypeChoices);
    }

    constexpr const char* kKindChoices = "must be \"high-strength\" or \"ordinary\"";
    const std::string kind = Choice(root, "kind", "high-strength", kKindChoices, kCaseMsgKindChoices);
    if (kind == "high-strength") {
        result.kind = BoltKind::HighStrength;
    } else if (kind == BoltKindKey(BoltKind::Ordinary)) {
        result.kind = BoltKind::Ordinary;
    } else {
        Fail(Member("kind"), kKindChoices, kCaseMsgKindChoices);
    }

    result.loads = {OptionalText(root, "N"), OptionalText(root, "V"), OptionalText(root, "M")};
    NoteLenient("N", result.loads.n, lenient);
    NoteLenient("V", result.loads.v, lenient);
    NoteLenient("M", result.loads.m, lenient);
    if (root.contains("combinations")) {
        if (root.contains("N") || root.contains("V") || root.contains("M")) {
            Fail(kWholeCase, "give either \"N\", \"V\", \"M\" or \"combinations\", not both",
                 kCaseMsgLoadsOrCombinations);
        }
        result.combinations = ReadCombinations(root["combinations"], version);
    }
    if (root.contains("loadCases")) {
        if (root.contains("N") || root.contains("V") || root.contains("M") || root.contains("combinations")) {
            Fail(kWholeCase,
                 "a case with \"loadCases\" has its combinations generated: give no \"N\", \"V\", \"M\" or "
                 "\"combinations\"",
                 kCaseMsgLoadCasesAlone);
        }
        result.loadCases = ReadLoadCases(root["loadCases"]);
        if (result.loadCases.empty())
            Fail(Member("loadCases"), "must hold at least one load case", kCaseMsgNoLoadCases);
    }
    if (root.contains("generator")) {
        if (!root.contains("loadCases")) {
            Fail(Member("generator"), "applies only with \"loadCases\"", kCaseMsgGeneratorWithoutLoadCases);
        }
        result.generator = ReadGenerator(root["generator"]);
    }
    constexpr const char* kGamma0Choices = "must be \"0.9\", \"1.0\" or \"1.1\"";
    const auto gamma0 = Gamma0FromKey(Choice(root, "gamma0", "1.0", kGamma0Choices, kCaseMsgGamma0Choices));
    if (!gamma0) Fail(Member("gamma0"), kGamma0Choices, kCaseMsgGamma0Choices);
    result.gamma0 = *gamma0;
    if (const auto allRows = root.find("allRows"); allRows != root.end()) {
        if (!allRows->is_boolean()) Fail(Member("allRows"), "must be true or false", kCaseMsgMustBeBool);
        result.allRows = allRows->get<bool>();
    }

    const bool hasBolts = root.contains("bolts");
    const bool hasGrid = root.contains("grid");
    if (hasBolts && hasGrid) Fail(kWholeCase, "give either \"bolts\" or \"grid\", not both", kCaseMsgBoltsOrGrid);
    if (hasBolts) ReadBolts(root["bolts"], result.bolts, lenient);
    if (hasGrid) ReadGrid(root["grid"], result.bolts, version, lenient);
    if (root.contains("check")) result.check = ReadCheck(root["check"]);
    if (root.contains("project")) result.project = ReadProject(root["project"]);
    return result;
}

const char* CalcTypeKey(CalcType type) { return type == CalcType::Tension ? "tension" : "shear"; }

const char* BoltKindKey(BoltKind kind) { return kind == BoltKind::Ordinary ? "ordinary" : "high-strength"; }

namespace {

bool UsesCombinationKeys(const CalcCase& calcCase) {
    return !calcCase.combinations.empty() || !calcCase.loadCases.empty() || calcCase.gamma0 != Gamma0::G1_0 ||
           calcCase.allRows;
}

std::string CombinationsText(const std::vector<LoadCombination>& rows) {
    std::string out = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LoadCombination& row = rows[i];
        out += i == 0 ? "\n    {" : ",\n    {";
        out += "\"name\": " + JsonText(row.name);
        out += ", \"situation\": " + JsonText(SituationKey(row.situation));
        out += ", \"N\": " + JsonText(row.loads.n);
        out += ", \"V\": " + JsonText(row.loads.v);
        out += ", \"M\": " + JsonText(row.loads.m) + "}";
    }
    out += rows.empty() ? "]" : "\n  ]";
    return out;
}

}  // namespace

std::string WriteCase(const CalcCase& calcCase) {
    // A case without combinations, γ0, allRows or a project block is written
    // as version 1, and one without detailing inputs as version 2 at most,
    // byte for byte as before them.
    const bool version2 = UsesCombinationKeys(calcCase) || !calcCase.project.empty();
    const bool version3 = calcCase.check && calcCase.check->detailing != DetailingInputs{};
    std::string out = "{\n";
    out += "  \"format\": " + JsonText(kCaseFormatName) + ",\n";
    out += "  \"version\": " + FormatInt(version3 ? kCaseFormatVersion : version2 ? 2 : 1) + ",\n";
    out += "  \"type\": " + JsonText(CalcTypeKey(calcCase.type)) + ",\n";
    out += "  \"kind\": " + JsonText(BoltKindKey(calcCase.kind)) + ",\n";
    if (!calcCase.project.empty()) out += "  \"project\": " + ProjectText(calcCase.project) + ",\n";
    const bool generated = !calcCase.loadCases.empty();
    if (calcCase.combinations.empty() && !generated) {
        out += "  \"N\": " + JsonText(calcCase.loads.n) + ",\n";
        out += "  \"V\": " + JsonText(calcCase.loads.v) + ",\n";
        out += "  \"M\": " + JsonText(calcCase.loads.m) + ",\n";
    }
    if (version2 || version3) {
        out += "  \"gamma0\": " + JsonText(Gamma0Key(calcCase.gamma0)) + ",\n";
        if (generated) {
            out += "  \"loadCases\": " + LoadCasesText(calcCase.loadCases) + ",\n";
            out += "  \"generator\": " + GeneratorText(calcCase.generator) + ",\n";
        } else if (!calcCase.combinations.empty()) {
            out += "  \"combinations\": " + CombinationsText(calcCase.combinations) + ",\n";
        }
        out += std::string("  \"allRows\": ") + (calcCase.allRows ? "true" : "false") + ",\n";
    }
    out += "  \"bolts\": [";
    const auto bolts = calcCase.bolts.points();
    for (std::size_t i = 0; i < bolts.size(); ++i) {
        out += i == 0 ? "\n    [" : ",\n    [";
        out += CoordinateText(bolts[i].x) + ", " + CoordinateText(bolts[i].y) + "]";
    }
    out += bolts.empty() ? "]" : "\n  ]";
    if (calcCase.check) out += ",\n  \"check\": " + CheckText(*calcCase.check);
    out += "\n}\n";
    return out;
}

}  // namespace vemo

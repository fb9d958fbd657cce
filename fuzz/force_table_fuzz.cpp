// A building's force table on arbitrary text, run as a batch against a small
// design. Every joint must be listed once, in the order of its first line,
// each either done or refused: a joint the table refuses by a message that
// names one of its own lines, a joint the run refuses by Calculate's message.
// A done joint's rows are its lines' cells (fuzz/paste_reference.h). A
// refused joint must change no other joint's result: the table run again
// with that joint's lines blanked gives every other joint the same result,
// row by row. The runs keep no report: writing them would cost most of each
// run, and the report is a function of the case and the run.
//
// The first byte chooses the conversion and the threads, the second the
// design, the third the refused joint to take out; the rest is the table,
// of which the first kMaxLines lines are read so that a run stays cheap.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "paste_reference.h"
#include "vemo/batch.h"
#include "vemo/batch_messages.h"
#include "vemo/calculation.h"
#include "vemo/check_fields.h"
#include "vemo/combination_paste.h"
#include "vemo/force_table.h"
#include "vemo/load_combination.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

namespace {

using vemo::fuzz::ReferenceLine;

constexpr std::size_t kMaxLines = 32;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The joints as the table's contract reads the lines: after the headings,
// each line with cells is a row of the joint its first cell names (of the
// joint above when empty); a line opening a quoted cell takes the lines up to
// the one that closes it.
struct ReferenceJoint {
    std::string name;
    std::vector<const ReferenceLine*> rows;
    std::vector<const ReferenceLine*> owned;  // its rows and the lines their quoted cells run on to
};

struct ReferenceForceTable {
    std::vector<ReferenceJoint> joints;
    int firstFullLine = 0;  // the first row of six cells; 0 when none
    bool refused() const { return joints.empty() || firstFullLine == 0; }
};

ReferenceForceTable ReadReference(const std::vector<ReferenceLine>& lines) {
    ReferenceForceTable table;
    bool headings = true;
    std::size_t above = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReferenceLine& line = lines[i];
        if (line.cells.empty()) continue;
        if (headings && !line.hasNumber) continue;
        headings = false;
        if (table.firstFullLine == 0 && line.cells.size() == static_cast<std::size_t>(vemo::kForceTableColumns)) {
            table.firstFullLine = line.line;
        }
        std::string name = line.cells.front();
        if (name.empty() && !table.joints.empty()) name = table.joints[above].name;
        const auto found = std::find_if(table.joints.begin(), table.joints.end(),
                                        [&name](const ReferenceJoint& joint) { return joint.name == name; });
        above = static_cast<std::size_t>(found - table.joints.begin());
        if (found == table.joints.end()) table.joints.push_back({name, {}, {}});
        ReferenceJoint& joint = table.joints[above];
        joint.rows.push_back(&line);
        joint.owned.push_back(&line);
        for (bool open = line.oddQuotes; open && i + 1 < lines.size();) {
            const ReferenceLine& next = lines[++i];
            joint.owned.push_back(&next);
            if (next.oddQuotes) open = false;
        }
    }
    return table;
}

const std::string& CellOf(const ReferenceLine& line, std::size_t column) {
    static const std::string empty;
    return column < line.cells.size() ? line.cells[column] : empty;
}

vemo::CalcCase Design(std::uint8_t choice) {
    static constexpr std::array<vemo::BoltPoint, 4> kPoints = {{{0, 0}, {0, 80}, {80, 0}, {80, 80}}};
    vemo::CalcCase design;
    const std::size_t bolts = 1 + (choice & 3);
    [[maybe_unused]] const auto edit = design.bolts.Replace(std::span(kPoints.data(), bolts));
    design.type = (choice & 4) != 0 ? vemo::CalcType::Tension : vemo::CalcType::Shear;
    design.kind = (choice & 8) != 0 ? vemo::BoltKind::Ordinary : vemo::BoltKind::HighStrength;
    if ((choice & 16) != 0) {
        vemo::CapacityCheckInputs check = vemo::DefaultCheckSettings().inputs;
        if (design.kind == vemo::BoltKind::Ordinary) {
            check.connection = vemo::Connection::Ordinary;
            check.grade = vemo::BoltGrade::G4_6;
            check.bearingThickness = 20.0;
        }
        design.check = check;
    }
    if (const auto why = vemo::CheckJointDesign(design)) Fail("the harness's design is refused", *why);
    return design;
}

std::vector<vemo::BatchJointResult> Run(const vemo::CalcCase& design, const vemo::ForceTable& table, unsigned jobs,
                                        vemo::BatchReports reports) {
    std::vector<vemo::BatchJointResult> results;
    const bool whole = vemo::RunBatch(
        table.jointCount(), [&](std::size_t i) { return vemo::ForceTableJoint(design, table, i); },
        {jobs, reports, nullptr},
        [&](vemo::BatchJointResult&& result) {
            results.push_back(std::move(result));
            return true;
        });
    if (!whole || results.size() != table.jointCount()) Fail("a run did not hand back every joint", "");
    return results;
}

// A joint the table refuses: its message names the joint and one of its lines.
void CheckJointRefusal(const std::string& error, const ReferenceJoint& joint) {
    std::string_view rest = error;
    if (!joint.name.empty()) {
        const std::string head = vemo::JointRefusal(joint.name, "");
        if (!StartsWith(rest, head)) Fail("a joint's refusal does not name it", error);
        rest.remove_prefix(head.size());
    }
    const std::string_view ordinal = vemo::kMsgOrdinal;
    if (!StartsWith(rest, ordinal)) Fail("a joint's refusal names no line", error);
    std::size_t end = ordinal.size();
    while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
    const std::string digits(rest.substr(ordinal.size(), end - ordinal.size()));
    if (digits.empty() || digits.size() > 6 || !StartsWith(rest.substr(end), vemo::kMsgRowUnit)) {
        Fail("a joint's refusal names no line", error);
    }
    const int line = std::stoi(digits);
    const bool own = std::any_of(joint.rows.begin(), joint.rows.end(),
                                 [line](const ReferenceLine* row) { return row->line == line; });
    if (!own) Fail("a joint's refusal names a line that is not its own", error);
}

void CheckJointRows(const vemo::ForceJoint& joint, const ReferenceJoint& reference,
                    const vemo::PasteConversion& conversion) {
    if (joint.rows.size() != reference.rows.size() || joint.lines.size() != reference.rows.size()) {
        Fail("a joint's rows are not its lines", joint.name);
    }
    for (std::size_t k = 0; k < joint.rows.size(); ++k) {
        const ReferenceLine& line = *reference.rows[k];
        if (joint.lines[k] != line.line) Fail("a joint's row names another line", std::to_string(joint.lines[k]));
        const vemo::LoadCombination& row = joint.rows[k];
        if (row.name != CellOf(line, 1)) Fail("a row's combination is not its cell as it stands", row.name);
        const std::string* loads[] = {&row.loads.n, &row.loads.v, &row.loads.m};
        for (int field = 0; field < 3; ++field) {
            const std::string fault = vemo::fuzz::LoadConversionFault(
                *loads[field], CellOf(line, 3 + static_cast<std::size_t>(field)), field, conversion);
            if (!fault.empty())
                Fail("a joint's load is not its cell", "line " + std::to_string(line.line) + ": " + fault);
        }
    }
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Two runs of a joint agree on everything a run gives: the refusal, or every
// row's governing bolt, force, axis and check.
bool SameResult(const vemo::BatchJointResult& a, const vemo::BatchJointResult& b) {
    const vemo::CalcOutcome& x = a.outcome;
    const vemo::CalcOutcome& y = b.outcome;
    if (a.joint != b.joint || a.rows != b.rows || a.done != b.done || a.message != b.message || x.status != y.status ||
        x.message != y.message || x.report != y.report || x.rows.size() != y.rows.size() ||
        x.governingRow != y.governingRow || x.governingRowByForce != y.governingRowByForce) {
        return false;
    }
    for (std::size_t k = 0; k < x.rows.size(); ++k) {
        const vemo::RowOutcome& r = x.rows[k];
        const vemo::RowOutcome& s = y.rows[k];
        if (r.situation != s.situation || r.governingBolt != s.governingBolt || !SameBits(r.maxForce, s.maxForce) ||
            r.rotationAxis.has_value() != s.rotationAxis.has_value() ||
            (r.rotationAxis && !SameBits(*r.rotationAxis, *s.rotationAxis)) ||
            r.check.has_value() != s.check.has_value() ||
            (r.check && (r.check->passes != s.check->passes || r.check->governingBolt != s.check->governingBolt ||
                         !SameBits(r.check->utilisation, s.check->utilisation)))) {
            return false;
        }
    }
    return true;
}

// The text with the lines blanked, their ends of line kept, so that every
// other line keeps its number.
std::string Blanked(std::string_view text, const std::vector<const ReferenceLine*>& lines) {
    std::string out(text);
    std::vector<const ReferenceLine*> sorted = lines;
    std::sort(sorted.begin(), sorted.end(),
              [](const ReferenceLine* a, const ReferenceLine* b) { return a->offset > b->offset; });
    // A blank stays, so that a \r before the line and a \n after it stay two ends of line.
    for (const ReferenceLine* line : sorted) out.replace(line->offset, line->length, " ");
    return out;
}

// Runs the table again without the refused joint and compares the others.
void CheckIsolation(std::string_view text, const vemo::PasteConversion& conversion, const vemo::CalcCase& design,
                    const ReferenceForceTable& reference, std::size_t refused) {
    const ReferenceJoint& joint = reference.joints[refused];
    // Lines up to the first of six cells set the table's shape; a joint there
    // is not taken out.
    for (const ReferenceLine* line : joint.owned) {
        if (line->line <= reference.firstFullLine) return;
    }
    const std::string without = Blanked(text, joint.owned);
    const vemo::ForceTable whole = vemo::ReadForceTable(std::string(text), conversion);
    const vemo::ForceTable rest = vemo::ReadForceTable(without, conversion);
    if (!rest.error().empty() || rest.jointCount() + 1 != whole.jointCount()) {
        Fail("taking out a refused joint changed the other joints", rest.error());
    }
    const std::vector<vemo::BatchJointResult> before = Run(design, whole, 1, vemo::BatchReports::None);
    const std::vector<vemo::BatchJointResult> after = Run(design, rest, 1, vemo::BatchReports::None);
    if (before[refused].done) Fail("a refused joint is done in another run", before[refused].joint);
    for (std::size_t i = 0, j = 0; i < before.size(); ++i) {
        if (i == refused) continue;
        if (!SameResult(before[i], after[j])) {
            Fail("a refused joint changed another joint's result", "refused " + joint.name + ", changed " +
                                                                       before[i].joint + ": " + before[i].message +
                                                                       " / " + after[j].message);
        }
        ++j;
    }
}

// The text up to the end of its kMaxLines-th line.
std::string_view FirstLines(std::string_view text) {
    std::size_t breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            if (++breaks == kMaxLines) return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    vemo::PasteConversion conversion;
    conversion.negate = {(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0};
    conversion.force = (data[0] & 8) != 0 ? vemo::PastedForceUnit::Newton : vemo::PastedForceUnit::KiloNewton;
    conversion.moment = vemo::kPastedMomentUnits[static_cast<std::size_t>((data[0] >> 4) & 3) % 3];
    const unsigned jobs = (data[0] & 0x40) != 0 ? 2 : 1;
    const vemo::CalcCase design = Design(data[1]);
    const std::uint8_t pick = data[2];
    const std::string_view text = FirstLines(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3));

    const std::vector<ReferenceLine> lines = vemo::fuzz::ReferencePastedLines(text);
    const ReferenceForceTable reference = ReadReference(lines);
    const vemo::ForceTable table = vemo::ReadForceTable(std::string(text), conversion);
    if (reference.refused()) {
        if (table.error().empty()) Fail("a table without a row of six cells was taken", "");
        if (table.jointCount() != 0) Fail("a refused table kept joints", table.error());
        return 0;
    }
    if (!table.error().empty()) Fail("a table with a row of six cells was refused", table.error());
    if (table.jointCount() != reference.joints.size()) {
        Fail("joints miscounted",
             std::to_string(table.jointCount()) + " vs " + std::to_string(reference.joints.size()));
    }
    std::size_t lineCount = 0;
    for (std::size_t i = 0; i < table.jointCount(); ++i) {
        if (table.jointName(i) != reference.joints[i].name)
            Fail("a joint out of the table's order", table.jointName(i));
        if (table.jointLineCount(i) != static_cast<int>(reference.joints[i].rows.size())) {
            Fail("a joint's lines miscounted", table.jointName(i));
        }
        lineCount += reference.joints[i].rows.size();
    }
    if (table.lineCount() != lineCount) Fail("the table's lines miscounted", std::to_string(table.lineCount()));

    const std::vector<vemo::BatchJointResult> results = Run(design, table, jobs, vemo::BatchReports::None);
    std::vector<std::size_t> refused;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const vemo::BatchJointResult& result = results[i];
        const ReferenceJoint& joint = reference.joints[i];
        if (result.index != i || result.joint != joint.name) Fail("a result out of the joints' order", result.joint);
        const vemo::ForceJoint read = table.Joint(i);
        if (!read.error.empty()) {
            if (result.done || result.message != read.error) Fail("a joint the table refuses was run", read.error);
            CheckJointRefusal(read.error, joint);
            refused.push_back(i);
            continue;
        }
        CheckJointRows(read, joint, conversion);
        if (!result.done) {
            // Refused by the run: as Calculate refuses the joint's case.
            const vemo::BatchJointInput input = vemo::ForceTableJoint(design, table, i);
            const vemo::CalcOutcome alone = vemo::Calculate(input.calcCase);
            if (alone.status == vemo::CalcOutcome::Status::Done ||
                result.message != vemo::JointRefusal(joint.name, alone.message)) {
                Fail("a joint the run refuses is not refused as Calculate refuses it", result.message);
            }
            refused.push_back(i);
        } else if (result.outcome.status != vemo::CalcOutcome::Status::Done) {
            Fail("a done joint's outcome is not done", result.outcome.message);
        }
    }
    if (!refused.empty()) CheckIsolation(text, conversion, design, reference, refused[pick % refused.size()]);
    return 0;
}

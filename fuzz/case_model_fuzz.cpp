// The front end's model driven by arbitrary command scripts, with an editing
// history of CaseInputs snapshots kept as the desktop's document keeps it
// (each edit that changes the inputs a step; undo and redo Restore a step).
// After every command: undoing and redoing the last step gives back exactly
// the model's inputs and what outcome() shows; outcome() is nullptr or the
// outcome a fresh 计算 of the current inputs gives; and saving the case and
// opening the text again gives back the same case.
//
// A script is one command a line (texts are the rest of the line, fields
// split by tabs); g, l and o read the lines after them up to a line ".":
//   n|v|m text        a load field
//   a x	y            添加          e i	x	y   修改 the i-th bolt (0-based)
//   d i,j,...         删除          q rows	cols	row-spacing	col-spacing   快速建模
//   t  k              the calculation type, the bolt kind, turned
//   c digits[	∑t[	μ]]   the check: on, connection, grade, diameter, steel,
//                     planes, surface (3: μ typed), hole, threads in the shear plane;
//                     taken only as the dialog takes it (ValidateCapacityCheck)
//   D digits[	left	right	bottom	top]   the detailing: filler, single-sided,
//                     short angle, edges; the plate; taken only when it fits
//                     the case (ValidateDetailing), as its dialog takes it
//   g digits          the combination table pasted below (γ0, all rows)
//   l                 load cases pasted below
//   o                 a case file's text below, opened
//   p text            the project block's member
//   r  u  y  s  N     计算, undo, redo, save and open, 新建
// A command with a text that is not UTF-8 is passed over: the front ends
// hand over UTF-8 only.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "paste_reference.h"
#include "vemo/calculation.h"
#include "vemo/case_file.h"
#include "vemo/case_model.h"
#include "vemo/capacity_check.h"
#include "vemo/check_fields.h"
#include "vemo/detailing_check.h"
#include "vemo/combination_paste.h"
#include "vemo/number_fields.h"
#include "vemo/number_parse.h"

namespace {

constexpr int kMaxCommands = 32;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

std::vector<std::string> Fields(std::string_view text) {
    std::vector<std::string> fields;
    for (;;) {
        const std::size_t tab = text.find('\t');
        fields.emplace_back(text.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        text.remove_prefix(tab + 1);
    }
}

// A digit of the text as a choice among count, 0 when absent.
std::size_t Digit(std::string_view text, std::size_t at, std::size_t count) {
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return 0;
    return static_cast<std::size_t>(text[at] - '0') % count;
}

class Script {
public:
    explicit Script(std::string_view text) : text_(text) {}
    bool NextLine(std::string_view& line) {
        if (at_ > text_.size()) return false;
        const std::size_t end = std::min(text_.find('\n', at_), text_.size());
        line = text_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }
    // The lines up to a line "." (or the end), joined by line breaks.
    std::string Block() {
        std::string block;
        for (std::string_view line; NextLine(line) && line != ".";) {
            block += line;
            block += '\n';
        }
        return block;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

bool SameOutcome(const vemo::CalcOutcome* a, const vemo::CalcOutcome* b) {
    if (!a || !b) return !a && !b;
    return a->status == b->status && a->message == b->message && a->report == b->report &&
           a->rows.size() == b->rows.size() && a->governingRow == b->governingRow &&
           a->governingBolt == b->governingBolt && std::memcmp(&a->maxForce, &b->maxForce, sizeof a->maxForce) == 0;
}

// What 计算 must give for the inputs, worked out without the model: the load
// fields' texts refused as a number field refuses them, else the run.
vemo::CalcOutcome FreshOutcome(const vemo::CalcCase& calcCase) {
    if (calcCase.combinations.empty() && calcCase.loadCases.empty()) {
        const std::pair<const char*, const std::string*> fields[] = {
            {"N", &calcCase.loads.n}, {"V", &calcCase.loads.v}, {"M", &calcCase.loads.m}};
        for (const auto& [name, text] : fields) {
            if (auto refusal = vemo::NumberFieldRefusal(name, *text, vemo::FieldCommand::Calculate)) {
                vemo::CalcOutcome stopped;
                stopped.status = vemo::CalcOutcome::Status::Stopped;
                stopped.message = std::move(*refusal);
                return stopped;
            }
        }
    }
    return vemo::Calculate(calcCase);
}

vemo::CheckSettings CheckOf(const std::vector<std::string>& fields) {
    static constexpr vemo::Connection kConnections[] = {vemo::Connection::Friction, vemo::Connection::Bearing,
                                                        vemo::Connection::Ordinary};
    static constexpr vemo::BoltGrade kGrades[] = {
        vemo::BoltGrade::G4_6,  vemo::BoltGrade::G4_8,  vemo::BoltGrade::G5_6,  vemo::BoltGrade::G8_8,
        vemo::BoltGrade::G10_9, vemo::BoltGrade::G8_8S, vemo::BoltGrade::G10_9S};
    static constexpr vemo::PlateSteel kSteels[] = {vemo::PlateSteel::Q235, vemo::PlateSteel::Q355,
                                                   vemo::PlateSteel::Q390, vemo::PlateSteel::Q420,
                                                   vemo::PlateSteel::Q460};
    static constexpr vemo::FayingSurface kSurfaces[] = {vemo::FayingSurface::Grit, vemo::FayingSurface::Shot,
                                                        vemo::FayingSurface::WireBrush};
    static constexpr vemo::HoleType kHoles[] = {vemo::HoleType::Standard, vemo::HoleType::Oversized,
                                                vemo::HoleType::SlotPerpendicular, vemo::HoleType::SlotParallel};
    const std::string& d = fields[0];
    vemo::CheckSettings check = vemo::DefaultCheckSettings();
    check.enabled = Digit(d, 0, 2) == 1;
    vemo::CapacityCheckInputs& in = check.inputs;
    in.connection = kConnections[Digit(d, 1, 3)];
    in.grade = kGrades[Digit(d, 2, 7)];
    in.diameter = vemo::kBoltDiameters[Digit(d, 3, 6)];
    in.steel = kSteels[Digit(d, 4, 5)];
    in.shearPlanes = in.frictionPlanes = static_cast<int>(Digit(d, 5, 10)) + 1;
    const std::size_t surface = Digit(d, 6, 4);
    in.surface = surface < 3 ? std::optional(kSurfaces[surface]) : std::nullopt;
    // As the dialog takes them: only the friction type chooses its hole.
    in.hole = in.connection == vemo::Connection::Friction ? kHoles[Digit(d, 7, 4)] : vemo::HoleType::Standard;
    in.threadsInShearPlane = Digit(d, 8, 2) == 1;
    if (fields.size() > 1) in.bearingThickness = vemo::ParseWholeNumber(fields[1]).value_or(0.0);
    if (fields.size() > 2) in.slipCoefficient = vemo::ParseWholeNumber(fields[2]).value_or(0.0);
    return check;
}

// The model and its history, as the desktop's document keeps them.
class Session {
public:
    void Run(char command, std::string_view argument, Script& script) {
        const std::vector<std::string> fields = Fields(argument);
        const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
        switch (command) {
            case 'n':
            case 'v':
            case 'm': {
                const vemo::LoadField load = command == 'n'   ? vemo::LoadField::N
                                             : command == 'v' ? vemo::LoadField::V
                                                              : vemo::LoadField::M;
                model_.SetLoad(load, std::string(argument));
                break;
            }
            case 'a':
                model_.AddBolt(field(0), field(1));
                break;
            case 'e':
                model_.ModifyBolt(static_cast<int>(Digit(field(0), 0, 10)), field(1), field(2));
                break;
            case 'd': {
                std::vector<int> indices;
                for (char c : argument) {
                    if (c >= '0' && c <= '9') indices.push_back(c - '0');
                }
                model_.DeleteBolts(indices);
                break;
            }
            case 'q':
                model_.QuickModel({field(0), field(1), field(2), field(3)});
                break;
            case 't':
                model_.SetType(model_.calcCase().type == vemo::CalcType::Shear ? vemo::CalcType::Tension
                                                                               : vemo::CalcType::Shear);
                break;
            case 'k':
                model_.SetKind(model_.calcCase().kind == vemo::BoltKind::HighStrength ? vemo::BoltKind::Ordinary
                                                                                      : vemo::BoltKind::HighStrength);
                break;
            case 'c': {
                const vemo::CheckSettings check = CheckOf(fields);
                if (check.enabled && vemo::ValidateCapacityCheck(check.inputs, model_.calcCase().kind)) return;
                model_.SetCheck(check);
                break;
            }
            case 'D': {
                vemo::CheckSettings check = model_.check();
                vemo::DetailingInputs& detailing = check.inputs.detailing;
                const std::string& d = fields[0];
                detailing.increases = {Digit(d, 0, 2) == 1, Digit(d, 1, 2) == 1, Digit(d, 2, 2) == 1};
                detailing.edges = Digit(d, 3, 2) == 1 ? vemo::EdgeKind::Rolled : vemo::EdgeKind::Sheared;
                detailing.plate.reset();
                if (fields.size() >= 5) {
                    vemo::PlateOutline plate;
                    double* edges[] = {&plate.left, &plate.right, &plate.bottom, &plate.top};
                    for (std::size_t i = 0; i < 4; ++i) {
                        const auto value = vemo::ParseWholeNumber(fields[i + 1]);
                        if (!value) return;
                        *edges[i] = *value;
                    }
                    detailing.plate = plate;
                }
                const vemo::CalcCase& current = model_.calcCase();
                if (check.enabled && (vemo::ValidateCapacityCheck(check.inputs, current.kind) ||
                                      vemo::ValidateDetailing(check.inputs, current.type, current.bolts.points()))) {
                    return;
                }
                model_.SetCheck(check);
                break;
            }
            case 'g': {
                const std::string block = script.Block();
                if (!vemo::fuzz::IsValidUtf8(block)) return;
                const vemo::PastedCombinations pasted = vemo::ReadPastedCombinations(block, {});
                if (!pasted.error.empty()) return;
                vemo::CombinationTable table = model_.combinationTable();
                table.rows = pasted.rows;
                table.loadCases.clear();
                table.gamma0 = vemo::kGamma0Choices[Digit(argument, 0, 3)];
                table.allRows = Digit(argument, 1, 2) == 1;
                model_.SetCombinationTable(table);
                break;
            }
            case 'l': {
                const std::string block = script.Block();
                if (!vemo::fuzz::IsValidUtf8(block)) return;
                const vemo::PastedLoadCases pasted = vemo::ReadPastedLoadCases(block, {});
                if (!pasted.error.empty()) return;
                vemo::CombinationTable table = model_.combinationTable();
                table.loadCases = pasted.cases;
                table.generator = {};
                model_.SetCombinationTable(table);
                break;
            }
            case 'o': {
                const std::string block = script.Block();
                try {
                    model_.Open(vemo::ParseCase(block));
                } catch (const vemo::CaseError&) {
                    return;
                }
                break;
            }
            case 'p': {
                vemo::ProjectBlock project = model_.calcCase().project;
                project.member = std::string(argument);
                model_.SetProject(project);
                break;
            }
            case 'r':
                model_.Calculate();
                break;
            case 'u':
                if (at_ > 0) model_.Restore(history_[--at_]);
                break;
            case 'y':
                if (at_ + 1 < history_.size()) model_.Restore(history_[++at_]);
                break;
            case 's':
                SaveAndOpen();
                break;
            case 'N':
                model_.New();
                break;
            default:
                return;
        }
        if (command != 'u' && command != 'y' && model_.inputs() != history_[at_]) {
            history_.resize(at_ + 1);
            history_.push_back(model_.inputs());
            ++at_;
        }
        Check();
    }

private:
    void Check() {
        if (model_.inputs() != history_[at_]) Fail("the model's inputs are not the history's step", "");
        if (at_ > 0) {
            const vemo::CaseInputs before = model_.inputs();
            const vemo::CalcOutcome* shown = model_.outcome();
            const std::optional<vemo::CalcOutcome> outcome = shown ? std::optional(*shown) : std::nullopt;
            model_.Restore(history_[at_ - 1]);
            if (model_.inputs() != history_[at_ - 1]) Fail("undo did not give back the step before", "");
            model_.Restore(history_[at_]);
            if (model_.inputs() != before) Fail("undo then redo did not give back the inputs", "");
            if (!SameOutcome(model_.outcome(), outcome ? &*outcome : nullptr)) {
                Fail("undo then redo did not give back the outcome shown", "");
            }
        }
        if (const vemo::CalcOutcome* shown = model_.outcome()) {
            const vemo::CalcOutcome& fresh = Fresh(model_.calcCase());
            if (!SameOutcome(shown, &fresh)) {
                Fail("the outcome shown is not the current inputs' run", shown->message + " / " + fresh.message);
            }
        }
    }

    // The inputs as a case file keeps them: with a faying surface chosen the
    // file holds the surface's μ alone, not a μ the dialog keeps from before.
    static vemo::CaseInputs AsFiled(vemo::CaseInputs inputs) {
        for (vemo::CapacityCheckInputs* check :
             {inputs.calcCase.check ? &*inputs.calcCase.check : nullptr, &inputs.keptCheck}) {
            if (check && check->surface) check->slipCoefficient = 0.0;
        }
        return inputs;
    }

    void SaveAndOpen() {
        const std::string saved = vemo::WriteCase(model_.calcCase());
        vemo::CalcCase opened;
        try {
            opened = vemo::ParseCase(saved);
        } catch (const vemo::CaseError& e) {
            Fail("a saved case does not open", e.message() + "\n" + saved);
        }
        if (AsFiled({opened, {}}) != AsFiled({model_.calcCase(), {}}))
            Fail("a saved case opens as another case", saved);
        vemo::CaseModel reopened = model_;
        reopened.Open(opened);
        if (AsFiled(reopened.inputs()) != AsFiled(model_.inputs())) {
            Fail("opening the saved case changes the inputs", saved);
        }
        const vemo::CalcOutcome* before = model_.outcome();
        const vemo::CalcOutcome* after = reopened.outcome();
        // The μ the file does not keep is no part of a run.
        if (!SameOutcome(after, before) && (after || opened == model_.calcCase())) {
            Fail("opening the saved case changes the outcome", saved);
        }
    }

    // The fresh outcome of a case, worked out once: a run is most of the
    // work of a command, and a script comes back to the cases it ran.
    const vemo::CalcOutcome& Fresh(const vemo::CalcCase& calcCase) {
        for (const auto& [ran, outcome] : fresh_) {
            if (ran == calcCase) return outcome;
        }
        if (fresh_.size() == kFreshKept) fresh_.erase(fresh_.begin());
        fresh_.emplace_back(calcCase, FreshOutcome(calcCase));
        return fresh_.back().second;
    }

    static constexpr std::size_t kFreshKept = 4;
    std::vector<std::pair<vemo::CalcCase, vemo::CalcOutcome>> fresh_;
    vemo::CaseModel model_{vemo::StartingInputs(vemo::DefaultCheckSettings())};
    std::vector<vemo::CaseInputs> history_{model_.inputs()};
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(std::string_view(reinterpret_cast<const char*>(data), size));
    Session session;
    int commands = 0;
    for (std::string_view line; commands < kMaxCommands && script.NextLine(line);) {
        if (line.empty() || !vemo::fuzz::IsValidUtf8(line)) continue;
        session.Run(line.front(), line.substr(1), script);
        ++commands;
    }
    return 0;
}

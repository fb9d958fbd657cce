/*
 * Reads text pasted from a spreadsheet or analysis program as either load combinations or load
 * cases. Both readers go through ReadPastedRows, which takes the lines before the first one with a
 * number cell as headings, settles the table's width from its widest data line, and converts the
 * last three cells of each line into N, V and M texts through ConvertPastedLoad. The two readers
 * then read the leading columns (name, situation, action, group, ψc, ψE) and, on the first bad
 * cell, clear what they had taken and refuse the whole paste. A paste with no data lines is
 * reported without the "nothing taken" tail.
 */
#include "vemo/combination_paste.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <optional>

#include "case/pasted_cells.h"
#include "case/pasted_lines.h"
#include "vemo/messages.h"
#include "vemo/paste_messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

constexpr int kLoadColumns = 3;
// The widest combination table: name, situation, N, V, M.
constexpr int kMostCombinationColumns = 5;
// Name, action, group, ψc, ψE, N, V, M.
constexpr int kFullLoadCaseColumns = 8;
constexpr const char* kFieldNames[] = {"N", "V", "M"};

std::string LineName(int line) { return kMsgOrdinal + FormatInt(line) + kMsgRowUnit; }

// The words spreadsheets and analysis programs name load cases by, besides
// the actions' own keys and texts.
struct ActionWord {
    const char* word;
    LoadAction action;
};
constexpr ActionWord kActionWords[] = {
    {"恒载", LoadAction::Permanent},
    {"恒荷载", LoadAction::Permanent},
    {"D", LoadAction::Permanent},
    {"DL", LoadAction::Permanent},
    {"活载", LoadAction::FloorLive},
    {"活荷载", LoadAction::FloorLive},
    {"L", LoadAction::FloorLive},
    {"LL", LoadAction::FloorLive},
    {"风载", LoadAction::Wind},
    {"风荷载", LoadAction::Wind},
    {"WL", LoadAction::Wind},
    {"雪载", LoadAction::Snow},
    {"雪荷载", LoadAction::Snow},
    {"地震", LoadAction::HorizontalSeismic},
    {"E", LoadAction::HorizontalSeismic},
    {"EX", LoadAction::HorizontalSeismic},
    {"EY", LoadAction::HorizontalSeismic},
    {"EZ", LoadAction::VerticalSeismic},
};

// Letters compared without their case ("dl" is "DL"), Chinese as it stands.
bool SameWord(std::string_view a, std::string_view b) {
    // Only ASCII capitals are folded; bytes of multi-byte UTF-8 never fall in 'A'–'Z', so Chinese
    // words are compared byte for byte.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::optional<LoadAction> ReadAction(std::string_view cell) {
    for (LoadAction action : kLoadActions) {
        // Action keys match regardless of letter case but action texts only exactly; the extra
        // words are tried after both, and the first match wins.
        if (SameWord(cell, LoadActionKey(action)) || cell == LoadActionText(action)) return action;
    }
    for (const ActionWord& word : kActionWords) {
        if (SameWord(cell, word.word)) return word.action;
    }
    return std::nullopt;
}

// A data line of a pasted table: its cells, as many as the table's columns,
// and its last three read as loads.
struct PastedRow {
    int line = 0;
    std::vector<std::string> cells;
    LoadTexts loads;
};

struct PastedRows {
    std::vector<PastedRow> rows;
    int columns = 0;
    std::vector<std::string> headings;
    std::string error;
};

// The lines after the headings, as a table of one of the given widths whose
// last three columns are N, V, M; the refusals as ReadPastedCombinations
// describes them.
PastedRows ReadPastedRows(std::string_view text, const PasteConversion& conversion,
                          std::initializer_list<std::size_t> widths, const char* columnChoices, const char* noRows) {
    PastedRows pasted;
    const std::vector<PastedLine> lines = SplitPastedLines(text);
    auto data = lines.begin();
    // Only the lines before the first line with a number cell are headings; every line after it is
    // data, even one without a number.
    for (; data != lines.end() && !HasNumberCell(*data); ++data) pasted.headings.emplace_back(data->text);
    if (data == lines.end()) {
        pasted.error = noRows;
        return pasted;
    }
    const std::size_t widest = std::max(widths);
    const auto wrongWidth = [&](const std::string& what, std::size_t count) {
        pasted.error =
            what + kMsgPasteColumnsHead + FormatInt(static_cast<int>(count)) + kMsgColumnUnit + columnChoices;
        return pasted;
    };
    std::size_t columns = 0;
    for (auto line = data; line != lines.end(); ++line) {
        // A line wider than every allowed width is refused at once by its line number; otherwise
        // the widest line sets the table's width, which must be one of widths, so with {5, 8} a
        // widest line of 6 cells refuses the whole table.
        if (line->cells.size() > widest) return wrongWidth(LineName(line->line), line->cells.size());
        columns = std::max(columns, line->cells.size());
    }
    if (std::find(widths.begin(), widths.end(), columns) == widths.end()) {
        return wrongWidth(kMsgPasteTableHead, columns);
    }
    pasted.columns = static_cast<int>(columns);

    const std::size_t firstLoad = columns - kLoadColumns;
    std::string LoadTexts::*const fields[] = {&LoadTexts::n, &LoadTexts::v, &LoadTexts::m};
    for (auto line = data; line != lines.end(); ++line) {
        PastedRow row{line->line, line->cells, {}};
        // A short line is padded with empty cells only when it came separated into cells; any
        // other short line refuses the paste, naming its own and the table's cell counts.
        if (row.cells.size() < columns) {
            if (!line->separated) {
                pasted.rows.clear();
                pasted.error = LineName(line->line) + kMsgPasteColumnsHead +
                               FormatInt(static_cast<int>(row.cells.size())) + kMsgPasteShortLine +
                               FormatInt(static_cast<int>(columns)) + kMsgPasteShortLineTail;
                return pasted;
            }
            row.cells.resize(columns);
        }
        for (int field = 0; field < kLoadColumns; ++field) {
            const std::size_t column = firstLoad + static_cast<std::size_t>(field);
            // The 1-based column number and field name go to ConvertPastedLoad for its message.
            PastedLoad load = ConvertPastedLoad(row.cells[column], field, conversion, line->line,
                                                static_cast<int>(column) + 1, kFieldNames[field]);
            if (!load.error.empty()) {
                pasted.rows.clear();
                pasted.error = std::move(load.error);
                return pasted;
            }
            row.loads.*fields[field] = std::move(load.text);
        }
        pasted.rows.push_back(std::move(row));
    }
    return pasted;
}

}  // namespace

const char* PastedForceUnitText(PastedForceUnit unit) { return unit == PastedForceUnit::Newton ? "N" : "kN"; }

const char* PastedMomentUnitText(PastedMomentUnit unit) {
    switch (unit) {
        case PastedMomentUnit::KiloNewtonMillimetre:
            return "kN·mm";
        case PastedMomentUnit::NewtonMillimetre:
            return "N·mm";
        case PastedMomentUnit::KiloNewtonMetre:
            break;
    }
    // KiloNewtonMetre, and any other value, falls through to "kN·m".
    return "kN·m";
}

PastedCombinations ReadPastedCombinations(std::string_view text, const PasteConversion& conversion) {
    PastedCombinations pasted;
    PastedRows rows = ReadPastedRows(text, conversion, {3, 4, 5}, kMsgPasteColumnChoices, kMsgPasteNoRows);
    pasted.headings = std::move(rows.headings);
    const auto refuse = [&pasted](std::string error) {
        pasted.rows.clear();
        pasted.lines.clear();
        pasted.error = std::move(error) + kMsgPasteNothingTaken;
        return pasted;
    };
    // The no-rows case is told apart by its message, so it is passed on without the "nothing
    // taken" tail.
    if (rows.error == kMsgPasteNoRows) {
        pasted.error = std::move(rows.error);
        return pasted;
    }
    if (!rows.error.empty()) return refuse(std::move(rows.error));
    pasted.columns = rows.columns;
    for (PastedRow& row : rows.rows) {
        LoadCombination combination{{}, Situation::Persistent, std::move(row.loads)};
        // A 3-column table holds only loads, so its rows keep an empty name; with 4 or 5 columns
        // the first cell is the name.
        if (rows.columns > kLoadColumns) combination.name = row.cells[0];
        if (rows.columns == kMostCombinationColumns) {
            const auto situation = ReadPastedSituation(row.cells[1]);
            if (!situation) {
                // Column 2 in 1-based counting, the situation cell of the 5-column layout.
                return refuse(PastedCellRefusal(PastedCellName(row.line, 2, kPasteSituationField), kMsgPasteSituation,
                                                row.cells[1]));
            }
            combination.situation = *situation;
        }
        pasted.rows.push_back(std::move(combination));
        pasted.lines.push_back(row.line);
    }
    // The count is checked only after every row is read, so a bad cell anywhere is reported before
    // too many rows; rows.rows and pasted.rows have the same size here.
    if (pasted.rows.size() > static_cast<std::size_t>(kMaxCombinations)) {
        return refuse(kMsgPasteTooManyHead + FormatInt(static_cast<int>(rows.rows.size())) + kMsgPasteTooManyTail);
    }
    return pasted;
}

PastedLoadCases ReadPastedLoadCases(std::string_view text, const PasteConversion& conversion) {
    PastedLoadCases pasted;
    PastedRows rows = ReadPastedRows(text, conversion, {5, 8}, kMsgPasteLoadCaseColumnChoices, kMsgPasteNoLoadCases);
    pasted.headings = std::move(rows.headings);
    const auto refuse = [&pasted](std::string error) {
        pasted.cases.clear();
        pasted.actionWords.clear();
        pasted.lines.clear();
        pasted.error = std::move(error) + kMsgPasteNoCaseTaken;
        return pasted;
    };
    if (rows.error == kMsgPasteNoLoadCases) {
        pasted.error = std::move(rows.error);
        return pasted;
    }
    if (!rows.error.empty()) return refuse(std::move(rows.error));
    pasted.columns = rows.columns;
    for (PastedRow& row : rows.rows) {
        // The action is in the second column in both the 5- and the 8-column layout, and a row
        // whose action is not read refuses the paste.
        const auto action = ReadAction(row.cells[1]);
        if (!action)
            return refuse(
                PastedCellRefusal(PastedCellName(row.line, 2, kPasteActionField), kMsgPasteAction, row.cells[1]));
        // NewLoadCase fills the case's defaults from name and action; the loads are then replaced,
        // and group and ψ only with 8 columns.
        LoadCase loadCase = NewLoadCase(row.cells[0], *action);
        loadCase.loads = std::move(row.loads);
        if (rows.columns == kFullLoadCaseColumns) {
            // An empty group cell keeps the group NewLoadCase set.
            if (!row.cells[2].empty()) loadCase.group = row.cells[2];
            const std::pair<std::string LoadCase::*, const char*> factors[] = {{&LoadCase::psiC, "ψc"},
                                                                               {&LoadCase::psiE, "ψE"}};
            for (int i = 0; i < 2; ++i) {
                const std::string& cell = row.cells[static_cast<std::size_t>(3 + i)];
                if (cell.empty()) continue;
                const auto [member, field] = factors[i];
                // A ψ cell need only parse as a number and is kept as typed; its 0-to-1 range is
                // checked when combinations are generated.
                if (!ParseWholeNumber(cell)) {
                    return refuse(PastedCellRefusal(PastedCellName(row.line, 4 + i, field), kMsgPasteNotNumber, cell));
                }
                loadCase.*member = cell;
            }
        }
        pasted.cases.push_back(std::move(loadCase));
        pasted.actionWords.push_back(row.cells[1]);
        pasted.lines.push_back(row.line);
    }
    // Load cases are held to the same kMaxCombinations limit as pasted combinations.
    if (pasted.cases.size() > static_cast<std::size_t>(kMaxCombinations)) {
        return refuse(kMsgPasteTooManyLoadCasesHead + FormatInt(static_cast<int>(rows.rows.size())) +
                      kMsgPasteTooManyLoadCasesTail);
    }
    return pasted;
}

}  // namespace vemo

#include "vemo/force_table.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <utility>

#include "case/pasted_cells.h"
#include "case/pasted_lines.h"
#include "vemo/batch_messages.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/paste_messages.h"

namespace vemo {

namespace {

constexpr std::size_t kJointColumn = 0;
constexpr std::size_t kNameColumn = 1;
constexpr std::size_t kCategoryColumn = 2;
constexpr std::size_t kFirstLoadColumn = 3;
constexpr const char* kFieldNames[kForceTableColumns] = {
    kForceJointField, kForceNameField, kForceCategoryField, "N", "V", "M"};

// The words analysis programs and engineers use for a category, beside what
// ReadPastedSituation reads.
constexpr std::pair<const char*, Situation> kCategoryWords[] = {
    {"基本", Situation::Persistent},
    {"basic", Situation::Persistent},
    {"地震", Situation::Seismic},
    {"竖向地震", Situation::VerticalSeismic},
};

std::optional<Situation> ReadCategory(std::string_view cell) {
    for (const auto& [word, situation] : kCategoryWords) {
        if (cell == word) return situation;
    }
    return ReadPastedSituation(cell);
}

// A line with an odd number of double quotes opens a quoted cell that goes
// on in the next line: a cell holding a line break.
bool OpensQuotedCell(std::string_view text) { return std::count(text.begin(), text.end(), '"') % 2 != 0; }

std::string CellName(int line, std::size_t column) {
    return PastedCellName(line, static_cast<int>(column) + 1, kFieldNames[column]);
}

std::string LineName(int line) { return kMsgOrdinal + FormatInt(line) + kMsgRowUnit; }

// Why the line cannot be a row, or empty; the row read into combination.
std::string ReadRow(const PastedLine& line, const PasteConversion& conversion, LoadCombination& combination) {
    const std::vector<std::string>& cells = line.cells;
    const auto count = static_cast<int>(cells.size());
    // Too many cells first: a quoted cell is then named among the six columns.
    if (cells.size() > static_cast<std::size_t>(kForceTableColumns)) {
        return LineName(line.line) + kMsgPasteColumnsHead + FormatInt(count) + kMsgColumnUnit + kMsgForceRowColumns;
    }
    if (OpensQuotedCell(line.text)) return CellName(line.line, cells.size() - 1) + kMsgForceCellLineBreak;
    if (cells.size() < static_cast<std::size_t>(kForceTableColumns)) {
        // Split by blanks, a missing cell cannot be told from its neighbours.
        if (!line.separated) return LineName(line.line) + kMsgPasteColumnsHead + FormatInt(count) + kMsgForceRowShort;
        return CellName(line.line, cells.size()) + kMsgForceCellEmpty;
    }
    if (cells[kJointColumn].empty()) return CellName(line.line, kJointColumn) + kMsgForceCellEmpty;
    std::string LoadTexts::*const fields[] = {&LoadTexts::n, &LoadTexts::v, &LoadTexts::m};
    for (int field = 0; field < 3; ++field) {
        const std::size_t column = kFirstLoadColumn + static_cast<std::size_t>(field);
        if (cells[column].empty()) return CellName(line.line, column) + kMsgForceCellEmpty;
        PastedLoad load = ConvertPastedLoad(cells[column], field, conversion, line.line, static_cast<int>(column) + 1,
                                            kFieldNames[column]);
        if (!load.error.empty()) return std::move(load.error);
        combination.loads.*fields[field] = std::move(load.text);
    }
    const auto situation = ReadCategory(cells[kCategoryColumn]);
    if (!situation) {
        return PastedCellRefusal(CellName(line.line, kCategoryColumn), kMsgForceCategory, cells[kCategoryColumn]);
    }
    combination.situation = *situation;
    combination.name = cells[kNameColumn];
    return {};
}

}  // namespace

ForceJoint ForceTable::Joint(std::size_t index) const {
    assert(index < joints_.size());
    const JointRows& rows = joints_[index];
    ForceJoint joint;
    joint.name = rows.name;
    const auto refuse = [&joint](const std::string& why) {
        joint.rows.clear();
        joint.lines.clear();
        joint.error = joint.name.empty() ? why : kMsgJointHead + joint.name + kMsgJointTail + why;
        return joint;
    };
    if (rows.rows.size() > static_cast<std::size_t>(kMaxCombinations)) {
        return refuse(kMsgForceTooManyHead + FormatInt(static_cast<int>(rows.rows.size())) + kMsgForceTooManyTail);
    }
    joint.rows.reserve(rows.rows.size());
    joint.lines.reserve(rows.rows.size());
    for (const RowStart& start : rows.rows) {
        PastedLineReader reader(text_, start.offset, start.line);
        PastedLine line;
        [[maybe_unused]] const bool read = reader.Next(line);
        assert(read && line.line == start.line);
        LoadCombination combination;
        if (std::string why = ReadRow(line, conversion_, combination); !why.empty()) return refuse(why);
        joint.rows.push_back(std::move(combination));
        joint.lines.push_back(line.line);
    }
    return joint;
}

ForceTable ReadForceTable(std::string text, const PasteConversion& conversion) {
    ForceTable table;
    table.text_ = std::move(text);
    table.conversion_ = conversion;
    std::unordered_map<std::string, std::size_t> jointIndex;
    bool anyFullLine = false;
    bool inHeadings = true;
    std::size_t above = 0;  // the joint of the row above
    PastedLineReader reader(table.text_);
    for (std::string_view row; reader.NextRow(row);) {
        const ForceTable::RowStart start{reader.offset(), reader.line()};
        // Each line is split whole only until the table shows its shape; after
        // that its first cell alone tells the joint, and a thread that runs the
        // joint splits the rest.
        std::string name;
        if (inHeadings || !anyFullLine) {
            const PastedLine line = SplitPastedLine(row, start.line);
            if (line.cells.empty()) continue;
            if (inHeadings && !HasNumberCell(line)) {
                table.headings_.emplace_back(line.text);
                continue;
            }
            inHeadings = false;
            anyFullLine = line.cells.size() == static_cast<std::size_t>(kForceTableColumns);
            name = line.cells.front();
        } else {
            name = FirstPastedCell(row);
            if (name.empty() && SplitPastedLine(row, start.line).cells.empty()) continue;
        }
        // A row without its joint stays with the joint above, which refuses it.
        if (name.empty() && !table.joints_.empty()) name = table.joints_[above].name;
        auto [at, added] = jointIndex.try_emplace(std::move(name), table.joints_.size());
        if (added) table.joints_.push_back({at->first, {}});
        above = at->second;
        table.joints_[above].rows.push_back(start);
        ++table.lineCount_;
        // The lines a quoted cell runs on to belong to its row, which refuses them.
        for (bool open = OpensQuotedCell(row); open && reader.NextRow(row);) {
            open = OpensQuotedCell(row) ? !open : open;
        }
    }
    if (table.joints_.empty() || !anyFullLine) {
        table.error_ = table.joints_.empty() ? kMsgForceTableNoRows : kMsgForceTableColumns;
        table.joints_.clear();
        table.lineCount_ = 0;
    }
    return table;
}

}  // namespace vemo

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "vemo/combination_paste.h"
#include "vemo/load_combination.h"

// A building's force table, as an analysis program's export or Excel holds
// it: one line per joint and combination, six columns
//   节点 (the joint), 组合 (the combination's name), 类别 (基本 or 非抗震,
//   地震 or 抗震, 竖向地震 or 仅竖向地震, their case-file keys, or empty for
//   基本), N, V, M
// split as a pasted table is (tabs, semicolons, commas or blanks; see
// ReadPastedCombinations), leading lines without a number taken as headings
// in whatever language. Each joint's lines, wherever they stand, become that
// joint's combination table, in the table's order; the joints come in the
// order of their first line.
//
// The table keeps its text and where each joint's lines start, and reads a
// joint's rows only when asked, so it takes little more than the text,
// whatever the number of joints.

namespace vemo {

inline constexpr int kForceTableColumns = 6;

struct ForceJoint {
    std::string name;
    std::vector<LoadCombination> rows;  // N, V, M converted as ReadPastedCombinations converts them
    std::vector<int> lines;             // the 1-based line of the table each row came from
    // Chinese, naming the joint, the line, the column and the field; no rows
    // when set: a line of more or fewer than six cells, a joint, N, V or M
    // cell left empty, a load that is not a number, a category that is none
    // of the above, a cell holding a line break (a quoted CSV cell across
    // lines), more than kMaxCombinations lines.
    std::string error;
};

class ForceTable {
public:
    // Refused whole (Chinese): no line with a number, or no line of six
    // cells; there are no joints then.
    const std::string& error() const { return error_; }
    const std::vector<std::string>& headings() const { return headings_; }
    std::size_t jointCount() const { return joints_.size(); }
    std::size_t lineCount() const { return lineCount_; }
    const std::string& jointName(std::size_t index) const { return joints_[index].name; }
    int jointLineCount(std::size_t index) const { return static_cast<int>(joints_[index].rows.size()); }
    // The joint's rows read from the text; safe to call from several threads.
    ForceJoint Joint(std::size_t index) const;

private:
    friend ForceTable ReadForceTable(std::string text, const PasteConversion& conversion);
    struct RowStart {
        std::size_t offset = 0;
        int line = 0;
    };
    struct JointRows {
        std::string name;
        std::vector<RowStart> rows;
    };
    std::string text_;
    PasteConversion conversion_;
    std::vector<JointRows> joints_;
    std::vector<std::string> headings_;
    std::size_t lineCount_ = 0;
    std::string error_;
};

// Reads the table's text (UTF-8; DecodeTextFile gives it from a file's bytes).
ForceTable ReadForceTable(std::string text, const PasteConversion& conversion = {});

}  // namespace vemo

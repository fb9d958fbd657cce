#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "case/pasted_lines.h"
#include "vemo/combination_paste.h"
#include "vemo/load_combination.h"

// The cells of a pasted table as its readers take them: the loads converted
// to kN and kN·m, the situation read, and a cell named in a refusal.

namespace vemo {

// Whether a cell of the line is a number: a line without one is a heading.
bool HasNumberCell(const PastedLine& line);

// "第3行第2列（V）": a cell named by its line, its column (1-based) and its field.
std::string PastedCellName(int line, int column, const char* field);

// The cell's refusal: what, fault, then the cell in quotes ("第3行第2列（V）不是一个数：“abc”。").
std::string PastedCellRefusal(const std::string& what, const char* fault, std::string_view cell);

// A load cell as the table takes it, or its refusal (text empty, error set).
struct PastedLoad {
    std::string text;
    std::string error;
};

// Field 0, 1, 2 is N, V, M. An empty cell stays empty; a cell neither
// negated nor converted keeps its digits as typed; a converted one is
// written as ExactDecimal writes it. A refusal names the cell as
// PastedCellName(line, column, fieldName) does.
PastedLoad ConvertPastedLoad(const std::string& cell, int field, const PasteConversion& conversion, int line,
                             int column, const char* fieldName);

// 非抗震, 抗震, 仅竖向地震 or their case-file keys; empty is 非抗震.
std::optional<Situation> ReadPastedSituation(std::string_view cell);

}  // namespace vemo

// Pasted combination tables and tables of load cases on arbitrary text and
// every unit and sign choice. A refusal must name a line of the text and a
// field of the table's shape, quoting the cell as it stands; a table taken
// must hold at most kMaxCombinations rows (combinations or cases), one for each line
// after the headings, each text as the line holds it, and each converted
// load exactly the pasted decimal shifted and negated (fuzz/paste_reference.h).
//
// The first byte chooses the reader and the conversion; the rest is the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "case/pasted_lines.h"
#include "paste_reference.h"
#include "vemo/combination_paste.h"
#include "vemo/load_combination.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"
#include "vemo/paste_messages.h"

namespace {

using vemo::fuzz::ReferenceLine;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
    std::abort();
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// The table as the reference reads it: the headings, then the lines with cells.
struct ReferenceTable {
    std::vector<const ReferenceLine*> headings;
    std::vector<const ReferenceLine*> rows;
    std::size_t width = 0;  // the most cells of a row
};

ReferenceTable Table(const std::vector<ReferenceLine>& lines) {
    ReferenceTable table;
    for (const ReferenceLine& line : lines) {
        if (line.cells.empty()) continue;
        if (table.rows.empty() && !line.hasNumber) {
            table.headings.push_back(&line);
            continue;
        }
        table.rows.push_back(&line);
        table.width = std::max(table.width, line.cells.size());
    }
    return table;
}

const std::string& CellOf(const ReferenceLine& line, std::size_t column) {
    static const std::string empty;
    return column < line.cells.size() ? line.cells[column] : empty;
}

void CheckLoad(const std::string& taken, const std::string& cell, int field, const vemo::PasteConversion& conversion,
               int line) {
    const std::string fault = vemo::fuzz::LoadConversionFault(taken, cell, field, conversion);
    if (!fault.empty()) Fail("a load is not its cell", "line " + std::to_string(line) + ": " + fault);
}

// The field names of a table's columns, in order.
std::vector<std::string> FieldNames(bool loadCases, std::size_t width) {
    if (loadCases) {
        if (width == 8) return {"", vemo::kPasteActionField, "", "ψc", "ψE", "N", "V", "M"};
        return {"", vemo::kPasteActionField, "N", "V", "M"};
    }
    if (width == 5) return {"", vemo::kPasteSituationField, "N", "V", "M"};
    if (width == 4) return {"", "N", "V", "M"};
    return {"N", "V", "M"};
}

// Reads "第<number><unit>" at the front of text, moving past it; 0 when absent.
int TakeOrdinal(std::string_view& text, std::string_view unit) {
    const std::string_view head = vemo::kMsgOrdinal;
    if (!StartsWith(text, head)) return 0;
    std::size_t end = head.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    const std::string_view digits = text.substr(head.size(), end - head.size());
    if (digits.empty() || digits.size() > 6 || !StartsWith(text.substr(end), unit)) return 0;
    text.remove_prefix(end + unit.size());
    return std::stoi(std::string(digits));
}

// A refusal of the whole paste: it names a line of the text that is one of
// the table's, and where it names a cell, a column and field of the table's
// shape and the cell as it stands.
void CheckRefusal(const std::string& error, const ReferenceTable& table, bool loadCases, const char* noRows,
                  const char* noneTaken) {
    if (error == noRows) {
        if (!table.rows.empty()) Fail("refused as holding no rows, but a line holds a number", error);
        return;
    }
    if (table.rows.empty()) Fail("a text without a number refused otherwise", error);
    if (!EndsWith(error, noneTaken)) Fail("a refusal does not say nothing was taken", error);
    std::string_view rest = error;
    const int line = TakeOrdinal(rest, vemo::kMsgRowUnit);
    if (line == 0) {
        const char* tooMany = loadCases ? vemo::kMsgPasteTooManyLoadCasesHead : vemo::kMsgPasteTooManyHead;
        const bool known =
            StartsWith(error, vemo::kMsgPasteTableHead) ||
            (StartsWith(error, tooMany) && table.rows.size() > static_cast<std::size_t>(vemo::kMaxCombinations));
        if (!known) Fail("a refusal names no line", error);
        return;
    }
    const auto named = std::find_if(table.rows.begin(), table.rows.end(),
                                    [line](const ReferenceLine* row) { return row->line == line; });
    if (named == table.rows.end()) Fail("a refusal names a line that is not one of the table's", error);
    const int column = TakeOrdinal(rest, vemo::kMsgColumnUnit);
    if (column == 0) {
        // The line's own count of cells: too many, or too few split by blanks.
        const std::string count =
            vemo::kMsgPasteColumnsHead + vemo::FormatInt(static_cast<int>((*named)->cells.size()));
        if (!StartsWith(rest, count)) Fail("a refusal of a line miscounts its cells", error);
        return;
    }
    const std::vector<std::string> fields = FieldNames(loadCases, table.width);
    if (static_cast<std::size_t>(column) > fields.size()) Fail("a refusal names a column the table lacks", error);
    const std::string& field = fields[static_cast<std::size_t>(column) - 1];
    if (field.empty()) Fail("a refusal names a column that is refused for nothing", error);
    if (!StartsWith(rest, "（" + field + "）")) Fail("a refusal names another field than its column's", error);
    const std::string quoted = "“" + vemo::QuotedForMessage(CellOf(**named, static_cast<std::size_t>(column) - 1)) +
                               vemo::kMsgPasteQuoteTail + noneTaken;
    if (!EndsWith(error, quoted))
        Fail("a refusal does not quote the cell as it stands", error + "\nexpected " + quoted);
}

void CheckHeadings(const std::vector<std::string>& headings, const ReferenceTable& table) {
    if (headings.size() != table.headings.size()) Fail("headings miscounted", std::to_string(headings.size()));
    for (std::size_t i = 0; i < headings.size(); ++i) {
        if (headings[i] != table.headings[i]->text) Fail("a heading not as it stands", headings[i]);
    }
}

void CheckCombinations(std::string_view text, const vemo::PasteConversion& conversion, const ReferenceTable& table) {
    const vemo::PastedCombinations pasted = vemo::ReadPastedCombinations(text, conversion);
    CheckHeadings(pasted.headings, table);
    if (!pasted.error.empty()) {
        if (!pasted.rows.empty() || !pasted.lines.empty()) Fail("a refused paste kept rows", pasted.error);
        CheckRefusal(pasted.error, table, false, vemo::kMsgPasteNoRows, vemo::kMsgPasteNothingTaken);
        return;
    }
    if (pasted.rows.size() > static_cast<std::size_t>(vemo::kMaxCombinations)) Fail("too many rows taken", "");
    if (pasted.rows.size() != table.rows.size() || pasted.lines.size() != table.rows.size()) {
        Fail("rows taken are not the table's lines", std::to_string(pasted.rows.size()));
    }
    if (static_cast<std::size_t>(pasted.columns) != table.width) Fail("columns miscounted", "");
    const std::size_t firstLoad = table.width - 3;
    for (std::size_t i = 0; i < pasted.rows.size(); ++i) {
        const ReferenceLine& line = *table.rows[i];
        const vemo::LoadCombination& row = pasted.rows[i];
        if (pasted.lines[i] != line.line) Fail("a row names another line", std::to_string(pasted.lines[i]));
        const std::string name = table.width > 3 ? CellOf(line, 0) : std::string();
        if (row.name != name) Fail("a row's name is not its cell as it stands", "'" + row.name + "' vs '" + name + "'");
        if (table.width == 5) {
            const std::string& cell = CellOf(line, 1);
            const bool matches =
                cell.empty() ? row.situation == vemo::Situation::Persistent
                             : cell == vemo::SituationText(row.situation) || cell == vemo::SituationKey(row.situation);
            if (!matches) Fail("a row's situation is not its cell", cell);
        }
        const std::string* loads[] = {&row.loads.n, &row.loads.v, &row.loads.m};
        for (int field = 0; field < 3; ++field) {
            CheckLoad(*loads[field], CellOf(line, firstLoad + static_cast<std::size_t>(field)), field, conversion,
                      line.line);
        }
    }
}

void CheckLoadCases(std::string_view text, const vemo::PasteConversion& conversion, const ReferenceTable& table) {
    const vemo::PastedLoadCases pasted = vemo::ReadPastedLoadCases(text, conversion);
    CheckHeadings(pasted.headings, table);
    if (!pasted.error.empty()) {
        if (!pasted.cases.empty() || !pasted.lines.empty()) Fail("a refused paste kept cases", pasted.error);
        CheckRefusal(pasted.error, table, true, vemo::kMsgPasteNoLoadCases, vemo::kMsgPasteNoCaseTaken);
        return;
    }
    if (pasted.cases.size() > static_cast<std::size_t>(vemo::kMaxCombinations)) Fail("too many cases taken", "");
    if (pasted.cases.size() != table.rows.size() || pasted.lines.size() != table.rows.size() ||
        pasted.actionWords.size() != table.rows.size()) {
        Fail("cases taken are not the table's lines", std::to_string(pasted.cases.size()));
    }
    if (static_cast<std::size_t>(pasted.columns) != table.width) Fail("columns miscounted", "");
    const std::size_t firstLoad = table.width - 3;
    for (std::size_t i = 0; i < pasted.cases.size(); ++i) {
        const ReferenceLine& line = *table.rows[i];
        const vemo::LoadCase& taken = pasted.cases[i];
        if (pasted.lines[i] != line.line) Fail("a case names another line", std::to_string(pasted.lines[i]));
        if (taken.name != CellOf(line, 0)) Fail("a case's name is not its cell as it stands", taken.name);
        if (pasted.actionWords[i] != CellOf(line, 1)) Fail("an action word is not its cell", pasted.actionWords[i]);
        const vemo::LoadCase defaults = vemo::NewLoadCase(taken.name, taken.action);
        if (table.width == 8) {
            const std::pair<const std::string*, const std::string*> texts[] = {
                {&taken.group, &defaults.group}, {&taken.psiC, &defaults.psiC}, {&taken.psiE, &defaults.psiE}};
            for (std::size_t k = 0; k < 3; ++k) {
                const std::string& cell = CellOf(line, 2 + k);
                const std::string& expected = cell.empty() ? *texts[k].second : cell;
                if (*texts[k].first != expected) Fail("a case's group or ψ is not its cell", *texts[k].first);
            }
        } else if (taken.group != defaults.group || taken.psiC != defaults.psiC || taken.psiE != defaults.psiE) {
            Fail("a case of five columns does not keep its action's defaults", taken.name);
        }
        const std::string* loads[] = {&taken.loads.n, &taken.loads.v, &taken.loads.m};
        for (int field = 0; field < 3; ++field) {
            CheckLoad(*loads[field], CellOf(line, firstLoad + static_cast<std::size_t>(field)), field, conversion,
                      line.line);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    vemo::PasteConversion conversion;
    conversion.negate = {(choice & 1) != 0, (choice & 2) != 0, (choice & 4) != 0};
    conversion.force = (choice & 8) != 0 ? vemo::PastedForceUnit::Newton : vemo::PastedForceUnit::KiloNewton;
    conversion.moment = vemo::kPastedMomentUnits[static_cast<std::size_t>((choice >> 4) & 3) % 3];
    const bool loadCases = (choice & 0x40) != 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<ReferenceLine> lines = vemo::fuzz::ReferencePastedLines(text);
    const ReferenceTable table = Table(lines);
    if (loadCases) {
        CheckLoadCases(text, conversion, table);
    } else {
        CheckCombinations(text, conversion, table);
    }
    return 0;
}

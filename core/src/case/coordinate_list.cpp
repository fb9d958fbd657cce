/*
 * Reads pasted text as a list of x,y bolt points, appends them to a bolt table all or nothing, and
 * writes a table back out as CSV. ReadCoordinateList keeps each row of exactly two numbers with
 * its line number. Only the first row may be skipped as a heading, and the first other bad row
 * stops the reading. AppendCoordinates adds the rows to a copy and assigns it back only when every
 * row fits.
 */
#include "vemo/coordinate_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "case/pasted_lines.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// With 13 duplicate rows, the first 10 line numbers are listed, followed by the total of 13.
constexpr int kListedDuplicates = 10;

// A row is a point only with exactly two cells, both parsed and finite; a third cell or an
// infinite value gives nullopt.
std::optional<BoltPoint> TwoNumbers(const std::vector<std::string>& cells) {
    if (cells.size() != 2) return std::nullopt;
    const auto x = ParseWholeNumber(cells[0]);
    const auto y = ParseWholeNumber(cells[1]);
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
    return BoltPoint{*x, *y};
}

// Only a first row with no cell that parses as a number is skipped as a heading.
bool HasNumber(const std::vector<std::string>& cells) {
    return std::any_of(cells.begin(), cells.end(),
                       [](const std::string& cell) { return ParseWholeNumber(cell).has_value(); });
}

std::string RowName(int line) { return kMsgOrdinal + FormatInt(line) + kMsgRowUnit; }

std::string AddedMessage(int added, const std::vector<int>& duplicateLines) {
    std::string message = kMsgCoordinatesAdded + FormatInt(added) + kMsgBoltUnit + "。";
    if (duplicateLines.empty()) return message;
    message += kMsgOrdinal;
    const int listed = std::min(static_cast<int>(duplicateLines.size()), kListedDuplicates);
    for (int i = 0; i < listed; ++i) {
        if (i > 0) message += "、";
        message += FormatInt(duplicateLines[static_cast<std::size_t>(i)]);
    }
    message += kMsgRowUnit;
    if (static_cast<int>(duplicateLines.size()) > listed) {
        message += kMsgCoordinatesMoreRows + FormatInt(static_cast<int>(duplicateLines.size())) + kMsgRowUnit;
    }
    return message + kMsgCoordinatesDuplicates;
}

}  // namespace

// A refusal clears rows and sets badLine and badText, so a caller sees either all the points or
// one bad row, never both.
CoordinateList ReadCoordinateList(std::string_view text) {
    CoordinateList list;
    bool firstRow = true;
    for (const PastedLine& row : SplitPastedLines(text)) {
        if (const auto point = TwoNumbers(row.cells)) {
            list.rows.push_back({row.line, *point});
        } else if (!(firstRow && !HasNumber(row.cells))) {
            list.rows.clear();
            list.badLine = row.line;
            list.badText = row.text;
            return list;
        }
        firstRow = false;
    }
    return list;
}

CoordinateAppend AppendCoordinates(BoltTable& table, std::string_view text) {
    using Status = CoordinateAppend::Status;
    CoordinateAppend outcome;
    const CoordinateList list = ReadCoordinateList(text);
    // A positive badLine marks the refusal; the table is left untouched.
    if (list.badLine > 0) {
        outcome.status = Status::BadRow;
        outcome.message =
            RowName(list.badLine) + kMsgCoordinateRowBad + QuotedForMessage(list.badText) + kMsgCoordinateRowBadTail;
        return outcome;
    }
    // A text holding at most a heading leaves status at its default, with the none-found message.
    if (list.rows.empty()) {
        outcome.message = kMsgCoordinatesNone;
        return outcome;
    }
    // Adding to a copy means a TooMany part way through drops the copy, so the table never holds
    // half a paste.
    BoltTable extended = table;
    for (const CoordinateRow& row : list.rows) {
        switch (extended.Add(row.point)) {
            case BoltTable::Edit::Done:
                ++outcome.added;
                break;
            // A duplicate is skipped and remembered by its line, not refused.
            case BoltTable::Edit::Duplicate:
                outcome.duplicateLines.push_back(row.line);
                break;
            default:  // full: this row would be one bolt too many
                return {Status::TooMany, 0, {}, RowName(row.line) + kMsgCoordinatesTooMany};
        }
    }
    table = extended;
    outcome.status = Status::Appended;
    outcome.message = AddedMessage(outcome.added, outcome.duplicateLines);
    return outcome;
}

// Points go out in table order with FormatShortest and CRLF endings; an empty table gives only the
// mark and heading.
std::string WriteCoordinateCsv(const BoltTable& table) {
    std::string csv(kByteOrderMark);
    csv += kCoordinateCsvHeading;
    csv += "\r\n";
    for (const BoltPoint& bolt : table.points()) csv += FormatShortest(bolt.x) + "," + FormatShortest(bolt.y) + "\r\n";
    return csv;
}

}  // namespace vemo

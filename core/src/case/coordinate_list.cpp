#include "vemo/coordinate_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";      // ，
constexpr std::string_view kFullWidthSemicolon = "\xEF\xBC\x9B";  // ；
constexpr int kListedDuplicates = 10;
constexpr std::size_t kQuotedRowCharacters = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

void ReplaceAll(std::string& text, std::string_view from, char to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
        text.replace(at, from.size(), 1, to);
    }
}

// The row's cells, split as the header comment describes.
std::vector<std::string_view> Cells(std::string_view row) {
    std::vector<std::string_view> cells;
    char separator = '\0';
    for (char candidate : {'\t', ';', ','}) {
        if (row.find(candidate) != std::string_view::npos) {
            separator = candidate;
            break;
        }
    }
    if (separator == '\0') {
        for (std::size_t pos = 0; pos < row.size();) {
            while (pos < row.size() && IsBlank(row[pos])) ++pos;
            const std::size_t start = pos;
            while (pos < row.size() && !IsBlank(row[pos])) ++pos;
            if (pos > start) cells.push_back(row.substr(start, pos - start));
        }
        return cells;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = row.find(separator, start);
        std::string_view cell = TrimBlanks(row.substr(start, end == std::string_view::npos ? end : end - start));
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
            cell = TrimBlanks(cell.substr(1, cell.size() - 2));
        cells.push_back(cell);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

std::optional<BoltPoint> TwoNumbers(const std::vector<std::string_view>& cells) {
    if (cells.size() != 2) return std::nullopt;
    const auto x = ParseWholeNumber(cells[0]);
    const auto y = ParseWholeNumber(cells[1]);
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return std::nullopt;
    return BoltPoint{*x, *y};
}

bool HasNumber(const std::vector<std::string_view>& cells) {
    return std::any_of(cells.begin(), cells.end(),
                       [](std::string_view cell) { return ParseWholeNumber(cell).has_value(); });
}

// The row for a message: at most kQuotedRowCharacters characters.
std::string Quoted(std::string_view row) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80 && ++characters > kQuotedRowCharacters) {
            return std::string(row.substr(0, i)) + "…";
        }
    }
    return std::string(row);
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

CoordinateList ReadCoordinateList(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    CoordinateList list;
    bool firstRow = true;
    int line = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view row = text.substr(start, end - start);
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        ++line;

        std::string ascii = AsciiNumberText(row);
        ReplaceAll(ascii, kFullWidthComma, ',');
        ReplaceAll(ascii, kFullWidthSemicolon, ';');
        const std::vector<std::string_view> cells = Cells(ascii);
        if (cells.empty()) continue;
        if (const auto point = TwoNumbers(cells)) {
            list.rows.push_back({line, *point});
        } else if (!(firstRow && !HasNumber(cells))) {
            list.rows.clear();
            list.badLine = line;
            list.badText = TrimBlanks(row);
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
    if (list.badLine > 0) {
        outcome.status = Status::BadRow;
        outcome.message =
            RowName(list.badLine) + kMsgCoordinateRowBad + Quoted(list.badText) + kMsgCoordinateRowBadTail;
        return outcome;
    }
    if (list.rows.empty()) {
        outcome.message = kMsgCoordinatesNone;
        return outcome;
    }
    BoltTable extended = table;
    for (const CoordinateRow& row : list.rows) {
        switch (extended.Add(row.point)) {
            case BoltTable::Edit::Done:
                ++outcome.added;
                break;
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

std::string WriteCoordinateCsv(const BoltTable& table) {
    std::string csv(kByteOrderMark);
    csv += kCoordinateCsvHeading;
    csv += "\r\n";
    for (const BoltPoint& bolt : table.points()) csv += FormatShortest(bolt.x) + "," + FormatShortest(bolt.y) + "\r\n";
    return csv;
}

}  // namespace vemo

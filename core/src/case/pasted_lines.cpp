#include "case/pasted_lines.h"

#include <algorithm>

#include "vemo/number_parse.h"

namespace vemo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";      // ，
constexpr std::string_view kFullWidthSemicolon = "\xEF\xBC\x9B";  // ；
constexpr std::size_t kQuotedCharacters = 40;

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
std::vector<std::string> Cells(std::string_view row, bool& separated) {
    std::vector<std::string> cells;
    char separator = '\0';
    for (char candidate : {'\t', ';', ','}) {
        if (row.find(candidate) != std::string_view::npos) {
            separator = candidate;
            break;
        }
    }
    separated = separator != '\0';
    if (!separated) {
        for (std::size_t pos = 0; pos < row.size();) {
            while (pos < row.size() && IsBlank(row[pos])) ++pos;
            const std::size_t start = pos;
            while (pos < row.size() && !IsBlank(row[pos])) ++pos;
            if (pos > start) cells.emplace_back(row.substr(start, pos - start));
        }
        return cells;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = row.find(separator, start);
        std::string_view cell = TrimBlanks(row.substr(start, end == std::string_view::npos ? end : end - start));
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
            cell = TrimBlanks(cell.substr(1, cell.size() - 2));
        cells.emplace_back(cell);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    while (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

}  // namespace

PastedLineReader::PastedLineReader(std::string_view text, std::size_t offset, int line)
    : text_(text), next_(offset), lineStart_(offset), line_(line - 1) {
    if (offset == 0 && text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) next_ = kByteOrderMark.size();
}

bool PastedLineReader::NextRow(std::string_view& row) {
    if (next_ > text_.size()) return false;
    lineStart_ = next_;
    std::size_t end = next_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    row = text_.substr(next_, end - next_);
    next_ = end + (text_.substr(end, 2) == "\r\n" ? 2 : 1);
    ++line_;
    return true;
}

bool PastedLineReader::Next(PastedLine& pasted) {
    for (std::string_view row; NextRow(row);) {
        pasted = SplitPastedLine(row, line_);
        if (!pasted.cells.empty()) return true;
    }
    return false;
}

PastedLine SplitPastedLine(std::string_view row, int line) {
    std::string ascii = AsciiNumberText(row);
    ReplaceAll(ascii, kFullWidthComma, ',');
    ReplaceAll(ascii, kFullWidthSemicolon, ';');
    PastedLine pasted{line, TrimBlanks(row), {}, false};
    pasted.cells = Cells(ascii, pasted.separated);
    return pasted;
}

std::string FirstPastedCell(std::string_view row) {
    // AsciiNumberText maps one character at a time and makes no separator, so
    // the separator Cells would split by is found in the row as it stands.
    const auto first = [row](char ascii, std::string_view fullWidth) {
        return std::min(row.find(ascii), fullWidth.empty() ? std::string_view::npos : row.find(fullWidth));
    };
    std::size_t end = first('\t', {});
    if (end == std::string_view::npos) end = first(';', kFullWidthSemicolon);
    if (end == std::string_view::npos) end = first(',', kFullWidthComma);
    if (end == std::string_view::npos) {
        const std::string ascii = AsciiNumberText(row);
        const std::string_view cells = TrimBlanks(ascii);
        return std::string(cells.substr(0, std::find_if(cells.begin(), cells.end(), IsBlank) - cells.begin()));
    }
    std::string ascii = AsciiNumberText(row.substr(0, end));
    // Split by tabs or semicolons, the cell may hold a full-width comma or
    // semicolon, which a split line reads as its ASCII twin.
    ReplaceAll(ascii, kFullWidthComma, ',');
    ReplaceAll(ascii, kFullWidthSemicolon, ';');
    std::string_view cell = TrimBlanks(ascii);
    if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        cell = TrimBlanks(cell.substr(1, cell.size() - 2));
    return std::string(cell);
}

std::vector<PastedLine> SplitPastedLines(std::string_view text) {
    std::vector<PastedLine> lines;
    PastedLineReader reader(text);
    for (PastedLine pasted; reader.Next(pasted);) lines.push_back(std::move(pasted));
    return lines;
}

std::string QuotedForMessage(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > kQuotedCharacters) {
            return std::string(text.substr(0, i)) + "…";
        }
    }
    return std::string(text);
}

}  // namespace vemo

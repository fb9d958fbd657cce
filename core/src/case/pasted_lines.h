#pragma once

#include <string>
#include <string_view>
#include <vector>

// Tables as spreadsheets, drawings and text files hand them over: one row a
// line, its cells split by tabs (what Excel and WPS copy), semicolons or
// commas (CSV files; full-width ；and ，too) or runs of blanks (lists and the
// tables of analysis programs).

namespace vemo {

struct PastedLine {
    int line = 0;           // 1-based line of the text
    std::string_view text;  // the line as it stands, blanks around it dropped
    // The cells, what a Chinese input method types for a number read as its
    // ASCII twin (AsciiNumberText), blanks around each and one pair of double
    // quotes dropped, empty cells at the end of the line dropped.
    std::vector<std::string> cells;
    // Split by a tab, semicolon or comma: a cell may be empty. Split by
    // blanks, every cell holds something.
    bool separated = false;
};

// The lines that hold a cell, in order. Lines end with \n, \r\n or \r and are
// numbered as lines of the text; a UTF-8 byte-order mark in front is skipped.
// A line is split by tabs when it has one, else by semicolons, else by
// commas, else by runs of blanks.
std::vector<PastedLine> SplitPastedLines(std::string_view text);

// The same lines one at a time, for a table too long to hold split whole.
// Next() gives the next line that holds a cell, false at the end; offset()
// is where that line starts in the text the reader was given. Started at an
// offset with the number of the line there, it reads on from that line.
class PastedLineReader {
public:
    explicit PastedLineReader(std::string_view text, std::size_t offset = 0, int line = 1);
    bool Next(PastedLine& pasted);
    // The next line as it stands, blank or not, for a reader that splits only
    // some of them; line() is its number.
    bool NextRow(std::string_view& row);
    std::size_t offset() const { return lineStart_; }
    int line() const { return line_; }

private:
    std::string_view text_;
    std::size_t next_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 0;
};

// One line split as the readers split it.
PastedLine SplitPastedLine(std::string_view row, int line);

// The first cell of the line as SplitPastedLine gives it, found without
// splitting the rest of the line; empty when that cell is empty or the line
// has none.
std::string FirstPastedCell(std::string_view row);

// A line or a cell for a message: at most 40 characters, then "…".
std::string QuotedForMessage(std::string_view text);

}  // namespace vemo

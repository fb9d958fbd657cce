#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vemo/bolt_table.h"

namespace vemo {

// Bolt coordinates as spreadsheets, drawings and text files hold them: one
// bolt a row, x then y. What Excel and WPS copy (cells split by tabs), CSV
// files (commas, or semicolons) and coordinate lists (blanks) all read.
//
// Rows end with \n, \r\n or \r; blank rows are ignored and rows are numbered
// as lines of the text, from 1. A row's cells are split by tabs when it has
// one, else by semicolons, else by commas (full-width ；and ，too), else by
// runs of blanks; blanks around a cell and one pair of double quotes are
// dropped, and empty cells at the end of a row ignored. A cell must be a
// number and nothing else (ParseWholeNumber: full-width digits are read as in
// the fields; "1,234" or "12mm" is no number). The first row that is not blank
// is a heading and skipped when none of its cells is a number ("X\tY").
// A UTF-8 byte-order mark in front is skipped.

inline constexpr const char* kCoordinateCsvHeading = "X(mm),Y(mm)";
// Before a list's own message (CoordinateAppend::message) when it came from
// a file: the head, the file's name, the separator.
inline constexpr const char* kMsgImportHead = "导入“";
inline constexpr const char* kMsgImportSeparator = "”：";

struct CoordinateRow {
    int line = 0;
    BoltPoint point;
};

struct CoordinateList {
    std::vector<CoordinateRow> rows;
    int badLine = 0;      // the first row that is not two finite numbers; 0 if none
    std::string badText;  // that row as it stands
};

CoordinateList ReadCoordinateList(std::string_view text);

struct CoordinateAppend {
    enum class Status {
        Appended,       // every row was added or skipped as a duplicate
        NoCoordinates,  // no row, or a heading only
        BadRow,         // a row is not two finite numbers
        TooMany,        // the table would pass kMaxBolts bolts
    };
    Status status = Status::NoCoordinates;
    int added = 0;
    std::vector<int> duplicateLines;  // rows skipped: a bolt already stood there
    std::string message;              // UTF-8, for the user, in every case
};

// Appends the rows of a coordinate list in order, each under the duplicate
// rule of Add (a row equal to a bolt already in the table, or to an earlier
// row, is skipped). All or nothing: when a row is not two finite numbers, or
// the bolts would pass kMaxBolts, the table is left as it was and the message
// names the first such row.
CoordinateAppend AppendCoordinates(BoltTable& table, std::string_view text);

// The table as a CSV file that Excel opens as UTF-8: a byte-order mark, the
// heading kCoordinateCsvHeading, then x,y per bolt as the shortest texts that
// read back as the same doubles; lines end with \r\n. ReadCoordinateList
// reads it back to the same points.
std::string WriteCoordinateCsv(const BoltTable& table);

}  // namespace vemo

#include "vemo/coordinate_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vemo/messages.h"

namespace vemo {
namespace {

using Status = CoordinateAppend::Status;

std::vector<BoltPoint> Points(const BoltTable& table) { return {table.points().begin(), table.points().end()}; }

BoltTable TableOf(const std::vector<BoltPoint>& points) {
    BoltTable table;
    table.Replace(points);
    return table;
}

struct ListCase {
    const char* name;
    const char* text;
    std::vector<BoltPoint> points;
    int badLine;  // 0: every row read
};

class ListTable : public testing::TestWithParam<ListCase> {};

TEST_P(ListTable, ReadsRowsOrNamesTheFirstBadOne) {
    const ListCase& c = GetParam();
    const CoordinateList list = ReadCoordinateList(c.text);
    EXPECT_EQ(list.badLine, c.badLine);
    std::vector<BoltPoint> read;
    for (const CoordinateRow& row : list.rows) read.push_back(row.point);
    EXPECT_EQ(read, c.badLine == 0 ? c.points : std::vector<BoltPoint>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListTable,
    testing::Values(
        ListCase{"MixedSeparators", "1\t2\n3,4\n5 6", {{1, 2}, {3, 4}, {5, 6}}, 0},
        ListCase{"ExcelCopy", "X\tY\r\n0\t0\r\n100\t-50.5\r\n", {{0, 0}, {100, -50.5}}, 0},
        ListCase{"CsvWithByteOrderMarkAndQuotes", "\xEF\xBB\xBF\"x\",\"y\"\n\"1.5\", \"2\"\n", {{1.5, 2}}, 0},
        ListCase{"SemicolonsAndBlankRows", "\n 1 ; 2 \n\n\r3;4;\n", {{1, 2}, {3, 4}}, 0},
        ListCase{"CadListWithRuns", "  10.0000    20.0000\n  -1e2   +.5", {{10, 20}, {-100, 0.5}}, 0},
        ListCase{"FullWidth", "１００，２００\n－１２．５；３\n７\u3000８", {{100, 200}, {-12.5, 3}, {7, 8}}, 0},
        ListCase{"OldMacLineEnds", "1 2\r3 4", {{1, 2}, {3, 4}}, 0}, ListCase{"HeadingOnly", "X坐标\tY坐标\n", {}, 0},
        ListCase{"Empty", "", {}, 0}, ListCase{"ThreeNumbers", "1 2\n3 4 5\n6 7", {}, 2},
        ListCase{"OneNumber", "1 2\n3", {}, 2}, ListCase{"UnitInCell", "0 0\n1mm 2mm", {}, 2},
        ListCase{"ThousandsSeparatorInExcelRow", "1,234.5\t2", {}, 1}, ListCase{"EmptyMiddleCell", "1,,2", {}, 1},
        ListCase{"SecondHeading", "x y\nx y\n1 2", {}, 2}, ListCase{"HeadingOfWords", "点1 点2\n1 2", {{1, 2}}, 0},
        ListCase{"FirstRowHalfNumbers", "x 1\n1 2", {}, 1}, ListCase{"NotFinite", "1 2\n1e999 0", {}, 2},
        ListCase{"InfinityWord", "inf 0", {}, 1}, ListCase{"LinesCountBlankRows", "\n\n1 2\n\nfoo bar baz\n", {}, 5}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(CoordinateList, BadRowIsQuotedAsItStands) {
    const CoordinateList list = ReadCoordinateList("0 0\n  12mm,\t 3 \n");
    EXPECT_EQ(list.badLine, 2);
    EXPECT_EQ(list.badText, "12mm,\t 3");
}

struct AppendCase {
    const char* name;
    std::vector<BoltPoint> before;
    std::string text;
    Status status;
    std::vector<BoltPoint> after;
    std::vector<int> duplicateLines;
    std::string message;
};

class AppendTable : public testing::TestWithParam<AppendCase> {};

TEST_P(AppendTable, AppendsAllOrNothing) {
    const AppendCase& c = GetParam();
    BoltTable table = TableOf(c.before);
    const CoordinateAppend outcome = AppendCoordinates(table, c.text);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(Points(table), c.after);
    EXPECT_EQ(outcome.duplicateLines, c.duplicateLines);
    EXPECT_EQ(outcome.message, c.message);
}

std::vector<BoltPoint> Row(int count, double y = 0) {
    std::vector<BoltPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({double(i), y});
    return points;
}

std::string Lines(int from, int count, double y = 0) {
    std::string text;
    for (int i = from; i < from + count; ++i) text += std::to_string(i) + "\t" + std::to_string(int(y)) + "\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendTable,
    testing::Values(
        AppendCase{
            "ThreeAdded", {}, "1\t2\n3,4\n5 6", Status::Appended, {{1, 2}, {3, 4}, {5, 6}}, {}, "已添加3个螺栓。"},
        AppendCase{"DuplicatesSkipped",
                   {{3, 4}},
                   "x,y\n1,2\n3,4\n1,2.0\n7,8",
                   Status::Appended,
                   {{3, 4}, {1, 2}, {7, 8}},
                   {3, 4},
                   "已添加2个螺栓。第3、4行与已有螺栓重合，已跳过。"},
        AppendCase{"ManyDuplicatesListedShort",
                   Row(12),
                   Lines(0, 12) + "100 100\n",
                   Status::Appended,
                   [] {
                       auto after = Row(12);
                       after.push_back({100, 100});
                       return after;
                   }(),
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                   "已添加1个螺栓。第1、2、3、4、5、6、7、8、9、10行等12行与已有螺栓重合，已跳过。"},
        AppendCase{"BadRowChangesNothing",
                   {{9, 9}},
                   "1 2\n3 4 5",
                   Status::BadRow,
                   {{9, 9}},
                   {},
                   "第2行不是X、Y两个数：“3 4 5”。未添加任何螺栓。"},
        AppendCase{"LongBadRowShortened",
                   {},
                   "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20",
                   Status::BadRow,
                   {},
                   {},
                   "第1行不是X、Y两个数：“1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 1…”。未添加任何螺栓。"},
        AppendCase{"NothingToAdd", {{9, 9}}, "X Y\n\n", Status::NoCoordinates, {{9, 9}}, {}, kMsgCoordinatesNone},
        AppendCase{"AHundredAndOneRefused",
                   {},
                   Lines(0, 101),
                   Status::TooMany,
                   {},
                   {},
                   "第101行将是第101个螺栓，超过上限100个。未添加任何螺栓。"},
        AppendCase{"PastTheLimitOnTopOfABoltTable",
                   Row(98, 1),
                   Lines(0, 3),
                   Status::TooMany,
                   Row(98, 1),
                   {},
                   "第3行将是第101个螺栓，超过上限100个。未添加任何螺栓。"},
        AppendCase{"DuplicatesDoNotCountAgainstTheLimit", Row(99), (Lines(0, 99) + "500 0\n"), Status::Appended,
                   [] {
                       auto after = Row(99);
                       after.push_back({500, 0});
                       return after;
                   }(),
                   [] {
                       std::vector<int> lines;
                       for (int i = 1; i <= 99; ++i) lines.push_back(i);
                       return lines;
                   }(),
                   "已添加1个螺栓。第1、2、3、4、5、6、7、8、9、10行等99行与已有螺栓重合，已跳过。"}),
    [](const testing::TestParamInfo<AppendCase>& info) { return std::string(info.param.name); });

TEST(CoordinateList, CsvExportReadsBackToTheSameDoubles) {
    const BoltTable table = TableOf({{0.1 + 0.2, -0.0}, {1.0 / 3.0, 1e-300}, {-75.5, 12345678901234567890.0}});
    const std::string csv = WriteCoordinateCsv(table);
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(csv.substr(3, csv.find('\n') - 2), "X(mm),Y(mm)\r\n");
    EXPECT_NE(csv.find("\r\n0.30000000000000004,-0\r\n"), std::string::npos) << csv;
    BoltTable reread;
    ASSERT_EQ(AppendCoordinates(reread, csv).status, Status::Appended);
    ASSERT_EQ(reread.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reread[i], table[i]);
        EXPECT_EQ(std::signbit(reread[i].y), std::signbit(table[i].y));
    }
}

}  // namespace
}  // namespace vemo

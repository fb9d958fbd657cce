#include "vemo/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "vemo/messages.h"
#include "vemo/number_parse.h"

namespace vemo {
namespace {

std::vector<BoltPoint> TableOf(const BoltTable& table) { return {table.points().begin(), table.points().end()}; }

struct GridCase {
    const char* name;
    const char* rows;
    const char* columns;
    const char* rowSpacing;
    const char* columnSpacing;
    std::vector<BoltPoint> table;
};

class GridTable : public testing::TestWithParam<GridCase> {};

TEST_P(GridTable, ReplacesTheTableRowByRow) {
    const GridCase& c = GetParam();
    BoltTable table;
    table.Add({9, 9});
    const auto refusal = GenerateGrid(table, ParseNumber(c.rows), ParseNumber(c.columns), ParseNumber(c.rowSpacing),
                                      ParseNumber(c.columnSpacing));
    ASSERT_FALSE(refusal.has_value()) << *refusal;
    EXPECT_EQ(TableOf(table), c.table);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridTable,
    testing::Values(
        GridCase{"TwoByThree", "2", "3", "80", "100", {{0, 0}, {100, 0}, {200, 0}, {0, 80}, {100, 80}, {200, 80}}},
        GridCase{"FractionalSpacing", "1", "4", "0", "75.5", {{0, 0}, {75, 0}, {151, 0}, {226, 0}}},
        GridCase{"NegativeSpacing", "1", "4", "0", "-75.5", {{0, 0}, {-75, 0}, {-151, 0}, {-226, 0}}},
        GridCase{"CoincidentAllowed", "1", "4", "0", "0.5", {{0, 0}, {0, 0}, {1, 0}, {1, 0}}},
        GridCase{"CountsTruncated", "2.9", "2", "10", "10", {{0, 0}, {10, 0}, {0, 10}, {10, 10}}},
        GridCase{"ZeroRows", "0", "5", "10", "10", {}}, GridCase{"NegativeColumns", "3", "-2", "10", "10", {}},
        GridCase{"TextRows", "abc", "5", "10", "10", {}}, GridCase{"HugeCountOtherZero", "1e10", "0", "10", "10", {}},
        GridCase{"AHundred", "10", "10", "1", "1",
                 [] {
                     std::vector<BoltPoint> t;
                     for (int i = 0; i < 10; ++i)
                         for (int j = 0; j < 10; ++j) t.push_back({double(j), double(i)});
                     return t;
                 }()}),
    [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

struct RefusedGrid {
    const char* name;
    double rows, columns, rowSpacing, columnSpacing;
    const char* message;
};

class GridRefusal : public testing::TestWithParam<RefusedGrid> {};

TEST_P(GridRefusal, ChangesNothing) {
    const RefusedGrid& c = GetParam();
    BoltTable table;
    table.Add({9, 9});
    table.Add({8, 8});
    const BoltTable before = table;
    const auto refusal = GenerateGrid(table, c.rows, c.columns, c.rowSpacing, c.columnSpacing);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, c.message);
    EXPECT_EQ(TableOf(table), TableOf(before));
}

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Cases, GridRefusal,
                         testing::Values(RefusedGrid{"ElevenByTen", 11, 10, 10, 10, kMsgGridTooMany},
                                         RefusedGrid{"HugeCounts", 1e10, 1e10, 10, 10, kMsgGridTooMany},
                                         RefusedGrid{"InfiniteCount", kInf, 2, 10, 10, kMsgGridTooMany},
                                         RefusedGrid{"InfiniteSpacing", 2, 2, kInf, 10, kMsgGridOutOfRange},
                                         RefusedGrid{"BeyondInt32", 1, 3, 10, 2e9, kMsgGridOutOfRange},
                                         RefusedGrid{"NegativeBeyondInt32", 1, 3, 10, -1.1e9, kMsgGridOutOfRange}),
                         [](const testing::TestParamInfo<RefusedGrid>& info) { return std::string(info.param.name); });

struct CountCase {
    const char* rows;
    const char* columns;
    bool refused;
};

class GridCounts : public testing::TestWithParam<CountCase> {};

TEST_P(GridCounts, AreWholeNumbersOfAtLeastOne) {
    const CountCase& c = GetParam();
    const auto refusal = GridCountRefusal(c.rows, c.columns);
    EXPECT_EQ(refusal.has_value(), c.refused) << c.rows << " x " << c.columns;
    if (refusal) {
        EXPECT_EQ(*refusal, kMsgGridCountNotWhole);
    }
}

INSTANTIATE_TEST_SUITE_P(Typed, GridCounts,
                         testing::Values(CountCase{"2", "3", false}, CountCase{" 1 ", "１０", false},
                                         CountCase{"2.0", "1e1", false}, CountCase{"11", "10", false},
                                         CountCase{"行", "3", true}, CountCase{"abc", "3", true},
                                         CountCase{"-2", "3", true}, CountCase{"2", "0", true},
                                         CountCase{"2.5", "3", true}, CountCase{"2abc", "3", true},
                                         CountCase{"2", "", true}, CountCase{"1e999", "1", true},
                                         CountCase{"0.5", "1", true}));

TEST(Grid, LargestCoordinatesThatFit) {
    BoltTable table;
    ASSERT_FALSE(GenerateGrid(table, 1, 2, 0, 2147483647.9).has_value());
    EXPECT_EQ(table[1].x, 2147483647.0);
    ASSERT_FALSE(GenerateGrid(table, 1, 2, 0, -2147483648.9).has_value());
    EXPECT_EQ(table[1].x, -2147483648.0);
}

}  // namespace
}  // namespace vemo

#include "vemo/bolt_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "vemo/bolt_group_state.h"
#include "vemo/number_parse.h"

namespace vemo {
namespace {

using Edit = BoltTable::Edit;

std::vector<BoltPoint> Points(const BoltTable& table) { return {table.points().begin(), table.points().end()}; }

BoltTable FullTable() {
    BoltTable table;
    for (int i = 0; i < kMaxBolts; ++i) EXPECT_EQ(table.Add({1.0 * i, 0.0}), Edit::Done);
    return table;
}

TEST(BoltGroupState, StartsEmpty) {
    const BoltGroupState state;
    EXPECT_TRUE(state.bolts.empty());
    EXPECT_EQ(state.calcType, CalcType::Shear);
    EXPECT_EQ(state.boltKind, BoltKind::HighStrength);
    EXPECT_EQ(state.quickModelApplied, 0);
    EXPECT_TRUE(state.report.empty());
}

TEST(BoltTable, DuplicatesAreExactEqualityOverTheTableOnly) {
    BoltTable table;
    ASSERT_EQ(table.Add({ParseNumber("1"), ParseNumber("2")}), Edit::Done);
    ASSERT_EQ(table.Add({ParseNumber("1.0001"), 2.0}), Edit::Done);
    EXPECT_EQ(table.Add({ParseNumber("1.0"), ParseNumber("2.00")}), Edit::Duplicate);
    EXPECT_TRUE(table.Contains({1.0001, 2.0}));
    EXPECT_FALSE(table.Contains({ParseNumber("1.0002"), 2.0}));
    // A deleted bolt's place is no longer taken.
    ASSERT_EQ(table.Delete(1), Edit::Done);
    EXPECT_FALSE(table.Contains({1.0001, 2.0}));
    EXPECT_EQ(Points(table), (std::vector<BoltPoint>{{1, 2}}));
}

TEST(BoltTable, AFullTableRefusesANewBoltButStillNamesADuplicateFirst) {
    BoltTable table = FullTable();
    EXPECT_EQ(table.Add({0.0, 0.0}), Edit::Duplicate);
    EXPECT_EQ(table.Add({-1.0, 0.0}), Edit::Full);
    EXPECT_EQ(table.size(), kMaxBolts);
}

TEST(BoltTable, ModifyAndDeleteKeepTheOrderAndRefuseWhatNamesNoBolt) {
    BoltTable table;
    for (double x : {1.0, 2.0, 3.0}) table.Add({x, 0.0});
    EXPECT_EQ(table.Modify(1, {3.0, 0.0}), Edit::Duplicate);
    EXPECT_EQ(table.Modify(1, {9.0, 9.0}), Edit::Done);
    EXPECT_EQ(table.Modify(3, {5.0, 5.0}), Edit::NoSuchBolt);
    EXPECT_EQ(table.Modify(-1, {5.0, 5.0}), Edit::NoSuchBolt);
    EXPECT_EQ(table.Delete(3), Edit::NoSuchBolt);
    EXPECT_EQ(Points(table), (std::vector<BoltPoint>{{1, 0}, {9, 9}, {3, 0}}));
    EXPECT_EQ(table.Delete(0), Edit::Done);
    EXPECT_EQ(Points(table), (std::vector<BoltPoint>{{9, 9}, {3, 0}}));
    table.Clear();
    EXPECT_TRUE(table.empty());
}

TEST(BoltTable, ReplaceTakesTheWholeListOrNothing) {
    BoltTable table;
    table.Add({7.0, 7.0});
    const std::vector<BoltPoint> tooMany(kMaxBolts + 1);
    EXPECT_EQ(table.Replace(tooMany), Edit::TooMany);
    EXPECT_EQ(Points(table), (std::vector<BoltPoint>{{7, 7}}));
    const std::vector<BoltPoint> twice{{1, 1}, {1, 1}};
    EXPECT_EQ(table.Replace(twice), Edit::Done);
    EXPECT_EQ(Points(table), twice);
}

}  // namespace
}  // namespace vemo

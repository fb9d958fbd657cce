/*
 * Tests BoltTable, whose edits return an Edit code and change the table only when the code is
 * Done. The cases cover exact-equality duplicates, the limit of kMaxBolts, index checks on Modify
 * and Delete, Replace taking the whole list or nothing, and the refusal of any coordinate that is
 * not finite.
 */
#include "vemo/bolt_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "vemo/calculation.h"
#include "vemo/number_parse.h"

namespace vemo {
namespace {

using Edit = BoltTable::Edit;

// Copies the table's points into a vector so they can be compared as a whole.
std::vector<BoltPoint> Points(const BoltTable& table) { return {table.points().begin(), table.points().end()}; }

// x runs 0, 1, … kMaxBolts−1 on y = 0, so every point is distinct and every Add must succeed.
BoltTable FullTable() {
    BoltTable table;
    for (int i = 0; i < kMaxBolts; ++i) EXPECT_EQ(table.Add({1.0 * i, 0.0}), Edit::Done);
    return table;
}

TEST(CalcCase, StartsEmpty) {
    const CalcCase fresh;
    EXPECT_TRUE(fresh.bolts.empty());
    EXPECT_EQ(fresh.type, CalcType::Shear);
    EXPECT_EQ(fresh.kind, BoltKind::HighStrength);
    EXPECT_EQ(fresh.loads, LoadTexts{});
    EXPECT_FALSE(fresh.check.has_value());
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

// The duplicate check comes before the full check. {0,0} equals the first bolt and gives
// Duplicate; {−1,0} is new and gives Full.
TEST(BoltTable, AFullTableRefusesANewBoltButStillNamesADuplicateFirst) {
    BoltTable table = FullTable();
    EXPECT_EQ(table.Add({0.0, 0.0}), Edit::Duplicate);
    EXPECT_EQ(table.Add({-1.0, 0.0}), Edit::Full);
    EXPECT_EQ(table.size(), kMaxBolts);
}

TEST(BoltTable, ModifyAndDeleteKeepTheOrderAndRefuseWhatNamesNoBolt) {
    BoltTable table;
    for (double x : {1.0, 2.0, 3.0}) table.Add({x, 0.0});
    // Moving bolt 1 onto the place bolt 2 holds is a duplicate. Indices 3 and −1 are both outside
    // a table of three.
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

// Too many points leave the table as it was. Replace does not refuse repeats within the new list
// itself.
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

// Each edit meets each kind of coordinate that is not a number the table can
// hold; whatever else would have refused the edit, it is refused as
// NotFinite, and the table is as it was.
struct NonFiniteEdit {
    const char* name;
    BoltTable (*start)();
    // Gets the table ready for the edit and then applies the edit with the bad point; the index or
    // list around that point is fixed for each case.
    std::function<Edit(BoltTable&, BoltPoint)> edit;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const NonFiniteEdit& e, std::ostream* os) { *os << e.name; }

BoltTable TwoBolts() {
    BoltTable table;
    table.Add({1, 1});
    table.Add({2, 2});
    return table;
}

const NonFiniteEdit kNonFiniteEdits[] = {
    {"AddToEmpty", [] { return BoltTable{}; }, [](BoltTable& t, BoltPoint p) { return t.Add(p); }},
    {"AddToFull", FullTable, [](BoltTable& t, BoltPoint p) { return t.Add(p); }},
    {"Modify", TwoBolts, [](BoltTable& t, BoltPoint p) { return t.Modify(1, p); }},
    {"ReplaceAmongFinite", TwoBolts,
     [](BoltTable& t, BoltPoint p) {
         const std::vector<BoltPoint> points{{0, 0}, p, {5, 5}};
         return t.Replace(points);
     }},
};

class NonFiniteCoordinate : public testing::TestWithParam<NonFiniteEdit> {};

// Each bad point is tried on a fresh copy of the start. operator== then shows that nothing
// changed, not even on the full table, where Full would otherwise be the answer.
TEST_P(NonFiniteCoordinate, IsRefusedAndTheTableKept) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // ParseNumber's infinity is what "1e999" typed in a field gives.
    const BoltPoint points[] = {{ParseNumber("1e999"), 0}, {0, -inf}, {nan, 1}, {1, nan}, {inf, inf}};
    const BoltTable start = GetParam().start();
    for (const BoltPoint point : points) {
        BoltTable table = start;
        EXPECT_EQ(GetParam().edit(table, point), Edit::NotFinite) << point.x << ", " << point.y;
        EXPECT_EQ(table, start);
    }
    // The largest finite coordinate is a coordinate like any other.
    BoltTable table = start;
    // Skipped for the full table, where any new bolt is refused as Full.
    if (table.size() < kMaxBolts) {
        EXPECT_EQ(GetParam().edit(table, {std::numeric_limits<double>::max(), -1e308}), Edit::Done);
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, NonFiniteCoordinate, testing::ValuesIn(kNonFiniteEdits),
                         [](const testing::TestParamInfo<NonFiniteEdit>& info) { return info.param.name; });

}  // namespace
}  // namespace vemo

/*
 * Tests BoltGroupState's starting values and HasBoltAt, which looks for a bolt at exactly a given
 * x and y among the first boltCount entries of bolts.
 */
#include "bolt_group_state.h"

#include <gtest/gtest.h>

#include "number_parse.h"

namespace vemo {
namespace {

TEST(BoltGroupState, StartsEmpty) {
    const BoltGroupState state;
    EXPECT_EQ(state.boltCount, 0);
    EXPECT_EQ(state.calcType, CalcType::Shear);
    EXPECT_EQ(state.boltKind, BoltKind::HighStrength);
    EXPECT_EQ(state.quickModelApplied, 0);
    EXPECT_TRUE(state.report.empty());
}

TEST(HasBoltAt, ExactEqualityOverTheGroupOnly) {
    BoltGroupState state;
    state.bolts[0] = {ParseNumber("1"), ParseNumber("2")};
    state.bolts[1] = {ParseNumber("1.0001"), 2.0};
    state.bolts[2] = {5.0, 5.0};  // beyond boltCount: not part of the group
    state.boltCount = 2;
    // "1.0" and "2.00" parse to the same doubles as "1" and "2", so they match exactly. 1.0002 is
    // not within any tolerance of 1.0001.
    EXPECT_TRUE(HasBoltAt(state, ParseNumber("1.0"), ParseNumber("2.00")));
    EXPECT_FALSE(HasBoltAt(state, ParseNumber("1.0002"), 2.0));
    EXPECT_TRUE(HasBoltAt(state, 1.0001, 2.0));
    EXPECT_FALSE(HasBoltAt(state, 5.0, 5.0));
}

}  // namespace
}  // namespace vemo

#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "bolt_group_state.h"
#include "calculation.h"
#include "gbk.h"

namespace vemo::testing_support {

inline BoltGroupState Group(std::initializer_list<BoltPoint> bolts, CalcType type = CalcType::Shear,
                            BoltKind kind = BoltKind::HighStrength) {
    BoltGroupState state;
    for (const BoltPoint& b : bolts) state.bolts[static_cast<std::size_t>(state.boltCount++)] = b;
    state.calcType = type;
    state.boltKind = kind;
    return state;
}

// The report of a run that must succeed, as UTF-8.
inline std::string ReportOf(BoltGroupState state, const LoadTexts& loads) {
    const CalcOutcome outcome = RunCalculation(state, loads);
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    return DecodeGbk(state.report);
}

// The part of a report between the centroid section and the wrapping's end.
inline std::string TypeSectionsOf(const std::string& report) {
    const std::string afterCentroid = report.substr(report.find(" mm", report.find("<br>yy＝[")) + 3);
    return afterCentroid.substr(0, afterCentroid.rfind("</font><p><p>"));
}

}  // namespace vemo::testing_support

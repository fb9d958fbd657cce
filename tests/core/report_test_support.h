#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "vemo/calculation.h"
#include "vemo/gbk.h"

namespace vemo::testing_support {

// A case of these bolts, taken as given, with no loads yet.
inline CalcCase Group(std::initializer_list<BoltPoint> bolts, CalcType type = CalcType::Shear,
                      BoltKind kind = BoltKind::HighStrength) {
    CalcCase c;
    c.bolts.Replace(std::span<const BoltPoint>(bolts.begin(), bolts.size()));
    c.type = type;
    c.kind = kind;
    return c;
}

inline CalcOutcome RunCase(CalcCase c, const LoadTexts& loads) {
    c.loads = loads;
    return Calculate(c);
}

// The report of a run that must succeed, as UTF-8.
inline std::string ReportOf(const CalcCase& c, const LoadTexts& loads) {
    const CalcOutcome outcome = RunCase(c, loads);
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Done) << outcome.message;
    return DecodeGbk(outcome.report);
}

// The part of a report between the centroid section and the wrapping's end.
inline std::string TypeSectionsOf(const std::string& report) {
    const std::string afterCentroid = report.substr(report.find(" mm", report.find("<br>yy＝[")) + 3);
    return afterCentroid.substr(0, afterCentroid.rfind("</font><p><p>"));
}

}  // namespace vemo::testing_support

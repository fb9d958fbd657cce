#pragma once

#include <optional>
#include <span>
#include <string>

#include "bolt_group_state.h"

// The frame that both calculation types share: input checks, load parsing,
// the two opening sections and the wrapping. The body is assembled as UTF-8
// and encoded to GBK once, when the document is complete.

namespace vemo {

// The three load fields exactly as typed (UTF-8, not trimmed).
struct LoadTexts {
    std::string n;
    std::string v;
    std::string m;
};

struct LoadInputs {
    std::string textN, textV, textM;
    double N = 0.0, V = 0.0, M = 0.0;  // kN, kN, kN*m
};

struct Centroid {
    double x = 0.0;
    double y = 0.0;
};

// The message that stops a run, or nullopt when the run may go on.
std::optional<std::string> CheckCalcInputs(const LoadTexts& texts, int boltCount);

LoadInputs ParseLoads(const LoadTexts& texts);

void AppendLoadEcho(std::string& body, const LoadInputs& loads);

// Appends the centroid section and gives the centroid.
Centroid AppendCentroidSection(std::string& body, std::span<const BoltPoint> bolts);

// Appends the terms "(v－ref)<sup>2</sup>" of every bolt joined by "＋" and
// gives their sum, accumulated in table order as d*d + sum.
double AppendSquaredDeviations(std::string& body, std::span<const BoltPoint> bolts,
                               double BoltPoint::*coordinate, double reference);

// A sum-of-squares section: the title, the terms, then "<br> ＝ sum mm<sup>2</sup>".
double AppendSquaredDeviationSection(std::string& body, const char* title, std::span<const BoltPoint> bolts,
                                     double BoltPoint::*coordinate, double reference);

// True when every bolt lies closer than the negligible distance to the
// reference along the coordinate: a sum of their squares is no divisor.
bool AllDistancesNegligible(std::span<const BoltPoint> bolts, double BoltPoint::*coordinate,
                            double reference);

// Replaces the body by the whole document: header, body, footer.
void WrapReport(std::string& body);

}  // namespace vemo

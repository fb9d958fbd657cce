#pragma once

#include <string>

#include "vemo/calculation.h"
#include "vemo/grid.h"
#include "vemo/number_format.h"

// The building the batch figures are measured on: an end plate of 5 × 4 bolts
// in tension, friction type, checked; every joint 30 combinations, basic and
// seismic in turn, forces of either sign that differ from joint to joint.
namespace vemo::bench {

inline constexpr int kRowsPerJoint = 30;

inline constexpr const char* kEndPlateDesignJson = R"({"format": "vemo-case", "version": 1,
 "type": "tension", "kind": "high-strength",
 "grid": {"rows": "5", "columns": "4", "rowSpacing": "80", "columnSpacing": "100"},
 "check": {"connection": "friction", "grade": "10.9S", "diameter": 20, "steel": "Q355",
           "frictionPlanes": 1, "surface": "grit", "hole": "standard"}}
)";

inline CalcCase EndPlateDesign() {
    CalcCase design;
    GenerateGrid(design.bolts, 5, 4, 80, 100);
    design.type = CalcType::Tension;
    design.check = CapacityCheckInputs{.surface = FayingSurface::Grit};
    return design;
}

// The joint's k-th row (from 1) as the table's line after the joint's name:
// "组合k,类别,N,V,M".
inline std::string JointRow(int joint, int k) {
    const char* category = k % 2 == 0 ? "地震" : "基本";
    return "组合" + FormatInt(k) + "," + category + "," + FormatInt((k * 7 + joint * 3) % 41 - 20) + "," +
           FormatInt((k * 13 + joint) % 37) + "," + FormatInt((k * 11 + joint * 5) % 53 - 26) + ".5";
}

// The table of joints J1 … Jn, with its heading, one joint's lines together.
inline std::string ForceTableText(int joints) {
    std::string text = "节点,组合,类别,N,V,M\r\n";
    for (int j = 1; j <= joints; ++j) {
        for (int k = 1; k <= kRowsPerJoint; ++k) text += "J" + FormatInt(j) + "," + JointRow(j, k) + "\r\n";
    }
    return text;
}

}  // namespace vemo::bench

#pragma once

#include <string>

#include "vemo/bolt_table.h"

namespace vemo {

enum class CalcType : int { Shear = 0, Tension = 1 };
enum class BoltKind : int { HighStrength = 0, Ordinary = 1 };

// What the dialogs share for the life of the program.
struct BoltGroupState {
    BoltTable bolts;
    CalcType calcType = CalcType::Shear;
    BoltKind boltKind = BoltKind::HighStrength;
    int quickModelApplied = 0;
    std::string report;  // GBK bytes of the last report
};

}  // namespace vemo

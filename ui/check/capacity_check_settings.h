#pragma once

#include "vemo/capacity_check.h"

class QSettings;

namespace vemo::ui {

// The capacity check as the desktop program keeps it between runs: whether
// it is on, and its inputs, which are kept while it is off too.
struct CapacityCheckSettings {
    bool enabled = false;
    CapacityCheckInputs inputs;

    bool operator==(const CapacityCheckSettings&) const = default;
};

// What a first run shows: the check off, a friction connection with blasted
// faying surfaces, and ∑t and a typed μ left empty for the user to fill in.
CapacityCheckSettings DefaultCapacityCheck();

// The last used check kept in settings (the keys of the case file's "check",
// under "capacityCheck/"). A value missing or not understood keeps the
// default's; the check's own validation judges the rest when it runs.
CapacityCheckSettings LoadCapacityCheck(const QSettings& settings);
void SaveCapacityCheck(QSettings& settings, const CapacityCheckSettings& check);

}  // namespace vemo::ui

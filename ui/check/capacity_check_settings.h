#pragma once

#include "vemo/check_fields.h"

class QSettings;

namespace vemo::ui {

// The capacity check as the desktop program keeps it between runs: whether
// it is on, and its inputs, which are kept while it is off too.
using CapacityCheckSettings = CheckSettings;

// The last used check kept in settings (the keys of the case file's "check",
// under "capacityCheck/"). A value missing or not understood keeps the
// default's (DefaultCheckSettings); the check's own validation judges the rest when it runs.
CapacityCheckSettings LoadCapacityCheck(const QSettings& settings);
void SaveCapacityCheck(QSettings& settings, const CapacityCheckSettings& check);

}  // namespace vemo::ui

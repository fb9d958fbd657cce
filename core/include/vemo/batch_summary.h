#pragma once

#include <string>
#include <string_view>

#include "vemo/batch.h"

// What a run of a building's joints is filed as, joint by joint as the run
// hands them back:
// - JSON: {"joints": [{"joint", "status": "done" | "refused", "message",
//   "rows", "governingRow", "governingRowName", "governingBolt", "maxForce",
//   "utilization", "passes", "detailingPasses"}]}, the numbers as the case
//   summary (CaseSummaryJson) gives them, null where a joint has none: a
//   refused joint has only its message and rows; without a check
//   utilization and passes are null; detailingPasses is null until the
//   design can check detailing.
// - CSV: the same columns under Chinese headings, UTF-8 with a byte-order
//   mark so that Excel opens it, lines ending in CR LF.

namespace vemo {

std::string BatchSummaryJsonHead();
// One joint's object; first says whether it is the first, which no comma precedes.
std::string BatchSummaryJsonJoint(const BatchJointResult& result, bool first);
std::string BatchSummaryJsonTail();

std::string BatchSummaryCsvHead();
std::string BatchSummaryCsvRow(const BatchJointResult& result);

// The joint's report file name: the name with what a file name cannot hold
// on Windows or POSIX (control characters, \ / : * ? " < > |, a name of a
// device such as CON, dots and blanks at the end) replaced by "_", cut to a
// length every file system takes, then ".htm".
std::string BatchReportFileName(std::string_view joint);

}  // namespace vemo

#pragma once

#include <vector>

#include "report/report_text.h"
#include "vemo/calc_outcome.h"

// The report's parts of a run with two load combinations or more.

namespace vemo {

struct CombinationSummary {
    const std::vector<RowOutcome>& rows;  // the rows run, in table order
    Gamma0 gamma0;
    bool checked;   // every row has its check
    int governing;  // index into rows
    int governingByForce;
};

// After the header: the number of rows, the section 荷载组合汇总 with one
// table row per combination (its number, name, situation, N, V and M as
// typed, the largest bolt force and its bolt, and with the check how the row
// is checked, its utilisation and 满足/不满足), the governing row marked; then
// "控制组合：第k组 名称", the row that governs by force where it is another,
// and with the check the verdict over every row.
void AppendCombinationSummary(ReportText& body, const CombinationSummary& summary);

// The heading of a row's derivation: the governing row's, or with every
// row's derivation written, each row's.
void AppendDerivationHeading(ReportText& body, const RowOutcome& row, bool everyRow);

}  // namespace vemo

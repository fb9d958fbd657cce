#pragma once

#include "report/report_text.h"
#include "vemo/calc_type.h"
#include "vemo/capacity_check.h"
#include "vemo/detailing_check.h"

// The parts of a checked report that the detailing check and the rules of
// the calculation add: l1 and η before the capacities, the 构造检查 block, the
// paragraph that states how the forces were taken, what the report does not
// check, and the warning on class C bolts in shear. None is written into a
// report without the check.

namespace vemo {

// "<p>长连接（第11.4.5条）…：l1＝…，η＝…", saying how l1 was taken or why it was not.
void AppendLongJointLine(ReportText& body, const CapacityCheckInputs& inputs, const DetailingResult& detailing);

// The cases of 11.4.4 and their factor f; nothing when there are none.
void AppendIncreaseLine(ReportText& body, const BoltCountIncreases& increases, int increase1000);

// The 构造检查 block: d0 and its basis, t, the edges, the member and the
// ends' rule, the table of items with l1 and η, the bolts on no line, and
// the verdict in its colour.
void AppendDetailingSection(ReportText& body, const CapacityCheckInputs& inputs, CalcType type,
                            const DetailingResult& detailing);

// 计算方法说明: how the calculation type takes the forces, how numbers are
// cut and rounded, and (timesGamma0) that the bolts' table lists forces
// before γ0 beside utilisations after it.
void AppendMethodNote(ReportText& body, CalcType type, BoltKind kind, bool timesGamma0);

// What the report does not check, with the clauses that do.
void AppendScopeLine(ReportText& body);

// The warning on class C bolts in shear.
void AppendClassCWarning(ReportText& body);

}  // namespace vemo

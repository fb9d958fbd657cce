#pragma once

#include <QFont>

#include <vector>

#include "results/report_export.h"
#include "vemo/batch_view.h"

class QIODevice;

namespace vemo::ui {

// The PDF of a building's joints: a contents page naming each joint with its
// verdict, utilisation and first page, then each joint's report as the
// results window shows it, refused joints with the page that says why.
// Reports are made again from the design and the table, one at a time.
// progress is told and may stop it, as WritePdfWithContents says.
bool WriteBatchPdf(const CalcCase& design, const ForceTable& table, const std::vector<BatchJointLine>& joints,
                   const QFont& font, QIODevice& device, const ReportExportInfo& info, const PdfProgress& progress);

}  // namespace vemo::ui

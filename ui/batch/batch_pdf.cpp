/*
 * Builds the batch PDF by giving WritePdfWithContents the number of joints and two callbacks. The
 * first makes one joint's report document when it is asked for. The second makes the contents
 * document once the first page of each report is known. Each report is made again from the design
 * and the force table by BatchJointReport, imported as a rich-text document and given the caller's
 * font, so no report needs to be kept.
 */
#include "batch/batch_pdf.h"

#include <QTextDocument>

#include "batch/batch_texts.h"
#include "results/html_view.h"

namespace vemo::ui {

namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// One table row per entry of joints, with its name, verdict, utilisation and first page.
// firstPages is indexed like joints and must hold at least as many entries. The cells are
// HTML-escaped, so a joint name holding < or & shows as typed.
std::unique_ptr<QTextDocument> Contents(const std::vector<BatchJointLine>& joints, const std::vector<int>& firstPages,
                                        const QFont& font) {
    QString html = QStringLiteral("<h2>") + QString::fromUtf8(kBatchContentsTitle) +
                   QStringLiteral("</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const char* title : kBatchContentsColumns) {
        html += QStringLiteral("<th>") + QString::fromUtf8(title) + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr>");
    for (std::size_t i = 0; i < joints.size(); ++i) {
        const auto& cells = joints[i].cells;
        const auto cell = [&](BatchColumn column) { return Utf8(cells[std::size_t(column)]).toHtmlEscaped(); };
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td align=\"right\">%3</td><td align=\"right\">%4</td></tr>")
                    .arg(cell(BatchColumn::Joint), cell(BatchColumn::Verdict), cell(BatchColumn::Utilisation),
                         QString::number(firstPages[i]));
    }
    html += QStringLiteral("</table>");
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font);
    document->setHtml(html);
    return document;
}

}  // namespace

bool WriteBatchPdf(const CalcCase& design, const ForceTable& table, const std::vector<BatchJointLine>& joints,
                   const QFont& font, QIODevice& device, const ReportExportInfo& info, const PdfProgress& progress) {
    // i is a position in joints, not in the force table; joints[i].index picks the table's joint
    // to report on.
    const auto report = [&](int i) {
        std::unique_ptr<QTextDocument> document =
            ImportReport(BatchJointReport(design, table, joints[std::size_t(i)].index));
        document->setDefaultFont(font);
        return document;
    };
    const auto contents = [&](const std::vector<int>& firstPages) { return Contents(joints, firstPages, font); };
    return WritePdfWithContents(static_cast<int>(joints.size()), report, contents, device, info, progress);
}

}  // namespace vemo::ui

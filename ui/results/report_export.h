#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "vemo/project_block.h"

class QIODevice;
class QPagedPaintDevice;
class QTextDocument;
class QTextTable;

// The report in the forms a 计算书 is assembled from: a standalone HTML page,
// a PDF with page header and page numbers, and an ODF text document that Word
// and WPS open. The report file itself is never changed: each form is made
// from what the results window shows.

namespace vemo::ui {

// What an export says about the report besides its body.
struct ReportExportInfo {
    QString baseName = QStringLiteral("螺栓计算书");     // the suggested file name, without extension
    QString title = QStringLiteral("螺栓计算书");        // the document's title
    QString author;                                      // who designed it; empty: nobody named
    QString subject = QStringLiteral("螺栓群连接计算");  // what it is about
    QString pageHeader;                                  // the project block in one line; empty: none
};

// The export info of a report calculated from the case saved at
// caseFilePath (empty: not saved yet) with its project block. The suggested
// name is the case file's, else the block's member or project (characters
// a file name cannot hold replaced by "_"); the title names the project and
// member, the author is the designer, and the page header holds every filled
// field of the block.
ReportExportInfo ExportInfoFor(const QString& caseFilePath, const ProjectBlock& project = {});

// Whether a table's row holds headings (<th>): every cell's text bold.
// Printing repeats such a first row on every page the table runs onto, and
// the ODF document marks it as the table's heading row.
bool IsHeadingRow(QTextTable& table, int row);

// The formats an export writes, each with the extension it adds.
enum class ExportFormat { Html, Pdf, Odt };

// path with the format's extension, added unless path already ends with one
// the format is known by (.htm or .html for HTML), in any letter case.
QString WithExtension(const QString& path, ExportFormat format);

// The report's markup as a browser or Qt reads it: its style attributes write
// "color=Brown" where CSS has "color:Brown", which both drop. Typed texts
// cannot open a style attribute (their quotes are escaped), so only the
// report's own styles change.
QString WithCssColours(const QString& html);

// The report file's GBK bytes as a standalone HTML document, in GBK: an html
// element, a head declaring the character set and the title, the colours in
// valid CSS, the layout sketch inline as SVG, no bullets before the bolts'
// blocks and the report's markup otherwise as it is.
QByteArray StandaloneHtml(const QByteArray& reportGbk, const QString& title);

// A copy of the shown document for paper: every px size in points at CSS's
// 96 px to the inch (a device lays out in its own dots, where 13px came out
// under 1 pt on a 1200 dpi PDF), long lines broken anywhere as the window
// breaks them.
std::unique_ptr<QTextDocument> PrintableCopy(const QTextDocument& shown);

// Prints the shown document on the device's pages: the title and page header
// above every page, "第 k 页 / 共 n 页" below it, no page break inside a
// paragraph that fits on a page. False when the device cannot be painted on.
bool PrintReport(const QTextDocument& shown, QPagedPaintDevice& device, const ReportExportInfo& info);

// The same as an A4 PDF, with the title, the author and the subject in its
// document information and its XMP metadata. False when the device cannot
// be written.
bool WritePdf(const QTextDocument& shown, QIODevice& device, const ReportExportInfo& info);

// A report of a PDF of several (WritePdfWithContents), made when it is
// printed: the index-th, from 0.
using ReportPart = std::function<std::unique_ptr<QTextDocument>(int index)>;
// The contents that open such a PDF, given the page (from 1) each report
// starts on.
using ContentsPart = std::function<std::unique_ptr<QTextDocument>(const std::vector<int>& firstPages)>;

// Told, as such a PDF is made, how many of its total steps are done (each
// report is laid out once to count its pages and once to paint them: 2 ·
// count steps); false stops the PDF, which then writes nothing.
using PdfProgress = std::function<bool(int done, int total)>;

// count reports in one A4 PDF as WritePdf writes one, after their contents:
// each from a new page, the pages numbered through, the contents naming
// where each report starts. Only one report is held at a time. False when
// the device cannot be written or progress stopped the PDF; nothing is then
// written to the device.
bool WritePdfWithContents(int count, const ReportPart& report, const ContentsPart& contents, QIODevice& device,
                          const ReportExportInfo& info, const PdfProgress& progress = {});

// Writes the shown document as an ODF text document (.odt, OdtPackage):
// styles, A4 pages with the project block above and the page numbers below,
// the title, tables with borders, colours and the sketch kept. False when
// the device cannot be written.
bool WriteOdt(const QTextDocument& shown, QIODevice& device, const ReportExportInfo& info);

}  // namespace vemo::ui

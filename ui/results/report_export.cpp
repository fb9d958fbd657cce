#include "results/report_export.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QTextTable>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "results/odt_writer.h"
#include "results/pdf_info.h"
#include "vemo/report_page.h"

namespace vemo::ui {

namespace {

constexpr double kPointsPerCssPixel = 72.0 / 96.0;
constexpr double kMarginMm = 15.0;
constexpr double kRunningTextPoints = 8.0;  // the page header and footer

QStringList ExtensionsOf(ExportFormat format) {
    switch (format) {
        case ExportFormat::Html:
            return {QStringLiteral("htm"), QStringLiteral("html")};
        case ExportFormat::Pdf:
            return {QStringLiteral("pdf")};
        case ExportFormat::Odt:
            break;
    }
    return {QStringLiteral("odt")};
}

// XMP metadata naming the title and the author (dc:creator), which PDF
// readers show as the document's properties.
QByteArray XmpMetadata(const ReportExportInfo& info) {
    const QString author = info.author.isEmpty()
                               ? QString()
                               : QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>")
                                     .arg(info.author.toHtmlEscaped());
    return QStringLiteral(
               "<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
               "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">"
               "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>%2"
               "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%3</rdf:li></rdf:Alt></dc:description>"
               "<xmp:CreatorTool>Vemo</xmp:CreatorTool><pdf:Producer>Vemo</pdf:Producer>"
               "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")
        .arg(info.title.toHtmlEscaped(), author, info.subject.toHtmlEscaped())
        .toUtf8();
}

// The lines above every page: the title, then the project block when filled.
QStringList HeaderLines(const ReportExportInfo& info) {
    QStringList lines{info.title};
    if (!info.pageHeader.isEmpty()) lines << info.pageHeader;
    return lines;
}

// A table's heading row as laid out: what stands above every page that
// starts inside the table's body.
struct RepeatedHeading {
    QRectF row;         // the heading row, in the document's coordinates
    double bodyBottom;  // where the table ends
};

std::vector<RepeatedHeading> HeadingRows(const QTextDocument& document) {
    std::vector<RepeatedHeading> headings;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->rows() < 2 || !IsHeadingRow(*table, 0)) continue;
        const QRectF box = layout->frameBoundingRect(table);
        const QTextTableFormat format = table->format();
        // The second row starts where its first line does, less its cell's padding.
        double secondRow = box.bottom();
        for (int column = 0; column < table->columns(); ++column) {
            const QTextBlock block = table->cellAt(1, column).firstCursorPosition().block();
            secondRow = std::min(secondRow, layout->blockBoundingRect(block).top());
        }
        secondRow -= format.cellPadding() + format.cellSpacing() / 2;
        headings.push_back({QRectF(box.left(), box.top(), box.width(), secondRow - box.top()), box.bottom()});
    }
    return headings;
}

// The heading that a page starting at start repeats, if any.
const RepeatedHeading* HeadingAt(const std::vector<RepeatedHeading>& headings, double start) {
    for (const RepeatedHeading& heading : headings) {
        if (start >= heading.row.bottom() && start < heading.bodyBottom - 1) return &heading;
    }
    return nullptr;
}

// Where each page of the laid out document ends, in its coordinates, the
// last at its end. A page ends early rather than inside a paragraph (a bolt's
// lines are one) or a table row; a paragraph longer than a page breaks
// between two of its lines. A page that starts inside a table's body has
// the room of the table's heading row less.
std::vector<double> PageEnds(const QTextDocument& document, double pageHeight,
                             const std::vector<RepeatedHeading>& headings) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const double end = layout->documentSize().height();
    std::vector<double> ends;
    double start = 0.0;
    for (;;) {
        const RepeatedHeading* heading = HeadingAt(headings, start);
        const double room = pageHeight - (heading ? heading->row.height() : 0.0);
        if (end - start <= room) break;
        const double full = start + room;
        double cut = full;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QRectF box = layout->blockBoundingRect(block);
            if (!(box.top() < full && box.bottom() > full)) continue;
            if (box.top() > start && box.height() < room) {
                cut = std::min(cut, box.top());
                continue;
            }
            const QTextLayout* lines = block.layout();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QRectF line = lines->lineAt(i).rect().translated(box.topLeft());
                if (line.top() > start && line.top() < full && line.bottom() > full) cut = std::min(cut, line.top());
            }
        }
        ends.push_back(cut);
        start = cut;
    }
    ends.push_back(end);
    return ends;
}

// A cell's text without a blank is one name or one number: it is never
// broken, and its column is as wide as it needs (the report's long sums, in
// paragraphs, still break anywhere).
void KeepCellTokensWhole(QTextDocument& document) {
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        if (!cursor.currentTable()) continue;
        const QString text = block.text();
        if (text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); })) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setNonBreakableLines(true);
        cursor.setBlockFormat(format);
    }
}

}  // namespace

bool IsHeadingRow(QTextTable& table, int row) {
    for (int column = 0; column < table.columns(); ++column) {
        const QTextBlock block = table.cellAt(row, column).firstCursorPosition().block();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().fontWeight() < QFont::Bold) return false;
        }
        if (block.text().isEmpty()) return false;
    }
    return true;
}

ReportExportInfo ExportInfoFor(const QString& caseFilePath, const ProjectBlock& project) {
    ReportExportInfo info;
    const QString caseName = QFileInfo(caseFilePath).completeBaseName();
    info.baseName = caseName.isEmpty() ? QString::fromStdString(ReportBaseName(project)) : caseName;
    info.title = QString::fromStdString(ReportTitle(project));
    info.subject = QString::fromStdString(ReportSubject(project));
    info.author = QString::fromStdString(project.designer);
    info.pageHeader = QString::fromStdString(vemo::ProjectBlockLine(project));
    return info;
}

QString WithExtension(const QString& path, ExportFormat format) {
    const QStringList extensions = ExtensionsOf(format);
    if (extensions.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive)) return path;
    return path + QLatin1Char('.') + extensions.front();
}

QString WithCssColours(const QString& html) { return QString::fromStdString(vemo::WithCssColours(html.toStdString())); }

QByteArray StandaloneHtml(const QByteArray& reportGbk, const QString& title) {
    return QByteArray::fromStdString(vemo::StandaloneHtml(
        std::string_view(reportGbk.constData(), std::size_t(reportGbk.size())), title.toStdString()));
}

std::unique_ptr<QTextDocument> PrintableCopy(const QTextDocument& shown) {
    std::unique_ptr<QTextDocument> copy(shown.clone());
    // Long sums have no blank to wrap at: a line may break anywhere, as the
    // window breaks it.
    QTextOption wrapping = shown.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    copy->setDefaultTextOption(wrapping);
    const auto inPoints = [&](QTextCharFormat format) {
        const double points = format.intProperty(QTextFormat::FontPixelSize) * kPointsPerCssPixel;
        format.clearProperty(QTextFormat::FontPixelSize);
        format.setFontPointSize(points);
        return format;
    };
    QFont font = copy->defaultFont();
    if (font.pixelSize() > 0) {
        font.setPointSizeF(font.pixelSize() * kPointsPerCssPixel);
        copy->setDefaultFont(font);
    }

    // Collected first: a new format can merge fragments under an iterator.
    struct Span {
        int position, length;
        QTextCharFormat format;
    };
    std::vector<Span> spans;
    std::vector<std::pair<int, QTextCharFormat>> blockFormats;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().hasProperty(QTextFormat::FontPixelSize)) {
            blockFormats.emplace_back(block.position(), inPoints(block.charFormat()));
        }
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().hasProperty(QTextFormat::FontPixelSize)) {
                spans.push_back({fragment.position(), fragment.length(), inPoints(fragment.charFormat())});
            }
        }
    }
    QTextCursor cursor(copy.get());
    for (const auto& [position, format] : blockFormats) {
        cursor.setPosition(position);
        cursor.setBlockCharFormat(format);
    }
    for (const Span& span : spans) {
        cursor.setPosition(span.position);
        cursor.setPosition(span.position + span.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(span.format);
    }
    return copy;
}

namespace {

// A document laid out for paper: the copy, its heading rows and where each
// of its pages ends.
struct LaidOutPages {
    std::unique_ptr<QTextDocument> copy;
    std::vector<RepeatedHeading> headings;
    std::vector<double> ends;
};

// The pages of a device as every printed report has them: the title and the
// page header above the body, the page number below it.
class PagePainter {
public:
    PagePainter(QPagedPaintDevice& device, const ReportExportInfo& info)
        : device_(device), header_(HeaderLines(info)) {}

    // Starts painting with the running text in documentFont's family.
    bool Begin(const QFont& documentFont) {
        if (!painter_.begin(&device_)) return false;
        QFont running = documentFont;
        running.setPointSizeF(kRunningTextPoints);
        painter_.setFont(running);
        metrics_.emplace(running, &device_);
        gap_ = metrics_->lineSpacing() * 0.6;
        headerHeight_ = metrics_->lineSpacing() * double(header_.size()) + gap_;
        const double footerHeight = metrics_->lineSpacing() + gap_;
        body_ = QSizeF(device_.width(), device_.height() - headerHeight_ - footerHeight);
        return true;
    }
    bool End() { return painter_.end(); }

    LaidOutPages LayOut(const QTextDocument& shown) const {
        LaidOutPages pages{PrintableCopy(shown), {}, {}};
        KeepCellTokensWhole(*pages.copy);
        pages.copy->documentLayout()->setPaintDevice(&device_);
        pages.copy->setTextWidth(body_.width());
        pages.headings = HeadingRows(*pages.copy);
        pages.ends = PageEnds(*pages.copy, body_.height(), pages.headings);
        return pages;
    }

    // Paints the laid out document from a new page (but the first of all),
    // its pages numbered from firstPage + 1 of totalPages.
    void Paint(const LaidOutPages& pages, int firstPage, int totalPages) {
        const double width = device_.width();
        const double lineSpacing = metrics_->lineSpacing();
        double start = 0.0;
        for (std::size_t page = 0; page < pages.ends.size(); ++page) {
            if (painted_++ != 0) device_.newPage();
            painter_.setPen(Qt::black);
            for (qsizetype line = 0; line < header_.size(); ++line) {
                const QRectF lineRect(0, lineSpacing * double(line), width, lineSpacing);
                painter_.drawText(lineRect, Qt::AlignLeft | Qt::AlignVCenter,
                                  metrics_->elidedText(header_[line], Qt::ElideRight, width));
            }
            painter_.drawLine(QPointF(0, headerHeight_ - gap_ / 2), QPointF(width, headerHeight_ - gap_ / 2));

            const double pageEnd = pages.ends[page];
            // Blocks that only touch the slice are not drawn at all, so that the
            // page holds no hidden text for a reader to find or copy.
            const auto drawSlice = [&](const QRectF& slice, double top) {
                painter_.save();
                painter_.translate(0, top - slice.top());
                painter_.setClipRect(slice);
                QAbstractTextDocumentLayout::PaintContext context;
                context.clip = slice.adjusted(0, 1, 0, -1);
                pages.copy->documentLayout()->draw(&painter_, context);
                painter_.restore();
            };
            double top = headerHeight_;
            // A page that starts inside a table's body opens with its heading row.
            if (const RepeatedHeading* heading = HeadingAt(pages.headings, start)) {
                drawSlice(QRectF(0, heading->row.top(), body_.width(), heading->row.height()), top);
                top += heading->row.height();
            }
            drawSlice(QRectF(0, start, body_.width(), pageEnd - start), top);
            start = pageEnd;

            const QRectF footer(0, device_.height() - lineSpacing, width, lineSpacing);
            painter_.drawText(footer, Qt::AlignCenter,
                              QString::fromUtf8(kPageNumberHead) + QString::number(firstPage + int(page) + 1) +
                                  QString::fromUtf8(kPageNumberMiddle) + QString::number(totalPages) +
                                  QString::fromUtf8(kPageNumberTail));
        }
    }

private:
    QPagedPaintDevice& device_;
    QStringList header_;
    QPainter painter_;
    std::optional<QFontMetricsF> metrics_;
    double gap_ = 0.0;
    double headerHeight_ = 0.0;
    QSizeF body_;
    int painted_ = 0;
};

// An A4 PDF with the info in its document information and XMP metadata,
// painted by paint on its writer.
bool WriteA4Pdf(QIODevice& device, const ReportExportInfo& info, const std::function<bool(QPdfWriter&)>& paint) {
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&written);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
        writer.setTitle(info.title);
        writer.setCreator(QStringLiteral("Vemo"));
        writer.setDocumentXmpMetadata(XmpMetadata(info));
        if (!paint(writer)) return false;
    }
    const QByteArray pdf = WithAuthorAndSubject(written.data(), info.author, info.subject);
    return device.write(pdf) == pdf.size();
}

}  // namespace

bool WritePdf(const QTextDocument& shown, QIODevice& device, const ReportExportInfo& info) {
    return WriteA4Pdf(device, info, [&](QPdfWriter& writer) { return PrintReport(shown, writer, info); });
}

bool PrintReport(const QTextDocument& shown, QPagedPaintDevice& writer, const ReportExportInfo& info) {
    PagePainter pages(writer, info);
    if (!pages.Begin(shown.defaultFont())) return false;
    const LaidOutPages laidOut = pages.LayOut(shown);
    const int count = static_cast<int>(laidOut.ends.size());
    pages.Paint(laidOut, 0, count);
    return pages.End();
}

bool WritePdfWithContents(int count, const ReportPart& report, const ContentsPart& contents, QIODevice& device,
                          const ReportExportInfo& info, const PdfProgress& progress) {
    Q_ASSERT(count >= 0);
    const int steps = 2 * count;
    int done = 0;
    const auto step = [&] { return !progress || progress(++done, steps); };
    return WriteA4Pdf(device, info, [&](QPdfWriter& writer) {
        // Each report is made twice, to count its pages and to paint them,
        // so that only one is held at a time however many there are.
        PagePainter pages(writer, info);
        std::unique_ptr<QTextDocument> table = contents(std::vector<int>(std::size_t(count), 0));
        if (!pages.Begin(table->defaultFont())) return false;
        std::vector<int> reportPages;
        for (int i = 0; i < count; ++i) {
            reportPages.push_back(int(pages.LayOut(*report(i)).ends.size()));
            if (!step()) return false;
        }
        // The contents' own length moves the reports' first pages, which it
        // names; numbers of a few digits seldom change its length, but when
        // they do it is laid out again.
        int contentsPages = 1;
        LaidOutPages laidOutContents;
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::vector<int> firstPages;
            int next = contentsPages + 1;
            for (int pagesOfReport : reportPages) {
                firstPages.push_back(next);
                next += pagesOfReport;
            }
            table = contents(firstPages);
            laidOutContents = pages.LayOut(*table);
            const int laidOutPages = int(laidOutContents.ends.size());
            if (laidOutPages == contentsPages) break;
            contentsPages = laidOutPages;
        }
        int total = contentsPages;
        for (int pagesOfReport : reportPages) total += pagesOfReport;
        pages.Paint(laidOutContents, 0, total);
        int first = contentsPages;
        for (int i = 0; i < count; ++i) {
            pages.Paint(pages.LayOut(*report(i)), first, total);
            first += reportPages[std::size_t(i)];
            if (!step()) return false;
        }
        return pages.End();
    });
}

bool WriteOdt(const QTextDocument& shown, QIODevice& device, const ReportExportInfo& info) {
    const std::unique_ptr<QTextDocument> copy = PrintableCopy(shown);
    const QByteArray odt = OdtPackage(*copy, info);
    return device.write(odt) == odt.size();
}

}  // namespace vemo::ui

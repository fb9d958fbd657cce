#include "html_view.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <utility>
#include <vector>

#include "vemo/gbk.h"
#include "vemo/messages.h"
#include "modal_host.h"

namespace vemo::ui {

namespace {

QString FailureText(const char* message, const QString& path, const QString& reason) {
    return QString::fromUtf8(message) + path + QStringLiteral("（") + reason + QStringLiteral("）");
}

// The report's style attributes write "color=Brown" where CSS has
// "color:Brown". Old browsers forgave it and showed the header brown and the
// result line green; Qt's parser drops the declaration. The view reads them
// as meant, while the file keeps its bytes. Typed texts cannot open a style
// attribute: their quotes are escaped.
QString WithCssColours(const QString& html) {
    static const QRegularExpression styleAttribute(QStringLiteral("style='[^']*'"));
    QString shown = html;
    qsizetype offset = 0;
    for (QRegularExpressionMatchIterator it = styleAttribute.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString attribute = match.captured();
        attribute.replace(QStringLiteral("color="), QStringLiteral("color:"));
        shown.replace(match.capturedStart() + offset, match.capturedLength(), attribute);
        offset += attribute.size() - match.capturedLength();
    }
    return shown;
}

// A copy of the shown document for a printer or a PDF. QTextDocument lays
// out for the device at the device's resolution, where a font size in px
// counts device dots: the report's 13px came out under 1 pt on a 1200 dpi
// PDF. The copy gives every px size in points at CSS's 96 px to the inch,
// the size a screen shows.
std::unique_ptr<QTextDocument> PrintableCopy(const QTextDocument& shown) {
    constexpr double kPointsPerCssPixel = 72.0 / 96.0;
    std::unique_ptr<QTextDocument> copy(shown.clone());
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

}  // namespace

HtmlView::HtmlView(ModalHost& host, QWidget* parent) : QTextBrowser(parent), host_(host) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { QDesktopServices::openUrl(url); });
}

void HtmlView::Navigate(const QString& filePath) {
    filePath_ = filePath;
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        setHtml(WithCssColours(QString::fromStdString(DecodeGbk(std::string_view(bytes.constData(), bytes.size())))));
    } else {
        setPlainText(FailureText(kMsgReportNotReadable, filePath, file.errorString()));
    }
    emit navigated();
}

QMenu* HtmlView::CreateContextMenu() {
    auto* menu = new QMenu(this);
    QAction* copyAction = menu->addAction(QStringLiteral("复制"), this, &QTextBrowser::copy);
    copyAction->setEnabled(textCursor().hasSelection());
    menu->addAction(QStringLiteral("全选"), this, &QTextBrowser::selectAll);
    menu->addSeparator();
    menu->addAction(QStringLiteral("打印…"), this, &HtmlView::PrintDocument);
    menu->addAction(QStringLiteral("导出为 PDF…"), this, &HtmlView::ExportPdf);
    menu->addAction(QStringLiteral("另存为 HTML…"), this, &HtmlView::SaveHtml);
    return menu;
}

void HtmlView::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(event->globalPos());
}

void HtmlView::PrintDocument() {
    QPrinter printer;
    if (host_.AskPrint(this, printer)) PrintableCopy(*document())->print(&printer);
}

void HtmlView::ExportPdf() {
    const QString target =
        host_.AskSaveFileName(this, QStringLiteral("导出为 PDF"), QStringLiteral("PDF 文件 (*.pdf)"));
    if (target.isEmpty()) return;
    QSaveFile saved(target);
    if (saved.open(QIODevice::WriteOnly)) {
        QPdfWriter writer(&saved);
        writer.setPageSize(QPageSize(QPageSize::A4));
        PrintableCopy(*document())->print(&writer);
    }
    if (!saved.commit()) host_.ShowMessage(this, FailureText(kMsgFileNotSaved, target, saved.errorString()));
}

void HtmlView::SaveHtml() {
    const QString target =
        host_.AskSaveFileName(this, QStringLiteral("另存为 HTML"), QStringLiteral("HTML 文件 (*.htm *.html)"));
    if (target.isEmpty()) return;
    QFile source(filePath_);
    if (!source.open(QIODevice::ReadOnly)) {
        host_.ShowMessage(this, FailureText(kMsgReportNotReadable, filePath_, source.errorString()));
        return;
    }
    QSaveFile saved(target);
    if (!saved.open(QIODevice::WriteOnly) || saved.write(source.readAll()) < 0 || !saved.commit()) {
        host_.ShowMessage(this, FailureText(kMsgFileNotSaved, target, saved.errorString()));
    }
}

}  // namespace vemo::ui

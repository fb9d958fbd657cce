#include "results/html_view.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>

#include <memory>

#include "vemo/gbk.h"
#include "document/document_texts.h"
#include "kit/modal_host.h"
#include "results/report_export.h"
#include "results/report_sketch.h"

namespace vemo::ui {

namespace {

QString FailureText(const char* message, const QString& path, const QString& reason) {
    return QString::fromUtf8(message) + path + QStringLiteral("（") + reason + QStringLiteral("）");
}

}  // namespace

std::unique_ptr<QTextDocument> ImportReport(std::string_view gbkBytes) {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    // No layout until a view gives the page its width: laid out unwrapped,
    // the whole report would be shaped once for nothing.
    document->setPageSize(QSizeF(0, 0));
    AddSketchPicture(*document, gbkBytes);
    document->setHtml(WithCssColours(QString::fromStdString(DecodeGbk(gbkBytes))));
    return document;
}

HtmlView::HtmlView(ModalHost& host, QWidget* parent) : QTextBrowser(parent), host_(host) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { QDesktopServices::openUrl(url); });
}

void HtmlView::Navigate(const QString& filePath) {
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        Show(filePath, ImportReport(std::string_view(bytes.constData(), bytes.size())));
        return;
    }
    filePath_ = filePath;
    setPlainText(FailureText(texts::kMsgReportNotReadable, filePath, file.errorString()));
    emit navigated();
}

void HtmlView::Show(const QString& filePath, std::unique_ptr<QTextDocument> imported) {
    Q_ASSERT(imported);
    filePath_ = filePath;
    imported->setDefaultFont(font());
    imported->setParent(this);
    // The view deletes its own first document; one shown before is ours.
    const std::unique_ptr<QTextDocument> former(document()->parent() == this ? document() : nullptr);
    setDocument(imported.release());
    emit navigated();
}

QMenu* HtmlView::CreateContextMenu() {
    auto* menu = new QMenu(this);
    QAction* copyAction = menu->addAction(QStringLiteral("复制"), this, &QTextBrowser::copy);
    copyAction->setEnabled(textCursor().hasSelection());
    menu->addAction(QStringLiteral("全选"), this, &QTextBrowser::selectAll);
    menu->addSeparator();
    for (QAction* exporting : {menu->addAction(QStringLiteral("打印…"), this, &HtmlView::PrintDocument),
                               menu->addAction(QStringLiteral("导出为 PDF…"), this, &HtmlView::ExportPdf),
                               menu->addAction(QStringLiteral("导出为 Word…"), this, &HtmlView::ExportOdt),
                               menu->addAction(QStringLiteral("另存为 HTML…"), this, &HtmlView::SaveHtml)}) {
        exporting->setEnabled(exportsEnabled_);
    }
    return menu;
}

void HtmlView::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(event->globalPos());
}

void HtmlView::PrintDocument() {
    if (!exportsEnabled_) return;
    QPrinter printer;
    if (host_.AskPrint(this, printer)) PrintReport(*document(), printer, exportInfo_);
}

void HtmlView::SetExportInfo(const ReportExportInfo& info, const QString& directory) {
    exportInfo_ = info;
    exportDirectory_ = directory;
}

QString HtmlView::AskExportTarget(const QString& caption, const QString& filter, ExportFormat format) {
    if (!exportsEnabled_) return {};
    const QString directory = exportDirectory_.isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                  : exportDirectory_;
    const QString suggested = WithExtension(QDir(directory).filePath(exportInfo_.baseName), format);
    const QString chosen = host_.AskSaveFileName(this, caption, filter, suggested);
    return chosen.isEmpty() ? chosen : WithExtension(chosen, format);
}

void HtmlView::SaveExport(const QString& target, const std::function<bool(QIODevice&)>& write) {
    QSaveFile saved(target);
    const bool written = saved.open(QIODevice::WriteOnly) && write(saved);
    if (!written) saved.cancelWriting();
    if (!saved.commit()) host_.ShowMessage(this, FailureText(texts::kMsgFileNotSaved, target, saved.errorString()));
}

void HtmlView::ExportPdf() {
    const QString target =
        AskExportTarget(QStringLiteral("导出为 PDF"), QStringLiteral("PDF 文件 (*.pdf)"), ExportFormat::Pdf);
    if (target.isEmpty()) return;
    SaveExport(target, [&](QIODevice& device) { return WritePdf(*document(), device, exportInfo_); });
}

void HtmlView::ExportOdt() {
    const QString target = AskExportTarget(
        QStringLiteral("导出为 Word"), QStringLiteral("ODF 文本文档，Word 和 WPS 可打开 (*.odt)"), ExportFormat::Odt);
    if (target.isEmpty()) return;
    SaveExport(target, [&](QIODevice& device) { return WriteOdt(*document(), device, exportInfo_); });
}

void HtmlView::SaveHtml() {
    const QString target =
        AskExportTarget(QStringLiteral("另存为 HTML"), QStringLiteral("HTML 文件 (*.htm *.html)"), ExportFormat::Html);
    if (target.isEmpty()) return;
    QFile source(filePath_);
    if (!source.open(QIODevice::ReadOnly)) {
        host_.ShowMessage(this, FailureText(texts::kMsgReportNotReadable, filePath_, source.errorString()));
        return;
    }
    const QByteArray page = StandaloneHtml(source.readAll(), exportInfo_.title);
    SaveExport(target, [&](QIODevice& device) { return device.write(page) == page.size(); });
}

}  // namespace vemo::ui

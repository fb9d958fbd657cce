#pragma once

#include <QTextBrowser>

#include <functional>
#include <memory>
#include <string_view>

#include "results/report_export.h"

class QIODevice;
class QMenu;

namespace vemo::ui {

class ModalHost;

// The report's GBK bytes as the view shows them, in a document of its own
// (no undo history; the view's font is set when it is shown).
std::unique_ptr<QTextDocument> ImportReport(std::string_view gbkBytes);

// Shows a local HTML file whose bytes are GBK. Links open in the user's
// browser, never in the view. The report's scroll bar is always there, so
// the page is laid out once, at the width it is read at.
class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    HtmlView(ModalHost& host, QWidget* parent);

    // Reads the file afresh and shows it.
    void Navigate(const QString& filePath);
    // Shows the file as already imported (ImportReport of its bytes); the
    // view owns the document from here on.
    void Show(const QString& filePath, std::unique_ptr<QTextDocument> imported);

    // The menu a right click shows; the caller owns it.
    QMenu* CreateContextMenu();

    // What the exports name the report, and the folder their file dialogs
    // start in (empty: the user's documents).
    void SetExportInfo(const ReportExportInfo& info, const QString& directory);

    // Printing and the exports, offered while the report shown stands for
    // the inputs; they do nothing while it does not.
    void SetExportsEnabled(bool enabled) { exportsEnabled_ = enabled; }
    bool exportsEnabled() const { return exportsEnabled_; }

    void PrintDocument();
    // Each asks for a file, suggested from the export info, and adds the
    // format's extension when the name has none.
    void ExportPdf();
    void ExportOdt();
    // A standalone HTML page; the report file itself stays as it is.
    void SaveHtml();

signals:
    void navigated();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString AskExportTarget(const QString& caption, const QString& filter, ExportFormat format);
    // Writes atomically; a failure is named in a message and leaves no file.
    void SaveExport(const QString& target, const std::function<bool(QIODevice&)>& write);

    ModalHost& host_;
    QString filePath_;
    ReportExportInfo exportInfo_;
    QString exportDirectory_;
    bool exportsEnabled_ = true;
};

}  // namespace vemo::ui

#pragma once

#include <QTextBrowser>

class QMenu;

namespace vemo::ui {

class ModalHost;

// Shows a local HTML file whose bytes are GBK. Links open in the user's
// browser, never in the view.
class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    HtmlView(ModalHost& host, QWidget* parent);

    // Reads the file afresh and shows it.
    void Navigate(const QString& filePath);

    // The menu a right click shows; the caller owns it.
    QMenu* CreateContextMenu();

    void PrintDocument();
    void ExportPdf();
    void SaveHtml();

signals:
    void navigated();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ModalHost& host_;
    QString filePath_;
};

}  // namespace vemo::ui

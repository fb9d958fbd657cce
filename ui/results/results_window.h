#pragma once

#include <QList>

#include <memory>

#include "results/report_export.h"
#include "kit/dialog_from_template.h"

class QAction;
class QLabel;
class QTextDocument;
class QToolBar;

namespace vemo::ui {

class HtmlView;
class ModalHost;

// The results window: a tool bar with the printing and the exports, and below
// it the report file, shown in the rest of the window and reflowed when the
// window is resized or maximised. It reads the file when it is shown, unless
// given the file already imported, and again when it comes back from being
// minimised. It is modeless: the main dialog stays usable beside it, and
// once the inputs change the report is marked 已过期, greyed, and can be
// neither printed nor exported until the next run shows its own.
class CResultDlg : public TemplateDialog {
    Q_OBJECT
public:
    // exportInfo names the exports; their file dialogs start in
    // exportDirectory (empty: the user's documents). imported, when given, is
    // ImportReport of the file's bytes, shown instead of reading the file.
    CResultDlg(QWidget* parent, ModalHost& host, const QString& reportPath, const ReportExportInfo& exportInfo = {},
               const QString& exportDirectory = {}, std::unique_ptr<QTextDocument> imported = nullptr);
    ~CResultDlg() override;

    HtmlView* view() const;
    QToolBar* toolBar() const { return toolBar_; }

    // Shows the report of a new run in this window, current again.
    void ShowReport(const ReportExportInfo& exportInfo, const QString& exportDirectory,
                    std::unique_ptr<QTextDocument> imported);
    // Marks the report shown as no longer standing for the inputs, or not.
    void SetOutdated(bool outdated);
    bool outdated() const { return outdated_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the imported report, or reads the file.
    void Load();
    void PlaceChildren();

    QString reportPath_;
    std::unique_ptr<QTextDocument> imported_;
    QToolBar* toolBar_;
    QList<QAction*> exportActions_;
    QLabel* outdatedNote_ = nullptr;
    bool outdated_ = false;
};

}  // namespace vemo::ui

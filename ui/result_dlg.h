#pragma once

#include "template_dialog.h"

namespace vemo::ui {

class HtmlView;
class ModalHost;

// The results window: its whole client area shows the report file. It reads
// the file when it is shown and again when it comes back from being minimised.
class CResultDlg : public TemplateDialog {
    Q_OBJECT
public:
    CResultDlg(QWidget* parent, ModalHost& host, const QString& reportPath);

    HtmlView* view() const;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString reportPath_;
};

}  // namespace vemo::ui

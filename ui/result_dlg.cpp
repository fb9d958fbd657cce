#include "result_dlg.h"

#include <QShowEvent>
#include <QWindowStateChangeEvent>

#include "html_view.h"
#include "modal_host.h"
#include "resources.h"

namespace vemo::ui {

namespace {

constexpr int kIdBrowser = 1017;

DialogTemplate ResultTemplate() {
    return {
        .id = 132,
        .caption = QStringLiteral("计算结果"),
        .fontFamilies = HeiTiFamilies(),
        .pointSize = 10,
        .cx = 355,
        .cy = 246,
        // Stays above every other window while it is open.
        .windowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint,
        .controls = {{kIdBrowser, ControlKind::Custom, {}, 0, 0, 355, 246, kTabStop}},
    };
}

}  // namespace

CResultDlg::CResultDlg(QWidget* parent, ModalHost& host, const QString& reportPath)
    : TemplateDialog(ResultTemplate(), parent,
                     [&host](const ControlTemplate&, QWidget* owner) { return new HtmlView(host, owner); }),
      reportPath_(reportPath) {
    setModal(true);
    setWindowIcon(res::LoadIconResource(res::kIconApplication));
}

HtmlView* CResultDlg::view() const { return controlAs<HtmlView>(kIdBrowser); }

void CResultDlg::showEvent(QShowEvent* event) {
    TemplateDialog::showEvent(event);
    // A spontaneous show is the window system restoring it; changeEvent sees that.
    if (!event->spontaneous()) view()->Navigate(reportPath_);
}

void CResultDlg::changeEvent(QEvent* event) {
    TemplateDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimised = change->oldState() & Qt::WindowMinimized;
    if (wasMinimised && !(windowState() & Qt::WindowMinimized)) view()->Navigate(reportPath_);
}

}  // namespace vemo::ui

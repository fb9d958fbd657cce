/*
 * Implements the results window as a template dialog whose one custom control is an HtmlView. The
 * constructor binds the tool bar's print and export actions to that view and sizes the window for
 * the bar. Showing the window loads the report: the imported document when one was handed over,
 * otherwise the file. ShowReport swaps in a new run, and SetOutdated greys the report and disables
 * its exports. Every resize lays out the bar, the note and the view again.
 */
#include "results/results_window.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextDocument>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include "results/html_view.h"
#include "kit/modal_host.h"
#include "vemo/messages.h"
#include "resources.h"

namespace vemo::ui {

namespace {

// The id of the template's only control; view() finds the HtmlView by it.
constexpr int kIdBrowser = 1017;
// Opacity of the report while it is marked outdated.
constexpr double kOutdatedOpacity = 0.35;

DialogTemplate ResultTemplate() {
    return {
        .id = 132,
        .caption = QStringLiteral("计算结果"),
        .fontFamilies = HeiTiFamilies(),
        .pointSize = 10,
        .cx = 355,
        .cy = 246,
        // Modeless, above its main dialog, never above other programs' windows.
        .windowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint,
        .controls = {{kIdBrowser, ControlKind::Custom, {}, 0, 0, 355, 246, kTabStop}},
    };
}

}  // namespace

// The template's control factory builds an HtmlView for the host, so the control with kIdBrowser
// is the report view.
CResultDlg::CResultDlg(QWidget* parent, ModalHost& host, const QString& reportPath, const ReportExportInfo& exportInfo,
                       const QString& exportDirectory, std::unique_ptr<QTextDocument> imported)
    : TemplateDialog(ResultTemplate(), parent,
                     [&host](const ControlTemplate&, QWidget* owner) { return new HtmlView(host, owner); }),
      reportPath_(reportPath),
      imported_(std::move(imported)),
      toolBar_(new QToolBar(this)) {
    setModal(false);
    setWindowIcon(res::LoadIconResource(res::kIconApplication));
    HtmlView* shown = view();
    shown->SetExportInfo(exportInfo, exportDirectory);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Every export action is collected here so that SetOutdated can enable or disable them
    // together.
    exportActions_ << toolBar_->addAction(QStringLiteral("打印…"), shown, &HtmlView::PrintDocument);
    toolBar_->addSeparator();
    exportActions_ << toolBar_->addAction(QStringLiteral("导出为 PDF…"), shown, &HtmlView::ExportPdf)
                   << toolBar_->addAction(QStringLiteral("导出为 Word…"), shown, &HtmlView::ExportOdt)
                   << toolBar_->addAction(QStringLiteral("另存为 HTML…"), shown, &HtmlView::SaveHtml);
    outdatedNote_ = new QLabel(QString::fromUtf8(kMsgReportOutdated), this);
    outdatedNote_->setObjectName(QStringLiteral("outdated"));
    outdatedNote_->setWordWrap(true);
    outdatedNote_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; padding: 2px 6px; }"));
    // Stays hidden until SetOutdated(true).
    outdatedNote_->hide();

    // The template's size is where the window opens, with the tool bar above
    // the report; from there the user may resize or maximise it.
    const QSize opening = size();
    // The window opens one bar taller than the template so the report keeps the template's full
    // area. It cannot shrink below four bars high: with a 30 px bar, 120 px.
    const int barHeight = toolBar_->sizeHint().height();
    setMinimumSize(toolBar_->sizeHint().width(), barHeight * 4);
    // Lifted to unbounded so that the window can be resized and maximised.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(opening.width(), opening.height() + barHeight);
}

CResultDlg::~CResultDlg() = default;

HtmlView* CResultDlg::view() const { return controlAs<HtmlView>(kIdBrowser); }

void CResultDlg::showEvent(QShowEvent* event) {
    TemplateDialog::showEvent(event);
    // A spontaneous show is the window system restoring it; changeEvent sees that.
    if (event->spontaneous()) return;
    Load();
}

void CResultDlg::Load() {
    if (imported_) {
        // Moving the document out leaves imported_ null, so any later Load reads the file.
        view()->Show(reportPath_, std::move(imported_));
    } else {
        view()->Navigate(reportPath_);
    }
}

void CResultDlg::ShowReport(const ReportExportInfo& exportInfo, const QString& exportDirectory,
                            std::unique_ptr<QTextDocument> imported) {
    view()->SetExportInfo(exportInfo, exportDirectory);
    imported_ = std::move(imported);
    // A new run is current, so the note, the grey and the disabled exports are cleared.
    SetOutdated(false);
    // A hidden window reads the report when it is shown.
    if (isVisible()) Load();
}

void CResultDlg::SetOutdated(bool outdated) {
    // An unchanged state returns at once and redoes neither the layout nor the effect.
    if (outdated == outdated_) return;
    outdated_ = outdated;
    outdatedNote_->setVisible(outdated);
    // Showing or hiding the note changes the height left for the report.
    PlaceChildren();
    for (QAction* exporting : exportActions_) exporting->setEnabled(!outdated);
    view()->SetExportsEnabled(!outdated);
    // Greyed, as the page greys its report: still there to compare, plainly not current.
    if (outdated) {
        auto* grey = new QGraphicsOpacityEffect(view());
        grey->setOpacity(kOutdatedOpacity);
        view()->setGraphicsEffect(grey);
    } else {
        // Passing null removes the grey effect from the view.
        view()->setGraphicsEffect(nullptr);
    }
}

void CResultDlg::resizeEvent(QResizeEvent* event) {
    TemplateDialog::resizeEvent(event);
    PlaceChildren();
}

void CResultDlg::PlaceChildren() {
    // The tool bar, the 已过期 note under it while shown, the report below.
    int top = toolBar_->sizeHint().height();
    toolBar_->setGeometry(0, 0, width(), top);
    if (outdated_) {
        // The note wraps its words, so it grows taller as the window narrows.
        const int noteHeight = outdatedNote_->heightForWidth(width());
        outdatedNote_->setGeometry(0, top, width(), noteHeight);
        top += noteHeight;
    }
    // The report takes whatever height is left below the bar and the note.
    view()->setGeometry(0, top, width(), height() - top);
}

void CResultDlg::changeEvent(QEvent* event) {
    TemplateDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool wasMinimised = change->oldState() & Qt::WindowMinimized;
    // Only a restore from minimised re-reads the report, and it always reads the file rather than
    // an imported document.
    if (wasMinimised && !(windowState() & Qt::WindowMinimized)) view()->Navigate(reportPath_);
}

}  // namespace vemo::ui

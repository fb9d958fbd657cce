#pragma once

#include <QTimer>

#include <optional>

#include "check/capacity_check_settings.h"
#include "drawing/bolt_layout_drawing.h"
#include "document/case_document.h"
#include "main/main_menu.h"
#include "document/last_folders.h"
#include "document/recent_files.h"
#include "kit/dialog_from_template.h"

class QAction;
class QSettings;
class QTreeWidget;

namespace vemo::ui {

class CBatchDlg;
class CResultDlg;
class LayoutArea;
class ModalHost;
class ReportPreparer;

// The main dialog: the bolt table, the loads, the calculation type and bolt
// kind, the layout drawing and the Calculate command, and the capacity check
// that 承载力验算… sets (button, context menu and menu bar); above them the
// menu bar of the case document. The controls show the document's case and
// send it every change the user makes, as one undoable step.
class CBoltGroupDlg : public TemplateDialog {
    Q_OBJECT
public:
    // The recent files and the last used capacity check are kept in
    // settings; without them, for this run only.
    CBoltGroupDlg(ModalHost& host, QWidget* parent = nullptr, QSettings* settings = nullptr);
    ~CBoltGroupDlg() override;

    CaseDocument& document() { return *document_; }
    const CaseDocument& document() const { return *document_; }
    const MainMenu& menu() const { return menu_; }

    CapacityCheckSettings capacityCheck() const { return document_->capacityCheck(); }
    // The ring the layout marks: the governing bolt of the last run's
    // capacity check, until any input changes.
    std::optional<RingMark> checkMark() const { return checkMark_; }
    // What the layout shows of the last run, until any input changes.
    const std::optional<ResultsView>& results() const { return results_; }
    // The results window, once a run has shown one.
    CResultDlg* resultsWindow() const { return resultsWindow_; }
    // 显示结果: whether the layout shows the results (kept in settings).
    QAction* showResultsAction() const { return showResults_; }
    // The GBK bytes of the last report written; empty before the first.
    const std::string& lastReport() const { return lastReport_; }
    // Imports the report of the case as it stands while the program is idle.
    ReportPreparer& reportPreparer() const { return *reportPreparer_; }

    void OnAddBolt();
    void OnModifyBolt();
    void OnDeleteBolt();
    void OnDeleteAll();
    void OnTypeLeft();
    void OnTypeRight();
    void OnHighStrength();
    void OnOrdinary();
    void OnCalculate();
    void OnQuickModel();
    void OnAbout();
    void OnCapacityCheck();
    void OnReportInfo();
    // 荷载组合…: the table edited in its dialog, applied as one step.
    void OnCombinations();
    // 批量验算…: the case as the design of a building's joints, in its window.
    void OnBatch();
    CBatchDlg* batchWindow() const { return batchWindow_; }

    // Starts, or restarts, the 500 ms until the layout is drawn again.
    void StartLayoutTimer();
    bool IsLayoutTimerPending() const { return layoutTimer_.isActive(); }

    // Closing asks first when there are unsaved changes.
    void reject() override;

protected:
    void OnOK() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QTreeWidget* BoltList() const;
    LayoutArea* Layout() const;
    // The row the user last selected, if it still names a bolt.
    int SelectedBolt() const;
    const BoltTable& Bolts() const { return document_->calcCase().bolts; }
    void AppendListRow(int index);
    void RefillBoltList();
    void OnLayoutTimer();
    // Shows the document's case in the controls, and drops what was computed
    // from the case before.
    void ShowCase();
    void ShowType(CalcType type);
    void ShowKind(BoltKind kind);
    // Under the load fields while the case has two rows or more: how many,
    // and after a run the governing one.
    void ShowCombinationNote();
    // Any input changed: the last run's results no longer describe the case.
    void ForgetResults();
    // Shows what the run gave on the layout and the combinations' line.
    void ShowRun(const CalcOutcome& outcome);
    // The results the layout shows: none while 显示结果 is off.
    const ResultsView* ShownResults() const;
    void AddViewMenu();
    // Tab reaches every control in reading order, the radio buttons too.
    void SetReadingTabOrder();
    // 荷载组合…: the button beside the load fields and the 编辑 menu's entry.
    void AddCombinationControls();
    // 批量验算… in the 文件 menu.
    void AddBatchCommand();
    // The results window's size, for the next one.
    void RememberResultsSize();

    ModalHost& host_;
    QTimer layoutTimer_;
    int selectionMark_ = -1;
    QSettings* settings_;
    RecentFiles recentFiles_;
    LastFolders lastFolders_;
    CaseDocument* document_ = nullptr;          // a child of the dialog
    ReportPreparer* reportPreparer_ = nullptr;  // a child of the dialog
    BoltTable listed_;                          // the table the bolt list shows
    std::optional<RingMark> checkMark_;
    int governingRow_ = 0;  // of the last run, until any input changes
    std::optional<ResultsView> results_;
    QAction* showResults_ = nullptr;
    std::string lastReport_;
    CResultDlg* resultsWindow_ = nullptr;  // a child of the dialog, once a run has shown one
    CBatchDlg* batchWindow_ = nullptr;     // a child of the dialog, once opened
    MainMenu menu_;
};

}  // namespace vemo::ui

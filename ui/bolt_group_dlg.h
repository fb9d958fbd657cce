#pragma once

#include <QTimer>

#include <optional>

#include "capacity_check_settings.h"
#include "drawing/bolt_layout_drawing.h"
#include "case_document.h"
#include "main_menu.h"
#include "recent_files.h"
#include "vemo/bolt_group_state.h"
#include "template_dialog.h"

class QSettings;
class QTreeWidget;

namespace vemo::ui {

class LayoutArea;
class ModalHost;

// The main dialog: the bolt table, the loads, the calculation type and bolt
// kind, the layout drawing and the Calculate command, and the capacity check
// that 承载力验算… sets (button, context menu and menu bar); above them the
// menu bar of the case document. Every change of the case is an undoable step.
class CBoltGroupDlg : public TemplateDialog, public CaseView {
    Q_OBJECT
public:
    // The recent files and the last used capacity check are kept in
    // settings; without them, for this run only.
    CBoltGroupDlg(BoltGroupState& state, ModalHost& host, QWidget* parent = nullptr, QSettings* settings = nullptr);
    ~CBoltGroupDlg() override;

    CaseDocument& document() { return *document_; }
    const MainMenu& menu() const { return menu_; }

    const CapacityCheckSettings& capacityCheck() const { return check_; }
    // The ring the layout marks: the governing bolt of the last run's
    // capacity check, until the table changes.
    std::optional<RingMark> checkMark() const { return checkMark_; }

    CalcCase CurrentCase() const override;
    void ShowCase(const CalcCase& calcCase) override;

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

    // Starts, or restarts, the 500 ms until the layout is drawn again.
    void StartLayoutTimer();
    bool IsLayoutTimerPending() const { return layoutTimer_.isActive(); }

    // Closing asks first when there are unsaved changes.
    void reject() override;

protected:
    void OnOK() override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QTreeWidget* BoltList() const;
    LayoutArea* Layout() const;
    // The row the user last selected, if it still names a bolt.
    int SelectedBolt() const;
    void AppendListRow(int index);
    void RefillBoltList();
    void OnLayoutTimer();
    // The table changed: the last check's mark no longer names its bolt.
    void ForgetCheckMark();

    BoltGroupState& state_;
    ModalHost& host_;
    QTimer layoutTimer_;
    int selectionMark_ = -1;
    QSettings* settings_;
    CapacityCheckSettings check_;
    std::optional<RingMark> checkMark_;
    RecentFiles recentFiles_;
    CaseDocument* document_ = nullptr;  // a child, made once the dialog shows its first case
    MainMenu menu_;
};

}  // namespace vemo::ui

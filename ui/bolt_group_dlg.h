#pragma once

#include <QTimer>

#include "vemo/bolt_group_state.h"
#include "template_dialog.h"

class QTreeWidget;

namespace vemo::ui {

class LayoutArea;
class ModalHost;

// The main dialog: the bolt table, the loads, the calculation type and bolt
// kind, the layout drawing and the Calculate command.
class CBoltGroupDlg : public TemplateDialog {
    Q_OBJECT
public:
    CBoltGroupDlg(BoltGroupState& state, ModalHost& host, QWidget* parent = nullptr);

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

    // Starts, or restarts, the 500 ms until the layout is drawn again.
    void StartLayoutTimer();
    bool IsLayoutTimerPending() const { return layoutTimer_.isActive(); }

protected:
    void OnOK() override;
    void paintEvent(QPaintEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QTreeWidget* BoltList() const;
    LayoutArea* Layout() const;
    // The row the user last selected, if it still names a bolt.
    int SelectedBolt() const;
    void AppendListRow(int index);
    void RefillBoltList();
    void OnLayoutTimer();

    BoltGroupState& state_;
    ModalHost& host_;
    QTimer layoutTimer_;
    int selectionMark_ = -1;
};

}  // namespace vemo::ui

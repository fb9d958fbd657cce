#pragma once

#include "vemo/bolt_group_state.h"
#include "template_dialog.h"

namespace vemo::ui {

class ModalHost;

// Generates the whole bolt table as a grid of rows by columns. Each Apply
// replaces the table at once and raises quickModelApplied for the main dialog.
class CQuickModelDlg : public TemplateDialog {
    Q_OBJECT
public:
    CQuickModelDlg(BoltGroupState& state, ModalHost& host, QWidget* parent);

    void OnApply();

protected:
    void OnOK() override;

private:
    BoltGroupState& state_;
    ModalHost& host_;
};

}  // namespace vemo::ui

#pragma once

#include "kit/dialog_from_template.h"
#include "vemo/bolt_table.h"

namespace vemo::ui {

class ModalHost;

// What the quick modeling dialog hands the main dialog: the table its last
// Apply generated, and the flag that says an Apply took place, which the
// main dialog lowers once it has taken the table.
struct QuickModelGrid {
    BoltTable bolts;
    int quickModelApplied = 0;
};

// Generates the whole bolt table as a grid of rows by columns. Each Apply
// replaces the grid's table at once and raises quickModelApplied.
class CQuickModelDlg : public TemplateDialog {
    Q_OBJECT
public:
    CQuickModelDlg(QuickModelGrid& grid, ModalHost& host, QWidget* parent);

    void OnApply();
    const QuickModelGrid& grid() const { return grid_; }

protected:
    void OnOK() override;

private:
    QuickModelGrid& grid_;
    ModalHost& host_;
};

}  // namespace vemo::ui

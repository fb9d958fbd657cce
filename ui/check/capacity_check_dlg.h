#pragma once

#include "check/capacity_check_settings.h"
#include "check/detailing_dlg.h"
#include "kit/dialog_from_template.h"
#include "vemo/calc_type.h"

class QComboBox;

namespace vemo::ui {

class ModalHost;

// 承载力验算…: turns the bolts' capacity check on or off and sets its inputs.
// The choices follow the main dialog's bolt kind: ordinary bolts are checked
// as such, high-strength bolts as the friction or the bearing type, each
// with its own grades; the inputs a connection does not use are greyed out.
// OK with the check on accepts only inputs the check can use, and says what
// is wrong otherwise; with the check off it keeps whatever was entered.
// 构造… opens the detailing inputs (CDetailingDlg) for the layout given;
// what it takes becomes the case's with this dialog's OK.
class CCapacityCheckDlg : public TemplateDialog {
    Q_OBJECT
public:
    CCapacityCheckDlg(const CapacityCheckSettings& initial, BoltKind kind, ModalHost& host, QWidget* parent,
                      DetailingContext layout = {});

    // What the controls hold now.
    CapacityCheckSettings settings() const;

protected:
    void OnOK() override;

private:
    QComboBox* List(int id) const;
    void ShowSettings(const CapacityCheckSettings& check);
    void ShowConnection(Connection connection);
    void SetConnection(Connection connection);
    void FillGrades(Connection connection, BoltGrade wanted);
    void ShowSlipCoefficient();
    void UpdateEnabled();
    void OnDetailing();

    BoltKind kind_;
    Connection connection_ = Connection::Friction;
    ModalHost& host_;
    DetailingContext layout_;        // the type and bolts the detailing inputs are read against
    DetailingInputs detailing_;      // the case's, as 构造… last took them
    double typedSlip_ = 0.0;         // kept while a table treatment is chosen
    bool showingTypedSlip_ = false;  // the μ field holds the typed value
};

}  // namespace vemo::ui

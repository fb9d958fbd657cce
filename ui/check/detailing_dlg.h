#pragma once

#include <vector>

#include "kit/dialog_from_template.h"
#include "vemo/bolt_point.h"
#include "vemo/calc_type.h"
#include "vemo/capacity_check.h"
#include "vemo/detailing_fields.h"

class QComboBox;

namespace vemo::ui {

class ModalHost;

// What the detailing inputs are read against: the calculation type, the
// capacity check's connection and the bolts the plate is placed around.
struct DetailingContext {
    CalcType type = CalcType::Shear;
    Connection connection = Connection::Friction;
    std::vector<BoltPoint> bolts;
};

// 构造…: the detailing check's inputs (GB 50017-2017 Table 11.5.2, 11.4.4,
// 11.4.5), opened from the capacity check dialog. The plate is typed as its
// edges' distances from the outer bolts, with the coordinates they give
// shown beside; the inputs that do not apply are greyed out (the core's
// DetailingFieldsThatApply). OK refuses a number field that is not wholly a
// number, and keeps the dialog open.
class CDetailingDlg : public TemplateDialog {
    Q_OBJECT
public:
    CDetailingDlg(const DetailingInputs& initial, DetailingContext context, ModalHost& host, QWidget* parent);

    // The inputs as OK took them (the initial ones before).
    const DetailingInputs& inputs() const { return inputs_; }

protected:
    void OnOK() override;

private:
    QComboBox* List(int id) const;
    DetailingTexts Texts() const;
    DetailingInputs Choices() const;
    DetailingFields FieldsThatApply() const;
    void ShowPlateNote();
    void UpdateEnabled();

    DetailingContext context_;
    ModalHost& host_;
    DetailingInputs inputs_;
};

}  // namespace vemo::ui

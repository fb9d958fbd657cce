#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "combinations/paste_conversion_row.h"
#include "vemo/force_table.h"

class QAbstractButton;
class QLabel;
class QTableWidget;

namespace vemo::ui {

// 粘贴力表 / 导入力表: shows what a force table becomes before it is taken,
// as the combination paste preview does: the rows of the first joints as a
// joint's combination table holds them, under the sign convention (N 拉为正),
// with the headings that were skipped. The user turns the sign of a column
// and chooses the units of the source; the preview follows at once. A joint
// that cannot be read shows its refusal in its place (it is refused alone
// when run); a table that cannot be read at all says why and cannot be
// accepted.
class CForceTablePasteDlg : public QDialog {
    Q_OBJECT
public:
    CForceTablePasteDlg(std::string text, const QString& caption, QWidget* parent);

    // For Accepted: the table as read with the conversion chosen.
    std::shared_ptr<const ForceTable> table() const { return table_; }

    // The preview shows the rows of the first joints, at most this many.
    static constexpr int kPreviewRows = 200;

private:
    void Reread();

    std::string text_;
    std::shared_ptr<const ForceTable> table_;
    std::unique_ptr<PasteConversionRow> conversion_;
    QLabel* summary_ = nullptr;
    QLabel* error_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QAbstractButton* ok_ = nullptr;
};

}  // namespace vemo::ui

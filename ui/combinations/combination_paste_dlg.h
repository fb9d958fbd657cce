#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "combinations/paste_conversion_row.h"
#include "vemo/combination_paste.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QTableWidget;

namespace vemo::ui {

// 粘贴荷载组合 / 粘贴荷载工况: shows what a pasted table becomes before
// anything is taken: the rows (or load cases) as the dialog's table would
// hold them, under the sign convention (N 拉为正), with the headings that
// were skipped. The user turns
// the sign of a column and chooses the units of the source; the preview
// follows at once. A paste the table cannot take says why, naming the line
// and column, and cannot be accepted.
class CCombinationPasteDlg : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Combinations, LoadCases };

    // existingRows: how many rows the table holds, for 追加 against its limit.
    CCombinationPasteDlg(const QString& text, Kind kind, int existingRows, QWidget* parent);

    // For Accepted: the rows (or the cases) as converted, and whether they go
    // after the table's rows (else in their place).
    const PastedCombinations& pasted() const { return pasted_; }
    const PastedLoadCases& pastedCases() const { return pastedCases_; }
    bool appends() const;

private:
    void Reread();
    // Widens the preview so that every column shows whole.
    void FitColumns();

    std::string text_;
    Kind kind_;
    int existingRows_;
    PastedCombinations pasted_;
    PastedLoadCases pastedCases_;
    std::unique_ptr<PasteConversionRow> conversion_;
    QCheckBox* append_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* error_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QAbstractButton* ok_ = nullptr;
};

}  // namespace vemo::ui

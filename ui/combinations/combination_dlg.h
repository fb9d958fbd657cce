#pragma once

#include <QDialog>

#include "combinations/combination_table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace vemo::ui {

class LoadCasePage;
class ModalHost;

// 荷载组合…: the table of load combinations, edited in its cells: a name, the
// situation (非抗震, 抗震, 仅竖向地震), N, V and M per row; rows added,
// deleted, moved and pasted from a spreadsheet (through the paste preview);
// γ0 of the non-seismic rows and whether the report derives every row. Its
// second tab holds the load cases: 生成组合 fills the table from them, and
// from then on the table follows every change of a case or an option (and
// cannot be edited itself) until the last case is deleted. The dialog edits
// its own copy; OK takes it only when every load is a number (or empty) and
// the cases, if any, give the table, else says what is wrong, and the caller
// applies it as one step.
class CCombinationDlg : public QDialog {
    Q_OBJECT
public:
    CCombinationDlg(const CombinationTable& initial, ModalHost& host, QWidget* parent);

    CombinationTable table() const;

    void OnAddRow();
    void OnDeleteRows();
    void OnMoveUp();
    void OnMoveDown();
    // Opens the paste preview for the clipboard's text.
    void OnPaste();
    void PasteText(const QString& text);

    void OnGenerate();

    void accept() override;

private:
    // The load cases changed: a generated table follows them.
    void Regenerate();
    void ShowGenerated();
    void Refill(int currentRow);
    void ShowRow(int row);
    void UpdateButtons();
    void CellChanged(int row, int column);
    void Move(int by);

    ModalHost& host_;
    std::vector<LoadCombination> rows_;
    bool generated_ = false;
    std::string generateError_;  // the generator's refusal of the cases as they stand
    QTabWidget* tabs_ = nullptr;
    LoadCasePage* cases_ = nullptr;
    QLabel* generatedNote_ = nullptr;
    QPushButton* paste_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QComboBox* gamma0_ = nullptr;
    QCheckBox* allRows_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    bool filling_ = false;  // the cells are being filled from rows_, not edited
};

}  // namespace vemo::ui

#pragma once

#include <QWidget>

#include <vector>

#include "vemo/load_cases.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace vemo::ui {

class ModalHost;

// The 荷载工况 tab of the 荷载组合… dialog: the load cases, edited in their
// cells (name, action, group, ψc, ψE, N, V, M), added, deleted, moved and
// pasted through the preview; the generator's options; and 生成组合, which
// asks the dialog to fill its combination table from them.
class LoadCasePage : public QWidget {
    Q_OBJECT
public:
    LoadCasePage(std::vector<LoadCase> cases, const GeneratorOptions& options, ModalHost& host, QWidget* parent);

    const std::vector<LoadCase>& cases() const { return cases_; }
    GeneratorOptions options() const;

    void OnAddCase();
    void OnDeleteCases();
    void OnMoveUp();
    void OnMoveDown();
    void OnPaste();
    void PasteText(const QString& text);

signals:
    // A case or an option changed.
    void changed();
    void generateClicked();

private:
    void Refill(int currentRow);
    void ShowCase(int row);
    void CellChanged(int row, int column);
    void Move(int by);
    void UpdateButtons();

    ModalHost& host_;
    std::vector<LoadCase> cases_;
    QTableWidget* grid_ = nullptr;
    QComboBox* rules_ = nullptr;
    QComboBox* designLife_ = nullptr;
    QComboBox* windInSeismic_ = nullptr;
    QCheckBox* heavyFloor_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    bool filling_ = false;
};

}  // namespace vemo::ui

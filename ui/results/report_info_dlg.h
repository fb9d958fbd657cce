#pragma once

#include <QDialog>

#include "vemo/project_block.h"

class QLineEdit;
class QSettings;

namespace vemo::ui {

// The 计算书信息… dialog: the project block of the report (工程名称,
// 节点/构件编号, 设计, 校对, 日期). It edits a copy; the caller takes block()
// when the dialog is accepted and hands it to the document as one undoable
// step. Fields the case leaves empty start with what was last entered
// (kept in settings, when there are any), so the names need not be typed
// for every case; they count only once the user accepts them.
class CReportInfoDlg : public QDialog {
    Q_OBJECT
public:
    CReportInfoDlg(const ProjectBlock& current, QSettings* settings, QWidget* parent);

    // The block as the fields now hold it, each trimmed of surrounding blanks.
    ProjectBlock block() const;

    void accept() override;

private:
    QSettings* settings_;
    QLineEdit* project_;
    QLineEdit* member_;
    QLineEdit* designer_;
    QLineEdit* checker_;
    QLineEdit* date_;
};

// The last entered block, kept under "reportInfo/".
ProjectBlock LoadProjectBlock(const QSettings& settings);
void SaveProjectBlock(QSettings& settings, const ProjectBlock& block);

}  // namespace vemo::ui

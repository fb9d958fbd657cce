#pragma once

#include <QDialog>

#include "vemo/project_block.h"

class QLineEdit;
class QSettings;

namespace vemo::ui {

// The 计算书信息… dialog: the project block of the report (工程名称,
// 节点/构件编号, 图号, 设计, 校对, 审核, 日期). It edits a copy; the caller
// takes block() when the dialog is accepted and hands it to the document as
// one undoable step. The signers' fields (设计, 校对, 审核) that the case
// leaves empty start with the names last entered (kept in settings, when
// there are any), so they need not be typed for every case; they count only
// once the user accepts them. What belongs to one member (工程名称, 节点编号,
// 图号, 日期) is never carried over to another case.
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
    QLineEdit* drawing_;
    QLineEdit* designer_;
    QLineEdit* checker_;
    QLineEdit* reviewer_;
    QLineEdit* date_;
};

// The signers last entered (设计, 校对, 审核; the other fields empty), kept
// under "reportInfo/".
ProjectBlock LoadProjectBlock(const QSettings& settings);
void SaveProjectBlock(QSettings& settings, const ProjectBlock& block);

}  // namespace vemo::ui

#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "batch/batch_runner.h"

class QCheckBox;
class QIODevice;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace vemo::ui {

class CaseDocument;
class CResultDlg;
class ModalHost;

// 批量验算: the current case as the design of a building's joints, run over a
// force table pasted or imported. The run goes on the core's pool while the
// window stays usable; its joints fill the table as they are done, each line
// coloured by its verdict and sortable by utilisation, a refused joint with
// its message. 取消 stops it, keeping the joints done. A double click shows
// the joint's report in a results window. The summary exports as the core's
// CSV, and the failing joints' reports (or all) as one PDF with contents.
// Once the case changes, the results are marked 已过期 and can no longer be
// exported or shown as current.
class CBatchDlg : public QDialog {
    Q_OBJECT
public:
    CBatchDlg(CaseDocument& document, ModalHost& host, QWidget* parent);
    ~CBatchDlg() override;

    // 粘贴力表 with the clipboard's text, 导入力表… with a file: the preview,
    // then the table for the next run.
    void PasteTable(const QString& text);
    void ImportTable();
    // 开始验算 and 取消.
    void Run();
    void CancelRun();
    bool running() const;
    // The joints shown, in the table's order.
    const std::vector<BatchJointShown>& joints() const { return shown_; }
    QTableWidget* jointsTable() const { return joints_; }
    bool outdated() const { return outdated_; }

    // The joint on the table's row, shown in the results window.
    void ShowJointReport(int row);
    CResultDlg* reportWindow() const { return reportWindow_; }
    void ExportCsv();
    void ExportPdf();

signals:
    // A run ended, whole or cancelled.
    void runFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void TakeTable(std::shared_ptr<const ForceTable> table);
    void ShowDesign();
    void TakeDone();
    void OnFinished(bool whole);
    void SetOutdated(bool outdated);
    void UpdateCommands();
    QString ExportDirectory() const;
    // Writes atomically; a failure is named in a message and leaves no file.
    // A write stopped by the user (false, with *cancelled set) leaves no file
    // and no message.
    void Save(const QString& path, const std::function<bool(QIODevice&)>& write, const bool* cancelled = nullptr);

    CaseDocument& document_;
    ModalHost& host_;
    std::shared_ptr<const ForceTable> table_;  // for the next run
    // What the results shown were run from.
    CalcCase runDesign_;
    std::shared_ptr<const ForceTable> runTable_;
    std::vector<BatchJointShown> shown_;
    BatchCounts counts_;
    BatchRunner* runner_ = nullptr;
    bool outdated_ = false;

    QLabel* design_ = nullptr;
    QLabel* tableSummary_ = nullptr;
    QPushButton* paste_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* outdatedNote_ = nullptr;
    QTableWidget* joints_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QPushButton* exportPdf_ = nullptr;
    QCheckBox* pdfAll_ = nullptr;
    CResultDlg* reportWindow_ = nullptr;
};

}  // namespace vemo::ui

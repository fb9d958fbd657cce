/*
 * Builds the 批量验算 window: a force table is pasted or imported and previewed, the current design is
 * run over it in a BatchRunner, joints fill a sortable, colour-coded table as they arrive, and the
 * results export as a CSV summary or a PDF. Each run keeps its own copies of the design and the
 * table (runDesign_, runTable_), so reports and exports follow the run even after the document
 * changes. A change of the document after a run marks the results outdated, greys the table and
 * disables exports until the next Run. UpdateCommands sets every command's state from running(),
 * table_, outdated_ and shown_.
 */
#include "batch/batch_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <limits>
#include <optional>

#include "batch/batch_pdf.h"
#include "batch/batch_texts.h"
#include "batch/force_table_paste_dlg.h"
#include "document/case_document.h"
#include "document/document_texts.h"
#include "kit/dialog_description.h"
#include "kit/modal_host.h"
#include "results/html_view.h"
#include "results/report_location.h"
#include "results/results_window.h"
#include "vemo/batch_summary.h"
#include "vemo/number_parse.h"
#include "vemo/report_file.h"
#include "vemo/text_file.h"
#include "resources.h"

namespace vemo::ui {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Without the … that a button's text ends with: the file dialog's caption.
QString Caption(const char* buttonText) { return Utf8(buttonText).remove(QChar(0x2026)); }

// Files over this size are refused as force tables before they are decoded.
constexpr qint64 kMaxTableFileBytes = 64 * 1024 * 1024;
constexpr int kReportFontPoints = 10;
constexpr double kOutdatedOpacity = 0.35;
// Holds the joint's index in the force table, which stays with the row however the table is
// sorted.
constexpr int kIndexRole = Qt::UserRole;
constexpr int kOpeningWidth = 900;
constexpr int kOpeningHeight = 620;

// A verdict's colours: the line's background and its text.
struct VerdictColours {
    QColor background;
    QColor text;
};
// Unchecked, and any value not listed, falls through to plain white and black.
VerdictColours ColoursOf(JointVerdict verdict) {
    switch (verdict) {
        case JointVerdict::Passes:
            return {QColor(0xe3, 0xf2, 0xe1), QColor(0x1e, 0x5e, 0x20)};
        case JointVerdict::Fails:
            return {QColor(0xfb, 0xdd, 0xdd), QColor(0xb0, 0x00, 0x00)};
        case JointVerdict::Refused:
            return {QColor(0xfd, 0xee, 0xc8), QColor(0x7a, 0x4a, 0x00)};
        case JointVerdict::Unchecked:
            break;
    }
    return {QColor(Qt::white), QColor(Qt::black)};
}

// A cell of the joints' table: sorted by its number where the column holds
// numbers (the utilisation by the line's sort key), else by its text; among
// equals the table's order stands.
class JointItem : public QTableWidgetItem {
public:
    JointItem(const QString& text, std::size_t index, std::optional<double> number)
        : QTableWidgetItem(text), index_(index), number_(number) {}

    // The static_cast holds because every cell TakeDone puts in the table is a JointItem. Numbers
    // are compared only when both cells have one. Equal numbers or equal texts fall back to
    // index_, so ties keep the table's order: two joints at 0.85, indices 3 and 7, sort 3 before 7
    // in either direction of the numbers.
    bool operator<(const QTableWidgetItem& other) const override {
        const auto& that = static_cast<const JointItem&>(other);
        if (number_ && that.number_) {
            if (*number_ != *that.number_) return *number_ < *that.number_;
        } else if (text() != that.text()) {
            return text().localeAwareCompare(that.text()) < 0;
        }
        return index_ < that.index_;
    }

private:
    std::size_t index_;
    std::optional<double> number_;
};

// Utilisation sorts by the line's sortKey rather than its text. Every other column gives nullopt
// and sorts by text.
std::optional<double> SortNumber(const BatchJointLine& line, BatchColumn column) {
    const std::string& cell = line.cells[std::size_t(column)];
    switch (column) {
        case BatchColumn::Utilisation:
            return line.sortKey;
        case BatchColumn::Rows:
        case BatchColumn::MaxForce:
            // Numbers the core wrote; none (a refused joint) below any.
            return cell.empty() ? -std::numeric_limits<double>::infinity() : ParseNumber(cell);
        default:
            return std::nullopt;
    }
}

QPushButton* AddButton(QBoxLayout* layout, const char* text, const char* name, QWidget* owner) {
    auto* button = new QPushButton(Utf8(text), owner);
    button->setObjectName(QLatin1String(name));
    // With autoDefault off, Enter in the dialog does not press the first button it finds.
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}

}  // namespace

CBatchDlg::CBatchDlg(CaseDocument& document, ModalHost& host, QWidget* parent)
    : QDialog(parent), document_(document), host_(host) {
    setWindowTitle(Utf8(kBatchCaption));
    setWindowIcon(res::LoadIconResource(res::kIconApplication));
    setModal(false);
    // Adds the minimise and maximise buttons that a plain dialog lacks.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    design_ = new QLabel(this);
    design_->setObjectName(QStringLiteral("design"));
    design_->setWordWrap(true);
    layout->addWidget(design_);

    auto* prompt = new QLabel(Utf8(kBatchTablePrompt), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    auto* tableRow = new QHBoxLayout;
    paste_ = AddButton(tableRow, kBatchPaste, "pasteTable", this);
    import_ = AddButton(tableRow, kBatchImport, "importTable", this);
    tableSummary_ = new QLabel(this);
    tableSummary_->setObjectName(QStringLiteral("tableSummary"));
    tableSummary_->setWordWrap(true);
    tableRow->addWidget(tableSummary_, 1);
    layout->addLayout(tableRow);

    auto* runRow = new QHBoxLayout;
    run_ = AddButton(runRow, kBatchRun, "run", this);
    cancel_ = AddButton(runRow, kBatchCancel, "cancel", this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setTextVisible(false);
    runRow->addWidget(progress_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    runRow->addWidget(status_);
    layout->addLayout(runRow);

    outdatedNote_ = new QLabel(Utf8(kMsgBatchOutdated), this);
    outdatedNote_->setObjectName(QStringLiteral("outdated"));
    outdatedNote_->setWordWrap(true);
    outdatedNote_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
    outdatedNote_->hide();
    layout->addWidget(outdatedNote_);

    joints_ = new QTableWidget(0, int(kBatchColumnCount), this);
    joints_->setObjectName(QStringLiteral("joints"));
    QStringList titles;
    for (const char* title : kBatchColumnTitles) titles << Utf8(title);
    joints_->setHorizontalHeaderLabels(titles);
    joints_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    joints_->setSelectionBehavior(QAbstractItemView::SelectRows);
    joints_->setSelectionMode(QAbstractItemView::SingleSelection);
    joints_->verticalHeader()->hide();
    joints_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    joints_->horizontalHeader()->setStretchLastSection(true);
    joints_->setSortingEnabled(true);
    // Sorting is on but no column is chosen, so rows stay in arrival order until a header is
    // clicked.
    joints_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Only the row is passed; ShowJointReport reads the joint's index from column 0, so this still
    // works after sorting.
    connect(joints_, &QTableWidget::cellDoubleClicked, this, [this](int row) { ShowJointReport(row); });
    layout->addWidget(joints_, 1);

    auto* hint = new QLabel(Utf8(kBatchReportHint), this);
    layout->addWidget(hint);
    auto* exportRow = new QHBoxLayout;
    exportCsv_ = AddButton(exportRow, kBatchExportCsv, "exportCsv", this);
    exportPdf_ = AddButton(exportRow, kBatchExportPdf, "exportPdf", this);
    pdfAll_ = new QCheckBox(Utf8(kBatchPdfAll), this);
    pdfAll_->setObjectName(QStringLiteral("pdfAll"));
    exportRow->addWidget(pdfAll_);
    exportRow->addStretch();
    layout->addLayout(exportRow);

    connect(paste_, &QPushButton::clicked, this, [this] { PasteTable(QApplication::clipboard()->text()); });
    connect(import_, &QPushButton::clicked, this, &CBatchDlg::ImportTable);
    connect(run_, &QPushButton::clicked, this, &CBatchDlg::Run);
    connect(cancel_, &QPushButton::clicked, this, &CBatchDlg::CancelRun);
    connect(exportCsv_, &QPushButton::clicked, this, &CBatchDlg::ExportCsv);
    connect(exportPdf_, &QPushButton::clicked, this, &CBatchDlg::ExportPdf);
    // The file name is refreshed on every change. Results are marked outdated only while a run is
    // going or after rows exist; before any run there is nothing stale.
    connect(&document_, &CaseDocument::contentChanged, this, [this] {
        ShowDesign();
        if (running() || !shown_.empty()) SetOutdated(true);
    });

    ShowDesign();
    UpdateCommands();
    resize(kOpeningWidth, kOpeningHeight);
}

CBatchDlg::~CBatchDlg() = default;

bool CBatchDlg::running() const { return runner_ && runner_->running(); }

void CBatchDlg::ShowDesign() {
    const QString& path = document_.filePath();
    const QString name = path.isEmpty() ? Utf8(texts::kUntitled) : QFileInfo(path).fileName();
    design_->setText(Utf8(kBatchDesignHead) + name + QStringLiteral("。") + Utf8(kBatchDesignNote));
}

void CBatchDlg::PasteTable(const QString& text) {
    // Only an accepted preview replaces the table; a rejected one leaves the current table as it
    // was.
    CForceTablePasteDlg preview(text.toStdString(), Caption(kBatchPaste), this);
    if (host_.RunModal(preview) == QDialog::Accepted) TakeTable(preview.table());
}

void CBatchDlg::ImportTable() {
    const QString path =
        host_.AskOpenFileName(this, Caption(kBatchImport), Utf8(texts::kBatchTableFilter), ExportDirectory());
    if (path.isEmpty()) return;
    QFile file(path);
    QByteArray bytes;
    // Reads at most one byte past the limit, so an oversized file is detected without reading all
    // of it.
    if (file.open(QIODevice::ReadOnly)) bytes = file.read(kMaxTableFileBytes + 1);
    const QString notOpened =
        Utf8(texts::kMsgNotOpened) + QDir::toNativeSeparators(path) + Utf8(texts::kFileFaultSeparator);
    // Covers a failed open as well as a failed read; in both cases bytes stays empty.
    if (file.error() != QFileDevice::NoError) {
        host_.ShowMessage(this,
                          notOpened + Utf8(texts::kMsgNotRead) + file.errorString() + Utf8(texts::kMsgNotReadTail));
        return;
    }
    if (bytes.size() > kMaxTableFileBytes) {
        host_.ShowMessage(this, notOpened + Utf8(texts::kMsgBatchTableTooLarge));
        return;
    }
    CForceTablePasteDlg preview(DecodeTextFile(std::string_view(bytes.constData(), std::size_t(bytes.size()))),
                                Caption(kBatchImport), this);
    if (host_.RunModal(preview) == QDialog::Accepted) TakeTable(preview.table());
}

// A new table does not clear the rows or mark them outdated: the shown results belong to
// runTable_, and only Run replaces that.
void CBatchDlg::TakeTable(std::shared_ptr<const ForceTable> table) {
    table_ = std::move(table);
    tableSummary_->setText(Utf8(ForceTableSummary(*table_)));
    UpdateCommands();
}

void CBatchDlg::Run() {
    if (running()) return;
    if (!table_) {
        host_.ShowMessage(this, Utf8(kMsgBatchNoTable));
        return;
    }
    const CalcCase& design = document_.calcCase();
    // CheckJointDesign returns a reason when the design cannot be run; that reason is shown and
    // nothing is started.
    if (const auto why = CheckJointDesign(design)) {
        host_.ShowMessage(this, Utf8(*why));
        return;
    }
    // running() is false here, so the old runner has finished and already joined its thread;
    // deleting it does not wait.
    delete runner_;
    // The run's own copies, used later by reports and exports whatever the document becomes.
    runDesign_ = design;
    runTable_ = table_;
    shown_.clear();
    counts_ = {};
    joints_->setRowCount(0);
    SetOutdated(false);
    progress_->setRange(0, int(runTable_->jointCount()));
    progress_->setValue(0);
    status_->setText(Utf8(BatchProgressText(0, runTable_->jointCount())));
    runner_ = new BatchRunner(runDesign_, runTable_, this);
    connect(runner_, &BatchRunner::jointsDone, this, &CBatchDlg::TakeDone);
    connect(runner_, &BatchRunner::finished, this, &CBatchDlg::OnFinished);
    runner_->Start();
    UpdateCommands();
}

void CBatchDlg::CancelRun() {
    if (running()) runner_->Cancel();
}

void CBatchDlg::TakeDone() {
    if (!runner_) return;
    std::vector<BatchJointShown> done = runner_->TakeDone();
    if (done.empty()) return;
    // Sorted once for the lot, not once for each line.
    joints_->setSortingEnabled(false);
    for (BatchJointShown& joint : done) {
        const BatchJointLine& line = joint.line;
        const int row = joints_->rowCount();
        joints_->insertRow(row);
        const VerdictColours colours = ColoursOf(line.verdict);
        for (std::size_t column = 0; column < kBatchColumnCount; ++column) {
            auto* item =
                new JointItem(Utf8(line.cells[column]), line.index, SortNumber(line, static_cast<BatchColumn>(column)));
            // The same joint index is stored in every cell, while ShowJointReport reads it only
            // from column 0.
            item->setData(kIndexRole, QVariant::fromValue<qulonglong>(line.index));
            item->setBackground(colours.background);
            item->setForeground(colours.text);
            const auto kind = static_cast<BatchColumn>(column);
            if (kind == BatchColumn::Rows || kind == BatchColumn::MaxForce || kind == BatchColumn::Utilisation) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The tooltip shows the whole message when the column cuts it off.
            if (kind == BatchColumn::Message) item->setToolTip(item->text());
            joints_->setItem(row, int(column), item);
        }
        counts_.Add(line.verdict);
        shown_.push_back(std::move(joint));
    }
    joints_->setSortingEnabled(true);
    // Columns are sized to the first batch only, so widths do not jump on every later batch;
    // OnFinished sizes them again at the end.
    if (shown_.size() == done.size()) joints_->resizeColumnsToContents();
    progress_->setValue(int(shown_.size()));
    status_->setText(Utf8(BatchProgressText(shown_.size(), runTable_->jointCount())));
}

void CBatchDlg::OnFinished(bool whole) {
    // Joints that arrived after the last jointsDone sent no signal of their own; this picks them
    // up before the counts are shown.
    TakeDone();
    // !whole marks the counts as those of a stopped run.
    status_->setText(Utf8(BatchCountsText(counts_, runTable_->jointCount(), !whole)));
    joints_->resizeColumnsToContents();
    UpdateCommands();
    emit runFinished();
}

void CBatchDlg::SetOutdated(bool outdated) {
    // The early return keeps a second call from stacking another opacity effect.
    if (outdated == outdated_) return;
    outdated_ = outdated;
    outdatedNote_->setVisible(outdated);
    if (outdated) {
        // The effect is parented to joints_; setting nullptr later removes it from the table.
        auto* grey = new QGraphicsOpacityEffect(joints_);
        grey->setOpacity(kOutdatedOpacity);
        joints_->setGraphicsEffect(grey);
    } else {
        joints_->setGraphicsEffect(nullptr);
    }
    // Only the outdated state is passed on; a later Run does not clear it on an open report
    // window.
    if (reportWindow_ && outdated) reportWindow_->SetOutdated(true);
    UpdateCommands();
}

void CBatchDlg::UpdateCommands() {
    const bool busy = running();
    paste_->setEnabled(!busy);
    import_->setEnabled(!busy);
    run_->setEnabled(!busy && table_ != nullptr);
    cancel_->setEnabled(busy);
    // Exports need a current run that has finished and shown at least one joint.
    const bool exportable = !busy && !outdated_ && !shown_.empty();
    exportCsv_->setEnabled(exportable);
    exportPdf_->setEnabled(exportable);
}

void CBatchDlg::ShowJointReport(int row) {
    const QTableWidgetItem* item = joints_->item(row, 0);
    if (!item || !runTable_) return;
    const auto index = std::size_t(item->data(kIndexRole).toULongLong());
    // The report is made again from the run's copies, so it matches the row even if the document
    // has changed since.
    const std::string report = BatchJointReport(runDesign_, *runTable_, index);
    const QString path = BatchJointReportPath();
    // The report goes to BatchJointReportPath first; the results window is created with that path.
    if (const WriteResult written = WriteReportFile(ToFilesystemPath(path), report); !written.ok) {
        host_.ShowMessage(this, Utf8(written.error));
        return;
    }
    ProjectBlock project = runDesign_.project;
    // The joint's name becomes the member in the export info, so exports from the report window
    // name that joint.
    project.member = runTable_->jointName(index);
    const ReportExportInfo info = ExportInfoFor({}, project);
    // One report window is reused for every joint; the first double-click creates it.
    if (reportWindow_) {
        reportWindow_->ShowReport(info, ExportDirectory(), ImportReport(report));
    } else {
        reportWindow_ = new CResultDlg(this, host_, path, info, ExportDirectory(), ImportReport(report));
    }
    // A report opened from an outdated run is shown as outdated too.
    if (outdated_) reportWindow_->SetOutdated(true);
    host_.ShowModeless(*reportWindow_);
}

QString CBatchDlg::ExportDirectory() const {
    const QString& path = document_.filePath();
    // With no file path yet, exports default to the Documents folder; otherwise they go beside the
    // case file.
    return path.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                          : QFileInfo(path).absolutePath();
}

// QSaveFile replaces the target only on commit, so a failed write or a cancel leaves any earlier
// file untouched. When *cancelled is true the user stopped the write, and no message is shown.
void CBatchDlg::Save(const QString& path, const std::function<bool(QIODevice&)>& write, const bool* cancelled) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        file.cancelWriting();
        if (cancelled && *cancelled) return;
        host_.ShowMessage(this, Utf8(texts::kMsgBatchNotWritten) + QDir::toNativeSeparators(path) +
                                    QStringLiteral("（") + file.errorString() + QStringLiteral("）"));
    }
}

void CBatchDlg::ExportCsv() {
    // Repeats the button's state, so a call made while it is disabled does nothing.
    if (!exportCsv_->isEnabled()) return;
    QString path = host_.AskSaveFileName(this, Caption(kBatchExportCsv), Utf8(texts::kBatchCsvFilter),
                                         QDir(ExportDirectory()).filePath(Utf8(kBatchSummaryFileName)));
    if (path.isEmpty()) return;
    // Adds the extension if it is missing: "summary" becomes "summary.csv", while "summary.CSV" is
    // left as it is.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    std::string csv = BatchSummaryCsvHead();
    // Rows are written in arrival order, not the order the table is sorted in.
    for (const BatchJointShown& joint : shown_) csv += joint.csvRow;
    Save(path,
         [&csv](QIODevice& device) { return device.write(csv.data(), qint64(csv.size())) == qint64(csv.size()); });
}

void CBatchDlg::ExportPdf() {
    if (!exportPdf_->isEnabled()) return;
    std::vector<BatchJointLine> included;
    for (const BatchJointShown& joint : shown_) {
        const JointVerdict verdict = joint.line.verdict;
        // Only failing and refused joints are included unless pdfAll is checked; if none qualify,
        // no file is asked for.
        if (pdfAll_->isChecked() || verdict == JointVerdict::Fails || verdict == JointVerdict::Refused) {
            included.push_back(joint.line);
        }
    }
    if (included.empty()) {
        host_.ShowMessage(this, Utf8(kMsgBatchNothingToExport));
        return;
    }
    QString path = host_.AskSaveFileName(this, Caption(kBatchExportPdf), Utf8(texts::kBatchPdfFilter),
                                         QDir(ExportDirectory()).filePath(Utf8(kBatchPdfFileName)));
    if (path.isEmpty()) return;
    path = WithExtension(path, ExportFormat::Pdf);
    ReportExportInfo info = ExportInfoFor(document_.filePath(), runDesign_.project);
    info.title = Utf8(kBatchPdfTitle);
    const QFont font(HeiTiFamilies(), kReportFontPoints);
    // A PDF of hundreds of reports takes a minute: its progress is shown at
    // once, with 取消, which leaves no file. Modal to the whole application,
    // so that nothing the PDF reads changes while it is made.
    QProgressDialog progress(Utf8(texts::kBatchPdfProgress), Utf8(kBatchCancel), 0, 1, this);
    progress.setObjectName(QStringLiteral("pdfProgress"));
    progress.setWindowTitle(Caption(kBatchExportPdf));
    progress.setWindowModality(Qt::ApplicationModal);
    // A minimum duration of zero shows the dialog at once instead of after Qt's default delay.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    bool cancelled = false;
    const auto step = [&](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        // Returning false tells WritePdfWithContents to stop; cancelled then keeps Save from
        // reporting the stop as a failure.
        cancelled = progress.wasCanceled();
        return !cancelled;
    };
    Save(
        path,
        [&](QIODevice& device) { return WriteBatchPdf(runDesign_, *runTable_, included, font, device, info, step); },
        &cancelled);
}

void CBatchDlg::closeEvent(QCloseEvent* event) {
    // Closing stops a run; the joints done stay for when the window is shown again.
    CancelRun();
    QDialog::closeEvent(event);
}

}  // namespace vemo::ui

#include "batch/force_table_paste_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "combinations/combination_texts.h"
#include "combinations/table_cells.h"
#include "vemo/batch_messages.h"
#include "vemo/batch_view.h"
#include "vemo/number_format.h"

namespace vemo::ui {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

constexpr int kPreviewMinimumWidth = 640;
constexpr int kPreviewMinimumHeight = 280;
const QColor kRefusedText(0xc0, 0x00, 0x00);

}  // namespace

CForceTablePasteDlg::CForceTablePasteDlg(std::string text, const QString& caption, QWidget* parent)
    : QDialog(parent), text_(std::move(text)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);

    auto* signNote = new QLabel(Utf8(texts::kPasteSignNote), this);
    signNote->setWordWrap(true);
    layout->addWidget(signNote);

    conversion_ = std::make_unique<PasteConversionRow>(*this, *layout, [this] { Reread(); });

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("tableSummary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("tableError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #c00000"));
    layout->addWidget(error_);

    QStringList titles{Utf8(kForceJointField)};
    titles << CombinationColumnTitles();
    preview_ = new QTableWidget(0, static_cast<int>(titles.size()), this);
    preview_->setObjectName(QStringLiteral("tablePreview"));
    preview_->setHorizontalHeaderLabels(titles);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    preview_->horizontalHeader()->setStretchLastSection(true);
    preview_->setMinimumSize(kPreviewMinimumWidth, kPreviewMinimumHeight);
    layout->addWidget(preview_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("tableOk"));
    ok_->setText(Utf8(texts::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("tableCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Utf8(texts::kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    Reread();
}

void CForceTablePasteDlg::Reread() {
    auto table = std::make_shared<ForceTable>(ReadForceTable(text_, conversion_->conversion()));
    const bool readable = table->error().empty();
    error_->setText(readable ? QString() : Utf8(table->error()));
    error_->setVisible(!readable);
    summary_->setText(readable ? Utf8(ForceTableSummary(*table)) : QString());
    summary_->setVisible(readable);
    ok_->setEnabled(readable);

    preview_->clearSpans();
    preview_->setRowCount(0);
    QStringList lines;
    const int firstLoad = preview_->columnCount() - 3;
    for (std::size_t joint = 0; joint < table->jointCount() && preview_->rowCount() < kPreviewRows; ++joint) {
        const ForceJoint read = table->Joint(joint);
        const int row = preview_->rowCount();
        if (!read.error.empty()) {
            // The joint's refusal in its place: it is refused alone when run.
            preview_->insertRow(row);
            preview_->setItem(row, 0, new QTableWidgetItem(Utf8(read.name)));
            auto* why = new QTableWidgetItem(Utf8(read.error));
            why->setForeground(kRefusedText);
            preview_->setItem(row, 1, why);
            preview_->setSpan(row, 1, 1, preview_->columnCount() - 1);
            lines << QString();
            continue;
        }
        for (std::size_t i = 0; i < read.rows.size() && preview_->rowCount() < kPreviewRows; ++i) {
            const int at = preview_->rowCount();
            preview_->insertRow(at);
            preview_->setItem(at, 0, new QTableWidgetItem(Utf8(read.name)));
            const QStringList cells = CombinationCells(read.rows[i]);
            for (int column = 0; column < cells.size(); ++column) {
                auto* item = new QTableWidgetItem(cells[column]);
                if (column + 1 >= firstLoad) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                preview_->setItem(at, column + 1, item);
            }
            // Numbered by the lines they came from, as the refusals name them.
            lines << Utf8(FormatInt(read.lines[i]));
        }
    }
    preview_->setVerticalHeaderLabels(lines);
    table_ = std::move(table);
}

}  // namespace vemo::ui

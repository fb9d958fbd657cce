/*
 * Shows how a pasted text would be read before the caller takes any of it. The constructor lays
 * out the widgets and then calls Reread. Reread runs again whenever the conversion row or the
 * append box changes. Each run parses the kept text with the current conversion into pasted_ or
 * pastedCases_, depending on the kind. It then fills the error, the summary and the preview table,
 * enables OK only when there is no error, and widens the preview with FitColumns. After acceptance
 * the caller reads pasted() or pastedCases() and appends().
 */
#include "combinations/combination_paste_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "combinations/combination_texts.h"
#include "combinations/table_cells.h"
#include "vemo/number_format.h"

namespace vemo::ui {

namespace {

// Both overloads read their bytes as UTF-8: the texts are UTF-8 literals and the readers' strings
// are std::string.
QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Index into LoadCaseCells' list, the same position as the load case page's kAction column.
constexpr int kActionColumn = 1;  // of a load case's cells
constexpr int kPreviewMinimumWidth = 560;
constexpr int kPreviewMinimumHeight = 260;

// Called only after a successful read, so columns is a count the reader accepted. For
// combinations, 3, 4 or 5 columns index kPasteColumnMeanings at 0, 1 or 2, e.g. 4 gives the
// name-and-loads meaning. For load cases, 5 columns gives the short list and any other count gives
// the full one.
QString ColumnMeaning(bool cases, int columns) {
    if (cases) return Utf8(columns == 5 ? texts::kPasteCaseColumnsShort : texts::kPasteCaseColumnsFull);
    return Utf8(texts::kPasteColumnMeanings[columns - 3]);
}

}  // namespace

// The text is converted to std::string once here; every Reread parses this copy again, so a change
// of units or sign never reads the clipboard anew.
CCombinationPasteDlg::CCombinationPasteDlg(const QString& text, Kind kind, int existingRows, QWidget* parent)
    : QDialog(parent), text_(text.toStdString()), kind_(kind), existingRows_(existingRows) {
    const bool cases = kind_ == Kind::LoadCases;
    setWindowTitle(Utf8(cases ? texts::kPasteCasesCaption : texts::kPasteCaption));
    auto* layout = new QVBoxLayout(this);

    auto* signNote = new QLabel(Utf8(texts::kPasteSignNote), this);
    signNote->setObjectName(QStringLiteral("signNote"));
    signNote->setWordWrap(true);
    layout->addWidget(signNote);

    // The conversion row adds its own widgets to the layout here and calls Reread whenever its
    // sign or unit choices change.
    conversion_ = std::make_unique<PasteConversionRow>(*this, *layout, [this] { Reread(); });

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("pasteSummary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("pasteError"));
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #c00000"));
    layout->addWidget(error_);

    const QStringList titles = cases ? LoadCaseColumnTitles() : CombinationColumnTitles();
    preview_ = new QTableWidget(0, static_cast<int>(titles.size()), this);
    preview_->setObjectName(QStringLiteral("pastePreview"));
    preview_->setHorizontalHeaderLabels(titles);
    // The preview is read-only: the values are changed only through the conversion row.
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column sizes to its contents except the first (the names), which takes the remaining
    // width.
    preview_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    preview_->setMinimumSize(kPreviewMinimumWidth, kPreviewMinimumHeight);
    layout->addWidget(preview_);

    append_ = new QCheckBox(Utf8(texts::kPasteAppend), this);
    append_->setObjectName(QStringLiteral("appendRows"));
    // With an empty table there is nothing to append to, so the box stays unchecked and disabled
    // and appends() gives false, meaning replace.
    append_->setEnabled(existingRows_ > 0);
    connect(append_, &QCheckBox::toggled, this, [this] { Reread(); });
    layout->addWidget(append_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("pasteOk"));
    ok_->setText(Utf8(texts::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("pasteCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Utf8(texts::kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Reread runs last because it uses summary_, error_, preview_, append_ and ok_, which must all
    // exist by then.
    Reread();
}

bool CCombinationPasteDlg::appends() const { return append_->isChecked(); }

void CCombinationPasteDlg::Reread() {
    // What both kinds of table have in common, and each one's cells.
    std::vector<QStringList> cells;
    // These point into whichever result was just read (pastedCases_ or pasted_), so the code below
    // works the same for both kinds; as members, those results outlive the pointers.
    const std::string* readError = nullptr;
    const std::vector<std::string>* headings = nullptr;
    const std::vector<int>* lines = nullptr;
    int columns = 0;
    if (kind_ == Kind::LoadCases) {
        pastedCases_ = ReadPastedLoadCases(text_, conversion_->conversion());
        for (std::size_t i = 0; i < pastedCases_.cases.size(); ++i) {
            const LoadCase& loadCase = pastedCases_.cases[i];
            QStringList caseCells = LoadCaseCells(loadCase);
            // A word of the spreadsheet's own shows what it was read as: "恒载 → 永久".
            const QString word = Utf8(pastedCases_.actionWords[i]);
            // The arrow form appears only when the spreadsheet's word differs from the program's
            // name for the action it was read as.
            if (word != Utf8(LoadActionText(loadCase.action))) {
                caseCells[kActionColumn] = word + QStringLiteral(" → ") + caseCells[kActionColumn];
            }
            cells.push_back(caseCells);
        }
        readError = &pastedCases_.error;
        headings = &pastedCases_.headings;
        lines = &pastedCases_.lines;
        columns = pastedCases_.columns;
    } else {
        pasted_ = ReadPastedCombinations(text_, conversion_->conversion());
        for (const LoadCombination& row : pasted_.rows) cells.push_back(CombinationCells(row));
        readError = &pasted_.error;
        headings = &pasted_.headings;
        lines = &pasted_.lines;
        columns = pasted_.columns;
    }
    QString error = Utf8(*readError);
    // The limit is checked only when appending after a clean read. For example, 150 existing rows
    // plus 60 pasted gives 210, refused if that exceeds kMaxCombinations.
    if (error.isEmpty() && appends() && existingRows_ + static_cast<int>(cells.size()) > kMaxCombinations) {
        error = Utf8(kind_ == Kind::LoadCases ? texts::kMsgPasteTooManyCases : texts::kMsgPasteTooManyTotal);
    }
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
    // OK stays disabled while any error, read or limit, is shown, so a refused paste cannot be
    // accepted.
    ok_->setEnabled(error.isEmpty());

    QString summary;
    // Tested on the reader's error rather than on error, so a paste refused only for the append
    // limit still shows its column and row counts.
    if (readError->empty()) {
        summary = Utf8(texts::kPasteColumnsHead) + Utf8(FormatInt(columns)) + Utf8(texts::kPasteColumnsTail) +
                  ColumnMeaning(kind_ == Kind::LoadCases, columns) + Utf8(texts::kPasteRowsHead) +
                  Utf8(FormatInt(static_cast<int>(cells.size()))) +
                  Utf8(kind_ == Kind::LoadCases ? texts::kPasteCasesTail : texts::kPasteRowsTail);
        if (!headings->empty()) {
            QStringList skipped;
            for (const std::string& heading : *headings) {
                // Tabs inside a skipped heading line are shown as two spaces, so its cells stay
                // apart in the label.
                skipped << Utf8(heading).replace(QLatin1Char('\t'), QStringLiteral("  "));
            }
            summary += Utf8(texts::kPasteHeadingsSkipped) + skipped.join(QStringLiteral(" / "));
        }
    }
    summary_->setText(summary);

    // The row count follows the latest read on every Reread; each cell of the new rows gets a
    // fresh item.
    preview_->setRowCount(static_cast<int>(cells.size()));
    QStringList numbers;
    // The last three columns are N, V and M and are right-aligned; with the eight load-case
    // columns, firstLoad is 5.
    const int firstLoad = preview_->columnCount() - 3;
    for (int row = 0; row < preview_->rowCount(); ++row) {
        const QStringList& rowCells = cells[static_cast<std::size_t>(row)];
        for (int column = 0; column < rowCells.size(); ++column) {
            auto* item = new QTableWidgetItem(rowCells[column]);
            if (column >= firstLoad) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            preview_->setItem(row, column, item);
        }
        // lines holds one source line number per read row; that number becomes the row's header
        // label.
        numbers << Utf8(FormatInt((*lines)[static_cast<std::size_t>(row)]));
    }
    // The rows are numbered by the lines they came from, as the refusals name them.
    preview_->setVerticalHeaderLabels(numbers);
    FitColumns();
}

// The total is the vertical header, both frame edges and a vertical scroll bar's width, plus for
// each column the larger of its header hint and its widest text plus cellMargin.
void CCombinationPasteDlg::FitColumns() {
    // Every column as wide as its widest text, the first (the names) taking
    // what is left: the loads are never hidden to the right.
    QHeaderView* header = preview_->horizontalHeader();
    int needed = preview_->verticalHeader()->sizeHint().width() + 2 * preview_->frameWidth() +
                 preview_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QFontMetrics metrics(preview_->font());
    // Two focus-frame margins, each plus one pixel, and one more pixel when the grid lines are
    // drawn (showGrid converts to 0 or 1).
    const int cellMargin =
        2 * (preview_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + preview_->showGrid();
    for (int column = 0; column < preview_->columnCount(); ++column) {
        int widest = header->sectionSizeHint(column);
        for (int row = 0; row < preview_->rowCount(); ++row) {
            if (const QTableWidgetItem* item = preview_->item(row, column)) {
                widest = std::max(widest, metrics.horizontalAdvance(item->text()) + cellMargin);
            }
        }
        needed += widest;
    }
    // The preview's minimum only grows past kPreviewMinimumWidth, so the dialog widens to fit the
    // loads instead of hiding them off to the right.
    preview_->setMinimumWidth(std::max(kPreviewMinimumWidth, needed));
}

}  // namespace vemo::ui

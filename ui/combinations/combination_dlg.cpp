/*
 * Runs the load-combination dialog. One tab holds a table of named rows, each with N, V and M
 * texts and a design situation; the other holds load cases that can generate those rows. rows_
 * holds the data: Refill rebuilds the grid from it, and edits flow back through CellChanged and
 * each row's situation box. While generated_ is set, the rows come from the load cases, the grid
 * is read-only and the row commands are off, and the load-case page's changed signal regenerates
 * them. accept requires generation without error and a finite number in every load text before
 * closing.
 */
#include "combinations/combination_dlg.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "combinations/combination_paste_dlg.h"
#include "combinations/load_case_page.h"
#include "combinations/combination_texts.h"
#include "kit/modal_host.h"
#include "combinations/row_editing.h"
#include "combinations/table_cells.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo::ui {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// kColumns is the column count. kN to kM must stay adjacent and in the order of kLoadFields and
// kLoadNames, since the field index is column - kN.
enum Column { kName, kSituation, kN, kV, kM, kColumns };
constexpr const char* kLoadNames[] = {"N", "V", "M"};

// Member pointers let one loop over 0 to 2 read or write n, v and m by index.
std::string LoadTexts::*const kLoadFields[] = {&LoadTexts::n, &LoadTexts::v, &LoadTexts::m};

QPushButton* Button(const char* text, const char* objectName, QWidget* parent) {
    auto* button = new QPushButton(Utf8(text), parent);
    button->setObjectName(QLatin1String(objectName));
    // Not auto-default, so a row command is not pressed by Enter when it has focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CCombinationDlg::CCombinationDlg(const CombinationTable& initial, ModalHost& host, QWidget* parent)
    : QDialog(parent), host_(host), rows_(initial.rows) {
    setWindowTitle(Utf8(texts::kCombinationCaption));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("combinationTabs"));
    layout->addWidget(tabs);
    tabs_ = tabs;
    // Load cases passed in mean the rows were generated from them, so the table opens read-only.
    generated_ = !initial.loadCases.empty();

    auto* page = new QWidget(tabs);
    auto* pageLayout = new QVBoxLayout(page);
    auto* note = new QLabel(Utf8(texts::kSignNote), page);
    note->setObjectName(QStringLiteral("signNote"));
    note->setWordWrap(true);
    pageLayout->addWidget(note);
    generatedNote_ = new QLabel(page);
    generatedNote_->setObjectName(QStringLiteral("generatedNote"));
    generatedNote_->setWordWrap(true);
    pageLayout->addWidget(generatedNote_);

    grid_ = new QTableWidget(0, kColumns, page);
    grid_->setObjectName(QStringLiteral("combinationTable"));
    grid_->setHorizontalHeaderLabels(CombinationColumnTitles());
    grid_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->setMinimumSize(600, 300);
    connect(grid_, &QTableWidget::cellChanged, this, &CCombinationDlg::CellChanged);
    connect(grid_, &QTableWidget::itemSelectionChanged, this, &CCombinationDlg::UpdateButtons);
    // Ctrl+V anywhere in the dialog pastes into the tab shown, through the
    // preview, as 粘贴… does; a cell being edited takes it for its own text.
    auto* pasteKey = new QShortcut(QKeySequence::Paste, this);
    // On the table tab, a paste while the rows are generated is dropped.
    connect(pasteKey, &QShortcut::activated, this, [this] {
        if (tabs_->currentWidget() == cases_) {
            cases_->OnPaste();
        } else if (!generated_) {
            OnPaste();
        }
    });
    // WidgetShortcut limits Delete to when the grid itself has focus.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, grid_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &CCombinationDlg::OnDeleteRows);

    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(grid_, 1);
    auto* commands = new QVBoxLayout;
    add_ = Button(texts::kAddRow, "addRow", page);
    delete_ = Button(texts::kDeleteRows, "deleteRows", page);
    up_ = Button(texts::kMoveUp, "moveUp", page);
    down_ = Button(texts::kMoveDown, "moveDown", page);
    auto* paste = Button(texts::kPasteRows, "pasteRows", page);
    paste_ = paste;
    const std::pair<QPushButton*, void (CCombinationDlg::*)()> handlers[] = {
        {add_, &CCombinationDlg::OnAddRow}, {delete_, &CCombinationDlg::OnDeleteRows},
        {up_, &CCombinationDlg::OnMoveUp},  {down_, &CCombinationDlg::OnMoveDown},
        {paste, &CCombinationDlg::OnPaste},
    };
    for (const auto& [button, handler] : handlers) {
        // The member pointer is captured by value and called on this.
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
        commands->addWidget(button);
    }
    commands->addStretch();
    tableRow->addLayout(commands);
    pageLayout->addLayout(tableRow);

    auto* gammaRow = new QHBoxLayout;
    gammaRow->addWidget(new QLabel(Utf8(texts::kGamma0Label), page));
    gamma0_ = new QComboBox(page);
    gamma0_->setObjectName(QStringLiteral("gamma0"));
    for (const Gamma0 choice : kGamma0Choices) {
        gamma0_->addItem(Utf8(Gamma0Text(choice)), static_cast<int>(choice));
    }
    // A gamma0 with no matching choice makes findData return -1, which leaves no item selected.
    gamma0_->setCurrentIndex(gamma0_->findData(static_cast<int>(initial.gamma0)));
    gammaRow->addWidget(gamma0_);
    gammaRow->addStretch();
    pageLayout->addLayout(gammaRow);
    allRows_ = new QCheckBox(Utf8(texts::kAllRows), page);
    allRows_->setObjectName(QStringLiteral("allRows"));
    allRows_->setChecked(initial.allRows);
    pageLayout->addWidget(allRows_);
    tabs->addTab(page, Utf8(texts::kCombinationTab));
    // The page gets the initial cases and generator options. Its changed signal regenerates
    // quietly, and generateClicked generates with a message on error.
    cases_ = new LoadCasePage(initial.loadCases, initial.generator, host_, tabs);
    cases_->setObjectName(QStringLiteral("loadCasePage"));
    connect(cases_, &LoadCasePage::changed, this, &CCombinationDlg::Regenerate);
    connect(cases_, &LoadCasePage::generateClicked, this, &CCombinationDlg::OnGenerate);
    tabs->addTab(cases_, Utf8(texts::kLoadCaseTab));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setText(Utf8(texts::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Utf8(texts::kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &CCombinationDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // -1 sets no current cell for an empty table.
    Refill(rows_.empty() ? -1 : 0);
    ShowGenerated();
}

CombinationTable CCombinationDlg::table() const {
    return {rows_, static_cast<Gamma0>(gamma0_->currentData().toInt()), allRows_->isChecked(),
            generated_ ? cases_->cases() : std::vector<LoadCase>{}, cases_->options()};
}

void CCombinationDlg::Refill(int currentRow) {
    // setItem fires cellChanged for each new item, so filling_ stops CellChanged from writing the
    // rebuild back into rows_.
    filling_ = true;
    grid_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) ShowRow(row);
    filling_ = false;
    if (currentRow >= 0 && currentRow < grid_->rowCount()) {
        // The current column is kept across rebuilds, starting at the name column when none is
        // set.
        grid_->setCurrentCell(currentRow, grid_->currentColumn() < 0 ? kName : grid_->currentColumn());
    }
    UpdateButtons();
}

void CCombinationDlg::ShowRow(int row) {
    const LoadCombination& shown = rows_[static_cast<std::size_t>(row)];
    grid_->setItem(row, kName, new QTableWidgetItem(Utf8(shown.name)));
    for (int field = 0; field < 3; ++field) {
        auto* item = new QTableWidgetItem(Utf8(shown.loads.*kLoadFields[field]));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, kN + field, item);
    }
    // Each refill makes a new box for the row; setCellWidget replaces the one that stood there.
    auto* situation = new QComboBox(grid_);
    situation->setObjectName(QStringLiteral("situation") + QString::number(row + 1));
    for (Situation choice : kSituations) situation->addItem(Utf8(SituationText(choice)), static_cast<int>(choice));
    situation->setCurrentIndex(situation->findData(static_cast<int>(shown.situation)));
    // The handler is connected after setCurrentIndex, so the initial selection writes nothing
    // back.
    connect(situation, &QComboBox::currentIndexChanged, this, [this, situation] {
        // The row the box stands in now, which moves with its row.
        for (int r = 0; r < grid_->rowCount(); ++r) {
            if (grid_->cellWidget(r, kSituation) == situation) {
                rows_[static_cast<std::size_t>(r)].situation = static_cast<Situation>(situation->currentData().toInt());
            }
        }
    });
    grid_->setCellWidget(row, kSituation, situation);
}

void CCombinationDlg::CellChanged(int row, int column) {
    // The situation column has no item, only the box, whose own handler keeps rows_ current.
    if (filling_ || column == kSituation) return;
    LoadCombination& edited = rows_[static_cast<std::size_t>(row)];
    const std::string text = grid_->item(row, column)->text().toStdString();
    if (column == kName) {
        edited.name = text;
    } else {
        // For example, column kV (3) gives field 1 and so edits loads.v.
        edited.loads.*kLoadFields[column - kN] = text;
    }
}

void CCombinationDlg::UpdateButtons() {
    const int current = grid_->currentRow();
    const int count = grid_->rowCount();
    const bool own = !generated_;
    // Adding stops at kMaxCombinations rows. Up needs a row above the current one, and down needs
    // one below it.
    add_->setEnabled(own && count < kMaxCombinations);
    delete_->setEnabled(own && current >= 0);
    up_->setEnabled(own && current > 0);
    down_->setEnabled(own && current >= 0 && current + 1 < count);
    paste_->setEnabled(own);
}

void CCombinationDlg::OnGenerate() {
    const GeneratedTable generated = GenerateCombinations(cases_->cases(), cases_->options());
    // An error shows the message and leaves rows_ and generated_ untouched. Success replaces the
    // rows and brings the table tab forward.
    if (!generated.error.empty()) {
        host_.ShowMessage(this, Utf8(generated.error));
        return;
    }
    generated_ = true;
    generateError_.clear();
    rows_ = GeneratedRows(generated);
    Refill(rows_.empty() ? -1 : 0);
    ShowGenerated();
    tabs_->setCurrentIndex(0);
}

void CCombinationDlg::Regenerate() {
    // Only a generated table follows changes to the cases; the user's own rows are never
    // overwritten.
    if (!generated_) return;
    if (cases_->cases().empty()) {
        // The last generated rows stay, now the table's own.
        generated_ = false;
        generateError_.clear();
    } else {
        const GeneratedTable generated = GenerateCombinations(cases_->cases(), cases_->options());
        // The error is kept for the note and for accept, while rows_ still takes GeneratedRows of
        // the result.
        generateError_ = generated.error;
        rows_ = GeneratedRows(generated);
    }
    Refill(rows_.empty() ? -1 : 0);
    ShowGenerated();
}

void CCombinationDlg::ShowGenerated() {
    QString note;
    // The generation error replaces the usual generated note, and the label hides when the rows
    // are the user's own.
    if (generated_) note = Utf8(generateError_.empty() ? std::string(texts::kGeneratedNote) : generateError_);
    generatedNote_->setText(note);
    generatedNote_->setVisible(!note.isEmpty());
    grid_->setEditTriggers(generated_ ? QAbstractItemView::NoEditTriggers
                                      : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::AnyKeyPressed);
    // Edit triggers do not reach cell widgets, so each situation box is disabled separately.
    for (int row = 0; row < grid_->rowCount(); ++row) grid_->cellWidget(row, kSituation)->setEnabled(!generated_);
    UpdateButtons();
}

void CCombinationDlg::OnAddRow() {
    // Checked here as well as by the disabled button.
    if (static_cast<int>(rows_.size()) >= kMaxCombinations) return;
    // After the current row, as the next combination of the same kind.
    const int current = grid_->currentRow();
    // For example, current row 2 inserts at 3. With no current row, the new row goes last with
    // LoadCombination's default situation.
    const auto at = current < 0 ? rows_.end() : rows_.begin() + current + 1;
    LoadCombination added;
    if (current >= 0) added.situation = rows_[static_cast<std::size_t>(current)].situation;
    const int row = static_cast<int>(rows_.insert(at, added) - rows_.begin());
    Refill(row);
    // Refill selects the new row, and this then moves to its N cell so typing starts on the loads.
    grid_->setCurrentCell(row, kN);
}

void CCombinationDlg::OnDeleteRows() {
    // An empty result skips Refill and leaves the grid as it was.
    if (const std::optional<int> current = DeleteSelectedRows(*grid_, rows_)) Refill(*current);
}

void CCombinationDlg::Move(int by) {
    if (const std::optional<int> current = MoveCurrentRow(*grid_, rows_, by)) Refill(*current);
}

void CCombinationDlg::OnMoveUp() { Move(-1); }

void CCombinationDlg::OnMoveDown() { Move(1); }

void CCombinationDlg::OnPaste() { PasteText(QGuiApplication::clipboard()->text()); }

void CCombinationDlg::PasteText(const QString& text) {
    // The preview is told how many rows exist now.
    CCombinationPasteDlg preview(text, CCombinationPasteDlg::Kind::Combinations, static_cast<int>(rows_.size()), this);
    if (host_.RunModal(preview) != QDialog::Accepted) return;
    // TakePastedRows merges the pasted rows as preview.appends() says and gives the row to make
    // current.
    Refill(TakePastedRows(rows_, preview.pasted().rows, preview.appends()));
}

void CCombinationDlg::accept() {
    // table() drops cases that were never generated, so accept sends the user to that tab instead
    // of closing.
    if (!generated_ && !cases_->cases().empty()) {
        tabs_->setCurrentWidget(cases_);
        host_.ShowMessage(this, Utf8(texts::kMsgCasesNotGenerated));
        return;
    }
    if (generated_ && !generateError_.empty()) {
        tabs_->setCurrentWidget(cases_);
        host_.ShowMessage(this, Utf8(generateError_));
        return;
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        for (int field = 0; field < 3; ++field) {
            const std::string& text = rows_[row].loads.*kLoadFields[field];
            // An empty text counts as 0; any other must parse whole and be finite. A value that
            // parses but is not finite gets the range message, and one that does not parse gets
            // the not-a-number message.
            const auto value = text.empty() ? std::optional(0.0) : ParseWholeNumber(text);
            if (value && std::isfinite(*value)) continue;
            // Rows are checked in order, and N, V, M within each row. The first bad cell is
            // selected and checking stops there.
            grid_->setCurrentCell(static_cast<int>(row), kN + field);
            // The message gives the 1-based row number, the load's name, the kind of fault and the
            // text as typed.
            host_.ShowMessage(
                this, Utf8(std::string(kMsgOrdinal) + FormatInt(static_cast<int>(row) + 1) + kMsgCombinationUnit +
                           "的" + kLoadNames[field] + (value ? kMsgCombinationNotFinite : kMsgCombinationNotNumber) +
                           text + (value ? texts::kMsgCellBeyondRangeTail : texts::kMsgCellNotNumberTail)));
            return;
        }
    }
    QDialog::accept();
}

}  // namespace vemo::ui

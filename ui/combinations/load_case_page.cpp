/*
 * Edits the load cases in a grid that mirrors the page's own vector cases_. Typed cells write back
 * into cases_ through CellChanged, and each row's action is chosen in its own combo box. Add,
 * delete, move and paste change cases_ first, then Refill rebuilds the whole grid from it. The
 * filling_ flag keeps those rebuilds from counting as edits. Each edit and each option change
 * emits changed(), and the generate button emits generateClicked(); the dialog reads cases() and
 * options() in response.
 */
#include "combinations/load_case_page.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "combinations/combination_paste_dlg.h"
#include "combinations/combination_texts.h"
#include "kit/modal_host.h"
#include "combinations/row_editing.h"
#include "combinations/table_cells.h"
#include "vemo/load_combination.h"
#include "vemo/number_format.h"

namespace vemo::ui {

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The order matches the cells LoadCaseCells gives, so these values index both that list and the
// grid's columns.
enum Column { kName, kAction, kGroup, kPsiC, kPsiE, kN, kV, kM };

// Indexed by column from kName to kPsiE; the action slot is null because CellChanged returns
// before using it for kAction.
std::string LoadCase::*const kTextColumns[] = {&LoadCase::name, nullptr, &LoadCase::group, &LoadCase::psiC,
                                               &LoadCase::psiE};
// Indexed by column minus kN: kN, kV and kM give n, v and m.
std::string LoadTexts::*const kLoadFields[] = {&LoadTexts::n, &LoadTexts::v, &LoadTexts::m};

QPushButton* Button(const char* text, const char* objectName, QWidget* parent) {
    auto* button = new QPushButton(Utf8(text), parent);
    button->setObjectName(QLatin1String(objectName));
    // Not auto-default, so focusing a button does not make Enter press it.
    button->setAutoDefault(false);
    return button;
}

QComboBox* Choices(const char* objectName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(objectName));
    return list;
}

// A new case's name: the action's letter and the first number not taken ("Q2").
std::string FreshName(const std::vector<LoadCase>& cases, LoadAction action) {
    // Counts up from 1 and returns the first name no case has, e.g. with Q1 and Q3 taken it
    // returns Q2; the loop ends because there are finitely many cases.
    for (int number = 1;; ++number) {
        const std::string name = LoadActionKey(action) + FormatInt(number);
        bool taken = false;
        for (const LoadCase& loadCase : cases) taken = taken || loadCase.name == name;
        if (!taken) return name;
    }
}

}  // namespace

LoadCasePage::LoadCasePage(std::vector<LoadCase> cases, const GeneratorOptions& options, ModalHost& host,
                           QWidget* parent)
    : QWidget(parent), host_(host), cases_(std::move(cases)) {
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(Utf8(texts::kLoadCaseNote), this);
    note->setObjectName(QStringLiteral("loadCaseNote"));
    note->setWordWrap(true);
    layout->addWidget(note);

    grid_ = new QTableWidget(0, kM + 1, this);
    grid_->setObjectName(QStringLiteral("loadCaseTable"));
    grid_->setHorizontalHeaderLabels(LoadCaseColumnTitles());
    grid_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    // Group, ψc and ψE hold short texts and get a fixed width of 56 pixels.
    for (int column : {kGroup, kPsiC, kPsiE}) grid_->setColumnWidth(column, 56);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Any key press starts editing, so the user can type into a selected cell directly.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // cellChanged also fires when Refill or an action change sets texts; filling_ makes
    // CellChanged ignore those.
    connect(grid_, &QTableWidget::cellChanged, this, &LoadCasePage::CellChanged);
    connect(grid_, &QTableWidget::itemSelectionChanged, this, &LoadCasePage::UpdateButtons);

    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(grid_, 1);
    auto* commands = new QVBoxLayout;
    add_ = Button(texts::kAddRow, "addCase", this);
    delete_ = Button(texts::kDeleteRows, "deleteCases", this);
    up_ = Button(texts::kMoveUp, "moveCaseUp", this);
    down_ = Button(texts::kMoveDown, "moveCaseDown", this);
    auto* paste = Button(texts::kPasteRows, "pasteCases", this);
    const std::pair<QPushButton*, void (LoadCasePage::*)()> handlers[] = {
        {add_, &LoadCasePage::OnAddCase},   {delete_, &LoadCasePage::OnDeleteCases}, {up_, &LoadCasePage::OnMoveUp},
        {down_, &LoadCasePage::OnMoveDown}, {paste, &LoadCasePage::OnPaste},
    };
    for (const auto& [button, handler] : handlers) {
        // Each button's lambda keeps its own copy of the member function pointer it calls.
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
        commands->addWidget(button);
    }
    commands->addStretch();
    tableRow->addLayout(commands);
    layout->addLayout(tableRow);

    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(new QLabel(Utf8(texts::kRulesLabel), this));
    rules_ = Choices("rules", this);
    for (CombinationRules rules : {CombinationRules::Gb55001_2021, CombinationRules::Gb50009_2012}) {
        // Each item's data is the rule's enum value, which options() casts back.
        rules_->addItem(Utf8(rules == CombinationRules::Gb55001_2021 ? texts::kRulesCurrent : texts::kRulesFormer),
                        static_cast<int>(rules));
    }
    // The stored rule is selected by its data value, not by its position in the list.
    rules_->setCurrentIndex(rules_->findData(static_cast<int>(options.rules)));
    optionRow->addWidget(rules_);
    optionRow->addWidget(new QLabel(Utf8(texts::kDesignLifeLabel), this));
    designLife_ = Choices("designLife", this);
    for (int years : kDesignLives) designLife_->addItem(QString::fromStdString(FormatInt(years)), years);
    designLife_->setCurrentIndex(designLife_->findData(options.designLife));
    optionRow->addWidget(designLife_);
    optionRow->addWidget(new QLabel(Utf8(texts::kWindInSeismicLabel), this));
    windInSeismic_ = Choices("windInSeismic", this);
    // The wind choices carry no data: the text is the value, matched here and read back unchanged
    // by options().
    for (const char* psi : kWindInSeismicChoices) windInSeismic_->addItem(QLatin1String(psi));
    windInSeismic_->setCurrentIndex(windInSeismic_->findText(QString::fromStdString(options.windInSeismic)));
    optionRow->addWidget(windInSeismic_);
    optionRow->addStretch();
    layout->addLayout(optionRow);
    auto* lastRow = new QHBoxLayout;
    heavyFloor_ = new QCheckBox(Utf8(texts::kHeavyFloor), this);
    heavyFloor_->setObjectName(QStringLiteral("heavyIndustrialFloor"));
    heavyFloor_->setChecked(options.heavyIndustrialFloor);
    lastRow->addWidget(heavyFloor_);
    lastRow->addStretch();
    auto* generate = Button(texts::kGenerate, "generate", this);
    connect(generate, &QPushButton::clicked, this, &LoadCasePage::generateClicked);
    lastRow->addWidget(generate);
    layout->addLayout(lastRow);
    // Every option change emits changed(), just as a case edit does, so a generated table follows
    // it.
    for (QComboBox* list : {rules_, designLife_, windInSeismic_}) {
        connect(list, &QComboBox::currentIndexChanged, this, &LoadCasePage::changed);
    }
    connect(heavyFloor_, &QCheckBox::toggled, this, &LoadCasePage::changed);

    // Starts on the first case, or selects no row when there are none.
    Refill(cases_.empty() ? -1 : 0);
}

// Reads the options back from the widgets each time, so the result always reflects what is
// currently shown.
GeneratorOptions LoadCasePage::options() const {
    GeneratorOptions options;
    options.rules = static_cast<CombinationRules>(rules_->currentData().toInt());
    options.designLife = designLife_->currentData().toInt();
    options.windInSeismic = windInSeismic_->currentText().toStdString();
    options.heavyIndustrialFloor = heavyFloor_->isChecked();
    return options;
}

void LoadCasePage::Refill(int currentRow) {
    // ShowCase's setItem calls would fire cellChanged; filling_ makes CellChanged ignore them
    // until every row is shown.
    filling_ = true;
    grid_->setRowCount(static_cast<int>(cases_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) ShowCase(row);
    filling_ = false;
    // Setting the current cell after filling_ is cleared selects the row; UpdateButtons then
    // enables the commands for it.
    if (currentRow >= 0 && currentRow < grid_->rowCount()) grid_->setCurrentCell(currentRow, kName);
    UpdateButtons();
}

void LoadCasePage::ShowCase(int row) {
    const LoadCase& shown = cases_[static_cast<std::size_t>(row)];
    const QStringList cells = LoadCaseCells(shown);
    for (int column = 0; column < cells.size(); ++column) {
        // The action column gets a combo box instead of a text item.
        if (column == kAction) continue;
        auto* item = new QTableWidgetItem(cells[column]);
        // ψc, ψE and the loads are right-aligned.
        if (column >= kPsiC) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, column, item);
    }
    auto* action = new QComboBox(grid_);
    action->setObjectName(QStringLiteral("action") + QString::number(row + 1));
    for (LoadAction choice : kLoadActions) action->addItem(Utf8(LoadActionText(choice)), static_cast<int>(choice));
    action->setCurrentIndex(action->findData(static_cast<int>(shown.action)));
    connect(action, &QComboBox::currentIndexChanged, this, [this, action] {
        // The lambda finds its row by comparing cell widgets, not by a captured row index.
        for (int r = 0; r < grid_->rowCount(); ++r) {
            if (grid_->cellWidget(r, kAction) != action) continue;
            // A new action brings its own group and ψ, which the user may then change.
            LoadCase& edited = cases_[static_cast<std::size_t>(r)];
            // Only the name and loads carry over; the group and both ψ take the new action's
            // values from NewLoadCase.
            LoadCase fresh = NewLoadCase(edited.name, static_cast<LoadAction>(action->currentData().toInt()));
            fresh.loads = edited.loads;
            edited = fresh;
            // The three cells are rewritten under filling_, so CellChanged does not copy them back
            // into the case.
            filling_ = true;
            const QStringList cells = LoadCaseCells(edited);
            for (int column : {kGroup, kPsiC, kPsiE}) grid_->item(r, column)->setText(cells[column]);
            filling_ = false;
            emit changed();
        }
    });
    grid_->setCellWidget(row, kAction, action);
}

void LoadCasePage::CellChanged(int row, int column) {
    if (filling_ || column == kAction) return;
    LoadCase& edited = cases_[static_cast<std::size_t>(row)];
    // Kept as typed; no number check is made here.
    const std::string text = grid_->item(row, column)->text().toStdString();
    if (column >= kN) {
        // For example, column 6 (kV) gives kLoadFields[1], the v text.
        edited.loads.*kLoadFields[column - kN] = text;
    } else {
        edited.*kTextColumns[column] = text;
    }
    emit changed();
}

void LoadCasePage::UpdateButtons() {
    const int current = grid_->currentRow();
    // The case count is capped at kMaxCombinations, the same limit as the combination rows.
    add_->setEnabled(grid_->rowCount() < kMaxCombinations);
    delete_->setEnabled(current >= 0);
    up_->setEnabled(current > 0);
    // Up needs a row above the current one, down a row below it.
    down_->setEnabled(current >= 0 && current + 1 < grid_->rowCount());
}

void LoadCasePage::OnAddCase() {
    if (static_cast<int>(cases_.size()) >= kMaxCombinations) return;
    const int current = grid_->currentRow();
    // A new case copies the current case's action; with no current row it is permanent.
    const LoadAction action = current >= 0 ? cases_[static_cast<std::size_t>(current)].action : LoadAction::Permanent;
    // Inserts just after the current row (current 2 gives index 3), or at the end when there is
    // none.
    const auto at = current < 0 ? cases_.end() : cases_.begin() + current + 1;
    const int row =
        static_cast<int>(cases_.insert(at, NewLoadCase(FreshName(cases_, action), action)) - cases_.begin());
    Refill(row);
    // After Refill selects the name cell, the cursor moves to N so the user can enter the loads at
    // once.
    grid_->setCurrentCell(row, kN);
    emit changed();
}

void LoadCasePage::OnDeleteCases() {
    const std::optional<int> current = DeleteSelectedRows(*grid_, cases_);
    // An empty result leaves the grid as it is and emits no signal.
    if (!current) return;
    Refill(*current);
    emit changed();
}

void LoadCasePage::Move(int by) {
    // An empty result means no move happened, so nothing is refilled or signalled.
    const std::optional<int> current = MoveCurrentRow(*grid_, cases_, by);
    if (!current) return;
    Refill(*current);
    emit changed();
}

void LoadCasePage::OnMoveUp() { Move(-1); }

void LoadCasePage::OnMoveDown() { Move(1); }

void LoadCasePage::OnPaste() { PasteText(QGuiApplication::clipboard()->text()); }

void LoadCasePage::PasteText(const QString& text) {
    // The current count is passed so the preview can refuse an append that goes past the limit.
    CCombinationPasteDlg preview(text, CCombinationPasteDlg::Kind::LoadCases, static_cast<int>(cases_.size()), this);
    // Any result other than Accepted leaves cases_ unchanged.
    if (host_.RunModal(preview) != QDialog::Accepted) return;
    // The preview's appends() decides between appending and replacing; TakePastedRows gives the
    // row that Refill selects.
    Refill(TakePastedRows(cases_, preview.pastedCases().cases, preview.appends()));
    emit changed();
}

}  // namespace vemo::ui

/*
 * The main window of a bolt-group calculation. It builds its controls from a dialog template,
 * shows a CaseDocument's case in them and sends each user edit to the document, whose
 * contentChanged signal brings ShowCase back to refresh the controls. A calculation goes through
 * OnCalculate: the document computes, ShowRun updates the layout drawing and the combinations
 * note, and the report is written to a file and shown in one results window that is kept. The
 * results and the ring mark live in results_ and checkMark_, and ForgetResults drops them once the
 * document has no outcome. Most layout redraws wait for a single-shot timer that resizes, paints
 * and table changes restart, while clearing results and showing a run redraw at once.
 */
#include "main/bolt_group_dlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPaintEvent>
#include <QSettings>
#include <QShortcut>
#include <QTextDocument>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <vector>

#include "main/about_dlg.h"
#include "batch/batch_window.h"
#include "main/bolt_group_dlg_ids.h"
#include "check/capacity_check_dlg.h"
#include "combinations/combination_dlg.h"
#include "combinations/combination_texts.h"
#include "document/document_texts.h"
#include "vemo/calculation.h"
#include "main/layout_area.h"
#include "main/main_dialog_texts.h"
#include "vemo/messages.h"
#include "kit/modal_host.h"
#include "vemo/number_format.h"
#include "kit/number_field_note.h"
#include "main/quick_model_dlg.h"
#include "vemo/report_file.h"
#include "results/report_info_dlg.h"
#include "results/report_location.h"
#include "results/report_preparer.h"
#include "resources.h"
#include "results/results_window.h"
#include "main/system_menu.h"

namespace vemo::ui {

namespace {

using namespace bolt_group_ids;

// The command id added to the native system menu; nativeEvent matches it to open the about box.
constexpr unsigned kIdmAboutBox = 0x10;
constexpr const char* kAboutMenuText = "关于 Vemo(&A)...";
constexpr const char* kCapacityCheckMenuText = "承载力验算(&C)…";
constexpr const char* kReportInfoMenuText = "计算书信息(&I)…";
constexpr const char* kCombinationsMenuText = "荷载组合(&L)…";
constexpr const char* kViewMenuText = "视图(&V)";
constexpr const char* kShowResultsText = "显示结果(&R)";
// QSettings keys: whether the layout shows results, the main window's saved geometry, and the
// results window's last size.
constexpr const char* kShowResultsKey = "layout/showResults";
constexpr const char* kWindowGeometryKey = "mainWindow/geometry";
constexpr const char* kResultsSizeKey = "resultsWindow/size";
// StartLayoutTimer waits this long before a redraw, and each restart pushes the redraw back. A
// burst of resizes or edits therefore gives one redraw, 500 ms after the last of them.
constexpr int kLayoutDelayMs = 500;

// Positions and sizes are in the template's units, and each control has an id, a kind, a text and
// flags. The kLayout custom control is made by the factory the constructor passes, and it starts
// disabled.
DialogTemplate MainTemplate() {
    using K = ControlKind;
    // The publisher line joins fixed text with kPublisherUrl, which is converted from UTF-8.
    const QString publisherLine =
        QStringLiteral("青禾工坊（") + QString::fromUtf8(kPublisherUrl) + QStringLiteral("）在线计算配套软件");
    return {
        .id = 102,
        .caption = QStringLiteral("螺栓群内力计算 V2.0（2026年12月）"),
        .fontFamilies = SongTiFamilies(),
        .pointSize = 9,
        .cx = 308,
        .cy = 335,
        .windowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint,
        .controls =
            {
                {kCalculate, K::DefaultButton, QStringLiteral("计算"), 10, 316, 28, 14, kTabStop | kFlat},
                {kExit, K::Button, QStringLiteral("退出"), 48, 316, 28, 14, kTabStop | kFlat},
                {kLayout, K::Custom, {}, 0, 80, 183, 231, kDisabled},
                {kNoId, K::Static, publisherLine, 88, 321, 217, 8},
                {kStatus, K::Static, {}, 5, 65, 295, 8},
                {kNoId, K::GroupBox, QStringLiteral("数据输入"), 187, 76, 118, 235, kFlat},
                {kNoId, K::Static, QStringLiteral("螺栓坐标："), 191, 88, 41, 8},
                {kBoltList, K::List, {}, 191, 98, 110, 84, kTabStop},
                {kNoId, K::Static, QStringLiteral("X:"), 194, 188, 9, 8},
                {kX, K::Edit, {}, 205, 184, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 251, 187, 9, 8},
                {kNoId, K::Static, QStringLiteral("Y:"), 194, 203, 9, 8},
                {kY, K::Edit, {}, 205, 199, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 251, 203, 9, 8},
                {kAdd, K::Button, QStringLiteral("添加"), 189, 217, 24, 13, kTabStop | kFlat},
                {kDelete, K::Button, QStringLiteral("删除"), 219, 217, 24, 13, kTabStop | kFlat},
                {kModify, K::Button, QStringLiteral("修改"), 249, 217, 24, 13, kTabStop | kFlat},
                {kNoId, K::Static, QStringLiteral("N:"), 194, 238, 9, 8},
                {kN, K::Edit, {}, 205, 234, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("kN"), 251, 238, 9, 8},
                {kNoId, K::Static, QStringLiteral("V:"), 194, 253, 9, 8},
                {kV, K::Edit, {}, 205, 249, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("kN"), 251, 253, 9, 8},
                {kNoId, K::Static, QStringLiteral("M:"), 194, 267, 9, 8},
                {kM, K::Edit, {}, 205, 263, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("kN*m"), 251, 267, 17, 8},
                {kNoId, K::Static, QStringLiteral("注：N、V作用在螺栓形心处"), 192, 280, 97, 8},
                {kShearPicture, K::Picture, {}, 0, 0, 123, 61, kNoFlags, res::kBitmapShear},
                {kTensionPicture, K::Picture, {}, 185, 0, 123, 61, kNoFlags, res::kBitmapTension},
                {kNoId, K::Static, QStringLiteral("<---"), 127, 9, 17, 8},
                {kTypeLeft, K::Radio, {}, 147, 9, 16, 8, kFlat},
                {kNoId, K::Static, QStringLiteral("--->"), 160, 46, 17, 8},
                {kTypeRight, K::Radio, {}, 147, 46, 16, 8, kFlat},
                {kNoId, K::Static, QStringLiteral("选择一种计算"), 129, 27, 49, 8},
                {kQuickModel, K::Button, QStringLiteral("快速建模"), 264, 184, 37, 28, kTabStop | kFlat},
                {kDeleteAll, K::Button, QStringLiteral("全删"), 279, 217, 24, 13, kTabStop | kFlat},
                {kCombinationNote, K::Static, {}, 192, 288, 110, 8},
                {kHighStrength, K::Radio, QStringLiteral("高强螺栓"), 193, 298, 48, 10},
                {kOrdinary, K::Radio, QStringLiteral("普通螺栓"), 248, 298, 48, 10},
                // In the free room right of the load fields.
                {kCapacityCheck, K::Button, QStringLiteral("承载力\n验算…"), 271, 234, 31, 28, kTabStop | kFlat},
                {kCombinations, K::Button, QStringLiteral("组合…"), 271, 263, 31, 14, kTabStop | kFlat},
            },
    };
}

// Turns UTF-8 text from the core into a QString; fromStdString reads the bytes as UTF-8.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Turns a UTF-8 text constant into the name of a document step.
QString Step(const char* text) { return QString::fromUtf8(text); }

// The load fields' controls, in the order of kLoadFields.
constexpr int kLoadFieldIds[] = {kN, kV, kM};

// The local file a drag carries, if it carries one.
QString DraggedFile(const QMimeData* data) {
    // Only a drag carrying exactly one URL that is a local file counts. Two files, or a non-file
    // URL, give an empty string, and both drag handlers read that as refusal.
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

// The case a new document starts from: the capacity check last saved in settings when there are
// settings, otherwise the default check settings.
CaseInputs StartingContent(QSettings* settings) {
    return StartingInputs(settings ? LoadCapacityCheck(*settings) : DefaultCheckSettings());
}

}  // namespace

// Order matters here. The controls, actions and timer exist before the document, whose
// contentChanged handler calls ShowCase. The menu is built after the document because
// BuildMainMenu takes it, and the combination, batch and view entries are then added to menu_. The
// factory makes kLayout a LayoutArea, which is what lets Layout() cast it.
CBoltGroupDlg::CBoltGroupDlg(ModalHost& host, QWidget* parent, QSettings* settings)
    : TemplateDialog(MainTemplate(), parent,
                     [](const ControlTemplate&, QWidget* owner) { return new LayoutArea(owner); }),
      host_(host),
      settings_(settings),
      recentFiles_(settings),
      lastFolders_(settings) {
    // Single-shot, so a started timer gives exactly one redraw. start() on a running timer
    // restarts the full interval.
    layoutTimer_.setSingleShot(true);
    layoutTimer_.setInterval(kLayoutDelayMs);
    connect(&layoutTimer_, &QTimer::timeout, this, &CBoltGroupDlg::OnLayoutTimer);

    // The about command appears in two places: the native system menu, handled in nativeEvent, and
    // the right-click menu as a QAction.
    const QString aboutText = QString::fromUtf8(kAboutMenuText);
    AppendSystemMenuEntry(this, kIdmAboutBox, aboutText);
    auto* capacityCheck = new QAction(QString::fromUtf8(kCapacityCheckMenuText), this);
    connect(capacityCheck, &QAction::triggered, this, &CBoltGroupDlg::OnCapacityCheck);
    addAction(capacityCheck);
    // Not added to the widget's own actions, so it stays out of the right-click menu; it is placed
    // in the 编辑 menu once the menu is built.
    auto* reportInfo = new QAction(QString::fromUtf8(kReportInfoMenuText), this);
    reportInfo->setObjectName(QStringLiteral("reportInfo"));
    connect(reportInfo, &QAction::triggered, this, &CBoltGroupDlg::OnReportInfo);
    auto* about = new QAction(aboutText, this);
    connect(about, &QAction::triggered, this, &CBoltGroupDlg::OnAbout);
    addAction(about);
    // A right click on the dialog lists the actions added with addAction: the capacity check and
    // about.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    const QIcon icon = res::LoadIconResource(res::kIconApplication);
    setWindowIcon(icon);

    QTreeWidget* list = BoltList();
    list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("X(mm)"), QStringLiteral("Y(mm)")});
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int widths[] = {40, 60, 60};
    for (int column = 0; column < 3; ++column) list->setColumnWidth(column, widths[column]);
    // Several bolts may be selected and deleted at once; the Delete key deletes them too.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // WidgetShortcut: Delete acts only while the bolt list has focus, so Delete in an edit field
    // still edits text.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &CBoltGroupDlg::OnDeleteBolt);
    // selectionMark_ keeps the first row of the newest selection. An empty selected set is
    // skipped, so a deselection leaves the mark where it was for SelectedBolt.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!selected.isEmpty()) selectionMark_ = selected.indexes().first().row();
            });

    const std::pair<int, const char*> tips[] = {
        {kN, texts::kTipLoadN}, {kV, texts::kTipLoadV}, {kM, texts::kTipLoadM}, {kOrdinary, texts::kTipOrdinary}};
    for (const auto& [id, tip] : tips) control(id)->setToolTip(QString::fromUtf8(tip));
    // The coordinate and load edits get the number-field watcher from number_field_note.
    for (int id : {kX, kY, kN, kV, kM}) WatchNumberField(controlAs<QLineEdit>(id));

    // The document starts as a fresh case: no bolts, the first type, high-strength bolts.
    document_ = new CaseDocument(*this, host_, recentFiles_, lastFolders_, StartingContent(settings_));
    // 新建 starts as the program does: with the check as last chosen, on or off.
    if (settings_) document_->SetFreshContent([this] { return StartingContent(settings_); });
    // Refreshes the controls on each change the document reports. An open results window is marked
    // outdated unless the document holds an outcome with status Done for the current inputs.
    connect(document_, &CaseDocument::contentChanged, this, [this] {
        ShowCase();
        // The report shown stands for the inputs while the run is theirs
        // (again after a step back to them).
        if (resultsWindow_) {
            const CalcOutcome* run = document_->outcome();
            resultsWindow_->SetOutdated(!run || run->status != CalcOutcome::Status::Done);
        }
    });
    // Created after the document because it works on the document.
    reportPreparer_ = new ReportPreparer(*document_, this);
    // Fills the controls with the starting case; no contentChanged has been emitted at this point.
    ShowCase();

    // Each button id is paired with its handler. A click calls the member through the pointer, and
    // each lambda captures its own copy of that pointer.
    const std::pair<int, void (CBoltGroupDlg::*)()> commands[] = {
        {kAdd, &CBoltGroupDlg::OnAddBolt},         {kTypeLeft, &CBoltGroupDlg::OnTypeLeft},
        {kTypeRight, &CBoltGroupDlg::OnTypeRight}, {kDelete, &CBoltGroupDlg::OnDeleteBolt},
        {kModify, &CBoltGroupDlg::OnModifyBolt},   {kQuickModel, &CBoltGroupDlg::OnQuickModel},
        {kDeleteAll, &CBoltGroupDlg::OnDeleteAll}, {kHighStrength, &CBoltGroupDlg::OnHighStrength},
        {kOrdinary, &CBoltGroupDlg::OnOrdinary},   {kCapacityCheck, &CBoltGroupDlg::OnCapacityCheck},
    };
    for (const auto& [id, handler] : commands) {
        connect(button(id), &QAbstractButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    }

    // Field index 0..2 maps both kLoadFieldIds and kLoadFields, so N, V and M each send their text
    // to the matching load. Every text change reaches SetLoad with the raw string, and the
    // document does the parsing.
    for (int field = 0; field < 3; ++field) {
        auto* edit = controlAs<QLineEdit>(kLoadFieldIds[field]);
        // Whatever changes the text (typing, the field's own undo, a paste)
        // changes the case; showing the case's own text changes nothing.
        connect(edit, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { document_->SetLoad(kLoadFields[field], text.toStdString()); });
        // When editing ends (focus leaves the field or Enter is pressed), the document is told
        // through EndTyping.
        connect(edit, &QLineEdit::editingFinished, this, [this] { document_->EndTyping(); });
    }
    // Runs before AddCombinationControls, which then places the combinations button between M and
    // the bolt-kind radios.
    SetReadingTabOrder();
    // The menu's exit command calls reject, so it passes through MaybeSave exactly as closing the
    // window does.
    menu_ = BuildMainMenu(
        *this, *document_, recentFiles_, [this] { reject(); }, [this] { OnAbout(); });
    menu_.editMenu->addSeparator();
    menu_.editMenu->addAction(capacityCheck);
    menu_.editMenu->addAction(reportInfo);
    AddCombinationControls();
    AddBatchCommand();
    AddViewMenu();
    SetMenuBar(menu_.bar);
    // The drawing takes the room the window gains; the window opens where
    // and as large as it was last closed.
    GrowWithWindow(kLayout);
    // With nothing stored, the value is an empty byte array, restoreGeometry rejects it, and the
    // template's size stays.
    if (settings_) restoreGeometry(settings_->value(kWindowGeometryKey).toByteArray());
    setAcceptDrops(true);
}

// Qt deletes child objects after this body has run, and that includes the document. Cutting the
// connections here keeps signals from those children away from a half-destroyed dialog.
CBoltGroupDlg::~CBoltGroupDlg() {
    // The dialog hides on its way out, which ends the typing in a load field;
    // by then nothing of this class may hear of it.
    for (int field : kLoadFieldIds) controlAs<QLineEdit>(field)->disconnect(this);
    // The document is a child too: a contentChanged emitted while it is destroyed would otherwise
    // run ShowCase.
    document_->disconnect(this);
}

// Only a changed table touches the bolt list and the drawing; type, kind, loads and the note are
// refreshed on every call.
void CBoltGroupDlg::ShowCase() {
    const CalcCase& shown = document_->calcCase();
    // No outcome means the last run no longer matches the case, so results and the ring are
    // dropped at once.
    if (!document_->outcome()) ForgetResults();
    if (!(shown.bolts == listed_)) {
        const auto listed = listed_.points();
        // Example: the list shows 3 bolts and the document holds 4 whose first 3 equal them. Only
        // row 4 is appended. Any other change clears and refills the list, which also resets
        // selectionMark_.
        const bool oneAppended = shown.bolts.size() == listed_.size() + 1 &&
                                 std::equal(listed.begin(), listed.end(), shown.bolts.points().begin());
        // One more bolt keeps the selection, as Add always has.
        if (oneAppended) {
            listed_ = shown.bolts;
            // The new bolt's index is size − 1, for example 3 for the fourth bolt, which is listed
            // as 4.
            AppendListRow(listed_.size() - 1);
        } else {
            RefillBoltList();
        }
        // An empty table is drawn at once: bolts that are gone are not shown.
        if (shown.bolts.empty()) {
            Layout()->Redraw(shown.bolts);
        } else {
            // A non-empty table is redrawn after the delay, so quick edits in a row give one
            // redraw.
            StartLayoutTimer();
        }
    }
    listed_ = shown.bolts;  // also when equal: a zero keeps its sign
    ShowType(shown.type);
    ShowKind(shown.kind);
    const CaseModel& model = document_->model();
    // The texts shown in the N, V and M fields; the model decides whether they can be edited.
    const LoadTexts fieldLoads = model.fieldLoads();
    const std::string* loads[] = {&fieldLoads.n, &fieldLoads.v, &fieldLoads.m};
    static constexpr const char* kLoadTips[] = {texts::kTipLoadN, texts::kTipLoadV, texts::kTipLoadM};
    // Rows generated from load cases are shown, not edited, in the fields.
    const bool generated = !model.loadFieldsEditable();
    for (int field = 0; field < 3; ++field) {
        const QString text = Text(*loads[field]);
        // Only a differing text is written. Writing the same text again would emit textChanged,
        // send a needless SetLoad, and move the caret while the user types.
        if (GetDlgItemText(kLoadFieldIds[field]) != text) SetDlgItemText(kLoadFieldIds[field], text);
        auto* edit = controlAs<QLineEdit>(kLoadFieldIds[field]);
        // The palette and tooltip change only when the read-only state flips.
        if (edit->isReadOnly() == generated) continue;
        edit->setReadOnly(generated);
        // Read-only looks it, greyed as a disabled field is, and says why.
        QPalette palette = edit->palette();
        // Read-only fields take the window colour and the disabled text colour. Editable ones go
        // back to the application palette's colours for a line edit.
        palette.setColor(QPalette::Base, generated ? edit->palette().color(QPalette::Window)
                                                   : QApplication::palette(edit).color(QPalette::Base));
        palette.setColor(QPalette::Text, generated ? edit->palette().color(QPalette::Disabled, QPalette::Text)
                                                   : QApplication::palette(edit).color(QPalette::Text));
        edit->setPalette(palette);
        edit->setToolTip(QString::fromUtf8(generated ? texts::kTipLoadGenerated : kLoadTips[field]));
    }
    // A step back to the inputs of the last run shows its results again.
    if (const CalcOutcome* current = document_->outcome(); current && !results_ && !checkMark_) ShowRun(*current);
    ShowCombinationNote();
}

// Example: with 4 run rows before any run, the note reads head, "4", tail, plus the generated tail
// when the case has load cases. After a run whose governing row is 2, the governing part is
// appended instead. With fewer than 2 rows the note is empty.
void CBoltGroupDlg::ShowCombinationNote() {
    const CalcCase& shown = document_->calcCase();
    // Counts the rows a run would compute, not the rows of the bolt table.
    const std::size_t rows = document_->model().runRows().size();
    QString note;
    if (rows > 1) {
        note = QString::fromUtf8(texts::kRowCountHead) + Text(FormatInt(static_cast<int>(rows))) +
               QString::fromUtf8(texts::kRowCountTail);
        // The line has room for one of the two: after a run the governing row.
        if (!shown.loadCases.empty() && governingRow_ == 0) note += QString::fromUtf8(texts::kGeneratedTail);
        if (governingRow_ > 0) {
            note += QStringLiteral("，") + QString::fromUtf8(texts::kGoverningHead) + Text(FormatInt(governingRow_)) +
                    QString::fromUtf8(texts::kGoverningTail);
        }
    }
    SetDlgItemText(kCombinationNote, note);
}

// Any type other than Tension checks the left radio, and the status line shows the text for the
// chosen side.
void CBoltGroupDlg::ShowType(CalcType type) {
    const bool left = type != CalcType::Tension;
    CheckDlgButton(kTypeLeft, left);
    CheckDlgButton(kTypeRight, !left);
    SetDlgItemText(kStatus, QString::fromUtf8(left ? kTypeLeftText : kTypeRightText));
}

void CBoltGroupDlg::ShowKind(BoltKind kind) {
    const bool ordinary = kind == BoltKind::Ordinary;
    CheckDlgButton(kOrdinary, ordinary);
    CheckDlgButton(kHighStrength, !ordinary);
}

QTreeWidget* CBoltGroupDlg::BoltList() const { return controlAs<QTreeWidget>(kBoltList); }

LayoutArea* CBoltGroupDlg::Layout() const { return controlAs<LayoutArea>(kLayout); }

// -1 when no row is marked or the mark lies past the table, for example mark 5 after the table
// shrank to 4 bolts.
int CBoltGroupDlg::SelectedBolt() const {
    return selectionMark_ >= 0 && selectionMark_ < Bolts().size() ? selectionMark_ : -1;
}

void CBoltGroupDlg::AppendListRow(int index) {
    // index is zero-based, and the first column shows index + 1; coordinates are shown with
    // FormatFixed3.
    const BoltPoint& bolt = Bolts()[index];
    new QTreeWidgetItem(BoltList(),
                        {Text(FormatInt(index + 1)), Text(FormatFixed3(bolt.x)), Text(FormatFixed3(bolt.y))});
}

void CBoltGroupDlg::RefillBoltList() {
    // The cleared list has no selection, so the mark is reset to match.
    BoltList()->clear();
    selectionMark_ = -1;
    for (int i = 0; i < Bolts().size(); ++i) AppendListRow(i);
}

void CBoltGroupDlg::OnAddBolt() {
    // The X and Y texts go to the document unparsed, and it returns an optional refusal text. The
    // list is not touched here; it follows from ShowCase.
    const auto refusal = document_->AddBolt(GetDlgItemText(kX).toStdString(), GetDlgItemText(kY).toStdString());
    if (refusal) host_.ShowMessage(this, Text(*refusal));
}

void CBoltGroupDlg::OnModifyBolt() {
    const int selected = SelectedBolt();
    // Without a selected bolt, Modify does nothing and shows no message.
    if (selected < 0) return;
    const auto refusal =
        document_->ModifyBolt(selected, GetDlgItemText(kX).toStdString(), GetDlgItemText(kY).toStdString());
    if (refusal) host_.ShowMessage(this, Text(*refusal));
}

void CBoltGroupDlg::OnDeleteBolt() {
    std::vector<int> rows;
    // Collects every selected row. If there are none, the remembered mark is used, and all rows go
    // to the document in a single call.
    for (const QModelIndex& row : BoltList()->selectionModel()->selectedRows()) rows.push_back(row.row());
    if (rows.empty() && SelectedBolt() >= 0) rows.push_back(SelectedBolt());
    if (rows.empty()) return;
    document_->DeleteBolts(rows);
}

void CBoltGroupDlg::SetReadingTabOrder() {
    // Top to bottom, left to right: the type, the table and its commands,
    // the loads, the kind, then 计算 and 退出.
    const int order[] = {kTypeLeft, kTypeRight, kBoltList,     kX,         kQuickModel, kY,
                         kAdd,      kDelete,    kModify,       kDeleteAll, kN,          kCapacityCheck,
                         kV,        kM,         kHighStrength, kOrdinary,  kCalculate,  kExit};
    // Radio buttons get StrongFocus so that Tab stops on each one. setTabOrder then links
    // neighbours pairwise: 18 ids give 17 links.
    for (int id : {kTypeLeft, kTypeRight, kHighStrength, kOrdinary}) control(id)->setFocusPolicy(Qt::StrongFocus);
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(control(order[i - 1]), control(order[i]));
}

// An empty BoltTable replaces the whole table as one named step.
void CBoltGroupDlg::OnDeleteAll() { document_->SetBolts(Step(texts::kEditDeleteAll), BoltTable{}); }

void CBoltGroupDlg::OnTypeLeft() {
    document_->SetType(CalcType::Shear);
    // Reads the type back from the document after the change, so the radios show what the case
    // holds.
    ShowType(document_->calcCase().type);
}

void CBoltGroupDlg::OnTypeRight() {
    document_->SetType(CalcType::Tension);
    ShowType(document_->calcCase().type);
}

void CBoltGroupDlg::OnHighStrength() {
    document_->SetKind(BoltKind::HighStrength);
    // Like the type handlers, shows the kind the document holds after the change.
    ShowKind(document_->calcCase().kind);
}

void CBoltGroupDlg::OnOrdinary() {
    document_->SetKind(BoltKind::Ordinary);
    ShowKind(document_->calcCase().kind);
}

// The default button and Enter both calculate.
void CBoltGroupDlg::OnOK() { OnCalculate(); }

void CBoltGroupDlg::OnCalculate() {
    // ShowRun runs before the status check, so a failed run also clears the previous results from
    // the drawing.
    const CalcOutcome& outcome = document_->Calculate();
    ShowRun(outcome);
    if (outcome.status != CalcOutcome::Status::Done) {
        // The core's message names no dialog; the desktop says where the connection is chosen.
        const CalcCase& calcCase = document_->calcCase();
        // The hint is added only when the connection does not fit the bolt kind and
        // ValidateCapacityCheck returns exactly the message the run failed with, which ties the
        // failure to that mismatch.
        const bool kindMismatch = calcCase.check && !ConnectionFitsKind(calcCase.check->connection, calcCase.kind) &&
                                  ValidateCapacityCheck(*calcCase.check, calcCase.kind) == outcome.message;
        host_.ShowMessage(
            this, Text(outcome.message) + (kindMismatch ? QString::fromUtf8(texts::kCheckKindHint) : QString()));
        return;
    }
    // If writing the report fails, the message is shown and no results window is opened or
    // updated.
    lastReport_ = outcome.report;
    const QString reportPath = ReportFilePath();
    const WriteResult written = WriteReportFile(ToFilesystemPath(reportPath), lastReport_);
    if (!written.ok) {
        host_.ShowMessage(this, Text(written.error));
        return;
    }
    const QString& casePath = document_->filePath();
    const ReportExportInfo exportInfo = ExportInfoFor(casePath, document_->calcCase().project);
    // A case that has not been saved has no path, and then the export folder is empty.
    const QString exportDirectory = casePath.isEmpty() ? QString() : QFileInfo(casePath).absolutePath();
    // One results window, kept: the next run shows its report there.
    if (resultsWindow_) {
        resultsWindow_->ShowReport(exportInfo, exportDirectory, reportPreparer_->Take(lastReport_));
    } else {
        resultsWindow_ =
            new CResultDlg(this, host_, reportPath, exportInfo, exportDirectory, reportPreparer_->Take(lastReport_));
        // A saved size is used, but never smaller than the window's minimum size.
        if (settings_ && settings_->contains(kResultsSizeKey)) {
            resultsWindow_->resize(
                settings_->value(kResultsSizeKey).toSize().expandedTo(resultsWindow_->minimumSize()));
        }
        // The size is remembered whenever the results window is closed.
        connect(resultsWindow_, &QDialog::finished, this, [this] { RememberResultsSize(); });
    }
    host_.ShowModeless(*resultsWindow_);
    // The preparer starts its work once the program is idle.
    reportPreparer_->PrepareWhenIdle();
}

// results_ exists only for a run with status Done. The ring is set only when that run's governing
// check passes.
void CBoltGroupDlg::ShowRun(const CalcOutcome& outcome) {
    const bool hadResults = results_.has_value();
    results_.reset();
    if (outcome.status == CalcOutcome::Status::Done) results_ = ResultsViewOf(outcome);
    // The mark shows the last run's check, and nothing once a run has none.
    std::optional<RingMark> mark;
    if (results_ && results_->governing.passes) {
        mark = RingMark{results_->governing.bolt, QtColour(results_->governing.colour)};
    }
    // Redraws when the ring changed or results existed before or after. Example: a failed run
    // after a failed run, with no ring either time, draws nothing.
    if (mark != checkMark_ || hadResults || results_) {
        checkMark_ = mark;
        // Drawn before the report shows, so that the two appear together.
        layoutTimer_.stop();
        Layout()->Redraw(Bolts(), checkMark_, ShownResults());
    }
    // 0 means no governing row; ShowCombinationNote then leaves that part out.
    governingRow_ = outcome.status == CalcOutcome::Status::Done ? outcome.governingRow : 0;
    ShowCombinationNote();
}

void CBoltGroupDlg::RememberResultsSize() {
    // normalGeometry gives the size the window has when it is not maximized.
    if (settings_ && resultsWindow_) settings_->setValue(kResultsSizeKey, resultsWindow_->normalGeometry().size());
}

void CBoltGroupDlg::OnQuickModel() {
    // The quick-model dialog works on a grid made from the current table. Only quickModelApplied
    // == 1 sends the grid's bolts to the document as one step.
    QuickModelGrid grid{Bolts()};
    CQuickModelDlg quickModel(grid, host_, this);
    host_.RunModal(quickModel);
    if (grid.quickModelApplied != 1) return;
    grid.quickModelApplied = 0;
    document_->SetBolts(Step(texts::kEditQuickModel), grid.bolts);
}

void CBoltGroupDlg::OnAbout() {
    CAboutDlg about(this);
    host_.RunModal(about);
}

void CBoltGroupDlg::OnCapacityCheck() {
    const CalcCase& calcCase = document_->calcCase();
    const auto bolts = calcCase.bolts.points();
    // The dialog gets the current check, the bolt kind, the type and a copy of the bolt points.
    CCapacityCheckDlg dialog(document_->capacityCheck(), calcCase.kind, host_, this,
                             {.type = calcCase.type, .bolts = {bolts.begin(), bolts.end()}});
    if (host_.RunModal(dialog) != QDialog::Accepted) return;
    const CheckSettings chosen = dialog.settings();
    // Saved settings become the check a new case starts with, through StartingContent; the
    // document gets it as well.
    if (settings_) SaveCapacityCheck(*settings_, chosen);
    document_->SetCapacityCheck(chosen);
}

void CBoltGroupDlg::OnReportInfo() {
    CReportInfoDlg dialog(document_->calcCase().project, settings_, this);
    if (host_.RunModal(dialog) != QDialog::Accepted) return;
    // Nothing changes unless the dialog is accepted.
    document_->SetProject(dialog.block());
}

void CBoltGroupDlg::OnCombinations() {
    CCombinationDlg dialog(document_->model().combinationTable(), host_, this);
    if (host_.RunModal(dialog) != QDialog::Accepted) return;
    // As with the other dialogs, only an accepted dialog changes the document.
    document_->SetCombinationTable(dialog.table());
}

void CBoltGroupDlg::AddCombinationControls() {
    QAbstractButton* open = button(kCombinations);
    open->setObjectName(QStringLiteral("combinations"));
    open->setToolTip(QString::fromUtf8(texts::kCombinationsTip));
    connect(open, &QAbstractButton::clicked, this, &CBoltGroupDlg::OnCombinations);
    // In reading order after the M field.
    setTabOrder(control(kM), open);
    setTabOrder(open, control(kHighStrength));
    control(kCombinationNote)->setObjectName(QStringLiteral("combinationNote"));
    QAction* entry = menu_.editMenu->addAction(QString::fromUtf8(kCombinationsMenuText));
    connect(entry, &QAction::triggered, this, &CBoltGroupDlg::OnCombinations);
}

void CBoltGroupDlg::AddBatchCommand() {
    // 文件 menu, above 退出: the case is the design the joints run.
    QAction* entry = new QAction(QString::fromUtf8(kBatchMenuText), menu_.fileMenu);
    entry->setObjectName(QStringLiteral("batch"));
    // The entry and a separator go before the exit action, so exit stays last.
    menu_.fileMenu->insertAction(menu_.exit, entry);
    menu_.fileMenu->insertSeparator(menu_.exit);
    connect(entry, &QAction::triggered, this, &CBoltGroupDlg::OnBatch);
}

void CBoltGroupDlg::OnBatch() {
    // One window, kept with its table and results while the program runs.
    if (!batchWindow_) batchWindow_ = new CBatchDlg(*document_, host_, this);
    host_.ShowModeless(*batchWindow_);
}

void CBoltGroupDlg::ForgetResults() {
    // Cleared on every call, even when nothing is drawn, so the note shows no stale governing row.
    governingRow_ = 0;
    if (!checkMark_ && !results_) return;
    checkMark_.reset();
    results_.reset();
    // At once, on the layout as it stands: no result may stand for inputs
    // that are no longer there. A changed table follows when its delay is over.
    Layout()->Redraw(listed_);
}

const ResultsView* CBoltGroupDlg::ShownResults() const {
    // Results exist and 显示结果 is checked; otherwise the layout gets null and draws no results.
    return results_ && showResults_->isChecked() ? &*results_ : nullptr;
}

void CBoltGroupDlg::AddViewMenu() {
    QMenu* view = new QMenu(QString::fromUtf8(kViewMenuText), menu_.bar);
    // The view menu goes just before the help menu.
    menu_.bar->insertMenu(menu_.helpMenu->menuAction(), view);
    showResults_ = view->addAction(QString::fromUtf8(kShowResultsText));
    showResults_->setCheckable(true);
    // On when nothing is stored, or when there are no settings.
    showResults_->setChecked(settings_ ? settings_->value(kShowResultsKey, true).toBool() : true);
    connect(showResults_, &QAction::toggled, this, [this](bool on) {
        if (settings_) settings_->setValue(kShowResultsKey, on);
        // With no results there is nothing to add or remove, so toggling then does not redraw.
        if (results_) Layout()->Redraw(Bolts(), checkMark_, ShownResults());
    });
}

void CBoltGroupDlg::StartLayoutTimer() { layoutTimer_.start(); }

// Draws the current table with the ring and the results 显示结果 allows.
void CBoltGroupDlg::OnLayoutTimer() { Layout()->Redraw(Bolts(), checkMark_, ShownResults()); }

void CBoltGroupDlg::paintEvent(QPaintEvent* event) {
    TemplateDialog::paintEvent(event);
    // Qt paints the dialog behind a control that repaints itself (a pressed
    // button, a blinking caret); only the dialog's own surface counts.
    QRegion own = event->region();
    // Removes each visible direct child's rectangle from the painted region. Whatever is left is
    // the dialog's own surface.
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) own -= child->geometry();
    }
    // Child-only repaints such as a blinking caret would otherwise keep restarting the timer.
    if (!own.isEmpty()) StartLayoutTimer();
}

void CBoltGroupDlg::reject() {
    // If MaybeSave returns false, closing is cancelled and nothing is stored.
    if (!document_->MaybeSave()) return;
    if (settings_) settings_->setValue(kWindowGeometryKey, saveGeometry());
    // The results window's size is stored only while it is visible.
    if (resultsWindow_ && resultsWindow_->isVisible()) RememberResultsSize();
    TemplateDialog::reject();
}

void CBoltGroupDlg::resizeEvent(QResizeEvent* event) {
    // The layout's size is taken before the base class resizes it; the timer starts only if the
    // drawing area actually changed.
    const QSize drawn = Layout()->size();
    TemplateDialog::resizeEvent(event);
    if (Layout()->size() != drawn) StartLayoutTimer();
}

void CBoltGroupDlg::dragEnterEvent(QDragEnterEvent* event) {
    // The proposed action is accepted only for a drag carrying one local file.
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CBoltGroupDlg::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Questions and messages wait until the drag has ended, so that the
    // program the file came from is not held up by them.
    QMetaObject::invokeMethod(
        this, [this, path] { document_->OpenOrImport(path); }, Qt::QueuedConnection);
}

bool CBoltGroupDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // Handles only the about command added to the system menu. Returning true with result 0 ends
    // its handling, and every other message goes to the base class.
    if (IsSystemMenuCommand(eventType, message, kIdmAboutBox)) {
        OnAbout();
        *result = 0;
        return true;
    }
    return TemplateDialog::nativeEvent(eventType, message, result);
}

}  // namespace vemo::ui

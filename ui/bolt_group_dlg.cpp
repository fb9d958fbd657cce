#include "bolt_group_dlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QSettings>
#include <QTreeWidget>

#include <algorithm>

#include "about_dlg.h"
#include "bolt_group_dlg_ids.h"
#include "capacity_check_dlg.h"
#include "document_texts.h"
#include "vemo/calculation.h"
#include "layout_area.h"
#include "vemo/messages.h"
#include "modal_host.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"
#include "quick_model_dlg.h"
#include "vemo/report_file.h"
#include "report_location.h"
#include "resources.h"
#include "result_dlg.h"
#include "system_menu.h"

namespace vemo::ui {

namespace {

using namespace bolt_group_ids;

constexpr unsigned kIdmAboutBox = 0x10;
constexpr const char* kAboutMenuText = "关于 Vemo(&A)...";
constexpr const char* kCapacityCheckMenuText = "承载力验算(&C)…";
constexpr int kLayoutDelayMs = 500;

DialogTemplate MainTemplate() {
    using K = ControlKind;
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
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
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
                {kHighStrength, K::Radio, QStringLiteral("高强螺栓"), 193, 295, 48, 10},
                {kOrdinary, K::Radio, QStringLiteral("普通螺栓"), 248, 295, 48, 10},
                // In the free room right of the load fields.
                {kCapacityCheck, K::Button, QStringLiteral("承载力\n验算…"), 271, 234, 31, 28, kTabStop | kFlat},
            },
    };
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString Step(const char* text) { return QString::fromUtf8(text); }

// The load fields, in the order of LoadTexts.
constexpr int kLoadFields[] = {kN, kV, kM};

// The local file a drag carries, if it carries one.
QString DraggedFile(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    return urls.size() == 1 && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

}  // namespace

CBoltGroupDlg::CBoltGroupDlg(BoltGroupState& state, ModalHost& host, QWidget* parent, QSettings* settings)
    : TemplateDialog(MainTemplate(), parent,
                     [](const ControlTemplate&, QWidget* owner) { return new LayoutArea(owner); }),
      state_(state),
      host_(host),
      settings_(settings),
      check_(settings ? LoadCapacityCheck(*settings) : DefaultCapacityCheck()),
      recentFiles_(settings) {
    layoutTimer_.setSingleShot(true);
    layoutTimer_.setInterval(kLayoutDelayMs);
    connect(&layoutTimer_, &QTimer::timeout, this, &CBoltGroupDlg::OnLayoutTimer);

    const QString aboutText = QString::fromUtf8(kAboutMenuText);
    AppendSystemMenuEntry(this, kIdmAboutBox, aboutText);
    auto* capacityCheck = new QAction(QString::fromUtf8(kCapacityCheckMenuText), this);
    connect(capacityCheck, &QAction::triggered, this, &CBoltGroupDlg::OnCapacityCheck);
    addAction(capacityCheck);
    auto* about = new QAction(aboutText, this);
    connect(about, &QAction::triggered, this, &CBoltGroupDlg::OnAbout);
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    const QIcon icon = res::LoadIconResource(res::kIconApplication);
    setWindowIcon(icon);

    QTreeWidget* list = BoltList();
    list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("X(mm)"), QStringLiteral("Y(mm)")});
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int widths[] = {40, 60, 60};
    for (int column = 0; column < 3; ++column) list->setColumnWidth(column, widths[column]);
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!selected.isEmpty()) selectionMark_ = selected.indexes().first().row();
            });

    const std::pair<int, const char*> tips[] = {
        {kN, kTipLoadN}, {kV, kTipLoadV}, {kM, kTipLoadM}, {kOrdinary, kTipOrdinary}};
    for (const auto& [id, tip] : tips) control(id)->setToolTip(QString::fromUtf8(tip));

    state_.bolts.Clear();
    CheckDlgButton(kTypeLeft, true);
    CheckDlgButton(kHighStrength, true);
    SetDlgItemText(kStatus, QString::fromUtf8(kTypeLeftText));
    state_.calcType = CalcType::Shear;
    state_.quickModelApplied = 0;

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

    document_ = new CaseDocument(*this, *this, host_, recentFiles_);
    const char* loadNames[] = {"N", "V", "M"};
    for (int field = 0; field < 3; ++field) {
        auto* edit = controlAs<QLineEdit>(kLoadFields[field]);
        const QString step = Step(texts::kEditLoad) + QLatin1String(loadNames[field]);
        connect(edit, &QLineEdit::textEdited, this, [this, step, field] { document_->Record(step, field); });
        connect(edit, &QLineEdit::editingFinished, this, [this] { document_->EndTyping(); });
    }
    menu_ = BuildMainMenu(
        *this, *document_, recentFiles_, [this] { reject(); }, [this] { OnAbout(); });
    menu_.editMenu->addSeparator();
    menu_.editMenu->addAction(capacityCheck);
    SetMenuBar(menu_.bar);
    setAcceptDrops(true);
}

CBoltGroupDlg::~CBoltGroupDlg() {
    // The dialog hides on its way out, which ends the typing in a load field;
    // by then nothing of this class may hear of it.
    for (int field : kLoadFields) controlAs<QLineEdit>(field)->disconnect(this);
}

CalcCase CBoltGroupDlg::CurrentCase() const {
    CalcCase shown{
        state_.bolts,
        state_.calcType,
        state_.boltKind,
        {GetDlgItemText(kN).toStdString(), GetDlgItemText(kV).toStdString(), GetDlgItemText(kM).toStdString()},
        {}};
    if (check_.enabled) shown.check = check_.inputs;
    return shown;
}

void CBoltGroupDlg::ShowCase(const CalcCase& calcCase) {
    const auto shown = state_.bolts.points();
    const bool changed = !(calcCase.bolts == state_.bolts);
    const bool oneAppended = calcCase.bolts.size() == state_.bolts.size() + 1 &&
                             std::equal(shown.begin(), shown.end(), calcCase.bolts.points().begin());
    state_.bolts = calcCase.bolts;  // also when equal: a zero keeps its sign
    if (changed) {
        ForgetCheckMark();
        // One more bolt keeps the selection, as Add always has.
        if (oneAppended) {
            AppendListRow(state_.bolts.size() - 1);
        } else {
            RefillBoltList();
        }
        StartLayoutTimer();
    }
    if (calcCase.type == CalcType::Tension) {
        OnTypeRight();
    } else {
        OnTypeLeft();
    }
    if (calcCase.kind == BoltKind::Ordinary) {
        OnOrdinary();
    } else {
        OnHighStrength();
    }
    const std::string* loads[] = {&calcCase.loads.n, &calcCase.loads.v, &calcCase.loads.m};
    for (int field = 0; field < 3; ++field) {
        const QString text = Text(*loads[field]);
        if (GetDlgItemText(kLoadFields[field]) != text) SetDlgItemText(kLoadFields[field], text);
    }
    // A case without a check turns it off and keeps its inputs for next time.
    check_.enabled = calcCase.check.has_value();
    if (calcCase.check) check_.inputs = *calcCase.check;
}

QTreeWidget* CBoltGroupDlg::BoltList() const { return controlAs<QTreeWidget>(kBoltList); }

LayoutArea* CBoltGroupDlg::Layout() const { return controlAs<LayoutArea>(kLayout); }

int CBoltGroupDlg::SelectedBolt() const {
    return selectionMark_ >= 0 && selectionMark_ < state_.bolts.size() ? selectionMark_ : -1;
}

void CBoltGroupDlg::AppendListRow(int index) {
    const BoltPoint& bolt = state_.bolts[index];
    new QTreeWidgetItem(BoltList(),
                        {Text(FormatInt(index + 1)), Text(FormatFixed3(bolt.x)), Text(FormatFixed3(bolt.y))});
}

void CBoltGroupDlg::RefillBoltList() {
    BoltList()->clear();
    selectionMark_ = -1;
    for (int i = 0; i < state_.bolts.size(); ++i) AppendListRow(i);
}

void CBoltGroupDlg::OnAddBolt() {
    const QString xText = GetDlgItemText(kX);
    const QString yText = GetDlgItemText(kY);
    if (xText.isEmpty() || yText.isEmpty()) return;
    const double x = ParseNumber(xText.toStdString());
    const double y = ParseNumber(yText.toStdString());
    switch (state_.bolts.Add({x, y})) {
        case BoltTable::Edit::Done:
            ForgetCheckMark();
            AppendListRow(state_.bolts.size() - 1);
            StartLayoutTimer();
            document_->Record(Step(texts::kEditAdd));
            break;
        case BoltTable::Edit::Full:
            host_.ShowMessage(this, QString::fromUtf8(kMsgBoltTableFull));
            break;
        case BoltTable::Edit::NotFinite:
            host_.ShowMessage(this, QString::fromUtf8(kMsgCoordinateNotFinite));
            break;
        default:  // a duplicate is refused without a word
            break;
    }
}

void CBoltGroupDlg::OnModifyBolt() {
    const int selected = SelectedBolt();
    if (selected < 0) return;
    const QString xText = GetDlgItemText(kX);
    const QString yText = GetDlgItemText(kY);
    if (xText.isEmpty() || yText.isEmpty()) return;
    const double x = ParseNumber(xText.toStdString());
    const double y = ParseNumber(yText.toStdString());
    const BoltTable::Edit edit = state_.bolts.Modify(selected, {x, y});
    if (edit == BoltTable::Edit::NotFinite) host_.ShowMessage(this, QString::fromUtf8(kMsgCoordinateNotFinite));
    if (edit != BoltTable::Edit::Done) return;
    ForgetCheckMark();
    RefillBoltList();
    StartLayoutTimer();
    document_->Record(Step(texts::kEditModify));
}

void CBoltGroupDlg::OnDeleteBolt() {
    const int selected = SelectedBolt();
    if (selected < 0) return;
    state_.bolts.Delete(selected);
    ForgetCheckMark();
    RefillBoltList();
    StartLayoutTimer();
    document_->Record(Step(texts::kEditDelete));
}

void CBoltGroupDlg::OnDeleteAll() {
    state_.bolts.Clear();
    ForgetCheckMark();
    BoltList()->clear();
    selectionMark_ = -1;
    // At once, not after the layout delay: bolts that are gone are not shown.
    Layout()->Redraw(state_.bolts);
    document_->Record(Step(texts::kEditDeleteAll));
}

void CBoltGroupDlg::OnTypeLeft() {
    CheckDlgButton(kTypeLeft, true);
    CheckDlgButton(kTypeRight, false);
    SetDlgItemText(kStatus, QString::fromUtf8(kTypeLeftText));
    state_.calcType = CalcType::Shear;
    document_->Record(Step(texts::kEditType));
}

void CBoltGroupDlg::OnTypeRight() {
    CheckDlgButton(kTypeLeft, false);
    CheckDlgButton(kTypeRight, true);
    SetDlgItemText(kStatus, QString::fromUtf8(kTypeRightText));
    state_.calcType = CalcType::Tension;
    document_->Record(Step(texts::kEditType));
}

void CBoltGroupDlg::OnHighStrength() {
    CheckDlgButton(kHighStrength, true);
    CheckDlgButton(kOrdinary, false);
    state_.boltKind = BoltKind::HighStrength;
    document_->Record(Step(texts::kEditKind));
}

void CBoltGroupDlg::OnOrdinary() {
    CheckDlgButton(kOrdinary, true);
    CheckDlgButton(kHighStrength, false);
    state_.boltKind = BoltKind::Ordinary;
    document_->Record(Step(texts::kEditKind));
}

void CBoltGroupDlg::OnOK() { OnCalculate(); }

void CBoltGroupDlg::OnCalculate() {
    const LoadTexts texts{GetDlgItemText(kN).toStdString(), GetDlgItemText(kV).toStdString(),
                          GetDlgItemText(kM).toStdString()};
    CalcCase calcCase;
    calcCase.bolts = state_.bolts;
    calcCase.type = state_.calcType;
    calcCase.kind = state_.boltKind;
    calcCase.loads = texts;
    if (check_.enabled) calcCase.check = check_.inputs;
    CalcOutcome outcome = Calculate(calcCase);
    // The mark shows the last run's check, and nothing once a run has none.
    std::optional<RingMark> mark;
    if (outcome.check) {
        mark = RingMark{outcome.check->governingBolt - 1, outcome.check->passes ? kVerdictPasses : kVerdictFails};
    }
    if (mark != checkMark_) {
        checkMark_ = mark;
        StartLayoutTimer();
    }
    if (outcome.status != CalcOutcome::Status::Done) {
        host_.ShowMessage(this, Text(outcome.message));
        return;
    }
    state_.report = std::move(outcome.report);
    const QString reportPath = ReportFilePath();
    const WriteResult written = WriteReportFile(ToFilesystemPath(reportPath), state_.report);
    if (!written.ok) {
        host_.ShowMessage(this, Text(written.error));
        return;
    }
    const QString casePath = document_ ? document_->filePath() : QString();
    CResultDlg results(this, host_, reportPath, ExportInfoFor(casePath),
                       casePath.isEmpty() ? QString() : QFileInfo(casePath).absolutePath());
    host_.RunModal(results);
}

void CBoltGroupDlg::OnQuickModel() {
    CQuickModelDlg quickModel(state_, host_, this);
    host_.RunModal(quickModel);
    if (state_.quickModelApplied != 1) return;
    state_.quickModelApplied = 0;
    ForgetCheckMark();
    RefillBoltList();
    StartLayoutTimer();
    document_->Record(Step(texts::kEditQuickModel));
}

void CBoltGroupDlg::OnAbout() {
    CAboutDlg about(this);
    host_.RunModal(about);
}

void CBoltGroupDlg::OnCapacityCheck() {
    CCapacityCheckDlg dialog(check_, state_.boltKind, host_, this);
    if (host_.RunModal(dialog) != QDialog::Accepted) return;
    check_ = dialog.settings();
    if (settings_) SaveCapacityCheck(*settings_, check_);
    document_->Record(Step(texts::kEditCapacityCheck));
}

void CBoltGroupDlg::ForgetCheckMark() { checkMark_.reset(); }

void CBoltGroupDlg::StartLayoutTimer() { layoutTimer_.start(); }

void CBoltGroupDlg::OnLayoutTimer() { Layout()->Redraw(state_.bolts, checkMark_); }

void CBoltGroupDlg::paintEvent(QPaintEvent* event) {
    TemplateDialog::paintEvent(event);
    // Qt paints the dialog behind a control that repaints itself (a pressed
    // button, a blinking caret); only the dialog's own surface counts.
    QRegion own = event->region();
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) own -= child->geometry();
    }
    if (!own.isEmpty()) StartLayoutTimer();
}

void CBoltGroupDlg::reject() {
    if (document_->MaybeSave()) TemplateDialog::reject();
}

void CBoltGroupDlg::dragEnterEvent(QDragEnterEvent* event) {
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
    if (IsSystemMenuCommand(eventType, message, kIdmAboutBox)) {
        OnAbout();
        *result = 0;
        return true;
    }
    return TemplateDialog::nativeEvent(eventType, message, result);
}

}  // namespace vemo::ui

#include "bolt_group_dlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QPaintEvent>
#include <QHeaderView>
#include <QTreeWidget>

#include "about_dlg.h"
#include "calculation.h"
#include "layout_area.h"
#include "messages.h"
#include "modal_host.h"
#include "number_format.h"
#include "number_parse.h"
#include "quick_model_dlg.h"
#include "report_file.h"
#include "report_location.h"
#include "resources.h"
#include "result_dlg.h"
#include "system_menu.h"

namespace vemo::ui {

namespace {

constexpr int kIdCalculate = 1;
constexpr int kIdLayout = 1001;
constexpr int kIdBoltList = 1003;
constexpr int kIdX = 1004;
constexpr int kIdY = 1005;
constexpr int kIdAdd = 1006;
constexpr int kIdDelete = 1007;
constexpr int kIdModify = 1008;
constexpr int kIdN = 1009;
constexpr int kIdV = 1010;
constexpr int kIdM = 1011;
constexpr int kIdTypeLeft = 1012;
constexpr int kIdTypeRight = 1013;
constexpr int kIdStatus = 1014;
constexpr int kIdQuickModel = 1015;
constexpr int kIdDeleteAll = 1016;
constexpr int kIdHighStrength = 1020;
constexpr int kIdOrdinary = 1021;

constexpr unsigned kIdmAboutBox = 0x10;
constexpr const char* kAboutMenuText = "关于 Vemo(&A)...";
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
                {kIdCalculate, K::DefaultButton, QStringLiteral("计算"), 10, 316, 28, 14, kTabStop | kFlat},
                {2, K::Button, QStringLiteral("退出"), 48, 316, 28, 14, kTabStop | kFlat},
                {kIdLayout, K::Custom, {}, 0, 80, 183, 231, kDisabled},
                {kNoId, K::Static, publisherLine, 88, 321, 217, 8},
                {kIdStatus, K::Static, {}, 5, 65, 295, 8},
                {kNoId, K::GroupBox, QStringLiteral("数据输入"), 187, 76, 118, 235, kFlat},
                {kNoId, K::Static, QStringLiteral("螺栓坐标："), 191, 88, 41, 8},
                {kIdBoltList, K::List, {}, 191, 98, 110, 84, kTabStop},
                {kNoId, K::Static, QStringLiteral("X:"), 194, 188, 9, 8},
                {kIdX, K::Edit, {}, 205, 184, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 251, 187, 9, 8},
                {kNoId, K::Static, QStringLiteral("Y:"), 194, 203, 9, 8},
                {kIdY, K::Edit, {}, 205, 199, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 251, 203, 9, 8},
                {kIdAdd, K::Button, QStringLiteral("添加"), 189, 217, 24, 13, kTabStop | kFlat},
                {kIdDelete, K::Button, QStringLiteral("删除"), 219, 217, 24, 13, kTabStop | kFlat},
                {kIdModify, K::Button, QStringLiteral("修改"), 249, 217, 24, 13, kTabStop | kFlat},
                {kNoId, K::Static, QStringLiteral("N:"), 194, 238, 9, 8},
                {kIdN, K::Edit, {}, 205, 234, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("kN"), 251, 238, 9, 8},
                {kNoId, K::Static, QStringLiteral("V:"), 194, 253, 9, 8},
                {kIdV, K::Edit, {}, 205, 249, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("kN"), 251, 253, 9, 8},
                {kNoId, K::Static, QStringLiteral("M:"), 194, 267, 9, 8},
                {kIdM, K::Edit, {}, 205, 263, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("kN*m"), 251, 267, 17, 8},
                {kNoId, K::Static, QStringLiteral("注：N、V作用在螺栓形心处"), 192, 280, 97, 8},
                {1018, K::Picture, {}, 0, 0, 123, 61, kNoFlags, res::kBitmapShear},
                {1019, K::Picture, {}, 185, 0, 123, 61, kNoFlags, res::kBitmapTension},
                {kNoId, K::Static, QStringLiteral("<---"), 127, 9, 17, 8},
                {kIdTypeLeft, K::Radio, {}, 147, 9, 16, 8, kFlat},
                {kNoId, K::Static, QStringLiteral("--->"), 160, 46, 17, 8},
                {kIdTypeRight, K::Radio, {}, 147, 46, 16, 8, kFlat},
                {kNoId, K::Static, QStringLiteral("选择一种计算"), 129, 27, 49, 8},
                {kIdQuickModel, K::Button, QStringLiteral("快速建模"), 264, 184, 37, 28, kTabStop | kFlat},
                {kIdDeleteAll, K::Button, QStringLiteral("全删"), 279, 217, 24, 13, kTabStop | kFlat},
                {kIdHighStrength, K::Radio, QStringLiteral("高强螺栓"), 193, 295, 48, 10},
                {kIdOrdinary, K::Radio, QStringLiteral("普通螺栓"), 248, 295, 48, 10},
            },
    };
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

CBoltGroupDlg::CBoltGroupDlg(BoltGroupState& state, ModalHost& host, QWidget* parent)
    : TemplateDialog(MainTemplate(), parent,
                     [](const ControlTemplate&, QWidget* owner) { return new LayoutArea(owner); }),
      state_(state),
      host_(host) {
    layoutTimer_.setSingleShot(true);
    layoutTimer_.setInterval(kLayoutDelayMs);
    connect(&layoutTimer_, &QTimer::timeout, this, &CBoltGroupDlg::OnLayoutTimer);

    const QString aboutText = QString::fromUtf8(kAboutMenuText);
    AppendSystemMenuEntry(this, kIdmAboutBox, aboutText);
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

    state_.boltCount = 0;
    CheckDlgButton(kIdTypeLeft, true);
    CheckDlgButton(kIdHighStrength, true);
    SetDlgItemText(kIdStatus, QString::fromUtf8(kTypeLeftText));
    state_.calcType = CalcType::Shear;
    state_.quickModelApplied = 0;

    const std::pair<int, void (CBoltGroupDlg::*)()> commands[] = {
        {kIdAdd, &CBoltGroupDlg::OnAddBolt},          {kIdTypeLeft, &CBoltGroupDlg::OnTypeLeft},
        {kIdTypeRight, &CBoltGroupDlg::OnTypeRight},  {kIdDelete, &CBoltGroupDlg::OnDeleteBolt},
        {kIdModify, &CBoltGroupDlg::OnModifyBolt},    {kIdQuickModel, &CBoltGroupDlg::OnQuickModel},
        {kIdDeleteAll, &CBoltGroupDlg::OnDeleteAll},  {kIdHighStrength, &CBoltGroupDlg::OnHighStrength},
        {kIdOrdinary, &CBoltGroupDlg::OnOrdinary},
    };
    for (const auto& [id, handler] : commands) {
        connect(button(id), &QAbstractButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    }
}

QTreeWidget* CBoltGroupDlg::BoltList() const { return controlAs<QTreeWidget>(kIdBoltList); }

LayoutArea* CBoltGroupDlg::Layout() const { return controlAs<LayoutArea>(kIdLayout); }

int CBoltGroupDlg::SelectedBolt() const {
    return selectionMark_ >= 0 && selectionMark_ < state_.boltCount ? selectionMark_ : -1;
}

void CBoltGroupDlg::AppendListRow(int index) {
    const BoltPoint& bolt = state_.bolts[static_cast<std::size_t>(index)];
    new QTreeWidgetItem(BoltList(), {Text(FormatInt(index + 1)), Text(FormatFixed3(bolt.x)), Text(FormatFixed3(bolt.y))});
}

void CBoltGroupDlg::RefillBoltList() {
    BoltList()->clear();
    selectionMark_ = -1;
    for (int i = 0; i < state_.boltCount; ++i) AppendListRow(i);
}

void CBoltGroupDlg::OnAddBolt() {
    const QString xText = GetDlgItemText(kIdX);
    const QString yText = GetDlgItemText(kIdY);
    if (xText.isEmpty() || yText.isEmpty()) return;
    const double x = ParseNumber(xText.toStdString());
    const double y = ParseNumber(yText.toStdString());
    if (HasBoltAt(state_, x, y)) return;
    if (state_.boltCount >= kMaxBolts) {
        host_.ShowMessage(this, QString::fromUtf8(kMsgBoltTableFull));
        return;
    }
    state_.bolts[static_cast<std::size_t>(state_.boltCount)] = {x, y};
    AppendListRow(state_.boltCount);
    ++state_.boltCount;
    StartLayoutTimer();
}

void CBoltGroupDlg::OnModifyBolt() {
    const int selected = SelectedBolt();
    if (selected < 0) return;
    const QString xText = GetDlgItemText(kIdX);
    const QString yText = GetDlgItemText(kIdY);
    if (xText.isEmpty() || yText.isEmpty()) return;
    const double x = ParseNumber(xText.toStdString());
    const double y = ParseNumber(yText.toStdString());
    if (HasBoltAt(state_, x, y)) return;
    state_.bolts[static_cast<std::size_t>(selected)] = {x, y};
    RefillBoltList();
    StartLayoutTimer();
}

void CBoltGroupDlg::OnDeleteBolt() {
    const int selected = SelectedBolt();
    if (selected < 0) return;
    for (int i = selected; i < state_.boltCount - 1; ++i) {
        state_.bolts[static_cast<std::size_t>(i)] = state_.bolts[static_cast<std::size_t>(i + 1)];
    }
    --state_.boltCount;
    RefillBoltList();
    StartLayoutTimer();
}

void CBoltGroupDlg::OnDeleteAll() {
    // The drawing keeps the old layout until the next paint or table change.
    state_.boltCount = 0;
    BoltList()->clear();
    selectionMark_ = -1;
}

void CBoltGroupDlg::OnTypeLeft() {
    CheckDlgButton(kIdTypeLeft, true);
    CheckDlgButton(kIdTypeRight, false);
    SetDlgItemText(kIdStatus, QString::fromUtf8(kTypeLeftText));
    state_.calcType = CalcType::Shear;
}

void CBoltGroupDlg::OnTypeRight() {
    CheckDlgButton(kIdTypeLeft, false);
    CheckDlgButton(kIdTypeRight, true);
    SetDlgItemText(kIdStatus, QString::fromUtf8(kTypeRightText));
    state_.calcType = CalcType::Tension;
}

void CBoltGroupDlg::OnHighStrength() {
    CheckDlgButton(kIdHighStrength, true);
    CheckDlgButton(kIdOrdinary, false);
    state_.boltKind = BoltKind::HighStrength;
}

void CBoltGroupDlg::OnOrdinary() {
    CheckDlgButton(kIdOrdinary, true);
    CheckDlgButton(kIdHighStrength, false);
    state_.boltKind = BoltKind::Ordinary;
}

void CBoltGroupDlg::OnOK() { OnCalculate(); }

void CBoltGroupDlg::OnCalculate() {
    const LoadTexts texts{GetDlgItemText(kIdN).toStdString(), GetDlgItemText(kIdV).toStdString(),
                          GetDlgItemText(kIdM).toStdString()};
    const CalcOutcome outcome = RunCalculation(state_, texts);
    if (outcome.status != CalcOutcome::Status::Done) {
        host_.ShowMessage(this, Text(outcome.message));
        return;
    }
    const QString reportPath = ReportFilePath();
    const WriteResult written = WriteReportFile(ToFilesystemPath(reportPath), state_.report);
    if (!written.ok) {
        host_.ShowMessage(this, Text(written.error));
        return;
    }
    CResultDlg results(this, host_, reportPath);
    host_.RunModal(results);
}

void CBoltGroupDlg::OnQuickModel() {
    CQuickModelDlg quickModel(state_, host_, this);
    host_.RunModal(quickModel);
    if (state_.quickModelApplied != 1) return;
    state_.quickModelApplied = 0;
    RefillBoltList();
    StartLayoutTimer();
}

void CBoltGroupDlg::OnAbout() {
    CAboutDlg about(this);
    host_.RunModal(about);
}

void CBoltGroupDlg::StartLayoutTimer() { layoutTimer_.start(); }

void CBoltGroupDlg::OnLayoutTimer() { Layout()->Redraw(state_); }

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

bool CBoltGroupDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (IsSystemMenuCommand(eventType, message, kIdmAboutBox)) {
        OnAbout();
        *result = 0;
        return true;
    }
    return TemplateDialog::nativeEvent(eventType, message, result);
}

}  // namespace vemo::ui

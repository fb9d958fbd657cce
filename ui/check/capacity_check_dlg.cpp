#include "check/capacity_check_dlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <utility>

#include "check/capacity_check_dlg_ids.h"
#include "kit/modal_host.h"
#include "kit/number_field_note.h"
#include "vemo/capacity_check_names.h"
#include "vemo/check_fields.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"
#include "vemo/number_fields.h"
#include "vemo/number_parse.h"

namespace vemo::ui {

namespace {

using namespace capacity_check_ids;

constexpr int kTypedSlip = -1;  // the surface list's last entry: μ typed in

DialogTemplate CapacityCheckTemplate() {
    using K = ControlKind;
    return {
        .id = 133,
        .caption = QStringLiteral("螺栓承载力验算"),
        .fontFamilies = SongTiFamilies(),
        .pointSize = 9,
        .cx = 250,
        .cy = 226,
        .windowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
        .controls =
            {
                {kEnabled, K::CheckBox, QStringLiteral("进行螺栓承载力验算（GB 50017-2017 第11.4节）"), 7, 7, 236, 10,
                 kTabStop},
                {kNoId, K::GroupBox, QStringLiteral("螺栓"), 7, 21, 236, 60},
                {kNoId, K::Static, QStringLiteral("连接类型："), 14, 34, 40, 8},
                {kFriction, K::Radio, QStringLiteral("摩擦型"), 58, 33, 40, 10, kTabStop},
                {kBearing, K::Radio, QStringLiteral("承压型"), 102, 33, 40, 10, kTabStop},
                {kOrdinary, K::Radio, QStringLiteral("普通螺栓"), 146, 33, 50, 10, kTabStop},
                {kNoId, K::Static, QStringLiteral("性能等级："), 14, 50, 40, 8},
                {kGrade, K::DropList, {}, 58, 47, 50, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("螺栓直径："), 124, 50, 40, 8},
                {kDiameter, K::DropList, {}, 166, 47, 50, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("构件钢材："), 14, 66, 40, 8},
                {kSteel, K::DropList, {}, 58, 63, 50, 14, kTabStop},
                {kNoId, K::GroupBox, QStringLiteral("普通螺栓、承压型高强度螺栓"), 7, 86, 236, 46},
                {kNoId, K::Static, QStringLiteral("受剪面数："), 14, 99, 40, 8},
                {kShearPlanes, K::Edit, {}, 66, 96, 30, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("承压板厚∑t："), 112, 99, 48, 8},
                {kThickness, K::Edit, {}, 162, 96, 40, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 206, 99, 12, 8},
                {kThreads, K::CheckBox, QStringLiteral("剪切面在螺纹处（承压型）"), 14, 116, 150, 10, kTabStop},
                {kNoId, K::GroupBox, QStringLiteral("摩擦型高强度螺栓"), 7, 137, 236, 62},
                {kNoId, K::Static, QStringLiteral("摩擦面数："), 14, 150, 40, 8},
                {kFrictionPlanes, K::Edit, {}, 66, 147, 30, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("孔型："), 112, 150, 24, 8},
                {kHole, K::DropList, {}, 138, 147, 98, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("接触面处理："), 14, 166, 50, 8},
                {kSurface, K::DropList, {}, 66, 163, 170, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("抗滑移系数μ："), 14, 182, 52, 8},
                {kSlip, K::Edit, {}, 66, 179, 30, 13, kTabStop},
                {kSlipNote, K::Static, {}, 100, 182, 136, 8},
                {kDetailing, K::Button, QStringLiteral("构造…"), 7, 206, 50, 14, kTabStop},
                {kOk, K::DefaultButton, QStringLiteral("确定"), 138, 206, 50, 14, kTabStop},
                {kCancel, K::Button, QStringLiteral("取消"), 193, 206, 50, 14, kTabStop},
            },
    };
}

QString Latin(const char* text) { return QString::fromLatin1(text); }

QString Whole(int value) { return QString::fromStdString(FormatInt(value)); }

// A number as the report would print it, without the zeros it does not need
// ("12.000" shows as "12", "0.450" as "0.45"); nothing for a value not set.
QString FieldText(double value) {
    if (!(value > 0.0)) return {};
    QString text = QString::fromStdString(FormatFixed3(value));
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

double Parse(const QString& text) { return ParseNumber(text.toStdString()); }

// A count typed in: only a whole number counts; anything else gives 0, which
// the check refuses with its message.
int WholeCount(const QString& text) {
    const double value = Parse(text);
    return std::trunc(value) == value && std::fabs(value) <= 1e6 ? static_cast<int>(value) : 0;
}

template <typename Enum>
void SelectData(QComboBox* list, Enum value) {
    const int index = list->findData(static_cast<int>(value));
    if (index >= 0) list->setCurrentIndex(index);
}

template <typename Enum>
Enum DataOf(const QComboBox* list) {
    return static_cast<Enum>(list->currentData().toInt());
}

}  // namespace

CCapacityCheckDlg::CCapacityCheckDlg(const CapacityCheckSettings& initial, BoltKind kind, ModalHost& host,
                                     QWidget* parent, DetailingContext layout)
    : TemplateDialog(CapacityCheckTemplate(), parent),
      kind_(kind),
      host_(host),
      layout_(std::move(layout)),
      detailing_(initial.inputs.detailing) {
    for (int d : kBoltDiameters) List(kDiameter)->addItem(QStringLiteral("M") + Whole(d), d);
    for (PlateSteel s : PlateSteels()) List(kSteel)->addItem(Latin(SteelKey(s)), static_cast<int>(s));
    for (HoleType h : HoleTypes()) List(kHole)->addItem(QString::fromUtf8(HoleText(h)), static_cast<int>(h));
    for (FayingSurface s : FayingSurfaces()) {
        List(kSurface)->addItem(QString::fromUtf8(SurfaceText(s)), static_cast<int>(s));
    }
    List(kSurface)->addItem(QString::fromUtf8(kTextTypedSlip), kTypedSlip);

    for (int id : {kShearPlanes, kThickness, kFrictionPlanes, kSlip}) WatchNumberField(controlAs<QLineEdit>(id));
    ShowSettings(initial);

    connect(button(kEnabled), &QAbstractButton::toggled, this, [this] { UpdateEnabled(); });
    connect(button(kFriction), &QAbstractButton::clicked, this, [this] { SetConnection(Connection::Friction); });
    connect(button(kBearing), &QAbstractButton::clicked, this, [this] { SetConnection(Connection::Bearing); });
    connect(button(kOrdinary), &QAbstractButton::clicked, this, [this] { SetConnection(Connection::Ordinary); });
    button(kDetailing)
        ->setToolTip(QStringLiteral("孔径、板件、边缘和长连接等构造检查的参数（表11.5.2，第11.4.4、11.4.5条）"));
    connect(button(kDetailing), &QAbstractButton::clicked, this, [this] { OnDetailing(); });
    connect(List(kSteel), &QComboBox::currentIndexChanged, this, [this] { ShowSlipCoefficient(); });
    connect(List(kSurface), &QComboBox::currentIndexChanged, this, [this] {
        ShowSlipCoefficient();
        UpdateEnabled();
    });
}

QComboBox* CCapacityCheckDlg::List(int id) const { return controlAs<QComboBox>(id); }

void CCapacityCheckDlg::ShowSettings(const CapacityCheckSettings& check) {
    const CapacityCheckInputs& in = check.inputs;
    CheckDlgButton(kEnabled, check.enabled);
    // A connection the main dialog's kind rules out gives way to one it allows.
    const Connection connection = ConnectionFor(kind_, in.connection);
    ShowConnection(connection);
    FillGrades(connection, in.grade);

    SelectData(List(kDiameter), in.diameter);
    SelectData(List(kSteel), in.steel);
    SetDlgItemText(kShearPlanes, Whole(in.shearPlanes));
    SetDlgItemText(kThickness, FieldText(in.bearingThickness));
    CheckDlgButton(kThreads, in.threadsInShearPlane);
    SetDlgItemText(kFrictionPlanes, Whole(in.frictionPlanes));
    SelectData(List(kHole), in.hole);
    typedSlip_ = in.slipCoefficient;
    if (in.surface) {
        SelectData(List(kSurface), *in.surface);
    } else {
        List(kSurface)->setCurrentIndex(List(kSurface)->findData(kTypedSlip));
    }
    ShowSlipCoefficient();
    UpdateEnabled();
}

void CCapacityCheckDlg::ShowConnection(Connection connection) {
    connection_ = connection;
    CheckDlgButton(kFriction, connection == Connection::Friction);
    CheckDlgButton(kBearing, connection == Connection::Bearing);
    CheckDlgButton(kOrdinary, connection == Connection::Ordinary);
}

void CCapacityCheckDlg::SetConnection(Connection connection) {
    // The click has already checked the radio button; the others follow here.
    const Connection before = connection_;
    ShowConnection(connection);
    if (connection != before) FillGrades(connection, DataOf<BoltGrade>(List(kGrade)));
    UpdateEnabled();
}

void CCapacityCheckDlg::FillGrades(Connection connection, BoltGrade wanted) {
    QComboBox* grades = List(kGrade);
    grades->clear();
    for (BoltGrade g : ConnectionGrades(connection)) grades->addItem(Latin(GradeKey(g)), static_cast<int>(g));
    SelectData(grades, GradeUnder(connection, wanted));
}

void CCapacityCheckDlg::ShowSlipCoefficient() {
    // The typed μ outlives a look at the table's values.
    if (showingTypedSlip_) typedSlip_ = Parse(GetDlgItemText(kSlip));
    const int surface = List(kSurface)->currentData().toInt();
    showingTypedSlip_ = surface == kTypedSlip;
    if (surface == kTypedSlip) {
        SetDlgItemText(kSlip, FieldText(typedSlip_));
        SetDlgItemText(kSlipNote, QString::fromUtf8(kTextSlipRange));
        return;
    }
    const auto tabulated =
        TabulatedSlipCoefficient(static_cast<FayingSurface>(surface), DataOf<PlateSteel>(List(kSteel)));
    SetDlgItemText(kSlip, tabulated ? FieldText(*tabulated) : QString());
    SetDlgItemText(kSlipNote, QString::fromUtf8(tabulated ? kTextSlipTabulated : kTextSlipNotAllowed));
}

void CCapacityCheckDlg::UpdateEnabled() {
    const CheckFields apply = CheckFieldsThatApply(IsDlgButtonChecked(kEnabled), kind_, connection_,
                                                   List(kSurface)->currentData().toInt() == kTypedSlip);
    const std::pair<int, bool> states[] = {
        {kFriction, apply.friction},
        {kBearing, apply.bearing},
        {kOrdinary, apply.ordinary},
        {kGrade, apply.grade},
        {kDiameter, apply.diameter},
        {kSteel, apply.steel},
        {kShearPlanes, apply.shearPlanes},
        {kThickness, apply.bearingThickness},
        {kThreads, apply.threadsInShearPlane},
        {kFrictionPlanes, apply.frictionPlanes},
        {kHole, apply.hole},
        {kSurface, apply.surface},
        {kSlip, apply.slipCoefficient},
        {kSlipNote, apply.slipNote},
        {kDetailing, apply.detailing},
    };
    for (const auto& [id, enabled] : states) control(id)->setEnabled(enabled);
}

void CCapacityCheckDlg::OnDetailing() {
    DetailingContext layout = layout_;
    layout.connection = connection_;
    CDetailingDlg dialog(detailing_, std::move(layout), host_, this);
    if (host_.RunModal(dialog) == QDialog::Accepted) detailing_ = dialog.inputs();
}

CapacityCheckSettings CCapacityCheckDlg::settings() const {
    CapacityCheckSettings check;
    check.enabled = IsDlgButtonChecked(kEnabled);
    CapacityCheckInputs& in = check.inputs;
    in.connection = connection_;
    in.grade = DataOf<BoltGrade>(List(kGrade));
    in.diameter = List(kDiameter)->currentData().toInt();
    in.steel = DataOf<PlateSteel>(List(kSteel));
    in.shearPlanes = WholeCount(GetDlgItemText(kShearPlanes));
    in.bearingThickness = Parse(GetDlgItemText(kThickness));
    in.threadsInShearPlane = IsDlgButtonChecked(kThreads);
    in.frictionPlanes = WholeCount(GetDlgItemText(kFrictionPlanes));
    in.hole = HoleFor(connection_, DataOf<HoleType>(List(kHole)));
    in.detailing = detailing_;
    const int surface = List(kSurface)->currentData().toInt();
    if (surface != kTypedSlip) {
        in.surface = static_cast<FayingSurface>(surface);
        in.slipCoefficient = typedSlip_;
    } else {
        in.slipCoefficient = Parse(GetDlgItemText(kSlip));
    }
    return check;
}

void CCapacityCheckDlg::OnOK() {
    // The fields that apply are read as numbers; one that is not is refused by name.
    const std::pair<int, const char*> numberFields[] = {{kShearPlanes, kFieldShearPlanes},
                                                        {kThickness, kFieldBearingThickness},
                                                        {kFrictionPlanes, kFieldFrictionPlanes},
                                                        {kSlip, kFieldSlipCoefficient}};
    for (const auto& [id, name] : numberFields) {
        if (!control(id)->isEnabled()) continue;
        if (const auto refusal =
                NumberFieldRefusal(name, GetDlgItemText(id).toStdString(), FieldCommand::CheckSettings)) {
            host_.ShowMessage(this, QString::fromStdString(*refusal));
            return;
        }
    }
    const CapacityCheckSettings check = settings();
    if (check.enabled) {
        if (const auto message = ValidateCapacityCheck(check.inputs, kind_)) {
            host_.ShowMessage(this, QString::fromStdString(*message));
            return;
        }
    }
    accept();
}

}  // namespace vemo::ui

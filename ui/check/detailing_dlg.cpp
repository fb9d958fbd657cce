/*
 * Builds the detailing dialog from a fixed template and moves DetailingInputs between the core and
 * its controls. The constructor fills the drop lists, tooltips and fields from the initial inputs.
 * It then wires the plate check box, the four distance edits and the long-joint list to
 * ShowPlateNote and UpdateEnabled, which read the controls live. Choices turns the drop lists and
 * check boxes into inputs, while the number edits stay text until OnOK hands them to
 * ReadDetailingTexts. inputs_ changes only when that read is not refused, so Cancel leaves the
 * initial inputs.
 */
#include "check/detailing_dlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <utility>

#include "check/detailing_dlg_ids.h"
#include "kit/modal_host.h"
#include "kit/number_field_note.h"
#include "vemo/detailing_names.h"

namespace vemo::ui {

namespace {

using namespace detailing_ids;

// Each entry gives an id, a kind, a caption, a placement and flags. Labels take kNoId because they
// are never read back; kPlateNote is the one label the code rewrites.
DialogTemplate DetailingTemplate() {
    using K = ControlKind;
    return {
        .id = 134,
        .caption = QStringLiteral("构造检查"),
        .fontFamilies = SongTiFamilies(),
        .pointSize = 9,
        .cx = 270,
        .cy = 286,
        .windowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
        .controls =
            {
                {kNoId, K::GroupBox, QStringLiteral("孔径与板件（表11.5.2）"), 7, 7, 256, 140},
                {kNoId, K::Static, QStringLiteral("孔径d0："), 14, 22, 64, 8},
                {kHoleDiameter, K::Edit, {}, 80, 20, 40, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm（不填：按螺栓和孔型）"), 124, 22, 132, 8},
                {kNoId, K::Static, QStringLiteral("外层较薄板件厚度t："), 14, 38, 64, 8},
                {kPlateThickness, K::Edit, {}, 80, 36, 40, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm（不填：只按d0项）"), 124, 38, 132, 8},
                {kWithPlate, K::CheckBox, QStringLiteral("有板件，各边到外排螺栓中心的距离："), 14, 53, 200, 10,
                 kTabStop},
                {kNoId, K::Static, QStringLiteral("左边："), 22, 69, 24, 8},
                {kLeft, K::Edit, {}, 48, 67, 40, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 92, 69, 12, 8},
                {kNoId, K::Static, QStringLiteral("右边："), 122, 69, 24, 8},
                {kRight, K::Edit, {}, 148, 67, 40, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 192, 69, 12, 8},
                {kNoId, K::Static, QStringLiteral("下边："), 22, 85, 24, 8},
                {kBottom, K::Edit, {}, 48, 83, 40, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 92, 85, 12, 8},
                {kNoId, K::Static, QStringLiteral("上边："), 122, 85, 24, 8},
                {kTop, K::Edit, {}, 148, 83, 40, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 192, 85, 12, 8},
                {kPlateNote, K::Static, {}, 14, 100, 244, 8},
                {kNoId, K::Static, QStringLiteral("边缘类型："), 14, 115, 50, 8},
                {kEdges, K::DropList, {}, 66, 112, 190, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("端距、边距："), 14, 131, 50, 8},
                {kEnds, K::DropList, {}, 66, 128, 190, 14, kTabStop},
                {kNoId, K::GroupBox, QStringLiteral("构件与连接"), 7, 152, 256, 108},
                {kNoId, K::Static, QStringLiteral("构件受力："), 14, 168, 50, 8},
                {kMember, K::DropList, {}, 66, 165, 60, 14, kTabStop},
                {kStiffenedEdge, K::CheckBox, QStringLiteral("外排沿型钢加强的边缘（高强度螺栓，表11.5.2注2）"), 14,
                 183, 240, 10, kTabStop},
                {kNoId, K::Static, QStringLiteral("长连接l1："), 14, 200, 50, 8},
                {kLongJoint, K::DropList, {}, 66, 197, 190, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("连接长度l1："), 22, 216, 50, 8},
                {kLongJointLength, K::Edit, {}, 74, 213, 40, 13, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 118, 216, 12, 8},
                {kNoId, K::Static, QStringLiteral("螺栓数目增加（第11.4.4条）："), 14, 232, 150, 8},
                {kFiller, K::CheckBox, QStringLiteral("填板或中间板"), 22, 245, 70, 10, kTabStop},
                {kSingleSided, K::CheckBox, QStringLiteral("单面连接"), 100, 245, 60, 10, kTabStop},
                {kShortAngle, K::CheckBox, QStringLiteral("短角钢"), 170, 245, 60, 10, kTabStop},
                {kOk, K::DefaultButton, QStringLiteral("确定"), 158, 266, 50, 14, kTabStop},
                {kCancel, K::Button, QStringLiteral("取消"), 213, 266, 50, 14, kTabStop},
            },
    };
}

// Each control with the field it edits, for its tooltip.
constexpr std::pair<int, DetailingField> kControlFields[] = {
    {kHoleDiameter, DetailingField::HoleDiameter},
    {kPlateThickness, DetailingField::PlateThickness},
    {kWithPlate, DetailingField::WithPlate},
    {kLeft, DetailingField::Left},
    {kRight, DetailingField::Right},
    {kBottom, DetailingField::Bottom},
    {kTop, DetailingField::Top},
    {kEdges, DetailingField::Edges},
    {kEnds, DetailingField::Ends},
    {kMember, DetailingField::Member},
    {kStiffenedEdge, DetailingField::StiffenedEdge},
    {kLongJoint, DetailingField::LongJoint},
    {kLongJointLength, DetailingField::LongJointLength},
    {kFiller, DetailingField::Filler},
    {kSingleSided, DetailingField::SingleSided},
    {kShortAngle, DetailingField::ShortAngle},
};

// Core texts are UTF-8, so they go through fromUtf8 or fromStdString rather than Latin-1.
QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString Utf8(const std::string& text) { return QString::fromStdString(text); }

template <typename Enum>
void Fill(QComboBox* list, std::span<const Enum> values, const char* (*text)(Enum)) {
    // Each item carries its enum value as int data, so SelectData and DataOf find items by value,
    // not by position. The order of values only sets the display order.
    for (Enum value : values) list->addItem(Utf8(text(value)), static_cast<int>(value));
}

template <typename Enum>
void SelectData(QComboBox* list, Enum value) {
    const int index = list->findData(static_cast<int>(value));
    // A value that no item carries leaves the current index unchanged, which after Fill is the
    // first item.
    if (index >= 0) list->setCurrentIndex(index);
}

template <typename Enum>
Enum DataOf(const QComboBox* list) {
    // With no current item, currentData is invalid and toInt gives 0, which is cast to Enum.
    return static_cast<Enum>(list->currentData().toInt());
}

}  // namespace

CDetailingDlg::CDetailingDlg(const DetailingInputs& initial, DetailingContext context, ModalHost& host, QWidget* parent)
    : TemplateDialog(DetailingTemplate(), parent), context_(std::move(context)), host_(host), inputs_(initial) {
    Fill(List(kEdges), EdgeKinds(), EdgeKindText);
    Fill(List(kEnds), EndRules(), EndRuleText);
    Fill(List(kMember), MemberStresses(), MemberStressText);
    Fill(List(kLongJoint), LongJointRules(), LongJointText);
    for (const auto& [id, field] : kControlFields) {
        QString tip = Utf8(DetailingFieldTip(field));
        // A non-empty unit is appended in full-width brackets. For example, unit mm turns the tip
        // into tip + "（mm）".
        if (*DetailingFieldUnit(field))
            tip += QStringLiteral("（") + Utf8(DetailingFieldUnit(field)) + QStringLiteral("）");
        control(id)->setToolTip(tip);
    }

    // What does not apply is shown as it will be kept: cleared.
    DetailingInputs shown = initial;
    // The widest case is asked for: plate present and long joint typed. So only inputs that can
    // never apply to this connection and type are cleared here. Those that the live choices switch
    // off are only greyed by UpdateEnabled.
    ClearWhatDoesNotApply(
        shown, DetailingFieldsThatApply(true, context_.connection, context_.type, true, LongJointRule::Typed));
    // The core turns the inputs into the edit texts, given the bolts that the plate distances are
    // measured from.
    const DetailingTexts texts = DetailingTextsOf(shown, context_.bolts);
    SetDlgItemText(kHoleDiameter, Utf8(texts.holeDiameter));
    SetDlgItemText(kPlateThickness, Utf8(texts.plateThickness));
    CheckDlgButton(kWithPlate, texts.withPlate);
    SetDlgItemText(kLeft, Utf8(texts.left));
    SetDlgItemText(kRight, Utf8(texts.right));
    SetDlgItemText(kBottom, Utf8(texts.bottom));
    SetDlgItemText(kTop, Utf8(texts.top));
    SetDlgItemText(kLongJointLength, Utf8(texts.longJointLength));
    SelectData(List(kEdges), shown.edges);
    SelectData(List(kEnds), shown.ends);
    SelectData(List(kMember), shown.member);
    SelectData(List(kLongJoint), shown.longJoint);
    CheckDlgButton(kStiffenedEdge, shown.stiffenedEdge);
    CheckDlgButton(kFiller, shown.increases.filler);
    CheckDlgButton(kSingleSided, shown.increases.singleSided);
    CheckDlgButton(kShortAngle, shown.increases.shortAngle);

    // Every number edit is watched, the long joint length included. The four plate edits also
    // refresh the note on each change.
    for (int id : {kHoleDiameter, kPlateThickness, kLeft, kRight, kBottom, kTop, kLongJointLength}) {
        WatchNumberField(controlAs<QLineEdit>(id));
    }
    for (int id : {kLeft, kRight, kBottom, kTop}) {
        connect(controlAs<QLineEdit>(id), &QLineEdit::textChanged, this, [this] { ShowPlateNote(); });
    }
    // Toggling the plate changes both the note and which controls apply, because FieldsThatApply
    // reads this box.
    connect(button(kWithPlate), &QAbstractButton::toggled, this, [this] {
        ShowPlateNote();
        UpdateEnabled();
    });
    // Only the plate box and the long-joint rule feed FieldsThatApply, so these two signals are
    // all that re-run UpdateEnabled.
    connect(List(kLongJoint), &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
    // Both are called once by hand. The controls were filled before the connections were made, so
    // no signal has fired yet.
    ShowPlateNote();
    UpdateEnabled();
}

QComboBox* CDetailingDlg::List(int id) const { return controlAs<QComboBox>(id); }

DetailingTexts CDetailingDlg::Texts() const {
    // The edits are read raw, without parsing, so the core gets the texts exactly as typed.
    const auto text = [this](int id) { return GetDlgItemText(id).toStdString(); };
    return {.holeDiameter = text(kHoleDiameter),
            .plateThickness = text(kPlateThickness),
            .withPlate = IsDlgButtonChecked(kWithPlate),
            .left = text(kLeft),
            .right = text(kRight),
            .bottom = text(kBottom),
            .top = text(kTop),
            .longJointLength = text(kLongJointLength)};
}

DetailingInputs CDetailingDlg::Choices() const {
    // This starts from inputs_, so fields not read from controls here keep the last accepted
    // values until OnOK passes them to ReadDetailingTexts.
    DetailingInputs in = inputs_;
    in.edges = DataOf<EdgeKind>(List(kEdges));
    in.ends = DataOf<EndRule>(List(kEnds));
    in.member = DataOf<MemberStress>(List(kMember));
    in.longJoint = DataOf<LongJointRule>(List(kLongJoint));
    in.stiffenedEdge = IsDlgButtonChecked(kStiffenedEdge);
    in.increases = {.filler = IsDlgButtonChecked(kFiller),
                    .singleSided = IsDlgButtonChecked(kSingleSided),
                    .shortAngle = IsDlgButtonChecked(kShortAngle)};
    // Unlike the constructor, the live plate box and long-joint rule decide here. Choices left in
    // greyed controls are cleared rather than kept.
    ClearWhatDoesNotApply(in, FieldsThatApply());
    return in;
}

DetailingFields CDetailingDlg::FieldsThatApply() const {
    return DetailingFieldsThatApply(true, context_.connection, context_.type, IsDlgButtonChecked(kWithPlate),
                                    DataOf<LongJointRule>(List(kLongJoint)));
}

// The note is rebuilt from the current edit texts on each change, including half-typed distances.
// What it says comes from the core.
void CDetailingDlg::ShowPlateNote() { SetDlgItemText(kPlateNote, Utf8(PlateCoordinatesNote(Texts(), context_.bolts))); }

void CDetailingDlg::UpdateEnabled() {
    const DetailingFields apply = FieldsThatApply();
    const std::pair<int, bool> states[] = {
        {kHoleDiameter, apply.holeDiameter},
        {kPlateThickness, apply.plateThickness},
        {kWithPlate, apply.withPlate},
        {kLeft, apply.plateDistances},
        {kRight, apply.plateDistances},
        {kBottom, apply.plateDistances},
        {kTop, apply.plateDistances},
        {kPlateNote, apply.plateDistances},
        {kEdges, apply.edges},
        {kEnds, apply.ends},
        {kMember, apply.member},
        {kStiffenedEdge, apply.stiffenedEdge},
        {kLongJoint, apply.longJoint},
        {kLongJointLength, apply.longJointLength},
        {kFiller, apply.filler},
        {kSingleSided, apply.singleSided},
        {kShortAngle, apply.shortAngle},
    };
    // Each control is set both ways on every call, so one that stops applying is greyed and one
    // that starts applying comes back. The plate note follows plateDistances, like the four edits.
    for (const auto& [id, enabled] : states) control(id)->setEnabled(enabled);
}

void CDetailingDlg::OnOK() {
    // The number texts are read into the same inputs that Choices built.
    DetailingInputs next = Choices();
    if (const auto refusal = ReadDetailingTexts(Texts(), context_.bolts, next)) {
        // A refusal is shown and the dialog stays open with inputs_ untouched. Only a read with no
        // refusal replaces inputs_ and accepts.
        host_.ShowMessage(this, Utf8(*refusal));
        return;
    }
    inputs_ = next;
    accept();
}

}  // namespace vemo::ui

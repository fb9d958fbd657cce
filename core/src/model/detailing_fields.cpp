#include "vemo/detailing_fields.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>
#include <vector>

#include "vemo/messages.h"
#include "vemo/number_fields.h"
#include "vemo/number_format.h"
#include "vemo/number_parse.h"

namespace vemo {

namespace {

struct FieldNames {
    DetailingField field;
    const char* key;
    const char* name;
    const char* unit;
    const char* tip;
};

constexpr FieldNames kFieldNames[] = {
    {DetailingField::HoleDiameter, "holeDiameter", "孔径d0", "mm",
     "螺栓孔的直径；不填时按螺栓直径和孔型取值（表11.5.1）"},
    {DetailingField::PlateThickness, "plateThickness", "外层较薄板件厚度t", "mm",
     "外层较薄板件的厚度，用于最大间距和边距的t项；不填时只按d0项"},
    {DetailingField::WithPlate, "withPlate", "板件", "", "有板件时检查端距、边距；无板件时只检查螺栓间距"},
    {DetailingField::Left, "left", "左边距离", "mm", "板件左边到最左列螺栓中心的距离"},
    {DetailingField::Right, "right", "右边距离", "mm", "板件右边到最右列螺栓中心的距离"},
    {DetailingField::Bottom, "bottom", "下边距离", "mm", "板件下边到最下排螺栓中心的距离"},
    {DetailingField::Top, "top", "上边距离", "mm", "板件上边到最上排螺栓中心的距离"},
    {DetailingField::Edges, "edges", "边缘类型", "", "板件边缘的加工方法，决定最小边距（表11.5.2）"},
    {DetailingField::Member, "member", "构件受力", "", "中间排的最大间距：受压12d0或18t，受拉16d0或24t"},
    {DetailingField::StiffenedEdge, "stiffenedEdge", "外排沿型钢加强的边缘", "",
     "高强度螺栓沿以角钢、槽钢加强的边缘时，外排最大间距可按中间排取（表11.5.2注2）"},
    {DetailingField::Ends, "ends", "端距、边距", "", "哪些边按端距（2d0）检查，哪些按边距"},
    {DetailingField::LongJoint, "longJoint", "长连接", "", "第11.4.5条沿受力方向连接长度l1的取法"},
    {DetailingField::LongJointLength, "longJointLength", "连接长度l1", "mm",
     "沿轴向受力方向从第一个到最后一个螺栓的长度"},
    {DetailingField::Filler, "filler", "填板或中间板", "", "第11.4.4条：螺栓数目增加10%（摩擦型不适用）"},
    {DetailingField::SingleSided, "singleSided", "单面连接", "", "第11.4.4条：螺栓数目增加10%（摩擦型不适用）"},
    {DetailingField::ShortAngle, "shortAngle", "短角钢", "", "第11.4.4条：在短角钢的外伸肢上，螺栓数目增加50%"},
};

const FieldNames& NamesOf(DetailingField field) {
    const auto* found = std::find_if(std::begin(kFieldNames), std::end(kFieldNames),
                                     [field](const FieldNames& n) { return n.field == field; });
    assert(found != std::end(kFieldNames));
    return *found;
}

// The outer bolts' extent: the least and greatest x and y.
struct Extent {
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
};

Extent ExtentOf(std::span<const BoltPoint> bolts) {
    if (bolts.empty()) return {};
    Extent e{bolts[0].x, bolts[0].x, bolts[0].y, bolts[0].y};
    for (const BoltPoint& b : bolts) {
        e.minX = std::min(e.minX, b.x);
        e.maxX = std::max(e.maxX, b.x);
        e.minY = std::min(e.minY, b.y);
        e.maxY = std::max(e.maxY, b.y);
    }
    return e;
}

std::string OptionalText(const std::optional<double>& value) {
    return value ? FormatFixed3Trimmed(*value) : std::string();
}

// What ParseWholeNumber passes over around a number, the ideographic space too.
bool IsBlank(std::string_view text) {
    return AsciiNumberText(text).find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

// The four distances' texts with their names, in the dialog's order.
std::array<std::pair<DetailingField, const std::string*>, 4> DistanceTexts(const DetailingTexts& texts) {
    return {{{DetailingField::Left, &texts.left},
             {DetailingField::Right, &texts.right},
             {DetailingField::Bottom, &texts.bottom},
             {DetailingField::Top, &texts.top}}};
}

// The distances when each is wholly a number, else nullopt.
std::optional<PlateDistances> DistancesOf(const DetailingTexts& texts) {
    const auto left = ParseWholeNumber(texts.left);
    const auto right = ParseWholeNumber(texts.right);
    const auto bottom = ParseWholeNumber(texts.bottom);
    const auto top = ParseWholeNumber(texts.top);
    if (!left || !right || !bottom || !top) return std::nullopt;
    return PlateDistances{*left, *right, *bottom, *top};
}

}  // namespace

PlateOutline PlateFromDistances(std::span<const BoltPoint> bolts, const PlateDistances& d) {
    const Extent e = ExtentOf(bolts);
    return {e.minX - d.left, e.maxX + d.right, e.minY - d.bottom, e.maxY + d.top};
}

PlateDistances DistancesOfPlate(std::span<const BoltPoint> bolts, const PlateOutline& plate) {
    const Extent e = ExtentOf(bolts);
    return {e.minX - plate.left, plate.right - e.maxX, e.minY - plate.bottom, plate.top - e.maxY};
}

DetailingTexts DetailingTextsOf(const DetailingInputs& in, std::span<const BoltPoint> bolts) {
    DetailingTexts texts;
    texts.holeDiameter = OptionalText(in.holeDiameter);
    texts.plateThickness = OptionalText(in.plateThickness);
    texts.withPlate = in.plate.has_value();
    if (in.plate) {
        const PlateDistances d = DistancesOfPlate(bolts, *in.plate);
        texts.left = FormatFixed3Trimmed(d.left);
        texts.right = FormatFixed3Trimmed(d.right);
        texts.bottom = FormatFixed3Trimmed(d.bottom);
        texts.top = FormatFixed3Trimmed(d.top);
    }
    if (in.longJoint == LongJointRule::Typed) texts.longJointLength = FormatFixed3Trimmed(in.longJointLength);
    return texts;
}

std::optional<std::string> ReadDetailingTexts(const DetailingTexts& texts, std::span<const BoltPoint> bolts,
                                              DetailingInputs& inputs) {
    const auto refusal = [](DetailingField field, const std::string& text) {
        return NumberFieldRefusal(DetailingFieldName(field), text, FieldCommand::CheckSettings);
    };
    std::vector<std::pair<DetailingField, const std::string*>> read{
        {DetailingField::HoleDiameter, &texts.holeDiameter}, {DetailingField::PlateThickness, &texts.plateThickness}};
    if (texts.withPlate) {
        for (const auto& distance : DistanceTexts(texts)) read.push_back(distance);
    }
    const bool typedLength = inputs.longJoint == LongJointRule::Typed;
    if (typedLength) read.emplace_back(DetailingField::LongJointLength, &texts.longJointLength);
    for (const auto& [field, text] : read) {
        if (auto message = refusal(field, *text)) return message;
    }
    if (texts.withPlate) {
        for (const auto& [field, text] : DistanceTexts(texts)) {
            if (IsBlank(*text)) {
                return std::string(kMsgDetailingDistanceEmpty) + DetailingFieldName(field) +
                       kMsgDetailingDistanceEmptyTail;
            }
        }
    }
    if (typedLength && IsBlank(texts.longJointLength)) return std::string(kMsgDetailingLengthEmpty);

    DetailingInputs next = inputs;
    next.holeDiameter = ParseWholeNumber(texts.holeDiameter);
    next.plateThickness = ParseWholeNumber(texts.plateThickness);
    if (!texts.withPlate) {
        next.plate.reset();
    } else {
        // Distances shown and left as they were keep the plate's own
        // coordinates, which three decimals may not give back.
        const DetailingTexts shown = DetailingTextsOf(inputs, bolts);
        const bool unchanged = inputs.plate && shown.left == texts.left && shown.right == texts.right &&
                               shown.bottom == texts.bottom && shown.top == texts.top;
        if (!unchanged) next.plate = PlateFromDistances(bolts, *DistancesOf(texts));
    }
    if (typedLength) next.longJointLength = *ParseWholeNumber(texts.longJointLength);
    inputs = next;
    return std::nullopt;
}

std::string PlateCoordinatesNote(const DetailingTexts& texts, std::span<const BoltPoint> bolts) {
    if (!texts.withPlate) return {};
    const auto distances = DistancesOf(texts);
    if (!distances) return {};
    const PlateOutline p = PlateFromDistances(bolts, *distances);
    return "板件边缘坐标（mm）：左 " + FormatFixed3(p.left) + "，右 " + FormatFixed3(p.right) + "，下 " +
           FormatFixed3(p.bottom) + "，上 " + FormatFixed3(p.top);
}

DetailingFields DetailingFieldsThatApply(bool enabled, Connection connection, CalcType type, bool withPlate,
                                         LongJointRule longJoint) {
    if (!enabled) return {};
    const bool shear = type == CalcType::Shear;
    return {.holeDiameter = true,
            .plateThickness = true,
            .withPlate = true,
            .plateDistances = withPlate,
            .edges = withPlate,
            .member = true,
            .stiffenedEdge = connection != Connection::Ordinary,
            .ends = withPlate,
            .longJoint = true,
            .longJointLength = longJoint == LongJointRule::Typed,
            .filler = shear && connection != Connection::Friction,
            .singleSided = shear && connection != Connection::Friction,
            .shortAngle = shear};
}

void ClearWhatDoesNotApply(DetailingInputs& inputs, const DetailingFields& fields) {
    inputs.stiffenedEdge = inputs.stiffenedEdge && fields.stiffenedEdge;
    inputs.increases.filler = inputs.increases.filler && fields.filler;
    inputs.increases.singleSided = inputs.increases.singleSided && fields.singleSided;
    inputs.increases.shortAngle = inputs.increases.shortAngle && fields.shortAngle;
}

const char* DetailingFieldKey(DetailingField field) { return NamesOf(field).key; }
const char* DetailingFieldName(DetailingField field) { return NamesOf(field).name; }
const char* DetailingFieldUnit(DetailingField field) { return NamesOf(field).unit; }
const char* DetailingFieldTip(DetailingField field) { return NamesOf(field).tip; }

}  // namespace vemo

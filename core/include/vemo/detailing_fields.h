#pragma once

#include <optional>
#include <span>
#include <string>

#include "vemo/bolt_point.h"
#include "vemo/calc_type.h"
#include "vemo/capacity_check.h"
#include "vemo/detailing_inputs.h"

// The detailing dialog (构造…) as a front end edits it: its number fields'
// texts, the plate given by its distances from the outer bolts, and which
// inputs apply. The case keeps the plate as the coordinates of its edges
// (PlateOutline); the dialog shows and takes the distances, which read
// better, with the coordinates they give beside them.

namespace vemo {

// The plate's edges as distances from the outer bolts, mm: the left edge
// this far left of the leftmost bolt, and so on.
struct PlateDistances {
    double left = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double top = 0.0;
    bool operator==(const PlateDistances&) const = default;
};

// The plate the distances give around the bolts (around the origin when
// there are none), and the distances of a plate from them.
PlateOutline PlateFromDistances(std::span<const BoltPoint> bolts, const PlateDistances& distances);
PlateDistances DistancesOfPlate(std::span<const BoltPoint> bolts, const PlateOutline& plate);

// The detailing dialog's fields as typed. An empty d0 or t is not given;
// the distances are read only with a plate, the length only for a typed l1.
struct DetailingTexts {
    std::string holeDiameter;
    std::string plateThickness;
    bool withPlate = false;
    std::string left;
    std::string right;
    std::string bottom;
    std::string top;
    std::string longJointLength;
};

// The texts the dialog shows for the inputs, around the bolts: numbers
// without the zeros they do not need ("66", "0.5"), empty where not given.
DetailingTexts DetailingTextsOf(const DetailingInputs& inputs, std::span<const BoltPoint> bolts);

// The dialog's 确定: the texts read into inputs (its choices as they are).
// A field that applies and is not wholly a number is refused by its name
// (NumberFieldRefusal), as is a plate distance or a typed l1 left empty;
// then inputs are left as they were. Whether the inputs fit the case is the
// run's question (ValidateDetailing).
std::optional<std::string> ReadDetailingTexts(const DetailingTexts& texts, std::span<const BoltPoint> bolts,
                                              DetailingInputs& inputs);

// What the dialog shows beside the distances: the plate's edges as
// coordinates ("板件边缘坐标（mm）：左 -40.000，…"), or empty while there is no plate or a
// distance is empty or not wholly a number.
std::string PlateCoordinatesNote(const DetailingTexts& texts, std::span<const BoltPoint> bolts);

// The detailing inputs that apply, and so are enabled: nothing while the
// check is off; the plate's distances, its edges' kind and the ends only
// with a plate; the stiffened edge only for high-strength bolts (Table
// 11.5.2 note 2); the typed l1 only with the typed rule; 填板 and 单面连接
// only on the shear type without friction-type bolts, and 短角钢 only on the
// shear type (11.4.4).
struct DetailingFields {
    bool holeDiameter = false;
    bool plateThickness = false;
    bool withPlate = false;  // the choice of a plate or none
    bool plateDistances = false;
    bool edges = false;
    bool member = false;
    bool stiffenedEdge = false;
    bool ends = false;
    bool longJoint = false;
    bool longJointLength = false;
    bool filler = false;
    bool singleSided = false;
    bool shortAngle = false;
};
DetailingFields DetailingFieldsThatApply(bool enabled, Connection connection, CalcType type, bool withPlate,
                                         LongJointRule longJoint);

// The inputs with those that do not apply cleared: the stiffened edge and
// the increases the dialog shows unticked and greyed out are not kept, so
// that no run is refused for a choice the user cannot see or undo there.
void ClearWhatDoesNotApply(DetailingInputs& inputs, const DetailingFields& fields);

// The dialog's number fields, named as their refusals and tooltips name them.
enum class DetailingField {
    HoleDiameter,
    PlateThickness,
    WithPlate,
    Left,
    Right,
    Bottom,
    Top,
    Edges,
    Member,
    StiffenedEdge,
    Ends,
    LongJoint,
    LongJointLength,
    Filler,
    SingleSided,
    ShortAngle,
};
inline constexpr DetailingField kDetailingFields[] = {
    DetailingField::HoleDiameter,
    DetailingField::PlateThickness,
    DetailingField::WithPlate,
    DetailingField::Left,
    DetailingField::Right,
    DetailingField::Bottom,
    DetailingField::Top,
    DetailingField::Edges,
    DetailingField::Member,
    DetailingField::StiffenedEdge,
    DetailingField::Ends,
    DetailingField::LongJoint,
    DetailingField::LongJointLength,
    DetailingField::Filler,
    DetailingField::SingleSided,
    DetailingField::ShortAngle,
};
// Its key in the page's API ("holeDiameter" …), its name (in refusals), its
// unit ("mm", or empty) and a short tooltip, UTF-8.
const char* DetailingFieldKey(DetailingField field);
const char* DetailingFieldName(DetailingField field);
const char* DetailingFieldUnit(DetailingField field);
const char* DetailingFieldTip(DetailingField field);

}  // namespace vemo

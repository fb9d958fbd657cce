/*
 * Tests the layer between the detailing input fields and DetailingInputs. It covers converting a
 * plate outline to and from its distances beyond the outer bolts, writing inputs as field texts,
 * and reading those texts back. It also checks which fields apply to a connection and calculation
 * type. Texts made by DetailingTextsOf go back through ReadDetailingTexts, which either returns a
 * refusal and leaves the inputs untouched, or stores the numbers and the plate. The mask from
 * DetailingFieldsThatApply is what ClearWhatDoesNotApply uses to reset inputs that do not apply.
 * The four bolts, plate and distances below are shared by several tests.
 */
#include "vemo/detailing_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vemo {
namespace {

// The small case of the detailing notes: four bolts 80 mm by 66 mm on a
// plate from x −40 to 120 and y −45 to 111, so 40 mm beside the columns and
// 45 mm below and above the rows.
const std::vector<BoltPoint> kFourBolts{{0, 0}, {80, 0}, {0, 66}, {80, 66}};
// Worked from the bolts: left 0 − 40 = −40, right 80 + 40 = 120, bottom 0 − 45 = −45, top 66 + 45
// = 111; the outline's fields run left, right, bottom, top.
const PlateOutline kPlate{-40, 120, -45, 111};
// Distances in the same order as the outline: left, right, bottom, top.
const PlateDistances kDistances{40, 40, 45, 45};

// Sets only the plate switch and the four distance texts; every other text keeps its default, so a
// case built this way tests the plate fields alone.
DetailingTexts PlateTexts(const char* left, const char* right, const char* bottom, const char* top) {
    DetailingTexts texts;
    texts.withPlate = true;
    texts.left = left;
    texts.right = right;
    texts.bottom = bottom;
    texts.top = top;
    return texts;
}

TEST(PlateDistances, GiveThePlateAroundTheOuterBoltsAndBack) {
    // The two conversions are each other's inverse on this pattern.
    EXPECT_EQ(PlateFromDistances(kFourBolts, kDistances), kPlate);
    EXPECT_EQ(DistancesOfPlate(kFourBolts, kPlate), kDistances);
    // Bolts off the origin: the extent is the bolts', not the origin's.
    const std::vector<BoltPoint> shifted{{100, 200}, {180, 266}};
    // Extent 100..180 by 200..266, widened by the distances: 100 − 40 = 60, 180 + 40 = 220, 200 −
    // 45 = 155, 266 + 45 = 311.
    EXPECT_EQ(PlateFromDistances(shifted, kDistances), (PlateOutline{60, 220, 155, 311}));
    // With no bolts the extent shrinks to the origin, so the edges are just minus and plus each
    // distance.
    EXPECT_EQ(PlateFromDistances({}, kDistances), (PlateOutline{-40, 40, -45, 45}));
}

TEST(PlateCoordinatesNote, ShowsTheEdgesTheDistancesGive) {
    // The top text " 45 " has blanks around it and is still read; every coordinate is written with
    // three decimals.
    EXPECT_EQ(PlateCoordinatesNote(PlateTexts("40", "40", "45", " 45 "), kFourBolts),
              "板件边缘坐标（mm）：左 -40.000，右 120.000，下 -45.000，上 111.000");
    // A single unreadable text, here the letter O in place of a zero, gives no note at all rather
    // than a note with some edges missing.
    EXPECT_EQ(PlateCoordinatesNote(PlateTexts("40", "4O", "45", "45"), kFourBolts), "");
    EXPECT_EQ(PlateCoordinatesNote(PlateTexts("40", "", "45", "45"), kFourBolts), "");
    DetailingTexts none = PlateTexts("40", "40", "45", "45");
    none.withPlate = false;
    // With the plate switched off the note is empty even though all four distances read.
    EXPECT_EQ(PlateCoordinatesNote(none, kFourBolts), "");
}

TEST(DetailingTexts, ShowTheInputsWithoutNeedlessZeros) {
    DetailingInputs in;
    in.holeDiameter = 22;
    in.plateThickness = 7.5;
    // The plate is stored as an outline, and the texts show it as distances around kFourBolts, so
    // left reads "40" and top reads "45".
    in.plate = kPlate;
    in.longJoint = LongJointRule::Typed;
    in.longJointLength = 780;
    const DetailingTexts texts = DetailingTextsOf(in, kFourBolts);
    // Whole values lose their decimals and 7.5 keeps just one.
    EXPECT_EQ(texts.holeDiameter, "22");
    EXPECT_EQ(texts.plateThickness, "7.5");
    EXPECT_TRUE(texts.withPlate);
    EXPECT_EQ(texts.left, "40");
    EXPECT_EQ(texts.top, "45");
    EXPECT_EQ(texts.longJointLength, "780");
    // Default inputs have no plate, so the switch is off and every text is empty.
    const DetailingTexts empty = DetailingTextsOf(DetailingInputs{}, kFourBolts);
    EXPECT_EQ(empty.holeDiameter, "");
    EXPECT_FALSE(empty.withPlate);
    EXPECT_EQ(empty.left, "");
    EXPECT_EQ(empty.longJointLength, "");
}

struct ReadCase {
    const char* name;
    DetailingTexts texts;
    LongJointRule rule;
    // The exact message ReadDetailingTexts must return, or nullopt when the texts must be
    // accepted.
    std::optional<std::string> refusal;
};

class ReadDetailingTable : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadDetailingTable, RefusesAFieldThatIsNotWhollyANumberAndChangesNothing) {
    const ReadCase& c = GetParam();
    DetailingInputs in;
    // A value already present, so that a refused read which still wrote a field would be caught by
    // the comparison below.
    in.holeDiameter = 24;
    in.longJoint = c.rule;
    const DetailingInputs before = in;
    EXPECT_EQ(ReadDetailingTexts(c.texts, kFourBolts, in), c.refusal);
    // The inputs are compared only after a refusal: a refusal must change nothing, while an
    // accepted read may write fields.
    if (c.refusal) {
        EXPECT_EQ(in, before);
    }
}

// Only the hole diameter text is set; the plate switch stays at its default.
DetailingTexts WithHole(const char* d0) {
    DetailingTexts texts;
    texts.holeDiameter = d0;
    return texts;
}

DetailingTexts WithLength(const char* l1) {
    DetailingTexts texts;
    texts.longJointLength = l1;
    return texts;
}

// Each refusal names the field and quotes the typed text. A blank length counts as empty and gets
// its own message, and an empty distance is reported as unfilled instead of as not a number. The
// two nullopt cases hold text that would be refused if it were read.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReadDetailingTable,
    testing::Values(ReadCase{"LetterOInD0", WithHole("2O"), LongJointRule::ByType,
                             "孔径d0不是一个数：“2O”。每个输入框只能填一个数。"},
                    ReadCase{"DistanceWithAUnit", PlateTexts("40", "40mm", "45", "45"), LongJointRule::ByType,
                             "右边距离不是一个数：“40mm”。每个输入框只能填一个数。"},
                    ReadCase{"DistanceEmpty", PlateTexts("40", "40", "", "45"), LongJointRule::ByType,
                             "构造检查：有板件时须填写板件各边到外排螺栓的距离：“下边距离”未填写。"},
                    ReadCase{"TypedLengthEmpty", WithLength(" "), LongJointRule::Typed,
                             "构造检查：选择“输入长度”时须填写连接长度l1。"},
                    ReadCase{"TypedLengthNotANumber", WithLength("1,2"), LongJointRule::Typed,
                             "连接长度l1不是一个数：“1,2”。每个输入框只能填一个数。"},
                    // Fields that do not apply are not read.
                    ReadCase{"LengthNotReadWithoutTheTypedRule", WithLength("x"), LongJointRule::AlongX, std::nullopt},
                    ReadCase{"DistancesNotReadWithoutAPlate",
                             [] {
                                 // Letters in all four distances, with the plate then switched off
                                 // so none of them is read.
                                 DetailingTexts t = PlateTexts("a", "b", "c", "d");
                                 t.withPlate = false;
                                 return t;
                             }(),
                             LongJointRule::ByType, std::nullopt}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReadDetailingTexts, TakesTheNumbersAndThePlateTheyGive) {
    DetailingInputs in;
    in.longJoint = LongJointRule::Typed;
    DetailingTexts texts = PlateTexts("40", "40", "45", "45");
    // Full-width digits are accepted and read as 22.
    texts.holeDiameter = "２２";  // an input method's full-width digits
    texts.plateThickness = "";
    texts.longJointLength = "780";
    ASSERT_EQ(ReadDetailingTexts(texts, kFourBolts, in), std::nullopt);
    EXPECT_EQ(in.holeDiameter, 22.0);
    // An empty thickness text leaves no thickness, and the read is not refused.
    EXPECT_EQ(in.plateThickness, std::nullopt);
    // The plate is rebuilt from the distances around kFourBolts, which gives kPlate again.
    EXPECT_EQ(in.plate, kPlate);
    EXPECT_EQ(in.longJointLength, 780.0);
    // No plate: none kept.
    texts.withPlate = false;
    ASSERT_EQ(ReadDetailingTexts(texts, kFourBolts, in), std::nullopt);
    EXPECT_EQ(in.plate, std::nullopt);
}

TEST(ReadDetailingTexts, KeepsAPlateWhoseDistancesAreShownAsTheyWere) {
    // 0.0004 mm beyond what three decimals show: taken back from its texts it
    // would move; left as shown, it stays.
    const std::vector<BoltPoint> bolts{{0.0004, 0}, {80, 66}};
    DetailingInputs in;
    in.plate = PlateOutline{-40, 120, -45, 111};
    const DetailingInputs before = in;
    ASSERT_EQ(ReadDetailingTexts(DetailingTextsOf(in, bolts), bolts, in), std::nullopt);
    EXPECT_EQ(in, before);
}

struct ApplyCase {
    const char* name;
    bool enabled;
    Connection connection;
    CalcType type;
    bool withPlate;
    LongJointRule rule;
    DetailingFields expected;
};

class DetailingFieldsTable : public testing::TestWithParam<ApplyCase> {};

// Compares flag by flag, so a failure names the flag that differs.
void ExpectSame(const DetailingFields& a, const DetailingFields& b) {
    EXPECT_EQ(a.holeDiameter, b.holeDiameter);
    EXPECT_EQ(a.plateThickness, b.plateThickness);
    EXPECT_EQ(a.withPlate, b.withPlate);
    EXPECT_EQ(a.plateDistances, b.plateDistances);
    EXPECT_EQ(a.edges, b.edges);
    EXPECT_EQ(a.member, b.member);
    EXPECT_EQ(a.stiffenedEdge, b.stiffenedEdge);
    EXPECT_EQ(a.ends, b.ends);
    EXPECT_EQ(a.longJoint, b.longJoint);
    EXPECT_EQ(a.longJointLength, b.longJointLength);
    EXPECT_EQ(a.filler, b.filler);
    EXPECT_EQ(a.singleSided, b.singleSided);
    EXPECT_EQ(a.shortAngle, b.shortAngle);
}

TEST_P(DetailingFieldsTable, ApplyAsTheStandardAllows) {
    const ApplyCase& c = GetParam();
    ExpectSame(DetailingFieldsThatApply(c.enabled, c.connection, c.type, c.withPlate, c.rule), c.expected);
}

// Fields every enabled check has: d0, t, the plate choice, the member, l1's rule.
constexpr DetailingFields Always(DetailingFields f) {
    // The chained assignment turns on the five flags every enabled check has, on a copy of the
    // designated-initialiser flags given in each case.
    f.holeDiameter = f.plateThickness = f.withPlate = f.member = f.longJoint = true;
    return f;
}

// In these cases the plate distances, edges and ends apply exactly when a plate is chosen. The
// stiffened edge applies for friction and bearing bolts but not ordinary ones. The filler and
// single-sided increases apply only to non-friction bolts in shear, and the length l1 applies only
// under the Typed rule. A disabled check yields all flags false.
INSTANTIATE_TEST_SUITE_P(
    Rules, DetailingFieldsTable,
    testing::Values(
        ApplyCase{"CheckOff", false, Connection::Bearing, CalcType::Shear, true, LongJointRule::Typed, {}},
        // Friction type in shear: the stiffened edge and the short angle,
        // not the filler nor the single-sided joint (11.4.4).
        ApplyCase{"FrictionShearNoPlate", true, Connection::Friction, CalcType::Shear, false, LongJointRule::ByType,
                  Always({.stiffenedEdge = true, .shortAngle = true})},
        ApplyCase{"BearingShearWithPlate", true, Connection::Bearing, CalcType::Shear, true, LongJointRule::ByType,
                  Always({.plateDistances = true,
                          .edges = true,
                          .stiffenedEdge = true,
                          .ends = true,
                          .filler = true,
                          .singleSided = true,
                          .shortAngle = true})},
        // Ordinary bolts: no stiffened edge (Table 11.5.2 note 2).
        ApplyCase{"OrdinaryShearTypedLength", true, Connection::Ordinary, CalcType::Shear, false, LongJointRule::Typed,
                  Always({.longJointLength = true, .filler = true, .singleSided = true, .shortAngle = true})},
        // End plates: no increase at all.
        ApplyCase{"OrdinaryEndPlateWithPlate", true, Connection::Ordinary, CalcType::Tension, true, LongJointRule::Off,
                  Always({.plateDistances = true, .edges = true, .ends = true})},
        ApplyCase{"BearingEndPlate", true, Connection::Bearing, CalcType::Tension, false, LongJointRule::AlongY,
                  Always({.stiffenedEdge = true})}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

// Flags that apply keep their inputs: the friction shear mask keeps the stiffened edge, the short
// angle and the hole diameter, and drops the filler and single-sided increases.
TEST(ClearWhatDoesNotApply, DropsTheIncreasesFrictionBoltsCannotTake) {
    DetailingInputs in;
    in.stiffenedEdge = true;
    in.increases = {.filler = true, .singleSided = true, .shortAngle = true};
    in.holeDiameter = 22;
    ClearWhatDoesNotApply(
        in, DetailingFieldsThatApply(true, Connection::Friction, CalcType::Shear, false, LongJointRule::ByType));
    EXPECT_TRUE(in.stiffenedEdge);
    EXPECT_EQ(in.increases, (BoltCountIncreases{.filler = false, .singleSided = false, .shortAngle = true}));
    EXPECT_EQ(in.holeDiameter, 22.0);
    // The ordinary tension mask allows neither the stiffened edge nor any increase, so the short
    // angle left by the first call is cleared as well.
    ClearWhatDoesNotApply(
        in, DetailingFieldsThatApply(true, Connection::Ordinary, CalcType::Tension, false, LongJointRule::ByType));
    EXPECT_FALSE(in.stiffenedEdge);
    EXPECT_FALSE(in.increases.any());
}

TEST(DetailingFieldNames, EachFieldHasAKeyANameAndATip) {
    // Each field in kDetailingFields needs a non-empty key, name and tip.
    for (DetailingField field : kDetailingFields) {
        EXPECT_STRNE(DetailingFieldKey(field), "");
        EXPECT_STRNE(DetailingFieldName(field), "");
        EXPECT_STRNE(DetailingFieldTip(field), "");
    }
    EXPECT_STREQ(DetailingFieldUnit(DetailingField::HoleDiameter), "mm");
    // Edges has an empty unit, while the hole diameter's unit is mm.
    EXPECT_STREQ(DetailingFieldUnit(DetailingField::Edges), "");
}

}  // namespace
}  // namespace vemo

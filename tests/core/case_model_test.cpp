/*
 * Tests CaseModel and the free helpers beside it: number-field refusals and notes, the quick grid
 * model, bolt table edits, how a lone plain combination row folds into the load fields, how long a
 * calculation outcome stands, the file round trip, and which check fields apply. Each test drives
 * a CaseModel through its setters and reads back calcCase(), inputs(), outcome() or the returned
 * refusal. A refusal is an optional string: nullopt means the text was accepted, and a message
 * means the model was left as it was. The parameterised tables pair input texts with the expected
 * refusal or the resulting table.
 */
#include "vemo/case_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vemo/case_file.h"
#include "vemo/messages.h"

namespace vemo {
namespace {

// Copies the points in the order points() yields them, so EXPECT_EQ can compare against a brace
// list and a wrong order fails the test.
std::vector<BoltPoint> PointsOf(const BoltTable& table) { return {table.points().begin(), table.points().end()}; }

// Builds the table through Add, one point at a time in the given order.
BoltTable TableOf(std::initializer_list<BoltPoint> points) {
    BoltTable table;
    for (BoltPoint p : points) table.Add(p);
    return table;
}

// ---- Number fields: wholly a number, or refused naming the field and the text.

struct FieldCase {
    // The field name that opens the refusal message.
    const char* field;
    const char* text;
    // Picks the closing clause of the message, which differs per command.
    FieldCommand command;
    // nullopt when the text must be accepted.
    std::optional<std::string> refusal;
};

class NumberFieldTable : public testing::TestWithParam<FieldCase> {};

TEST_P(NumberFieldTable, RefusesATextThatIsNotWhollyANumber) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(NumberFieldRefusal(c.field, c.text, c.command), c.refusal);
}

// Empty and blank texts are accepted here rather than refused, as are full-width digits and
// "1e999", which is wholly a number even though it overflows; finiteness is refused elsewhere, as
// ModifyBolt below shows. CheckSettings is the one command whose message has no closing clause
// after the fixed sentence.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberFieldTable,
    testing::Values(
        FieldCase{"N", "100", FieldCommand::Calculate, std::nullopt},
        FieldCase{"N", "  -12.5e1 ", FieldCommand::Calculate, std::nullopt},
        FieldCase{"N", "１００", FieldCommand::Calculate, std::nullopt},
        FieldCase{"N", "", FieldCommand::Calculate, std::nullopt},
        FieldCase{"N", "   ", FieldCommand::Calculate, std::nullopt},
        FieldCase{"N", "1e999", FieldCommand::Calculate, std::nullopt},
        FieldCase{"N", "1OO", FieldCommand::Calculate, "N不是一个数：“1OO”。每个输入框只能填一个数。计算书未生成。"},
        FieldCase{"M", "7 kN", FieldCommand::Calculate, "M不是一个数：“7 kN”。每个输入框只能填一个数。计算书未生成。"},
        FieldCase{"V", "1,5", FieldCommand::Calculate, "V不是一个数：“1,5”。每个输入框只能填一个数。计算书未生成。"},
        FieldCase{"X", "abc", FieldCommand::AddBolt, "X不是一个数：“abc”。每个输入框只能填一个数。未添加螺栓。"},
        FieldCase{"Y", "10\n0", FieldCommand::ModifyBolt, "Y不是一个数：“10\n0”。每个输入框只能填一个数。未修改螺栓。"},
        FieldCase{"行距", "8O", FieldCommand::QuickModel, "行距不是一个数：“8O”。每个输入框只能填一个数。未应用。"},
        FieldCase{"抗滑移系数μ", "0.45.", FieldCommand::CheckSettings,
                  "抗滑移系数μ不是一个数：“0.45.”。每个输入框只能填一个数。"}));

struct NoteCase {
    const char* text;
    // True when a note is expected for the text.
    bool noted;
};

class FieldNoteTable : public testing::TestWithParam<NoteCase> {};

TEST_P(FieldNoteTable, NotesWhatACommandWouldRefuse) {
    // Only the text is passed, with no field name or command, so any note is the fixed
    // kMsgFieldNoteNotNumber.
    const std::optional<std::string> note = NumberFieldNote(GetParam().text);
    EXPECT_EQ(note.has_value(), GetParam().noted);
    if (note) {
        EXPECT_EQ(*note, kMsgFieldNoteNotNumber);
    }
}

// The noted texts are the ones the refusal table refuses; empty, blank, full-width and overflowing
// texts get no note, while "1e999abc" does because trailing letters still make it not wholly a
// number.
INSTANTIATE_TEST_SUITE_P(Fields, FieldNoteTable,
                         testing::Values(NoteCase{"", false}, NoteCase{" ", false}, NoteCase{"12", false},
                                         NoteCase{" -12.5 ", false}, NoteCase{"１００", false},
                                         NoteCase{"1e999", false}, NoteCase{"12abc", true}, NoteCase{"abc", true},
                                         NoteCase{"7 kN", true}, NoteCase{"1e999abc", true}, NoteCase{"1,5", true},
                                         NoteCase{"10\n0", true}));

// ---- 快速建模

struct QuickModelCase {
    const char* name;
    // The four texts in order: row count, column count, row spacing (the y step), column spacing
    // (the x step).
    GridTexts texts;
    std::optional<std::string> refusal;
    // Expected table after the call, in the order PointsOf reads it.
    std::vector<BoltPoint> table;  // the table afterwards
};

class QuickModelTable : public testing::TestWithParam<QuickModelCase> {};

TEST_P(QuickModelTable, BuildsTheGridOrRefusesAndKeepsTheTable) {
    const QuickModelCase& c = GetParam();
    CaseModel model;
    // Seeding one bolt at (9, 9) shows both outcomes: a refusal leaves it in place, and a success
    // replaces the whole table rather than appending to it.
    model.SetBolts(TableOf({{9, 9}}));
    EXPECT_EQ(model.QuickModel(c.texts), c.refusal);
    EXPECT_EQ(PointsOf(model.calcCase().bolts), c.table);
}

const std::vector<BoltPoint> kUnchanged{{9, 9}};

// TwoByThree traced: 2 rows, 3 columns, row spacing 80 and column spacing 100 give x = 0, 100, 200
// at y = 0 and then at y = 80, six points row by row. A count of 2.5 is a number but not whole, so
// it gets kMsgGridCountNotWhole rather than the not-a-number message. A zero or negative spacing
// gets the must-be-positive refusal naming the field. TooMany asks for 11 × 10 = 110 bolts, beyond
// the limit that a 10 × 10 grid reaches exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuickModelTable,
    testing::Values(
        QuickModelCase{"TwoByThree",
                       {"2", "3", "80", "100"},
                       std::nullopt,
                       {{0, 0}, {100, 0}, {200, 0}, {0, 80}, {100, 80}, {200, 80}}},
        QuickModelCase{"SpacesAndFullWidth", {" 1 ", "２", "10", " 50 "}, std::nullopt, {{0, 0}, {50, 0}}},
        QuickModelCase{"SpacingText",
                       {"2", "3", "abc", "100"},
                       "行距不是一个数：“abc”。每个输入框只能填一个数。未应用。",
                       kUnchanged},
        QuickModelCase{"SpacingLeadingNumber",
                       {"2", "3", "80", "100mm"},
                       "列距不是一个数：“100mm”。每个输入框只能填一个数。未应用。",
                       kUnchanged},
        QuickModelCase{"SpacingZero", {"1", "3", "0", "100"}, "行距须为大于0的数：“0”。未应用。", kUnchanged},
        QuickModelCase{"SpacingNegative", {"2", "3", "80", "-5"}, "列距须为大于0的数：“-5”。未应用。", kUnchanged},
        QuickModelCase{"RowsText",
                       {"abc", "3", "80", "100"},
                       "行数不是一个数：“abc”。每个输入框只能填一个数。未应用。",
                       kUnchanged},
        QuickModelCase{"RowsFraction", {"2.5", "3", "80", "100"}, kMsgGridCountNotWhole, kUnchanged},
        QuickModelCase{"FieldEmpty", {"2", "3", "", "100"}, kMsgGridFieldEmpty, kUnchanged},
        QuickModelCase{"FieldBlank", {"2", "3", "80", "  "}, kMsgGridFieldEmpty, kUnchanged},
        QuickModelCase{"TooMany", {"11", "10", "80", "100"}, kMsgGridTooMany, kUnchanged}),
    [](const testing::TestParamInfo<QuickModelCase>& info) { return std::string(info.param.name); });

// ---- The bolt table's fields

TEST(CaseModelBolts, AddAndModifyTakeOnlyWholeNumbers) {
    CaseModel model;
    // A refused X or Y adds nothing, and the message ends with the add-bolt clause.
    EXPECT_EQ(model.AddBolt("abc", "0"), "X不是一个数：“abc”。每个输入框只能填一个数。未添加螺栓。");
    EXPECT_EQ(model.AddBolt("10", "2O"), "Y不是一个数：“2O”。每个输入框只能填一个数。未添加螺栓。");
    EXPECT_TRUE(model.calcCase().bolts.empty());
    // An empty or blank X is not refused, yet no bolt is added, as the next check shows.
    EXPECT_EQ(model.AddBolt("", "5"), std::nullopt);
    EXPECT_EQ(model.AddBolt(" ", "5"), std::nullopt);
    EXPECT_TRUE(model.calcCase().bolts.empty());

    // Padding around " 10 " is trimmed, so the next call is a duplicate of this bolt.
    EXPECT_EQ(model.AddBolt(" 10 ", "-2.5"), std::nullopt);
    EXPECT_EQ(model.AddBolt("10", "-2.5"), std::nullopt);  // a duplicate, refused without a word
    EXPECT_EQ(PointsOf(model.calcCase().bolts), (std::vector<BoltPoint>{{10, -2.5}}));

    EXPECT_EQ(model.ModifyBolt(0, "1OO", "0"), "X不是一个数：“1OO”。每个输入框只能填一个数。未修改螺栓。");
    // "1e999" passes the number test but overflows, so ModifyBolt refuses it with
    // kMsgCoordinateNotFinite and keeps the bolt.
    EXPECT_EQ(model.ModifyBolt(0, "1e999", "0"), kMsgCoordinateNotFinite);
    EXPECT_EQ(PointsOf(model.calcCase().bolts), (std::vector<BoltPoint>{{10, -2.5}}));
    // Row 0 is replaced in place, not moved or duplicated.
    EXPECT_EQ(model.ModifyBolt(0, "100", "0"), std::nullopt);
    EXPECT_EQ(PointsOf(model.calcCase().bolts), (std::vector<BoltPoint>{{100, 0}}));
}

TEST(CaseModelBolts, DeletesSelectedBoltsInAnyOrder) {
    CaseModel model;
    model.SetBolts(TableOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    // Indices refer to the table as it was before deletion: removing 1 and then 3 one after the
    // other would leave {0,0},{2,0},{3,0}, but the expected result is {0,0},{2,0}. The repeated 1
    // and the out-of-range 7 are ignored.
    const int selected[] = {1, 3, 1, 7};
    model.DeleteBolts(selected);
    EXPECT_EQ(PointsOf(model.calcCase().bolts), (std::vector<BoltPoint>{{0, 0}, {2, 0}}));
}

TEST(CaseModelBolts, ATableAtItsLimitRefusesOneMore) {
    CaseModel model;
    // A 10 × 10 grid fills the table to exactly kMaxBolts, as the size check below confirms.
    ASSERT_EQ(model.QuickModel({"10", "10", "10", "10"}), std::nullopt);
    EXPECT_EQ(model.AddBolt("1000", "0"), kMsgBoltTableFull);
    EXPECT_EQ(model.calcCase().bolts.size(), kMaxBolts);
}

// ---- The load fields and the combination table

struct TableCase {
    const char* name;
    CombinationTable table;
    // Expected load fields of the case afterwards.
    LoadTexts loads;                            // the case's load fields afterwards
    // Expected combination rows of the case afterwards.
    std::vector<LoadCombination> combinations;  // its table afterwards
};

// Defaults give γ0 = 1.0 with the all-rows option off, the plainest table.
CombinationTable TableOfRows(std::vector<LoadCombination> rows, Gamma0 gamma0 = Gamma0::G1_0, bool allRows = false) {
    CombinationTable table;
    table.rows = std::move(rows);
    table.gamma0 = gamma0;
    table.allRows = allRows;
    return table;
}

const LoadTexts kRowLoads{"10", "20", "3"};
// Unnamed and Persistent: the only row shape that folds into the load fields.
const LoadCombination kPlainRow{"", Situation::Persistent, kRowLoads};

class CombinationTableRule : public testing::TestWithParam<TableCase> {};

TEST_P(CombinationTableRule, OneUnnamedPersistentRowIsTheLoadFields) {
    const TableCase& c = GetParam();
    CaseModel model;
    // Setting N first shows that SetCombinationTable overwrites the fields: in every case the 999
    // is gone, replaced by the folded row or cleared.
    model.SetLoad(LoadField::N, "999");
    model.SetCombinationTable(c.table);
    const CalcCase& result = model.calcCase();
    EXPECT_EQ(result.loads, c.loads);
    EXPECT_EQ(result.combinations, c.combinations);
    // γ0 and the all-rows option are the case's, whichever way the rows went.
    EXPECT_EQ(result.gamma0, c.table.gamma0);
    EXPECT_EQ(result.allRows, c.table.allRows);
    // The dialog opens on what it closed with.
    EXPECT_EQ(model.combinationTable().rows, c.table.rows.empty() ? std::vector{LoadCombination{}} : c.table.rows);
}

// A name, a Seismic situation or a second row each keep the rows as a table and leave the load
// fields empty; NoRows empties both.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombinationTableRule,
    testing::Values(TableCase{"PlainRow", TableOfRows({kPlainRow}), kRowLoads, {}},
                    TableCase{"PlainRowUnderGamma0", TableOfRows({kPlainRow}, Gamma0::G1_1), kRowLoads, {}},
                    TableCase{"PlainRowAllRows", TableOfRows({kPlainRow}, Gamma0::G0_9, true), kRowLoads, {}},
                    TableCase{"NamedRow",
                              TableOfRows({{"1.3D", Situation::Persistent, kRowLoads}}),
                              {},
                              {{"1.3D", Situation::Persistent, kRowLoads}}},
                    TableCase{"SeismicRow",
                              TableOfRows({{"", Situation::Seismic, kRowLoads}}),
                              {},
                              {{"", Situation::Seismic, kRowLoads}}},
                    TableCase{"TwoRows", TableOfRows({kPlainRow, kPlainRow}), {}, {kPlainRow, kPlainRow}},
                    TableCase{"NoRows", {}, {}, {}}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// A lone plain row under γ0 = 1.1 keeps γ0's effect: its file says so and
// its check takes 1.1 times the force. Two bolts 100 mm apart under V = 100
// kN carry 50 kN each; a 10.9S M20 friction bolt, one plane, blasted Q235 (μ
// 0.45, P 155 kN, standard hole) holds 0.9 × 1 × 0.45 × 155 = 62.775 kN.
TEST(CombinationTableRule, ALonePlainRowKeepsGamma0sEffect) {
    CaseModel model(StartingInputs(
        {true, {.connection = Connection::Friction, .grade = BoltGrade::G10_9S, .surface = FayingSurface::Grit}}));
    model.SetBolts(TableOf({{0, 0}, {100, 0}}));
    // N and M are "0", so only V = 100 kN acts and each of the two bolts carries 50 kN.
    model.SetCombinationTable(TableOfRows({{"", Situation::Persistent, {"0", "100", "0"}}}, Gamma0::G1_1));

    // The rows have folded away, yet the written file still carries γ0 1.1.
    EXPECT_NE(WriteCase(model.calcCase()).find("\"gamma0\": \"1.1\""), std::string::npos);
    const CalcOutcome& folded = model.Calculate();
    ASSERT_EQ(folded.status, CalcOutcome::Status::Done) << folded.message;
    ASSERT_TRUE(folded.check);
    // 1.1 × 50 / 62.775 ≈ 0.876, so γ0 multiplies the force even though no table row remains.
    EXPECT_NEAR(folded.check->utilisation, 1.1 * 50.0 / 62.775, 1e-9);

    // The same row kept as a table's one row reports the same, byte for byte.
    CalcCase asTable = model.calcCase();
    // Moves the folded loads back into a one-row table to show that folding changes nothing in the
    // report.
    asTable.combinations = {{"", Situation::Persistent, asTable.loads}};
    asTable.loads = {};
    EXPECT_EQ(Calculate(asTable).report, folded.report);
}

TEST(CaseModelLoads, TheFieldsEditTheTablesFirstRowAndNotGeneratedRows) {
    CaseModel model;
    model.SetCombinationTable(
        TableOfRows({{"A", Situation::Persistent, {"1", "2", "3"}}, {"B", Situation::Seismic, {"4", "5", "6"}}}));
    // With a hand-written table, a load field edits the first row only; row B keeps its loads.
    model.SetLoad(LoadField::V, "20");
    EXPECT_EQ(model.calcCase().combinations.front().loads, (LoadTexts{"1", "20", "3"}));
    EXPECT_EQ(model.fieldLoads(), (LoadTexts{"1", "20", "3"}));

    CombinationTable generated;
    // Load cases make the table generated, so the fields can no longer be edited.
    generated.loadCases = {
        {.name = "D", .action = LoadAction::Permanent, .group = "", .psiC = "", .psiE = "", .loads = {"10", "", ""}}};
    model.SetCombinationTable(generated);
    ASSERT_FALSE(model.loadFieldsEditable());
    const CaseInputs before = model.inputs();
    // A refused edit changes no input at all.
    model.SetLoad(LoadField::N, "5");
    EXPECT_EQ(model.inputs(), before);
    // While not editable, the fields show the first row that would run.
    EXPECT_EQ(model.fieldLoads(), model.runRows().front().loads);
}

// ---- 计算 and the outcome it keeps

CaseModel ShearCase() {
    // Two bolts 100 mm apart under V = 100 kN, a case that calculates without a check.
    CaseModel model;
    model.SetBolts(TableOf({{0, 0}, {100, 0}}));
    model.SetLoad(LoadField::V, "100");
    return model;
}

TEST(CaseModelCalculate, RefusesALoadFieldThatIsNotWhollyANumber) {
    CaseModel model = ShearCase();
    model.SetLoad(LoadField::N, "1OO");
    const CaseInputs before = model.inputs();
    // The refusal comes from Calculate, not from SetLoad, which took "1OO" without a word.
    const CalcOutcome& outcome = model.Calculate();
    EXPECT_EQ(outcome.status, CalcOutcome::Status::Stopped);
    EXPECT_EQ(outcome.message, "N不是一个数：“1OO”。每个输入框只能填一个数。计算书未生成。");
    EXPECT_TRUE(outcome.report.empty());
    // A refused run leaves the inputs unchanged as well as producing no report.
    EXPECT_EQ(model.inputs(), before);
}

TEST(CaseModelCalculate, AWhollyNumericTextGivesTheRunsOwnReport) {
    CaseModel model = ShearCase();
    model.SetLoad(LoadField::N, " １０ ");
    const CalcOutcome& outcome = model.Calculate();
    ASSERT_EQ(outcome.status, CalcOutcome::Status::Done);
    // The kept report is the one the free Calculate gives for the same case, so the padded
    // full-width text was read as 10.
    EXPECT_EQ(outcome.report, Calculate(model.calcCase()).report);
}

TEST(CaseModelOutcome, StandsWhileTheCaseIsTheOneItRan) {
    CaseModel model = ShearCase();
    EXPECT_EQ(model.outcome(), nullptr);
    model.Calculate();
    ASSERT_NE(model.outcome(), nullptr);
    EXPECT_EQ(model.outcome()->status, CalcOutcome::Status::Done);

    // The check's inputs kept while it is off are not the case.
    CheckSettings off = model.check();
    // The check is off, so this input is kept but is not part of the case, and the outcome
    // survives.
    off.inputs.bearingThickness = 12;
    model.SetCheck(off);
    EXPECT_NE(model.outcome(), nullptr);
    // Restoring identical inputs also keeps the outcome.
    model.Restore(model.inputs());
    EXPECT_NE(model.outcome(), nullptr);

    const CaseInputs ran = model.inputs();
    const std::string report = model.outcome()->report;
    // Any real change to the case drops the outcome.
    model.SetLoad(LoadField::V, "101");
    EXPECT_EQ(model.outcome(), nullptr);
    // Back to the inputs it ran (a step undone): it describes them again.
    model.Restore(ran);
    ASSERT_NE(model.outcome(), nullptr);
    EXPECT_EQ(model.outcome()->report, report);

    // Each change runs on a copy of the model that still holds its outcome, so every change is
    // tested alone: a new bolt kind, type, bolt, project block, the check switched on, or a new
    // table.
    for (const auto& change : std::initializer_list<std::function<void(CaseModel&)>>{
             [](CaseModel& m) { m.SetKind(BoltKind::Ordinary); },
             [](CaseModel& m) { m.SetType(CalcType::Tension); },
             [](CaseModel& m) { m.AddBolt("5", "5"); },
             [](CaseModel& m) {
                 ProjectBlock project;
                 project.project = "P";
                 m.SetProject(project);
             },
             [](CaseModel& m) {
                 // Only the enabled flag changes; the inputs are the ones kept while the check was
                 // off.
                 m.SetCheck({true, m.check().inputs});
             },
             [](CaseModel& m) {
                 m.SetCombinationTable(TableOfRows({{"A", Situation::Persistent, {"1", "", ""}}}));
             },
         }) {
        CaseModel changed = model;
        change(changed);
        EXPECT_EQ(changed.outcome(), nullptr);
    }
}

TEST(CaseModelFile, OpeningACaseWithoutACheckKeepsTheInputsOff) {
    CheckSettings kept = DefaultCheckSettings();
    kept.enabled = true;
    kept.inputs.diameter = 24;
    CaseModel model(StartingInputs(kept));
    // The file has no check, so the check is switched off, but the inputs kept from StartingInputs
    // survive rather than being reset.
    model.Open(ParseCase(R"({"N": "1", "bolts": [[0, 0]]})"));
    EXPECT_FALSE(model.check().enabled);
    EXPECT_EQ(model.check().inputs, kept.inputs);
    // New clears the bolts and still keeps the kept check inputs.
    model.New();
    EXPECT_EQ(model.calcCase().bolts.size(), 0);
    EXPECT_EQ(model.check().inputs, kept.inputs);
}

// A change of the bolt kind, the type or a bolt after the check was set
// changes no check input; the case saved then opens as it was (the case
// model fuzzer's script: the friction check on, 普通螺栓, saved).
TEST(CaseModelFile, ACaseWhoseCheckNoLongerFitsOpensAsSaved) {
    CheckSettings friction = DefaultCheckSettings();
    friction.enabled = true;
    // The plate outline spans y from -40 to 140, so the third bolt at y = 200 falls outside it.
    friction.inputs.detailing.plate = PlateOutline{-40, 40, -40, 140};
    friction.inputs.detailing.increases.shortAngle = true;
    const std::pair<std::function<void(CaseModel&)>, std::string> changes[] = {
        {[](CaseModel& m) { m.SetKind(BoltKind::Ordinary); }, "承载力验算：螺栓为普通螺栓"},
        {[](CaseModel& m) { m.SetType(CalcType::Tension); }, "构造检查：第11.4.4条螺栓数目的增加不适用于端板连接"},
        {[](CaseModel& m) { m.AddBolt("0", "200"); }, "构造检查：第3个螺栓（0.000，200.000）在板件"},
    };
    // Each change starts from a fresh model that calculated successfully with the friction check
    // on.
    for (const auto& [change, stop] : changes) {
        CaseModel model;
        model.AddBolt("0", "0");
        model.AddBolt("0", "100");
        model.SetLoad(LoadField::V, "10");
        model.SetCheck(friction);
        ASSERT_EQ(model.Calculate().status, CalcOutcome::Status::Done);
        change(model);
        // The round trip through WriteCase and ParseCase must give back the same case, even though
        // the check no longer fits it.
        const CalcCase opened = ParseCase(WriteCase(model.calcCase()));
        EXPECT_EQ(opened, model.calcCase());
        const CalcOutcome& outcome = model.Calculate();
        EXPECT_EQ(outcome.status, CalcOutcome::Status::Stopped);
        // rfind with position 0 returns 0 only when the message starts with the expected text.
        EXPECT_EQ(outcome.message.rfind(stop, 0), 0u) << outcome.message;
    }
}

// ---- Which check inputs apply

struct FieldsCase {
    const char* name;
    bool enabled;
    BoltKind kind;
    Connection connection;
    bool slipTyped;
    CheckFields fields;
};

// Compares every flag field by field; the test uses it through EXPECT_TRUE.
bool operator==(const CheckFields& a, const CheckFields& b) {
    return std::tie(a.friction, a.bearing, a.ordinary, a.grade, a.diameter, a.steel, a.shearPlanes, a.bearingThickness,
                    a.threadsInShearPlane, a.frictionPlanes, a.hole, a.surface, a.slipCoefficient, a.slipNote) ==
           std::tie(b.friction, b.bearing, b.ordinary, b.grade, b.diameter, b.steel, b.shearPlanes, b.bearingThickness,
                    b.threadsInShearPlane, b.frictionPlanes, b.hole, b.surface, b.slipCoefficient, b.slipNote);
}

class CheckFieldsTable : public testing::TestWithParam<FieldsCase> {};

TEST_P(CheckFieldsTable, EnablesWhatTheConnectionReads) {
    const FieldsCase& c = GetParam();
    EXPECT_TRUE(CheckFieldsThatApply(c.enabled, c.kind, c.connection, c.slipTyped) == c.fields);
}

// Off gives all fields false. The two friction rows differ only in slipCoefficient, which is
// enabled only when the slip coefficient is typed. Friction and Bearing both set the friction and
// bearing flags for a high-strength bolt, and Ordinary sets neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFieldsTable,
    testing::Values(FieldsCase{"Off", false, BoltKind::HighStrength, Connection::Friction, true, {}},
                    FieldsCase{"FrictionTableSlip",
                               true,
                               BoltKind::HighStrength,
                               Connection::Friction,
                               false,
                               {.friction = true,
                                .bearing = true,
                                .grade = true,
                                .diameter = true,
                                .steel = true,
                                .frictionPlanes = true,
                                .hole = true,
                                .surface = true,
                                .slipNote = true}},
                    FieldsCase{"FrictionTypedSlip",
                               true,
                               BoltKind::HighStrength,
                               Connection::Friction,
                               true,
                               {.friction = true,
                                .bearing = true,
                                .grade = true,
                                .diameter = true,
                                .steel = true,
                                .frictionPlanes = true,
                                .hole = true,
                                .surface = true,
                                .slipCoefficient = true,
                                .slipNote = true}},
                    FieldsCase{"Bearing",
                               true,
                               BoltKind::HighStrength,
                               Connection::Bearing,
                               true,
                               {.friction = true,
                                .bearing = true,
                                .grade = true,
                                .diameter = true,
                                .steel = true,
                                .shearPlanes = true,
                                .bearingThickness = true,
                                .threadsInShearPlane = true}},
                    FieldsCase{"Ordinary",
                               true,
                               BoltKind::Ordinary,
                               Connection::Ordinary,
                               false,
                               {.ordinary = true,
                                .grade = true,
                                .diameter = true,
                                .steel = true,
                                .shearPlanes = true,
                                .bearingThickness = true}}),
    [](const testing::TestParamInfo<FieldsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemo

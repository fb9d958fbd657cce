/*
 * Drives the detailing dialog through QTest. It checks that the dialog gives back its inputs on
 * OK, takes typed changes, and refuses text that is not a single number with a message. It also
 * checks that the dialog shows the plate's edge coordinates and greys out inputs that do not apply
 * to a connection and calculation type. All tests share one RecordingHost, reset before each test,
 * which collects the messages the dialogs report and, through onModal, answers the modal dialogs
 * opened from the main or check dialog. The last two tests walk from the main dialog through the
 * capacity check dialog to the detailing dialog and back, checking that the result reaches the
 * document as one undoable step and reaches the check dialog's settings.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "check/capacity_check_dlg.h"
#include "check/capacity_check_dlg_ids.h"
#include "check/detailing_dlg.h"
#include "check/detailing_dlg_ids.h"
#include "main/bolt_group_dlg.h"
#include "main/bolt_group_dlg_ids.h"
#include "main/main_menu.h"
#include "recording_host.h"
#include "vemo/detailing_names.h"

using namespace vemo;
using vemo::ui::CCapacityCheckDlg;
using vemo::ui::CDetailingDlg;
using vemo::ui::DetailingContext;
namespace ids = vemo::ui::detailing_ids;
namespace check_ids = vemo::ui::capacity_check_ids;
namespace main_ids = vemo::ui::bolt_group_ids;

// QTest::addColumn and QFETCH can carry these types in data rows only once they are declared as
// metatypes.
Q_DECLARE_METATYPE(vemo::DetailingInputs)
Q_DECLARE_METATYPE(vemo::Connection)
Q_DECLARE_METATYPE(vemo::CalcType)

namespace {

// The expected messages and notes are UTF-8 literals, so they are turned into QString explicitly
// before any comparison.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The small case of the detailing notes: four bolts 80 mm by 66 mm.
const std::vector<BoltPoint> kFourBolts{{0, 0}, {80, 0}, {0, 66}, {80, 66}};

// Every dialog here gets the four bolts; connection and type decide which inputs apply, with
// friction in shear as the default.
DetailingContext Layout(Connection connection = Connection::Friction, CalcType type = CalcType::Shear) {
    return {.type = type, .connection = connection, .bolts = kFourBolts};
}

// Sets every input to a non-default value; the plate outline is what distances of 40 left and
// right and 45 below and above give around kFourBolts, so it matches what the dialog itself would
// compute.
DetailingInputs Full() {
    DetailingInputs in;
    in.holeDiameter = 22;
    in.plateThickness = 10;
    in.plate = PlateOutline{-40, 120, -45, 111};
    in.edges = EdgeKind::Rolled;
    in.member = MemberStress::Tension;
    in.stiffenedEdge = true;
    in.ends = EndRule::ByForce;
    in.longJoint = LongJointRule::Typed;
    in.longJointLength = 780;
    in.increases.shortAngle = true;
    return in;
}

// selectAll makes the typed text replace the old one. keyClicks with an empty text types nothing,
// so Delete removes the selection instead and leaves the field empty.
void Type(CDetailingDlg& dialog, int id, const QString& text) {
    auto* edit = dialog.controlAs<QLineEdit>(id);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
}

}  // namespace

// QTest runs each private slot in turn, calling init before each; a slot ending in _data supplies
// the rows for the slot of the same name.
class DetailingDlgTest : public QObject {
    Q_OBJECT

private:
    // Shared by all tests; init replaces it so messages and onModal handlers from one test never
    // reach the next.
    RecordingHost host_;

    // Shows the dialog, lets act work in it, then clicks OK; whether it closed.
    bool RunOk(CDetailingDlg& dialog, const std::function<void()>& act = {}) {
        dialog.show();
        // If the window never shows, clicking would test nothing, so the run counts as a failure.
        if (!QTest::qWaitForWindowExposed(&dialog)) return false;
        if (act) act();
        QTest::mouseClick(dialog.button(ids::kOk), Qt::LeftButton);
        // A refused input keeps the dialog open, so false here is what the refusal tests expect.
        return !dialog.isVisible();
    }

private slots:
    // Test mode points standard locations at test folders, keeping the user's own files out of the
    // run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { host_ = RecordingHost{}; }

    void inputsKeptThroughOk_data() {
        QTest::addColumn<DetailingInputs>("initial");
        QTest::addColumn<Connection>("connection");
        QTest::addColumn<CalcType>("type");
        QTest::newRow("defaults") << DetailingInputs{} << Connection::Friction << CalcType::Shear;
        QTest::newRow("every input, friction in shear") << Full() << Connection::Friction << CalcType::Shear;
        DetailingInputs bearing;
        bearing.increases = {.filler = true, .singleSided = true, .shortAngle = false};
        bearing.longJoint = LongJointRule::Extent;
        QTest::newRow("bearing type: filler and single-sided") << bearing << Connection::Bearing << CalcType::Shear;
        DetailingInputs endPlate;
        // Fractions must survive the trip through the text fields exactly, because inputs() is
        // compared with == against the initial value.
        endPlate.plate = PlateOutline{-30.5, 110.25, -45, 111};
        endPlate.longJoint = LongJointRule::Off;
        QTest::newRow("end plate, plate with fractions") << endPlate << Connection::Ordinary << CalcType::Tension;
    }
    void inputsKeptThroughOk() {
        QFETCH(DetailingInputs, initial);
        QFETCH(Connection, connection);
        QFETCH(CalcType, type);
        CDetailingDlg dialog(initial, Layout(connection, type), host_, nullptr);
        QVERIFY(RunOk(dialog));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // OK on untouched fields must hand back exactly what went in, with no message reported.
        QVERIFY(dialog.inputs() == initial);
        QVERIFY(host_.messages.isEmpty());
    }

    void changesAreTaken() {
        CDetailingDlg dialog(DetailingInputs{}, Layout(), host_, nullptr);
        QVERIFY(RunOk(dialog, [&] {
            Type(dialog, ids::kHoleDiameter, QStringLiteral("22"));
            Type(dialog, ids::kPlateThickness, QStringLiteral("10"));
            // The four distances stay disabled until the plate is switched on, so this click must
            // come before typing them.
            QTest::mouseClick(dialog.button(ids::kWithPlate), Qt::LeftButton);
            Type(dialog, ids::kLeft, QStringLiteral("40"));
            Type(dialog, ids::kRight, QStringLiteral("40"));
            Type(dialog, ids::kBottom, QStringLiteral("45"));
            Type(dialog, ids::kTop, QStringLiteral("45"));
            auto* edges = dialog.controlAs<QComboBox>(ids::kEdges);
            // Picks the entry by its shown text, so the test follows EdgeKindText rather than a
            // fixed index.
            edges->setCurrentIndex(edges->findText(Utf8(EdgeKindText(EdgeKind::Rolled))));
        }));
        const DetailingInputs& in = dialog.inputs();
        QCOMPARE(in.holeDiameter, std::optional<double>(22));
        QCOMPARE(in.plateThickness, std::optional<double>(10));
        // Distances 40 and 45 around bolts spanning 0..80 and 0..66 give left -40, right
        // 80+40=120, bottom -45 and top 66+45=111.
        QVERIFY(in.plate == (PlateOutline{-40, 120, -45, 111}));
        QVERIFY(in.edges == EdgeKind::Rolled);
    }

    void refusesATextThatIsNotANumber_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("d0 with letter O")
            << ids::kHoleDiameter << QStringLiteral("2O") << Utf8("孔径d0不是一个数：“2O”。每个输入框只能填一个数。");
        QTest::newRow("t with its unit") << ids::kPlateThickness << QStringLiteral("10mm")
                                         << Utf8("外层较薄板件厚度t不是一个数：“10mm”。每个输入框只能填一个数。");
        QTest::newRow("a distance with two numbers")
            << ids::kTop << QStringLiteral("45 50") << Utf8("上边距离不是一个数：“45 50”。每个输入框只能填一个数。");
        QTest::newRow("a distance left empty")
            << ids::kLeft << QString() << Utf8("构造检查：有板件时须填写板件各边到外排螺栓的距离：“左边距离”未填写。");
        QTest::newRow("l1 with a comma") << ids::kLongJointLength << QStringLiteral("1,2")
                                         << Utf8("连接长度l1不是一个数：“1,2”。每个输入框只能填一个数。");
    }
    void refusesATextThatIsNotANumber() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Full() has the plate switched on, so an empty left distance is refused as missing rather
        // than as not a number.
        const DetailingInputs initial = Full();
        CDetailingDlg dialog(initial, Layout(), host_, nullptr);
        // The dialog must stay open, report exactly one message and leave inputs() as they were
        // before.
        QVERIFY(!RunOk(dialog, [&] { Type(dialog, field, text); }));
        QCOMPARE(host_.messages, QStringList{message});
        QVERIFY(dialog.inputs() == initial);
    }

    void plateCoordinatesShown_data() {
        QTest::addColumn<QStringList>("distances");
        QTest::addColumn<QString>("note");
        QTest::newRow("the notes' small case")
            << QStringList{"40", "40", "45", "45"}
            << Utf8("板件边缘坐标（mm）：左 -40.000，右 120.000，下 -45.000，上 111.000");
        // Worked case: left 32.5 gives -32.5, right 0.25 gives 80+0.25=80.25, bottom 1 gives -1
        // and top 2 gives 66+2=68, each shown with three decimals.
        QTest::newRow("fractions") << QStringList{"32.5", "0.25", "1", "2"}
                                   << Utf8("板件边缘坐标（mm）：左 -32.500，右 80.250，下 -1.000，上 68.000");
        // A single distance that is not a number leaves the note empty rather than partly filled.
        QTest::newRow("one not a number") << QStringList{"40", "4O", "45", "45"} << QString();
    }
    void plateCoordinatesShown() {
        QFETCH(QStringList, distances);
        QFETCH(QString, note);
        CDetailingDlg dialog(DetailingInputs{}, Layout(), host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The default inputs have no plate, so the left distance starts disabled.
        QVERIFY(!dialog.control(ids::kLeft)->isEnabled());
        QTest::mouseClick(dialog.button(ids::kWithPlate), Qt::LeftButton);
        QVERIFY(dialog.control(ids::kLeft)->isEnabled());
        const int fields[] = {ids::kLeft, ids::kRight, ids::kBottom, ids::kTop};
        for (int i = 0; i < 4; ++i) Type(dialog, fields[i], distances[i]);
        QCOMPARE(dialog.GetDlgItemText(ids::kPlateNote), note);
        // No plate, no coordinates.
        QTest::mouseClick(dialog.button(ids::kWithPlate), Qt::LeftButton);
        // A second click switches the plate off again, and the note is cleared.
        QCOMPARE(dialog.GetDlgItemText(ids::kPlateNote), QString());
    }

    void inputsThatApply_data() {
        QTest::addColumn<Connection>("connection");
        QTest::addColumn<CalcType>("type");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<QList<int>>("disabled");
        QTest::newRow("friction in shear") << Connection::Friction << CalcType::Shear
                                           << QList<int>{ids::kStiffenedEdge, ids::kShortAngle, ids::kHoleDiameter}
                                           << QList<int>{ids::kFiller, ids::kSingleSided, ids::kLongJointLength};
        QTest::newRow("bearing in shear")
            << Connection::Bearing << CalcType::Shear
            << QList<int>{ids::kStiffenedEdge, ids::kFiller, ids::kSingleSided, ids::kShortAngle}
            << QList<int>{ids::kLeft, ids::kEdges, ids::kEnds};
        QTest::newRow("ordinary end plate")
            << Connection::Ordinary << CalcType::Tension
            << QList<int>{ids::kMember, ids::kLongJoint, ids::kPlateThickness}
            << QList<int>{ids::kStiffenedEdge, ids::kFiller, ids::kSingleSided, ids::kShortAngle};
    }
    void inputsThatApply() {
        QFETCH(Connection, connection);
        QFETCH(CalcType, type);
        QFETCH(QList<int>, enabled);
        QFETCH(QList<int>, disabled);
        // The dialog is never shown: enabled states are checked right after construction.
        CDetailingDlg dialog(DetailingInputs{}, Layout(connection, type), host_, nullptr);
        // The failing id is printed, so a broken row points at its control.
        for (int id : enabled) QVERIFY2(dialog.control(id)->isEnabled(), qPrintable(QString::number(id)));
        for (int id : disabled) QVERIFY2(!dialog.control(id)->isEnabled(), qPrintable(QString::number(id)));
        // Every input shows a tooltip.
        for (int id : enabled + disabled) QVERIFY(!dialog.control(id)->toolTip().isEmpty());
    }

    // From the main dialog: 承载力验算… → 构造… → OK → OK is one step of
    // the document, which undo takes back and redo puts back.
    void oneUndoableStepFromTheMainDialog() {
        // Settings go to an ini file inside a temporary folder that is removed with it, so the
        // main dialog never touches the user's settings.
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("vemo.ini")), QSettings::IniFormat);
        ui::CBoltGroupDlg main(host_, nullptr, &settings);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Each bolt is typed into the X and Y fields and added, which gives the same layout as
        // kFourBolts.
        for (const BoltPoint& b : kFourBolts) {
            main.controlAs<QLineEdit>(main_ids::kX)->setText(QString::number(b.x));
            main.controlAs<QLineEdit>(main_ids::kY)->setText(QString::number(b.y));
            QTest::mouseClick(main.button(main_ids::kAdd), Qt::LeftButton);
        }
        const CheckSettings before = main.document().capacityCheck();
        QString shownNote;
        // The main dialog opens its dialogs modally through the host, which calls onModal with
        // each one; the detailing dialog opened from inside the check dialog comes back to this
        // handler in the second branch.
        host_.onModal = [&](QDialog& dialog) {
            if (auto* check = qobject_cast<CCapacityCheckDlg*>(&dialog)) {
                // The detailing button is enabled only while the check is on, so the check is
                // switched on first.
                QTest::mouseClick(check->button(check_ids::kEnabled), Qt::LeftButton);
                QVERIFY(check->button(check_ids::kDetailing)->isEnabled());
                QTest::mouseClick(check->button(check_ids::kDetailing), Qt::LeftButton);
                QTest::mouseClick(check->button(check_ids::kOk), Qt::LeftButton);
            } else if (auto* detailing = qobject_cast<CDetailingDlg*>(&dialog)) {
                QTest::mouseClick(detailing->button(ids::kWithPlate), Qt::LeftButton);
                for (int id : {ids::kLeft, ids::kRight}) Type(*detailing, id, QStringLiteral("40"));
                for (int id : {ids::kBottom, ids::kTop}) Type(*detailing, id, QStringLiteral("45"));
                shownNote = detailing->GetDlgItemText(ids::kPlateNote);
                QTest::mouseClick(detailing->button(ids::kOk), Qt::LeftButton);
            }
        };
        QTest::mouseClick(main.button(main_ids::kCapacityCheck), Qt::LeftButton);
        // Cleared so that the undo and redo below run with no modal handler left over.
        host_.onModal = nullptr;
        QCOMPARE(shownNote, Utf8("板件边缘坐标（mm）：左 -40.000，右 120.000，下 -45.000，上 111.000"));
        const CheckSettings after = main.document().capacityCheck();
        QVERIFY(after.enabled);
        QVERIFY(after.inputs.detailing.plate == (PlateOutline{-40, 120, -45, 111}));
        // A single undo must restore the settings from before both dialogs, which shows that the
        // two OKs made one step.
        main.menu().undo->trigger();
        QVERIFY(main.document().capacityCheck() == before);
        main.menu().redo->trigger();
        QVERIFY(main.document().capacityCheck() == after);
    }

    // What 构造… took is the check dialog's, greyed out while the check is off.
    void detailingTakenByTheCheckDialog() {
        CheckSettings initial = DefaultCheckSettings();
        initial.enabled = true;
        // The check is enabled from the start, so the detailing button can be clicked at once.
        CCapacityCheckDlg check(initial, BoltKind::HighStrength, host_, nullptr, Layout());
        host_.onModal = [&](QDialog& dialog) {
            auto* detailing = qobject_cast<CDetailingDlg*>(&dialog);
            QVERIFY(detailing);
            Type(*detailing, ids::kHoleDiameter, QStringLiteral("23"));
            QTest::mouseClick(detailing->button(ids::kOk), Qt::LeftButton);
        };
        check.show();
        QVERIFY(QTest::qWaitForWindowExposed(&check));
        QTest::mouseClick(check.button(check_ids::kDetailing), Qt::LeftButton);
        // OK in the detailing dialog copies its inputs into the check dialog's settings.
        QCOMPARE(check.settings().inputs.detailing.holeDiameter, std::optional<double>(23));
        // The check off: 构造… is greyed out.
        QTest::mouseClick(check.button(check_ids::kEnabled), Qt::LeftButton);
        QVERIFY(!check.button(check_ids::kDetailing)->isEnabled());
    }
};

// Creates the application object the widgets need and runs the slots; the moc include supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(DetailingDlgTest)
#include "tst_detailing_dlg.moc"

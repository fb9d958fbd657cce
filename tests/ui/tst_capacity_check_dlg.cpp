/*
 * Tests the bolt capacity-check dialog from five sides: which grades and controls it offers for
 * each bolt kind and connection, whether settings() returns exactly the settings it was built
 * with, which inputs OK refuses and with which message, how the slip coefficient switches between
 * a table value and a typed one, and how the check is saved to and loaded from an INI file. Every
 * test builds its own CCapacityCheckDlg against the shared RecordingHost, and init clears that
 * host before each run. Changes are made by passing step strings to capacity_check_steps::Act, and
 * the dialog's state is then read back through its control ids.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "check/capacity_check_dlg.h"
#include "check/capacity_check_dlg_ids.h"
#include "check/capacity_check_settings.h"
#include "capacity_check_steps.h"
#include "results/html_view.h"
#include "main/layout_area.h"
#include "kit/number_field_note.h"
#include "recording_host.h"
#include "results/report_location.h"
#include "results/results_window.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"

using namespace vemo;
using capacity_check_steps::Act;
using vemo::ui::CapacityCheckSettings;
using vemo::ui::CCapacityCheckDlg;
namespace ids = vemo::ui::capacity_check_ids;

// These registrations let the enums and the settings struct serve as QTest data columns, so QFETCH
// can read them back from each row.
Q_DECLARE_METATYPE(vemo::BoltKind)
Q_DECLARE_METATYPE(vemo::Connection)
Q_DECLARE_METATYPE(vemo::ui::CapacityCheckSettings)

namespace {

// Message constants are UTF-8 byte strings, so they are converted before they are compared with
// the QStrings the host recorded.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Returns the combo's item texts in display order, so a test can compare the whole list of offered
// grades at once; an empty combo gives an empty list.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// Starts from the defaults with the check switched on and the given connection and grade. It also
// sets a bearing thickness of 12, so every row built here starts with a positive thickness instead
// of whatever the default holds.
CapacityCheckSettings On(Connection connection, BoltGrade grade) {
    CapacityCheckSettings check = ui::DefaultCapacityCheck();
    check.enabled = true;
    check.inputs.connection = connection;
    check.inputs.grade = grade;
    check.inputs.bearingThickness = 12;
    return check;
}

}  // namespace

// Each slot builds a dialog from a known CapacityCheckSettings and bolt kind, then inspects it
// through its control ids and settings().
class CapacityCheckDlgTest : public QObject {
    Q_OBJECT

private:
    // Records the messages the dialog asks its host to show, and which widget owns each one; it is
    // reset before every test function.
    RecordingHost host_;

private slots:
    // Test mode moves QStandardPaths to test locations, so nothing here reads or writes the user's
    // own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before every test function and every data row, so one row's recorded messages never
    // reach the next.
    void init() { host_ = RecordingHost{}; }

    // Each row gives the kind and settings the dialog opens with, the connection it should then
    // report, the grade items with the selected one, and the ids that must be enabled and
    // disabled.
    void choicesFollowTheBoltKind_data() {
        QTest::addColumn<BoltKind>("kind");
        QTest::addColumn<CapacityCheckSettings>("initial");
        QTest::addColumn<Connection>("connection");
        QTest::addColumn<QStringList>("grades");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QList<int>>("enabled");
        QTest::addColumn<QList<int>>("disabled");

        // Controls used only by friction connections, and those used only by bearing and ordinary
        // checks. The rows join these lists with the radio ids.
        const QList<int> frictionFields{ids::kFrictionPlanes, ids::kHole, ids::kSurface};
        const QList<int> bearingFields{ids::kShearPlanes, ids::kThickness};
        QTest::newRow("high-strength, friction")
            << BoltKind::HighStrength << On(Connection::Friction, BoltGrade::G10_9S) << Connection::Friction
            << QStringList{"8.8S", "10.9S"} << "10.9S" << (QList<int>{ids::kFriction, ids::kBearing} + frictionFields)
            << (QList<int>{ids::kOrdinary, ids::kThreads, ids::kSlip} + bearingFields);
        QTest::newRow("high-strength, bearing type")
            << BoltKind::HighStrength << On(Connection::Bearing, BoltGrade::G8_8) << Connection::Bearing
            << QStringList{"8.8", "10.9"} << "8.8" << (QList<int>{ids::kThreads} + bearingFields)
            << (QList<int>{ids::kOrdinary} + frictionFields);
        // Ordinary is not among the high-strength choices, so the dialog is expected to fall back
        // to friction. Grade 5.6 is not in the friction list {8.8S, 10.9S}, so the first item,
        // 8.8S, is expected to be selected.
        QTest::newRow("high-strength, ordinary kept from before")
            << BoltKind::HighStrength << On(Connection::Ordinary, BoltGrade::G5_6) << Connection::Friction
            << QStringList{"8.8S", "10.9S"} << "8.8S" << frictionFields << (QList<int>{ids::kOrdinary} + bearingFields);
        // The opposite case: friction is not offered for ordinary bolts, so the expected
        // connection is Ordinary with 4.6, the first of the four ordinary grades.
        QTest::newRow("ordinary kind, friction kept from before")
            << BoltKind::Ordinary << On(Connection::Friction, BoltGrade::G10_9S) << Connection::Ordinary
            << QStringList{"4.6", "4.8", "5.6", "8.8"} << "4.6" << (QList<int>{ids::kOrdinary} + bearingFields)
            << (QList<int>{ids::kFriction, ids::kBearing, ids::kThreads} + frictionFields);
        QTest::newRow("ordinary kind, 5.6")
            << BoltKind::Ordinary << On(Connection::Ordinary, BoltGrade::G5_6) << Connection::Ordinary
            << QStringList{"4.6", "4.8", "5.6", "8.8"} << "5.6" << bearingFields << frictionFields;
        // With the check switched off, only the on/off switch, OK and Cancel are expected to
        // accept input. The connection and grade still load as Bearing and 10.9.
        CapacityCheckSettings off = On(Connection::Bearing, BoltGrade::G10_9);
        off.enabled = false;
        QTest::newRow("check off greys everything")
            << BoltKind::HighStrength << off << Connection::Bearing << QStringList{"8.8", "10.9"} << "10.9"
            << QList<int>{ids::kEnabled, ids::kOk, ids::kCancel}
            << (QList<int>{ids::kFriction, ids::kBearing, ids::kGrade, ids::kDiameter, ids::kSteel} + bearingFields);
    }

    // The dialog is never shown, so every state checked here comes from the constructor alone.
    // QVERIFY2 prints the failing id in the message.
    void choicesFollowTheBoltKind() {
        QFETCH(BoltKind, kind);
        QFETCH(CapacityCheckSettings, initial);
        QFETCH(Connection, connection);
        QFETCH(QStringList, grades);
        QFETCH(QString, grade);
        QFETCH(QList<int>, enabled);
        QFETCH(QList<int>, disabled);
        CCapacityCheckDlg dialog(initial, kind, host_, nullptr);
        // The title is the same for every row, whatever kind or connection it uses.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("螺栓承载力验算"));
        QCOMPARE(dialog.settings().inputs.connection, connection);
        // The grade list depends only on the connection that was settled on, not on the grade the
        // row started with.
        QCOMPARE(Items(dialog.controlAs<QComboBox>(ids::kGrade)), grades);
        QCOMPARE(dialog.GetDlgItemText(ids::kGrade), grade);
        for (int id : enabled) QVERIFY2(dialog.control(id)->isEnabled(), qPrintable(QString::number(id)));
        for (int id : disabled) QVERIFY2(!dialog.control(id)->isEnabled(), qPrintable(QString::number(id)));
    }

    // The rows cover a friction grade with a surface treatment from the table, the same grade with
    // the treatment cleared, a bearing check switched off, and an ordinary check on Q460.
    void settingsComeBackAsShown_data() {
        QTest::addColumn<BoltKind>("kind");
        QTest::addColumn<CapacityCheckSettings>("settings");
        CapacityCheckSettings friction = On(Connection::Friction, BoltGrade::G8_8S);
        friction.inputs.diameter = 27;
        friction.inputs.steel = PlateSteel::Q390;
        friction.inputs.frictionPlanes = 2;
        friction.inputs.surface = FayingSurface::WireBrush;
        friction.inputs.slipCoefficient = 0.33;
        friction.inputs.hole = HoleType::SlotPerpendicular;
        QTest::newRow("friction, table treatment") << BoltKind::HighStrength << friction;
        CapacityCheckSettings typed = friction;
        // With no surface treatment, the slip coefficient is a typed value; the dialog must keep
        // 0.33 as it is and not replace it from a table.
        typed.inputs.surface.reset();
        QTest::newRow("friction, typed slip coefficient") << BoltKind::HighStrength << typed;
        CapacityCheckSettings bearing = On(Connection::Bearing, BoltGrade::G10_9);
        bearing.inputs.shearPlanes = 2;
        bearing.inputs.bearingThickness = 16.5;
        bearing.inputs.threadsInShearPlane = true;
        bearing.enabled = false;
        QTest::newRow("bearing, off") << BoltKind::HighStrength << bearing;
        CapacityCheckSettings ordinary = On(Connection::Ordinary, BoltGrade::G4_8);
        ordinary.inputs.steel = PlateSteel::Q460;
        QTest::newRow("ordinary") << BoltKind::Ordinary << ordinary;
    }

    // Every field given to the constructor must come back unchanged, even fields the current
    // connection greys out and even when the check is off.
    void settingsComeBackAsShown() {
        QFETCH(BoltKind, kind);
        QFETCH(CapacityCheckSettings, settings);
        CCapacityCheckDlg dialog(settings, kind, host_, nullptr);
        QCOMPARE(dialog.settings(), settings);
    }

    // Steps are Act strings of a name and a value. A trailing space, as in "thickness ", types an
    // empty field. An empty message means OK must accept and close the dialog.
    void okAcceptsOnlyWhatTheCheckCanUse_data() {
        QTest::addColumn<BoltKind>("kind");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");  // empty: accepted

        // The default friction inputs are all usable, so OK accepts once the check is on.
        QTest::newRow("friction as it starts") << BoltKind::HighStrength << QStringList{"check on"} << QString();
        QTest::newRow("ordinary, thickness left empty")
            << BoltKind::Ordinary << QStringList{"check on", "thickness "} << Utf8(kMsgCheckThickness);
        QTest::newRow("ordinary, thickness typed")
            << BoltKind::Ordinary << QStringList{"check on", "thickness 12"} << QString();
        // Shear planes must be a whole number, so 1.5 is refused.
        QTest::newRow("half a shear plane")
            << BoltKind::Ordinary << QStringList{"check on", "thickness 12", "shearPlanes 1.5"}
            << Utf8(kMsgCheckShearPlanes);
        QTest::newRow("bearing type, negative thickness")
            << BoltKind::HighStrength << QStringList{"check on", "connection bearing", "thickness -3"}
            << Utf8(kMsgCheckThickness);
        // Q420 with surface 2 is a pairing the dialog refuses, so OK fails on the surface itself
        // and not on the slip value.
        QTest::newRow("wire brush on Q420")
            << BoltKind::HighStrength << QStringList{"check on", "steel Q420", "surface 2"}
            << Utf8(kMsgCheckSurfaceNotAllowed);
        // Surface 3 is the typed-coefficient choice, so the slip field is checked on its own: 0.6
        // is above the allowed 0.5, and an empty field is refused with the same message.
        QTest::newRow("typed slip coefficient above 0.5")
            << BoltKind::HighStrength << QStringList{"check on", "surface 3", "slip 0.6"}
            << Utf8(kMsgCheckSlipCoefficient);
        QTest::newRow("typed slip coefficient left empty")
            << BoltKind::HighStrength << QStringList{"check on", "surface 3", "slip "}
            << Utf8(kMsgCheckSlipCoefficient);
        QTest::newRow("no friction plane")
            << BoltKind::HighStrength << QStringList{"check on", "frictionPlanes 0"} << Utf8(kMsgCheckFrictionPlanes);
        // Switching the check off after emptying the thickness lets OK accept, because inputs are
        // validated only while the check is on.
        QTest::newRow("check off keeps anything")
            << BoltKind::Ordinary << QStringList{"check on", "thickness ", "check off"} << QString();
    }

    // The dialog is shown and exposed so that the mouse click reaches the real button and
    // isVisible reflects whether OK closed it. Every row starts from the defaults with a thickness
    // of 10, before its steps run.
    void okAcceptsOnlyWhatTheCheckCanUse() {
        QFETCH(BoltKind, kind);
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        CapacityCheckSettings initial = ui::DefaultCapacityCheck();
        initial.inputs.bearingThickness = 10;
        CCapacityCheckDlg dialog(initial, kind, host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Act(dialog, steps);
        QTest::mouseClick(dialog.button(ids::kOk), Qt::LeftButton);
        if (message.isEmpty()) {
            QVERIFY(host_.messages.isEmpty());
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(host_.messages, QStringList{message});
            // The message must be owned by the dialog itself. value(0) returns null when nothing
            // was recorded, so a missing message fails this comparison without an out-of-range
            // access.
            QCOMPARE(host_.messageOwners.value(0), &dialog);
            QVERIFY(dialog.isVisible());
        }
    }

    // Switching the connection maps the strength class across the two grade lists. 10.9S becomes
    // 10.9 when the connection goes to bearing, and 8.8 becomes 8.8S when it goes back to
    // friction. The bearing radio must then be unchecked.
    void switchingConnectionKeepsTheStrengthClass() {
        CCapacityCheckDlg dialog(On(Connection::Friction, BoltGrade::G10_9S), BoltKind::HighStrength, host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Act(dialog, {"connection bearing"});
        QCOMPARE(dialog.settings().inputs.grade, BoltGrade::G10_9);
        Act(dialog, {"grade 8.8", "connection friction"});
        QCOMPARE(dialog.settings().inputs.grade, BoltGrade::G8_8S);
        QVERIFY(!dialog.IsDlgButtonChecked(ids::kBearing));
    }

    // The trace: friction at 10.9S opens showing 0.45. Surface 2 on Q355 shows 0.35. Q460 with
    // that surface empties the field and shows a note in kSlipNote. Surface 3 accepts a typed
    // 0.33; switching to surface 1 shows the table's 0.4 and greys the field. Going back to
    // surface 3 restores the typed 0.33, enables the field, and settings() then holds 0.33 with no
    // surface.
    void slipCoefficientShowsTheTableOrTheTypedValue() {
        CCapacityCheckDlg dialog(On(Connection::Friction, BoltGrade::G10_9S), BoltKind::HighStrength, host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.GetDlgItemText(ids::kSlip), QStringLiteral("0.45"));
        Act(dialog, {"surface 2", "steel Q355"});
        QCOMPARE(dialog.GetDlgItemText(ids::kSlip), QStringLiteral("0.35"));
        Act(dialog, {"steel Q460"});
        QCOMPARE(dialog.GetDlgItemText(ids::kSlip), QString());
        QCOMPARE(dialog.GetDlgItemText(ids::kSlipNote), QStringLiteral("该钢材不允许采用此处理方法"));
        Act(dialog, {"surface 3", "slip 0.33", "surface 1"});
        QCOMPARE(dialog.GetDlgItemText(ids::kSlip), QStringLiteral("0.4"));
        QVERIFY(!dialog.control(ids::kSlip)->isEnabled());
        Act(dialog, {"surface 3"});
        QCOMPARE(dialog.GetDlgItemText(ids::kSlip), QStringLiteral("0.33"));
        QVERIFY(dialog.control(ids::kSlip)->isEnabled());
        QCOMPARE(dialog.settings().inputs.slipCoefficient, 0.33);
        QVERIFY(!dialog.settings().inputs.surface.has_value());
    }

    // A fresh INI file in a temporary folder loads as the defaults. A saved check, including an
    // empty surface and a typed slip of 0.31, must load back equal. The folder is removed when dir
    // goes out of scope.
    void settingsKeepTheLastUsedCheck() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath(QStringLiteral("vemo.ini")), QSettings::IniFormat);
        QCOMPARE(ui::LoadCapacityCheck(settings), ui::DefaultCapacityCheck());
        CapacityCheckSettings check = On(Connection::Bearing, BoltGrade::G10_9);
        check.inputs.diameter = 30;
        check.inputs.bearingThickness = 22.5;
        check.inputs.surface.reset();
        check.inputs.slipCoefficient = 0.31;
        ui::SaveCapacityCheck(settings, check);
        QCOMPARE(ui::LoadCapacityCheck(settings), check);

        // What is not understood keeps the default's value.
        settings.setValue(QStringLiteral("capacityCheck/grade"), QStringLiteral("12.9"));
        // Values that cannot be parsed fall back per key: only grade and diameter revert to their
        // defaults, and every other saved key keeps its value.
        settings.setValue(QStringLiteral("capacityCheck/diameter"), QStringLiteral("big"));
        CapacityCheckSettings expected = check;
        expected.inputs.grade = ui::DefaultCapacityCheck().inputs.grade;
        expected.inputs.diameter = ui::DefaultCapacityCheck().inputs.diameter;
        QCOMPARE(ui::LoadCapacityCheck(settings), expected);
    }

    // The dialog's number fields are marked as the main dialog's are.
    void numberFieldsMarkTextThatIsNotANumber_data() {
        // The note column holds the tooltip text expected on the field. A marked field's note
        // names the number that will be used: 12 for "12mm", and 0 for a word.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note");  // empty: not marked
        QTest::newRow("thickness with its unit") << ids::kThickness << "12mm"
                                                 << "按 12 计算";
        QTest::newRow("thickness a number") << ids::kThickness << "14.5"
                                            << "";
        QTest::newRow("shear planes in words") << ids::kShearPlanes << "两"
                                               << "按 0 计算";
        QTest::newRow("friction planes a number") << ids::kFrictionPlanes << "2"
                                                  << "";
    }

    // setText sets the field without a keypress, and the dialog is never shown. The typed text
    // must stay exactly as entered, and the mark must appear both in HasNumberNote and as the
    // field's tooltip, empty when the text is a plain number.
    void numberFieldsMarkTextThatIsNotANumber() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(QString, note);
        CCapacityCheckDlg dialog(On(Connection::Bearing, BoltGrade::G8_8), BoltKind::HighStrength, host_, nullptr);
        auto* field = dialog.controlAs<QLineEdit>(id);
        field->setText(text);
        QCOMPARE(field->text(), text);
        QCOMPARE(ui::HasNumberNote(field), !note.isEmpty());
        QCOMPARE(field->toolTip(), note);
    }
};

// QTEST_MAIN creates the application and runs the slots in order. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(CapacityCheckDlgTest)
#include "tst_capacity_check_dlg.moc"

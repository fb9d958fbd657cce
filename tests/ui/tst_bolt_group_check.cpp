/*
 * Tests the capacity check as reached from the main bolt-group dialog: opening it by button and by
 * menu, keeping its choices in a settings file, running a calculation with it, and the coloured
 * ring it leaves on the layout drawing. Each test builds a fresh dialog over a temporary INI file
 * and a recording host. The host's onModal hook is set just before a click that opens a dialog and
 * cleared after it, so the test can fill in the check dialog or read the result dialog. Layout
 * images are compared with the plain drawing of the document's bolts and searched for the verdict
 * colours.
 */
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "main/bolt_group_dlg.h"
#include "main/bolt_group_dlg_ids.h"
#include "drawing/bolt_layout_drawing.h"
#include "check/capacity_check_settings.h"
#include "capacity_check_steps.h"
#include "results/html_view.h"
#include "main/layout_area.h"
#include "main/main_dialog_texts.h"
#include "recording_host.h"
#include "results/report_location.h"
#include "results/results_window.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"

using namespace vemo;
using capacity_check_steps::Act;
using vemo::ui::CBoltGroupDlg;
using vemo::ui::CCapacityCheckDlg;
namespace ids = vemo::ui::capacity_check_ids;
namespace main_ids = vemo::ui::bolt_group_ids;

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// The check from the main dialog: the button and the menu, the run, the
// report, the mark on the layout.
class BoltGroupCheckTest : public QObject {
    Q_OBJECT

private:
    RecordingHost host_;
    // A new directory for each test holds the INI file, so a check kept by one test never reaches
    // the next.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<CBoltGroupDlg> dlg_;

    void click(int id) { QTest::mouseClick(dlg_->button(id), Qt::LeftButton); }
    // setText sends no key events, unlike the typing that Act does in the check dialog.
    void type(int id, const QString& text) { dlg_->controlAs<QLineEdit>(id)->setText(text); }
    void addBolt(double x, double y) {
        type(main_ids::kX, QString::number(x));
        type(main_ids::kY, QString::number(y));
        click(main_ids::kAdd);
    }
    // The twelve-bolt end plate under N 250, M 25, ordinary class C bolts.
    void endPlate() {
        click(main_ids::kTypeRight);
        click(main_ids::kOrdinary);
        for (double y : {175.0, 105.0, 35.0, -35.0, -105.0, -175.0}) {
            for (double x : {-50.0, 50.0}) addBolt(x, y);
        }
        type(main_ids::kN, QStringLiteral("250"));
        type(main_ids::kV, QStringLiteral("0"));
        type(main_ids::kM, QStringLiteral("25"));
    }
    void setCheck(const QStringList& steps) {
        // steps is captured by reference, and the hook is cleared before setCheck returns, so it
        // never outlives the list.
        host_.onModal = [&](QDialog& dialog) {
            auto* check = qobject_cast<CCapacityCheckDlg*>(&dialog);
            QVERIFY(check);
            Act(*check, steps);
            QTest::mouseClick(check->button(ids::kOk), Qt::LeftButton);
        };
        click(main_ids::kCapacityCheck);
        host_.onModal = nullptr;
    }
    QString calculate() {
        QString shown;
        // The cast assumes the dialog opened is the result dialog. If no dialog opens, the
        // returned text stays empty.
        host_.onModal = [&](QDialog& dialog) { shown = qobject_cast<ui::CResultDlg*>(&dialog)->view()->toPlainText(); };
        click(main_ids::kCalculate);
        host_.onModal = nullptr;
        return shown;
    }
    // The spy is made before the timer starts, so the drawn signal cannot be missed. An empty
    // image means no redraw came within 2 s.
    QImage layoutAfterRedraw() {
        auto* area = dlg_->controlAs<ui::LayoutArea>(main_ids::kLayout);
        QSignalSpy drawn(area, &ui::LayoutArea::drawn);
        dlg_->StartLayoutTimer();
        if (!drawn.wait(2000)) return {};
        return area->image();
    }
    // The image as it stands now, with no redraw asked for.
    QImage shownLayout() const { return dlg_->controlAs<ui::LayoutArea>(main_ids::kLayout)->image(); }
    // The document's table as the layout draws it without results.
    QImage plainLayout(std::optional<RingMark> mark = std::nullopt) const {
        // A surface the size of the layout control, so the image can be compared pixel for pixel
        // with the shown one.
        DrawingSurface surface(dlg_->control(main_ids::kLayout)->size());
        DrawBoltLayout(surface, dlg_->document().calcCase().bolts, mark);
        return surface.image();
    }
    // Only an exact pixel match counts, so a blended edge pixel of a nearby colour does not.
    static bool Holds(const QImage& image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == colour) return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        host_ = RecordingHost{};
        dir_ = std::make_unique<QTemporaryDir>();
        settings_ = std::make_unique<QSettings>(dir_->filePath(QStringLiteral("vemo.ini")), QSettings::IniFormat);
        dlg_ = std::make_unique<CBoltGroupDlg>(host_, nullptr, settings_.get());
        dlg_->show();
        // The dialog must be active before the tests click on it.
        QVERIFY(QTest::qWaitForWindowActive(dlg_.get()));
    }

    void cleanup() {
        // The dialog is destroyed first, since it was given a pointer to settings_, and the
        // settings before the directory that holds their file.
        dlg_.reset();
        settings_.reset();
        dir_.reset();
    }

    void buttonAndMenuOpenTheDialog() {
        QCOMPARE(dlg_->GetDlgItemText(main_ids::kCapacityCheck), QStringLiteral("承载力\n验算…"));
        click(main_ids::kCapacityCheck);
        QAction* menuEntry = nullptr;
        for (QAction* action : dlg_->actions()) {
            if (action->text() == QStringLiteral("承载力验算(&C)…")) menuEntry = action;
        }
        QVERIFY(menuEntry);
        menuEntry->trigger();
        // No hook is set, so the host rejects both dialogs. Both titles are still recorded, one
        // for each way of opening.
        QCOMPARE(host_.modalTitles, (QStringList{QStringLiteral("螺栓承载力验算"), QStringLiteral("螺栓承载力验算")}));
        // Cancelled both times: nothing kept.
        QVERIFY(!dlg_->capacityCheck().enabled);
        QVERIFY(!settings_->contains(QStringLiteral("capacityCheck/enabled")));
    }

    void okKeepsTheCheckInSettings() {
        click(main_ids::kOrdinary);
        setCheck({"check on", "grade 5.6", "diameter M24", "thickness 14"});
        QVERIFY(dlg_->capacityCheck().enabled);
        QCOMPARE(dlg_->capacityCheck().inputs.grade, BoltGrade::G5_6);
        // What Ok stored can be read back from the settings file equal to the dialog's check.
        QCOMPARE(ui::LoadCapacityCheck(*settings_), dlg_->capacityCheck());

        // A new main dialog starts from the kept check.
        CBoltGroupDlg next(host_, nullptr, settings_.get());
        QCOMPARE(next.capacityCheck(), dlg_->capacityCheck());
    }

    // 新建 starts with the check as last chosen, as the program does: on
    // after a case whose file had it off, off after one that had it on.
    void newCaseKeepsTheLastChosenCheck() {
        click(main_ids::kOrdinary);
        setCheck({"check on", "grade 5.6", "diameter M24", "thickness 14"});
        const ui::CapacityCheckSettings chosen = dlg_->capacityCheck();
        // Discard answers any "save the changes?" question that New asks, since the host's default
        // answer, Cancel, would stop it.
        host_.saveChoice = ui::SaveChoice::Discard;
        dlg_->document().SetCapacityCheck({false, chosen.inputs});  // as a case file without the check gives it
        dlg_->document().New();
        QCOMPARE(dlg_->capacityCheck(), chosen);
        // Taking on the last chosen check must not mark the new case as changed.
        QVERIFY(!dlg_->document().isModified());

        setCheck({"check off"});
        const ui::CapacityCheckSettings off = dlg_->capacityCheck();
        QVERIFY(!off.enabled);
        dlg_->document().SetCapacityCheck(chosen);
        dlg_->document().New();
        QCOMPARE(dlg_->capacityCheck(), off);
    }

    void runWithTheCheck_data() {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QRgb>("ring");
        // 5.6 M20: N_t^b = 244.8 × 210 / 1000 = 51.408 kN, 44.642 / 51.408 = 0.8684;
        // d0 = 20.5, and the rows 70 mm apart meet 3d0 = 61.5.
        QTest::newRow("5.6 M20 passes") << "5.6"
                                        << "M20" << QStringLiteral("1号螺栓利用率最大，为0.869 ≤ 1，满足要求")
                                        << QtColour(kVerdictPasses);
        QTest::newRow("M20 fails") << "4.6"
                                   << "M20" << QStringLiteral("1号螺栓利用率最大，为1.073 ＞ 1，不满足要求")
                                   << QtColour(kVerdictFails);
        // The strength passes, but class C M22's d0 = 23.5 needs rows 70.5 mm
        // apart: the verdict, and so the ring, fails.
        QTest::newRow("M22 detailing fails")
            << "4.6"
            << "M22" << QStringLiteral("1号螺栓利用率最大，为0.866 ≤ 1，满足要求") << QtColour(kVerdictFails);
    }

    void runWithTheCheck() {
        QFETCH(QString, grade);
        QFETCH(QString, diameter);
        QFETCH(QString, verdict);
        QFETCH(QRgb, ring);
        endPlate();
        setCheck({"check on", "grade " + grade, "diameter " + diameter, "thickness 12"});
        const QString shown = calculate();
        QVERIFY(host_.messages.isEmpty());
        QVERIFY2(shown.contains(verdict), qPrintable(shown.right(300)));
        QVERIFY(shown.contains(QStringLiteral("GB 50017-2017")));
        // The report file on disk is GBK-encoded. It is decoded before searching for the verdict.
        QFile file(ui::ReportFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromStdString(DecodeGbk(file.readAll().toStdString())).contains(verdict));

        // The ring sits on index 0, the first bolt, in the verdict's colour. For "M22 detailing
        // fails" this is the failing colour despite the passing utilisation.
        QVERIFY(dlg_->checkMark() == (RingMark{0, ring}));
        // With the results shown the colours are the scale's: no verdict
        // green anywhere.
        const QImage withResults = layoutAfterRedraw();
        QVERIFY(!Holds(withResults, QtColour(kVerdictPasses)));
        // Without them the ring says the verdict.
        dlg_->showResultsAction()->setChecked(false);
        const QImage marked = layoutAfterRedraw();
        QVERIFY(Holds(marked, ring));

        // A change of the table ends the mark.
        addBolt(0, 400);
        QVERIFY(!dlg_->checkMark().has_value());
        const QImage plain = layoutAfterRedraw();
        QVERIFY(!plain.isNull());
        QVERIFY(!Holds(plain, ring));
    }

    // After a failing check, a change of any input takes the verdict off the
    // drawing at once, before any redraw is due.
    void anyInputChangeClearsTheMark_data() {
        QTest::addColumn<QString>("change");
        for (const char* change : {"N", "V", "M", "type", "kind", "check", "bolt", "undo"})
            QTest::newRow(change) << change;
    }

    void anyInputChangeClearsTheMark() {
        QFETCH(QString, change);
        endPlate();
        setCheck({"check on", "grade 4.6", "diameter M20", "thickness 12"});
        calculate();
        QVERIFY(dlg_->checkMark() == (RingMark{0, QtColour(kVerdictFails)}));
        QVERIFY(Holds(layoutAfterRedraw(), QtColour(kVerdictFails)));

        if (change == "N") type(main_ids::kN, QStringLiteral("260"));
        if (change == "V") type(main_ids::kV, QStringLiteral("10"));
        if (change == "M") type(main_ids::kM, QStringLiteral("20"));
        if (change == "type") click(main_ids::kTypeLeft);
        if (change == "kind") click(main_ids::kHighStrength);
        // Reopening the check dialog, even to change only the grade, counts as an input change.
        if (change == "check") setCheck({"grade 4.8"});
        if (change == "bolt") addBolt(0, 400);
        // Undo reverses the last table edit, which counts as a change too.
        if (change == "undo") dlg_->menu().undo->trigger();
        QVERIFY(!dlg_->checkMark().has_value());
        QVERIFY(!dlg_->results().has_value());
        const QImage shown = shownLayout();
        QVERIFY(!shown.isNull());
        QVERIFY(!Holds(shown, QtColour(kVerdictFails)));
        // Nothing of the run is left: the table as it stood, drawn plain.
        if (change != "bolt" && change != "undo") QCOMPARE(shown, plainLayout());
    }

    // After a run the layout carries the results; 显示结果 off gives back
    // the layout exactly as it is drawn without them, the check's mark kept.
    void showResultsTurnsTheOverlayOff_data() {
        QTest::addColumn<bool>("withCheck");
        QTest::newRow("without the check") << false;
        QTest::newRow("with the check") << true;
    }

    void showResultsTurnsTheOverlayOff() {
        QFETCH(bool, withCheck);
        endPlate();
        if (withCheck) setCheck({"check on", "grade 4.6", "diameter M20", "thickness 12"});
        QVERIFY(dlg_->showResultsAction()->isChecked());
        calculate();
        QVERIFY(dlg_->results().has_value());
        // One force for each of the twelve bolts.
        QCOMPARE(static_cast<int>(dlg_->results()->forces.size()), 12);
        // Drawn with the report, not after the layout's delay.
        const QImage overlaid = shownLayout();
        // The shown image right after the run already differs from the plain drawing, without
        // waiting for the layout timer.
        QVERIFY(overlaid != plainLayout(dlg_->checkMark()));

        dlg_->showResultsAction()->trigger();
        QCOMPARE(shownLayout(), plainLayout(dlg_->checkMark()));
        // Turning results off is checked both at once and after a redraw, and the choice is stored
        // in the settings.
        QCOMPARE(layoutAfterRedraw(), plainLayout(dlg_->checkMark()));
        QCOMPARE(settings_->value(QStringLiteral("layout/showResults")).toBool(), false);
        QVERIFY(dlg_->results().has_value());  // kept, only not shown

        dlg_->showResultsAction()->trigger();
        // Turning results back on restores exactly the image drawn before they were hidden.
        QCOMPARE(shownLayout(), overlaid);
    }

    void runWithoutTheCheckIsTodaysReport() {
        endPlate();
        const QString withoutDialog = calculate();
        const std::string firstReport = dlg_->lastReport();
        // The check is turned on and then off within one dialog visit, so what counts is the state
        // left when Ok is pressed.
        setCheck({"check on", "thickness 12", "check off"});
        QVERIFY(!dlg_->capacityCheck().enabled);
        calculate();
        // A run with the check off gives the same report text as a run made before the check
        // dialog was ever opened.
        QCOMPARE(dlg_->lastReport(), firstReport);
        QVERIFY(!withoutDialog.contains(QStringLiteral("螺栓承载力验算")));
        QVERIFY(!dlg_->checkMark().has_value());
    }

    void checkThatNoLongerFitsTheKindStopsTheRun() {
        endPlate();
        click(main_ids::kHighStrength);
        // Switching back to ordinary bolts leaves a friction check that no longer fits the kind of
        // bolt.
        setCheck({"check on"});  // friction 10.9S
        click(main_ids::kOrdinary);
        const std::string before = dlg_->lastReport();
        calculate();
        // The run is refused with one message, the check-kind text followed by its hint. No result
        // dialog is shown, and the last report stays as it was.
        QCOMPARE(host_.messages, QStringList{Utf8(kMsgCheckKindOrdinary) + Utf8(ui::texts::kCheckKindHint)});
        QVERIFY(!host_.modalTitles.contains(QStringLiteral("计算结果")));
        QCOMPARE(dlg_->lastReport(), before);
    }
};

QTEST_MAIN(BoltGroupCheckTest)
#include "tst_bolt_group_check.moc"

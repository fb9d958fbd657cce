/*
 * Drives the bolt group dialog through Qt Test with real mouse and key events, then checks both
 * the widgets and the document behind them. Each test slot gets a fresh dialog built over a
 * freshly assigned RecordingHost in init and destroyed in cleanup, so the host's recorded
 * messages, message owners, modal titles and onModal hook never carry over between tests. Small
 * helpers map control ids to widgets, type into line edits, click buttons and read the bolt list
 * back as "index|x|y" strings. runSteps turns a short text script into those calls for the
 * data-driven tests. Many checks depend on the dialog's layout timer, so waitUntilLayoutIdle lets
 * it expire before the step whose effect on the timer is being checked.
 */
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QTreeWidget>

#include <cmath>
#include <memory>

#include "main/bolt_group_dlg.h"
#include "main/bolt_group_dlg_ids.h"
#include "main/layout_area.h"
#include "main/main_dialog_texts.h"
#include "kit/number_field_note.h"
#include "vemo/messages.h"
#include "recording_host.h"
#include "results/report_location.h"
#include "results/results_window.h"
#include "results/html_view.h"

using vemo::CalcType;
using vemo::ui::CBoltGroupDlg;
namespace ids = vemo::ui::bolt_group_ids;
namespace texts = vemo::ui::texts;

namespace {

// Converts the byte-string message and text constants to QString so they can be compared directly
// with widget texts and the host's recorded messages.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class BoltGroupDlgTest : public QObject {
    Q_OBJECT

private:
    // Declared before dlg_, so it is destroyed after the dialog that was built over it; cleanup
    // also resets dlg_ explicitly before the next init reassigns this host.
    RecordingHost host_;
    // Rebuilt in every init, so no selection, field text, undo history or pending timer leaks from
    // one test into the next.
    std::unique_ptr<CBoltGroupDlg> dlg_;

    // Each accessor looks its control up by id on every call instead of caching a pointer, so it
    // always sees the current dialog.
    QTreeWidget* list() const { return dlg_->controlAs<QTreeWidget>(ids::kBoltList); }
    // Reads the document's bolt table rather than the list widget, so tests can check that the
    // model and the displayed rows agree.
    const vemo::BoltTable& bolts() const { return dlg_->document().calcCase().bolts; }
    vemo::ui::LayoutArea* area() const { return dlg_->controlAs<vemo::ui::LayoutArea>(ids::kLayout); }
    void click(int id) { QTest::mouseClick(dlg_->button(id), Qt::LeftButton); }
    // setText still emits textChanged, which is enough for the number-note marking checked in
    // numberFieldsMarkTextThatIsNotANumber; no key events are sent.
    void type(int id, const QString& text) { dlg_->controlAs<QLineEdit>(id)->setText(text); }
    // Joins the three columns with '|'; a first bolt at (1, 2) reads "1|1.000|2.000", with
    // numbering from 1 and coordinates shown to three decimals.
    QStringList rows() const {
        QStringList shown;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list()->topLevelItem(i);
            shown << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
        }
        return shown;
    }
    // Clicks the centre of the row's rectangle in the viewport, so selection goes through the
    // list's own mouse handling; a plain click replaces any earlier selection.
    void selectRow(int row) {
        QTreeWidgetItem* item = list()->topLevelItem(row);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
    }
    // An empty QString leaves that field blank, which the editing cases use to check that 添加
    // refuses a missing coordinate.
    void addBolt(const QString& x, const QString& y) {
        type(ids::kX, x);
        type(ids::kY, y);
        click(ids::kAdd);
    }
    // Lets a pending layout timer expire, so that what follows starts from idle.
    void waitUntilLayoutIdle() {
        // Returns at once when nothing is pending, because no drawn signal would follow and the
        // wait below would fail.
        if (!dlg_->IsLayoutTimerPending()) return;
        // The spy is attached before waiting so a drawing finished during the wait is not missed;
        // two seconds is the limit for the timer to fire and draw.
        QSignalSpy drawn(area(), &vemo::ui::LayoutArea::drawn);
        QVERIFY(drawn.wait(2000));
        QVERIFY(!dlg_->IsLayoutTimerPending());
    }
    void runSteps(const QStringList& steps);

private slots:
    // Test mode sends QStandardPaths lookups to test-only locations for the whole run, so paths
    // taken from it do not touch the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Waiting until the window is active lets focus and keyboard events reach the dialog, which
    // the Tab, Enter and Escape tests rely on.
    void init() {
        host_ = RecordingHost{};
        dlg_ = std::make_unique<CBoltGroupDlg>(host_);
        dlg_->show();
        QVERIFY(QTest::qWaitForWindowActive(dlg_.get()));
    }

    void cleanup() { dlg_.reset(); }

    // Checks a fresh dialog from model to look: empty default case, empty list with fixed headers
    // and widths, default radio choices, button texts, pictures, font and window buttons.
    void startUpState() {
        // The document and the radio buttons agree: a fresh case.
        QVERIFY(bolts().empty());
        QCOMPARE(dlg_->document().calcCase().type, CalcType::Shear);
        QCOMPARE(dlg_->document().calcCase().kind, vemo::BoltKind::HighStrength);
        // Comparing with a default CalcCase covers every field at once, beyond the type and kind
        // checked one by one above.
        QVERIFY(dlg_->document().calcCase() == vemo::CalcCase{});
        QVERIFY(!dlg_->document().isModified());
        QCOMPARE(list()->topLevelItemCount(), 0);
        QCOMPARE(list()->columnCount(), 3);
        const QStringList headers{"序号", "X(mm)", "Y(mm)"};
        // Column widths in pixels, in the same order as the headers.
        const int widths[] = {40, 60, 60};
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(list()->headerItem()->text(c), headers[c]);
            QCOMPARE(list()->columnWidth(c), widths[c]);
        }
        QVERIFY(dlg_->IsDlgButtonChecked(ids::kTypeLeft));
        QVERIFY(!dlg_->IsDlgButtonChecked(ids::kTypeRight));
        QVERIFY(dlg_->IsDlgButtonChecked(ids::kHighStrength));
        QVERIFY(!dlg_->IsDlgButtonChecked(ids::kOrdinary));
        // The status line shows the left-type text while Shear is the chosen type;
        // radioButtonsChooseTypeAndKind pairs the two the same way.
        QCOMPARE(dlg_->GetDlgItemText(ids::kStatus), Utf8(vemo::kTypeLeftText));
        // Controls 1 and 2 carry 计算 and 退出, which is why later tests click 1 to calculate and 2 to
        // exit.
        QCOMPARE(dlg_->GetDlgItemText(1), QStringLiteral("计算"));
        QCOMPARE(dlg_->GetDlgItemText(2), QStringLiteral("退出"));
        QCOMPARE(dlg_->GetDlgItemText(ids::kQuickModel), QStringLiteral("快速建模"));
        QCOMPARE(dlg_->GetDlgItemText(ids::kHighStrength), QStringLiteral("高强螺栓"));
        QCOMPARE(dlg_->GetDlgItemText(ids::kOrdinary), QStringLiteral("普通螺栓"));
        QVERIFY(!dlg_->windowIcon().isNull());
        // Both pictures are expected at 184 by 92, the same for shear and tension.
        for (int id : {ids::kShearPicture, ids::kTensionPicture})
            QCOMPARE(dlg_->controlAs<QLabel>(id)->pixmap().size(), QSize(184, 92));
        // The 宋体 request falls back to an installed font that has Chinese.
        const QString family = QFontInfo(dlg_->font()).family();
        QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese), qPrintable(family));
        // It can be maximised: the drawing takes the room (tst_window_sizes).
        QVERIFY(dlg_->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(dlg_->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    // Each row gives a script for runSteps, the list rows expected afterwards, and whether the
    // final step alone leaves a layout timer pending. Steps are "add x y", "select row" with a
    // zero-based row, "modify x y", "delete" and "deleteall"; "-" stands for an empty field.
    void editing_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expectedRows");
        QTest::addColumn<bool>("lastStepStartsTimer");

        // A blank coordinate is refused silently: no row, no timer, and editing also checks that
        // no message was raised.
        QTest::newRow("empty Y field") << QStringList{"add 1 -"} << QStringList{} << false;
        QTest::newRow("empty X field") << QStringList{"add - 1"} << QStringList{} << false;
        QTest::newRow("origin") << QStringList{"add 0 0"} << QStringList{"1|0.000|0.000"} << true;
        // Duplicates are found by parsed value, so "1.0 2.00" matches the existing (1, 2) and the
        // second add changes nothing.
        QTest::newRow("duplicate by value")
            << QStringList{"add 1 2", "add 1.0 2.00"} << QStringList{"1|1.000|2.000"} << false;
        // 1.0001 and 1.0002 differ as doubles, so both are kept even though both display as 1.000.
        QTest::newRow("same text, different doubles")
            << QStringList{"add 1.0001 5", "add 1.0002 5"} << QStringList{"1|1.000|5.000", "2|1.000|5.000"} << true;
        // "select 1" picks the second row; modify moves that bolt to (5, -6.25) while its row
        // number stays 2.
        QTest::newRow("modify") << QStringList{"add 1 1", "add 2 2", "select 1", "modify 5 -6.25"}
                                << QStringList{"1|1.000|1.000", "2|5.000|-6.250"} << true;
        // Moving a bolt onto its own coordinates is no change, so no timer starts.
        QTest::newRow("modify onto itself") << QStringList{"add 1 1", "add 2 2", "select 0", "modify 1 1"}
                                            << QStringList{"1|1.000|1.000", "2|2.000|2.000"} << false;
        // Moving the first bolt onto the second one's point is refused like a duplicate add,
        // leaving both rows as they were.
        QTest::newRow("modify onto another bolt") << QStringList{"add 1 1", "add 2 2", "select 0", "modify 2 2"}
                                                  << QStringList{"1|1.000|1.000", "2|2.000|2.000"} << false;
        QTest::newRow("modify with empty field")
            << QStringList{"add 1 1", "select 0", "modify 3 -"} << QStringList{"1|1.000|1.000"} << false;
        QTest::newRow("modify without selection")
            << QStringList{"add 1 1", "modify 5 6"} << QStringList{"1|1.000|1.000"} << false;
        QTest::newRow("delete in the middle") << QStringList{"add 1 1", "add 2 2", "add 3 3", "select 1", "delete"}
                                              << QStringList{"1|1.000|1.000", "2|3.000|3.000"} << true;
        QTest::newRow("delete without selection")
            << QStringList{"add 1 1", "delete"} << QStringList{"1|1.000|1.000"} << false;
        // The first delete removes (1, 1) and rebuilds the list without a selection, so the second
        // delete finds nothing to remove and (2, 2) stays, renumbered 1.
        QTest::newRow("refill forgets the selection")
            << QStringList{"add 1 1", "add 2 2", "select 0", "delete", "delete"} << QStringList{"1|2.000|2.000"}
            << false;
        // 全删 empties the table without starting a timer, which deleteAllClearsTheDrawingAtOnce
        // checks as well.
        QTest::newRow("delete all") << QStringList{"add 1 1", "add 2 2", "deleteall"} << QStringList{} << false;
        QTest::newRow("add after delete all")
            << QStringList{"add 1 1", "deleteall", "add 1 1"} << QStringList{"1|1.000|1.000"} << true;
    }

    // runSteps waits for idle before the last step, so the timer flag compared here reflects only
    // that step.
    void editing() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expectedRows);
        QFETCH(bool, lastStepStartsTimer);
        runSteps(steps);
        QCOMPARE(rows(), expectedRows);
        QCOMPARE(bolts().size(), expectedRows.size());
        QCOMPARE(dlg_->IsLayoutTimerPending(), lastStepStartsTimer);
        // None of these cases raises a message, refused ones included.
        QVERIFY(host_.messages.isEmpty());
    }

    // Fills the table to kMaxBolts, which the next check expects to be 100, then waits for idle so
    // the timer check at the end belongs to the refused add alone.
    void addAtHundredBoltsIsRefusedWithMessage() {
        for (int i = 0; i < vemo::kMaxBolts; ++i) addBolt(QString::number(i), QStringLiteral("0"));
        QCOMPARE(bolts().size(), 100);
        waitUntilLayoutIdle();
        addBolt(QStringLiteral("500"), QStringLiteral("0"));
        QCOMPARE(host_.messages, QStringList{Utf8(vemo::kMsgBoltTableFull)});
        // messageOwners records the widget each message was shown for; the refusal must belong to
        // the dialog itself.
        QCOMPARE(host_.messageOwners.value(0), dlg_.get());
        QCOMPARE(bolts().size(), 100);
        QCOMPARE(list()->topLevelItemCount(), 100);
        QVERIFY(!dlg_->IsLayoutTimerPending());
    }

    // A coordinate beyond the range of a number never enters the table: the
    // user is told, the table, the list and the drawing stay, and the fields
    // keep what was typed so it can be corrected.
    void nonFiniteCoordinateIsRefusedWithMessage_data() {
        // x and y are the texts the fields must still hold after the refusal.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");

        // 1e999 lies beyond the range of a double, so parsing it gives an infinite value.
        QTest::newRow("add, X overflows") << QStringList{"add 1 1", "add 1e999 0"} << "1e999"
                                          << "0";
        QTest::newRow("add, Y overflows negative") << QStringList{"add 1 1", "add 0 -1e400"} << "0"
                                                   << "-1e400";
        // Full-width digits are read as a number, so the overflowing full-width exponent still
        // reaches the range check.
        QTest::newRow("add, full-width digits") << QStringList{"add 1 1", "add ２ １ｅ９９９"} << "２"
                                                << "１ｅ９９９";
        // On a full table only the non-finite message is expected, so the number is checked before
        // the table size.
        QTest::newRow("add to a full table names the number first") << QStringList{"fill", "add 1e999 1e999"} << "1e999"
                                                                    << "1e999";
        QTest::newRow("modify") << QStringList{"add 1 1", "add 2 2", "select 1", "modify 2 9e9999"} << "2"
                                << "9e9999";
    }

    void nonFiniteCoordinateIsRefusedWithMessage() {
        QFETCH(QStringList, steps);
        QFETCH(QString, x);
        QFETCH(QString, y);
        // "fill" is handled here rather than in runSteps: it adds kMaxBolts bolts along the X
        // axis.
        if (steps.first() == "fill") {
            for (int i = 0; i < vemo::kMaxBolts; ++i) addBolt(QString::number(i), QStringLiteral("0"));
            steps.removeFirst();
        }
        // Every step but the last runs first so the rows can be captured, then the timer is let
        // expire so the final step is measured alone.
        runSteps(steps.mid(0, steps.size() - 1));
        const QStringList rowsBefore = rows();
        waitUntilLayoutIdle();
        runSteps(steps.mid(steps.size() - 1));

        QCOMPARE(host_.messages, QStringList{Utf8(vemo::kMsgCoordinateNotFinite)});
        QCOMPARE(host_.messageOwners.value(0), dlg_.get());
        QCOMPARE(rows(), rowsBefore);
        QCOMPARE(bolts().size(), rowsBefore.size());
        // Every stored point must be finite, not only the count unchanged.
        for (const vemo::BoltPoint& bolt : bolts().points()) QVERIFY(std::isfinite(bolt.x) && std::isfinite(bolt.y));
        QCOMPARE(dlg_->GetDlgItemText(ids::kX), x);
        QCOMPARE(dlg_->GetDlgItemText(ids::kY), y);
        QVERIFY(!dlg_->IsLayoutTimerPending());
    }

    // 全删 takes the drawing of the bolts away at once, while the layout
    // timer stays idle as before.
    // Tab walks the controls top to bottom, left to right, the radio
    // buttons of the type and the kind included, and comes round again.
    void tabReachesEveryControlInReadingOrder() {
        // kTypeLeft appears again at the end, so the walk must wrap from 退出 back to the first
        // control.
        const QList<int> order{ids::kTypeLeft,
                               ids::kTypeRight,
                               ids::kBoltList,
                               ids::kX,
                               ids::kQuickModel,
                               ids::kY,
                               ids::kAdd,
                               ids::kDelete,
                               ids::kModify,
                               ids::kDeleteAll,
                               ids::kN,
                               ids::kCapacityCheck,
                               ids::kV,
                               ids::kM,
                               ids::kCombinations,
                               ids::kHighStrength,
                               ids::kOrdinary,
                               ids::kCalculate,
                               ids::kExit,
                               ids::kTypeLeft};
        // Before any Tab, focus starts on 计算.
        QCOMPARE(QApplication::focusWidget(), dlg_->control(ids::kCalculate));  // the first to have focus
        dlg_->control(order.first())->setFocus();
        QList<int> visited{order.first()};
        for (int step = 1; step < order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // -1 marks a focus on none of the listed controls, which makes the final comparison
            // fail at that position.
            int id = -1;
            // Scans all ids because the list names kTypeLeft twice; both name the same widget, so
            // the id found is right either way.
            for (int candidate : order) {
                if (dlg_->control(candidate) == QApplication::focusWidget()) id = candidate;
            }
            visited << id;
        }
        QCOMPARE(visited, order);
    }

    // Ctrl+click selects several bolts; 删除 or the Delete key deletes them
    // all in one step, which one undo brings back.
    void severalSelectedBoltsAreDeletedInOneStep_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("删除") << false;
        QTest::newRow("Delete key") << true;
    }

    void severalSelectedBoltsAreDeletedInOneStep() {
        QFETCH(bool, byKey);
        // Four bolts at x = 0, 10, 20 and 30; the first row is selected plainly, then the third is
        // added with Ctrl held.
        for (int i = 0; i < 4; ++i) addBolt(QString::number(10 * i), QStringLiteral("0"));
        selectRow(0);
        const QTreeWidgetItem* third = list()->topLevelItem(2);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list()->visualItemRect(third).center());
        if (byKey) {
            list()->setFocus();
            QTest::keyClick(list(), Qt::Key_Delete);
        } else {
            click(ids::kDelete);
        }
        // The bolts at 0 and 20 are gone and the remaining two are renumbered 1 and 2.
        QCOMPARE(rows(), (QStringList{"1|10.000|0.000", "2|30.000|0.000"}));
        // A single undo must bring back both deleted bolts.
        dlg_->menu().undo->trigger();
        QCOMPARE(rows().size(), 4);
    }

    void deleteAllClearsTheDrawingAtOnce_data() {
        QTest::addColumn<bool>("drawnBefore");
        QTest::newRow("drawing shown") << true;
        QTest::newRow("drawing still pending") << false;
    }

    void deleteAllClearsTheDrawingAtOnce() {
        QFETCH(bool, drawnBefore);
        // Counts pure green pixels after converting to RGB32; the test takes any such pixel as
        // part of the bolt drawing.
        const auto greenPixels = [](const QImage& image) {
            int count = 0;
            const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < rgb.height(); ++y) {
                for (int x = 0; x < rgb.width(); ++x) count += rgb.pixel(x, y) == qRgb(0, 255, 0);
            }
            return count;
        };
        addBolt(QStringLiteral("0"), QStringLiteral("0"));
        addBolt(QStringLiteral("100"), QStringLiteral("50"));
        if (drawnBefore) {
            waitUntilLayoutIdle();
            // The shown case first proves the bolts were actually drawn, so a zero count
            // afterwards means they were cleared.
            QVERIFY(greenPixels(area()->grab().toImage()) > 0);
        }
        click(ids::kDeleteAll);
        // Both the area's stored image and what the widget paints must be free of bolts right
        // after the click, before any timer fires.
        QCOMPARE(greenPixels(area()->image()), 0);
        QCOMPARE(greenPixels(area()->grab().toImage()), 0);
        QCOMPARE(area()->image().size(), area()->size());
        // A timer is pending only when one was left from the adds; the click itself starts none.
        QCOMPARE(dlg_->IsLayoutTimerPending(), !drawnBefore);  // Delete all starts no timer of its own
        // Letting any pending timer fire must not bring the bolts back.
        waitUntilLayoutIdle();
        QCOMPARE(greenPixels(area()->grab().toImage()), 0);
    }

    // Hovering over a load field or the ordinary bolt kind tells the
    // convention behind it.
    void conventionsShowAsTooltips_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tip");
        QTest::newRow("N") << ids::kN << Utf8(texts::kTipLoadN);
        QTest::newRow("V") << ids::kV << Utf8(texts::kTipLoadV);
        QTest::newRow("M") << ids::kM << Utf8(texts::kTipLoadM);
        QTest::newRow("普通螺栓") << ids::kOrdinary << Utf8(texts::kTipOrdinary);
    }

    // Sends a ToolTip help event at the field's centre, as hovering would; QTRY_VERIFY polls
    // because the tooltip appears through the event loop.
    void conventionsShowAsTooltips() {
        QFETCH(int, id);
        QFETCH(QString, tip);
        QWidget* field = dlg_->control(id);
        const QPoint at = field->rect().center();
        QHelpEvent hover(QEvent::ToolTip, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        // Hides the tooltip so the next data row starts with none shown.
        QToolTip::hideText();
    }

    // A text that is not wholly a number is marked as it is typed, with the
    // note that the commands refuse it; once it is a number again the
    // field's own tooltip is back.
    void numberFieldsMarkTextThatIsNotANumber_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("noted");
        // ownTip is the field's own tooltip; X and Y have none, so it is empty for them.
        QTest::addColumn<QString>("ownTip");
        QTest::newRow("N with letters after") << ids::kN << "12abc" << true << Utf8(texts::kTipLoadN);
        // A thousands separator makes the text not wholly a number, so "1,000" is marked.
        QTest::newRow("V a thousands separator") << ids::kV << "1,000" << true << Utf8(texts::kTipLoadV);
        QTest::newRow("M a number") << ids::kM << "-25.5" << false << Utf8(texts::kTipLoadM);
        // Full-width digits and surrounding blanks are accepted as numbers, while an empty field
        // is not marked.
        QTest::newRow("M full-width digits") << ids::kM << "１００" << false << Utf8(texts::kTipLoadM);
        QTest::newRow("N blanks around") << ids::kN << " 5 " << false << Utf8(texts::kTipLoadN);
        QTest::newRow("X letters") << ids::kX << "abc" << true << "";
        QTest::newRow("Y a unit") << ids::kY << "80mm" << true << "";
        QTest::newRow("Y empty") << ids::kY << "" << false << "";
    }

    void numberFieldsMarkTextThatIsNotANumber() {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(bool, noted);
        QFETCH(QString, ownTip);
        auto* field = dlg_->controlAs<QLineEdit>(id);
        field->setText(text);
        QCOMPARE(vemo::ui::HasNumberNote(field), noted);
        QCOMPARE(field->toolTip(), noted ? Utf8(vemo::kMsgFieldNoteNotNumber) : ownTip);
        // The mark shows as a non-empty style sheet, and the field's tooltip becomes the note
        // while it lasts.
        QCOMPARE(field->styleSheet().isEmpty(), !noted);
        // Typing a plain number again must remove the note, the style and the replaced tooltip.
        field->setText(QStringLiteral("7"));
        QVERIFY(!vemo::ui::HasNumberNote(field));
        QCOMPARE(field->toolTip(), ownTip);
        QVERIFY(field->styleSheet().isEmpty());
    }

    // 计算, 添加 and 修改 refuse a field that is not wholly a number: the
    // message names the field and the text as typed, and the command does
    // nothing (no bolt added or moved, no report).
    void commandsRefuseAFieldThatIsNotANumber_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("N 1OO with 计算") << ids::kN << "1OO" << ids::kCalculate
                                         << QStringLiteral(
                                                "N不是一个数：“1OO”。每个输入框只能填一个数。计算书未生成。");
        QTest::newRow("M a unit with 计算")
            << ids::kM << "5kN*m" << ids::kCalculate
            << QStringLiteral("M不是一个数：“5kN*m”。每个输入框只能填一个数。计算书未生成。");
        QTest::newRow("X abc with 添加") << ids::kX << "abc" << ids::kAdd
                                         << QStringLiteral("X不是一个数：“abc”。每个输入框只能填一个数。未添加螺栓。");
        QTest::newRow("Y 5O with 修改") << ids::kY << "5O" << ids::kModify
                                        << QStringLiteral("Y不是一个数：“5O”。每个输入框只能填一个数。未修改螺栓。");
    }

    void commandsRefuseAFieldThatIsNotANumber() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, command);
        QFETCH(QString, message);
        // Two bolts, V = 10, row 1 selected and X, Y = 50 give each command everything else it
        // needs, so only the field under test can make it refuse.
        addBolt(QStringLiteral("0"), QStringLiteral("0"));
        addBolt(QStringLiteral("100"), QStringLiteral("0"));
        type(ids::kV, QStringLiteral("10"));
        selectRow(1);
        type(ids::kX, QStringLiteral("50"));
        type(ids::kY, QStringLiteral("50"));
        type(field, text);
        // The inputs are captured after typing, so the check below shows that the refused command
        // changed nothing.
        const vemo::CaseInputs typed = dlg_->document().content();
        // Clears anything recorded during setup, so only the command's own message is compared.
        host_.messages.clear();
        click(command);
        QCOMPARE(host_.messages, QStringList{message});
        QVERIFY(dlg_->document().content() == typed);
        QCOMPARE(rows(), (QStringList{"1|0.000|0.000", "2|100.000|0.000"}));
        // No report text is kept and no results window exists after a refusal.
        QVERIFY(dlg_->lastReport().empty());
        QVERIFY(!dlg_->results());
    }

    // A bolt is added first to show that switching type and kind keeps the bolt table, and the
    // wait lets the final timer check reflect only the switching.
    void radioButtonsChooseTypeAndKind() {
        addBolt(QStringLiteral("1"), QStringLiteral("2"));
        waitUntilLayoutIdle();
        click(ids::kTypeRight);
        QCOMPARE(dlg_->document().calcCase().type, CalcType::Tension);
        QVERIFY(dlg_->IsDlgButtonChecked(ids::kTypeRight) && !dlg_->IsDlgButtonChecked(ids::kTypeLeft));
        QCOMPARE(dlg_->GetDlgItemText(ids::kStatus), Utf8(vemo::kTypeRightText));
        // Clicking the checked button again keeps it checked, as radio buttons do.
        click(ids::kTypeRight);  // a second click keeps the choice
        QVERIFY(dlg_->IsDlgButtonChecked(ids::kTypeRight));
        click(ids::kTypeLeft);
        QCOMPARE(dlg_->document().calcCase().type, CalcType::Shear);
        QVERIFY(dlg_->IsDlgButtonChecked(ids::kTypeLeft) && !dlg_->IsDlgButtonChecked(ids::kTypeRight));
        QCOMPARE(dlg_->GetDlgItemText(ids::kStatus), Utf8(vemo::kTypeLeftText));
        click(ids::kOrdinary);
        QCOMPARE(dlg_->document().calcCase().kind, vemo::BoltKind::Ordinary);
        QVERIFY(dlg_->IsDlgButtonChecked(ids::kOrdinary) && !dlg_->IsDlgButtonChecked(ids::kHighStrength));
        click(ids::kHighStrength);
        QCOMPARE(dlg_->document().calcCase().kind, vemo::BoltKind::HighStrength);
        QVERIFY(dlg_->IsDlgButtonChecked(ids::kHighStrength) && !dlg_->IsDlgButtonChecked(ids::kOrdinary));
        QCOMPARE(bolts().size(), 1);
        // Switching type or kind starts no layout timer.
        QVERIFY(!dlg_->IsLayoutTimerPending());
    }

    // repaint paints the dialog at once, and that paint alone must start the layout timer.
    void paintStartsLayoutTimer() {
        waitUntilLayoutIdle();
        dlg_->repaint();
        QVERIFY(dlg_->IsLayoutTimerPending());
    }

    // Showing the drawing, or a caret blinking in a field, is no paint of the
    // dialog: one trigger, one drawing.
    void layoutDrawnOncePerTrigger() {
        // The spy is attached after the first drawing, so only the drawing caused by the second
        // add is counted.
        addBolt(QStringLiteral("0"), QStringLiteral("0"));
        waitUntilLayoutIdle();
        QSignalSpy drawn(area(), &vemo::ui::LayoutArea::drawn);
        addBolt(QStringLiteral("100"), QStringLiteral("50"));
        // Focusing X starts a blinking caret, whose repaints must not cause more drawings.
        dlg_->control(ids::kX)->setFocus();
        QVERIFY(drawn.wait(2000));
        QCOMPARE(area()->image().size(), area()->size());
        // No second drawing may come within 1.5 seconds after the first, so the count stays at
        // exactly one.
        QVERIFY(!drawn.wait(1500));
        QCOMPARE(drawn.count(), 1);
    }

    // Each row names the type, the N, V and M texts, bolts as "x y", the refusal message expected,
    // if any, and a text the report must contain.
    void calculate_data() {
        QTest::addColumn<bool>("tension");
        QTest::addColumn<QStringList>("loads");
        QTest::addColumn<QStringList>("bolts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reportMarker");

        const QStringList threeBolts{"0 0", "100 0", "0 200"};
        // With neither loads nor bolts, the missing loads are reported first.
        QTest::newRow("no loads, no bolts")
            << false << QStringList{"", "", ""} << QStringList{} << Utf8(vemo::kMsgEnterLoads) << QString();
        QTest::newRow("no bolts") << true << QStringList{"", "", "20"} << QStringList{} << Utf8(vemo::kMsgNoBolts)
                                  << QString();
        // Shear calculation is refused for a single bolt with the coincident message.
        QTest::newRow("shear refused for one bolt") << false << QStringList{"100", "50", "20"} << QStringList{"35 -20"}
                                                    << Utf8(vemo::kMsgShearCoincident) << QString();
        QTest::newRow("shear report") << false << QStringList{"100", "50", "20"} << threeBolts << QString()
                                      << QStringLiteral("∑(△x)");
        QTest::newRow("tension report") << true << QStringList{"100", "50", "20"} << threeBolts << QString()
                                        << QStringLiteral("开始逐个计算螺栓内力");
    }

    void calculate() {
        QFETCH(bool, tension);
        QFETCH(QStringList, loads);
        QFETCH(QStringList, bolts);
        QFETCH(QString, message);
        QFETCH(QString, reportMarker);
        // section splits each "x y" entry at the space into the two coordinates.
        for (const QString& bolt : bolts) addBolt(bolt.section(' ', 0, 0), bolt.section(' ', 1, 1));
        click(tension ? ids::kTypeRight : ids::kTypeLeft);
        type(ids::kN, loads[0]);
        type(ids::kV, loads[1]);
        type(ids::kM, loads[2]);

        QString shown;
        bool modeless = false;
        // The host calls this hook with the dialog it is asked to show, so the results dialog is
        // inspected while it still exists.
        host_.onModal = [&](QDialog& dialog) {
            auto* results = qobject_cast<vemo::ui::CResultDlg*>(&dialog);
            QVERIFY(results);
            QCOMPARE(results->parentWidget(), dlg_.get());
            // The view must fill exactly the area below the tool bar.
            const int bar = results->toolBar()->height();
            QCOMPARE(results->view()->geometry(),
                     QRect(0, bar, results->width(), results->height() - bar));  // below the tool bar
            // Beside the main dialog, which stays usable, and above it only.
            modeless = !results->isModal() && dlg_->isEnabled() && !(results->windowFlags() & Qt::WindowStaysOnTopHint);
            shown = results->view()->toPlainText();
        };
        // Control 1 is 计算, as startUpState shows.
        click(1);

        QVERIFY(dlg_->isVisible());
        // A refused run shows its message owned by the dialog and opens no window.
        if (!message.isEmpty()) {
            QCOMPARE(host_.messages, QStringList{message});
            QCOMPARE(host_.messageOwners.value(0), dlg_.get());
            QVERIFY(host_.modalTitles.isEmpty());
            return;
        }
        QVERIFY(host_.messages.isEmpty());
        QCOMPARE(host_.modalTitles, QStringList{QStringLiteral("计算结果")});
        QVERIFY(modeless);
        QVERIFY2(shown.startsWith(QStringLiteral("青禾工坊(")), qPrintable(shown.left(40)));
        // The report echoes the loads with full-width equals signs.
        QVERIFY(shown.contains(QStringLiteral("N ＝ 100 kN ; V ＝ 50 kN ; M ＝ 20 kN*m")));
        QVERIFY(shown.contains(reportMarker));
        QCOMPARE(shown.contains(QStringLiteral("∑(△x)")), !tension);
        // The file at ReportFilePath must hold exactly the text the dialog kept as its last
        // report.
        QFile file(vemo::ui::ReportFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toStdString(), dlg_->lastReport());
        // this-> is needed because the local bolts list hides the member function of the same
        // name.
        QCOMPARE(this->bolts().size(), bolts.size());
    }

    // Two runs with N = 100 and then N = 250 must each show their own report, while the bolts,
    // type and kind chosen before stay as they were.
    void twoRunsShowTwoReportsAndKeepTheInputs() {
        addBolt(QStringLiteral("0"), QStringLiteral("0"));
        addBolt(QStringLiteral("0"), QStringLiteral("80"));
        click(ids::kTypeRight);
        click(ids::kOrdinary);
        QStringList shown;
        host_.onModal = [&](QDialog& dialog) {
            shown << qobject_cast<vemo::ui::CResultDlg*>(&dialog)->view()->toPlainText();
        };
        for (const QString& n : {QStringLiteral("100"), QStringLiteral("250")}) {
            type(ids::kN, n);
            click(1);
        }
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].contains(QStringLiteral("N ＝ 100 kN")) && !shown[0].contains(QStringLiteral("N ＝ 250 kN")));
        QVERIFY(shown[1].contains(QStringLiteral("N ＝ 250 kN")));
        QCOMPARE(rows(), (QStringList{"1|0.000|0.000", "2|0.000|80.000"}));
        QCOMPARE(dlg_->document().calcCase().type, CalcType::Tension);
        QCOMPARE(dlg_->document().calcCase().kind, vemo::BoltKind::Ordinary);
        QVERIFY(dlg_->IsDlgButtonChecked(ids::kTypeRight) && dlg_->IsDlgButtonChecked(ids::kOrdinary));
    }

    void unwritableReportFileIsReported() {
        // A directory in the report file's place cannot be replaced by a file.
        const QString path = vemo::ui::ReportFilePath();
        // Removing any old file first lets mkpath create a directory at the report path, with a
        // subdirectory inside it.
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path + QStringLiteral("/blocker")));
        addBolt(QStringLiteral("0"), QStringLiteral("0"));
        addBolt(QStringLiteral("100"), QStringLiteral("0"));
        type(ids::kN, QStringLiteral("10"));
        click(1);
        // Removed right after the click and before the checks, so later tests can write the report
        // file again.
        QVERIFY(QDir(path).removeRecursively());
        QCOMPARE(host_.messages.size(), 1);
        // Only the start of the message is fixed; what follows it is not checked.
        QVERIFY(host_.messages[0].startsWith(Utf8(vemo::kMsgReportNotWritten)));
        // No results window opens when the report could not be written.
        QVERIFY(host_.modalTitles.isEmpty());
    }

    // Return in X, N and M calculates: with no loads typed, each press gives the missing-loads
    // message and the dialog stays open.
    void enterCalculatesAndKeepsDialogOpen() {
        for (int id : {ids::kX, ids::kN, ids::kM}) {
            host_.messages.clear();
            dlg_->control(id)->setFocus();
            QTest::keyClick(dlg_->control(id), Qt::Key_Return);
            QCOMPARE(host_.messages, QStringList{Utf8(vemo::kMsgEnterLoads)});
            QVERIFY(dlg_->isVisible());
        }
        dlg_->control(2)->setFocus();  // not even with the focus on Exit
        QTest::keyClick(dlg_->control(2), Qt::Key_Enter);
        QVERIFY(dlg_->isVisible());
    }

    void escapeExitAndCloseEndTheDialog_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("escape") << "escape";
        QTest::newRow("exit button") << "exit";
        QTest::newRow("close box") << "close";
    }

    // Escape, 退出 and the close box all hide the dialog and end it as Rejected.
    void escapeExitAndCloseEndTheDialog() {
        QFETCH(QString, how);
        if (how == "escape") QTest::keyClick(dlg_->control(ids::kX), Qt::Key_Escape);
        if (how == "exit") click(2);
        if (how == "close") dlg_->close();
        QVERIFY(!dlg_->isVisible());
        QCOMPARE(dlg_->result(), int(QDialog::Rejected));
    }

    // The dialog's context menu is built from its own two actions; the last opens the about box
    // through the host.
    void contextMenuOpensAboutBox() {
        QCOMPARE(dlg_->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(dlg_->actions().size(), 2);
        QCOMPARE(dlg_->actions().first()->text(), QStringLiteral("承载力验算(&C)…"));
        QAction* about = dlg_->actions().last();
        QCOMPARE(about->text(), QStringLiteral("关于 Vemo(&A)..."));
        about->trigger();
        QCOMPARE(host_.modalTitles, QStringList{QStringLiteral("关于 Vemo")});
    }
};

// Runs each step in order; before the last one it waits for idle, so a timer still pending
// afterwards was started by that step.
void BoltGroupDlgTest::runSteps(const QStringList& steps) {
    for (int i = 0; i < steps.size(); ++i) {
        if (i == steps.size() - 1) waitUntilLayoutIdle();
        const QStringList words = steps[i].split(' ');
        // "-" becomes an empty QString, leaving that field blank.
        const auto field = [&](int n) { return words[n] == "-" ? QString() : words[n]; };
        // At most one branch matches each step; an unknown word is ignored.
        if (words[0] == "add") addBolt(field(1), field(2));
        if (words[0] == "select") selectRow(words[1].toInt());
        if (words[0] == "modify") {
            type(ids::kX, field(1));
            type(ids::kY, field(2));
            click(ids::kModify);
        }
        if (words[0] == "delete") click(ids::kDelete);
        if (words[0] == "deleteall") click(ids::kDeleteAll);
    }
}

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BoltGroupDlgTest)
#include "tst_bolt_group_dlg.moc"

// The desktop at work: the main window resized and maximised, the drawing
// taking the room; the results window beside it, modeless, marked 已过期 once
// the inputs change; both windows' sizes remembered.

#include <QAbstractButton>
#include <QAction>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

#include "drawing/bolt_layout_drawing.h"
#include "main/bolt_group_dlg.h"
#include "main/bolt_group_dlg_ids.h"
#include "main/layout_area.h"
#include "recording_host.h"
#include "results/html_view.h"
#include "results/results_window.h"

using vemo::ui::CBoltGroupDlg;
using vemo::ui::CResultDlg;
namespace ids = vemo::ui::bolt_group_ids;

class WindowSizesTest : public QObject {
    Q_OBJECT

private:
    RecordingHost host_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<CBoltGroupDlg> dlg_;

    void type(int id, const QString& text) { dlg_->controlAs<QLineEdit>(id)->setText(text); }
    void click(int id) { QTest::mouseClick(dlg_->button(id), Qt::LeftButton); }
    void addBolt(int x, int y) {
        type(ids::kX, QString::number(x));
        type(ids::kY, QString::number(y));
        click(ids::kAdd);
    }
    vemo::ui::LayoutArea* layout() const { return dlg_->controlAs<vemo::ui::LayoutArea>(ids::kLayout); }
    QImage redrawn() {
        QSignalSpy drawn(layout(), &vemo::ui::LayoutArea::drawn);
        dlg_->StartLayoutTimer();
        if (!drawn.wait(5000)) return {};
        return layout()->image();
    }
    // 计算 on a small group; the results window is left open.
    CResultDlg* calculate() {
        click(ids::kCalculate);
        return dlg_->resultsWindow();
    }
    void smallCase() {
        addBolt(0, 0);
        addBolt(100, 0);
        addBolt(0, 80);
        type(ids::kN, QStringLiteral("100"));
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        host_ = RecordingHost{};
        dir_ = std::make_unique<QTemporaryDir>();
        settings_ = std::make_unique<QSettings>(dir_->filePath(QStringLiteral("vemo.ini")), QSettings::IniFormat);
        dlg_ = std::make_unique<CBoltGroupDlg>(host_, nullptr, settings_.get());
        dlg_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    }

    void cleanup() {
        dlg_.reset();
        settings_.reset();
        dir_.reset();
    }

    void drawingTakesTheRoom_data() {
        QTest::addColumn<QSize>("gained");
        QTest::newRow("as opened") << QSize(0, 0);
        QTest::newRow("wider") << QSize(300, 0);
        QTest::newRow("taller") << QSize(0, 200);
        QTest::newRow("both") << QSize(421, 317);
    }

    // The drawing grows by what the window gains; the fields beside it move
    // with the right edge, the buttons below it with the bottom edge, the
    // pictures above it stay; the drawing is made afresh at its new size.
    void drawingTakesTheRoom() {
        QFETCH(QSize, gained);
        smallCase();
        const QSize least = dlg_->size();
        QCOMPARE(dlg_->minimumSize(), least);
        QVERIFY(dlg_->maximumWidth() > 10000 && dlg_->maximumHeight() > 10000);
        QVERIFY(dlg_->windowFlags() & Qt::WindowMaximizeButtonHint);
        const QRect drawing = layout()->geometry();
        const QRect field = dlg_->control(ids::kX)->geometry();
        const QRect loads = dlg_->control(ids::kM)->geometry();
        const QRect calculateButton = dlg_->control(ids::kCalculate)->geometry();
        const QRect picture = dlg_->control(ids::kShearPicture)->geometry();

        dlg_->resize(least + gained);
        QTRY_COMPARE(dlg_->size(), least + gained);
        QCOMPARE(layout()->geometry(), drawing.adjusted(0, 0, gained.width(), gained.height()));
        QCOMPARE(dlg_->control(ids::kX)->geometry(), field.translated(gained.width(), 0));
        QCOMPARE(dlg_->control(ids::kM)->geometry(), loads.translated(gained.width(), 0));
        QCOMPARE(dlg_->control(ids::kCalculate)->geometry(), calculateButton.translated(0, gained.height()));
        QCOMPARE(dlg_->control(ids::kShearPicture)->geometry(), picture);

        const QImage image = redrawn();
        QCOMPARE(image.size(), layout()->size());
        // As opened, the drawing is the very picture it always was.
        if (gained == QSize(0, 0)) {
            vemo::DrawingSurface plain(drawing.size());
            vemo::DrawBoltLayout(plain, dlg_->document().calcCase().bolts);
            QCOMPARE(image, plain.image());
        }
    }

    // Where and how large the window was when it was closed is where the
    // next one opens.
    void sizeAndPlaceRemembered() {
        // Wider only: the test's screen is lower than the window already.
        const QSize larger = dlg_->size() + QSize(200, 0);
        dlg_->resize(larger);
        QTRY_COMPARE(dlg_->size(), larger);
        dlg_->reject();
        RecordingHost otherHost;
        CBoltGroupDlg next(otherHost, nullptr, settings_.get());
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.size(), larger);
        QCOMPARE(next.controlAs<vemo::ui::LayoutArea>(ids::kLayout)->size(), layout()->size());
    }

    // The results window is modeless: the main dialog goes on taking input.
    // A change of the inputs marks the report 已过期, greys it and stops its
    // printing and exports; the next 计算 shows its own report, current.
    void resultsOutdatedUntilTheNextRun_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("typed load") << QStringLiteral("load");
        QTest::newRow("bolt added") << QStringLiteral("bolt");
        QTest::newRow("undo") << QStringLiteral("undo");
    }

    void resultsOutdatedUntilTheNextRun() {
        QFETCH(QString, change);
        smallCase();
        CResultDlg* results = calculate();
        QVERIFY(results);
        QVERIFY(results->isVisible());
        QVERIFY(!results->isModal());
        QVERIFY(dlg_->isEnabled());
        auto* note = results->findChild<QLabel*>(QStringLiteral("outdated"));
        QVERIFY(note);
        QVERIFY(!note->isVisible());
        QVERIFY(!results->outdated());
        const QList<QAction*> actions = results->toolBar()->actions();
        QVERIFY(results->view()->exportsEnabled());

        if (change == QStringLiteral("load")) {
            type(ids::kN, QStringLiteral("250"));
        } else if (change == QStringLiteral("bolt")) {
            addBolt(100, 80);
        } else {
            dlg_->document().undoStack().undo();
        }
        QVERIFY(results->outdated());
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("已过期：输入已改变，此计算书不对应当前的输入，请重新计算。"));
        // Above the report, which keeps the rest of the window.
        QCOMPARE(results->view()->y(), note->geometry().bottom() + 1);
        QVERIFY(results->view()->graphicsEffect());
        QVERIFY(!results->view()->exportsEnabled());
        int disabled = 0;
        for (QAction* action : actions) {
            if (!action->isSeparator() && !action->isEnabled()) ++disabled;
        }
        QCOMPARE(disabled, 4);  // 打印, PDF, Word, HTML
        // Asked to export anyway (a shortcut, a stale menu), nothing is asked or written.
        results->view()->ExportPdf();
        QVERIFY(host_.fileDialogs.isEmpty());

        type(ids::kN, QStringLiteral("300"));
        QCOMPARE(calculate(), results);  // the same window, current again
        QVERIFY(!results->outdated());
        QVERIFY(!note->isVisible());
        QVERIFY(!results->view()->graphicsEffect());
        QVERIFY(results->view()->exportsEnabled());
        QVERIFY(results->view()->toPlainText().contains(QStringLiteral("N ＝ 300 kN")));
    }

    void resultsWindowSizeRemembered() {
        smallCase();
        CResultDlg* results = calculate();
        QVERIFY(results);
        const QSize chosen = results->size() + QSize(180, 120);
        results->resize(chosen);
        QTRY_COMPARE(results->size(), chosen);
        results->reject();

        RecordingHost otherHost;
        CBoltGroupDlg next(otherHost, nullptr, settings_.get());
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{100, 0}}) {
            next.controlAs<QLineEdit>(ids::kX)->setText(QString::number(x));
            next.controlAs<QLineEdit>(ids::kY)->setText(QString::number(y));
            QTest::mouseClick(next.button(ids::kAdd), Qt::LeftButton);
        }
        next.controlAs<QLineEdit>(ids::kN)->setText(QStringLiteral("10"));
        QTest::mouseClick(next.button(ids::kCalculate), Qt::LeftButton);
        QVERIFY(next.resultsWindow());
        QCOMPARE(next.resultsWindow()->size(), chosen);
    }
};

QTEST_MAIN(WindowSizesTest)
#include "tst_window_sizes.moc"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "main/bolt_group_dlg.h"
#include "main/bolt_group_dlg_ids.h"
#include "main/layout_area.h"
#include "vemo/messages.h"
#include "main/quick_model_dlg.h"
#include "main/quick_model_dlg_ids.h"
#include "recording_host.h"

using vemo::ui::CBoltGroupDlg;
using vemo::ui::CQuickModelDlg;
namespace ids = vemo::ui::bolt_group_ids;
namespace qm = vemo::ui::quick_model_ids;

namespace {

// What the user does in the quick modeling dialog: fill the four fields
// (rows, columns, row spacing, column spacing; null leaves a field as it is)
// and press Apply.
void Apply(CQuickModelDlg& dialog, const QStringList& fields) {
    const int fieldIds[] = {qm::kRows, qm::kColumns, qm::kRowSpacing, qm::kColumnSpacing};
    for (int i = 0; i < 4; ++i) {
        if (!fields[i].isNull()) dialog.controlAs<QLineEdit>(fieldIds[i])->setText(fields[i]);
    }
    QTest::mouseClick(dialog.button(qm::kApply), Qt::LeftButton);
}

}  // namespace

class QuickModelDlgTest : public QObject {
    Q_OBJECT

private:
    RecordingHost host_;
    std::unique_ptr<CBoltGroupDlg> dlg_;

    QStringList rows() const {
        QStringList shown;
        const auto* list = dlg_->controlAs<QTreeWidget>(ids::kBoltList);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            shown << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
        }
        return shown;
    }
    void waitUntilLayoutIdle() {
        if (!dlg_->IsLayoutTimerPending()) return;
        QSignalSpy drawn(dlg_->controlAs<vemo::ui::LayoutArea>(ids::kLayout), &vemo::ui::LayoutArea::drawn);
        QVERIFY(drawn.wait(2000));
    }
    // Opens the quick modeling dialog from the main dialog and lets the test
    // act in it; the dialog is closed with Exit afterwards.
    void runQuickModel(const std::function<void(CQuickModelDlg&)>& act) {
        host_.onModal = [&](QDialog& dialog) {
            auto* quick = qobject_cast<CQuickModelDlg*>(&dialog);
            QVERIFY(quick);
            act(*quick);
            QTest::mouseClick(quick->button(2), Qt::LeftButton);
            QVERIFY(!quick->isVisible());
        };
        waitUntilLayoutIdle();
        QTest::mouseClick(dlg_->button(ids::kQuickModel), Qt::LeftButton);
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        host_ = RecordingHost{};
        dlg_ = std::make_unique<CBoltGroupDlg>(host_);
        dlg_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
        dlg_->controlAs<QLineEdit>(ids::kX)->setText(QStringLiteral("7"));
        dlg_->controlAs<QLineEdit>(ids::kY)->setText(QStringLiteral("7"));
        QTest::mouseClick(dlg_->button(ids::kAdd), Qt::LeftButton);
    }

    void cleanup() { dlg_.reset(); }

    void dialogAtOpening() {
        runQuickModel([](CQuickModelDlg& quick) {
            QCOMPARE(quick.windowTitle(), QStringLiteral("快速建模"));
            QVERIFY(quick.windowFlags().testFlag(Qt::Tool));
            QVERIFY(!quick.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(quick.IsDlgButtonChecked(qm::kGridKind));
            for (int id : {qm::kRows, qm::kColumns, qm::kRowSpacing, qm::kColumnSpacing, qm::kStatus}) {
                QVERIFY(quick.GetDlgItemText(id).isEmpty());
            }
            QCOMPARE(quick.GetDlgItemText(1), QStringLiteral("应用"));
            QCOMPARE(quick.GetDlgItemText(2), QStringLiteral("退出"));
        });
    }

    void gridOfTwoByThree() {
        runQuickModel([this](CQuickModelDlg& quick) {
            Apply(quick, {"2", "3", "80", "100"});
            QCOMPARE(quick.GetDlgItemText(qm::kStatus), QStringLiteral("已应用，2行，3列，行距：80，列距：100"));
            QCOMPARE(quick.grid().quickModelApplied, 1);
            QCOMPARE(rows(), QStringList{"1|7.000|7.000"});  // the list follows once the dialog closed
            QVERIFY(quick.isVisible());
        });
        QCOMPARE(rows(), (QStringList{"1|0.000|0.000", "2|100.000|0.000", "3|200.000|0.000", "4|0.000|80.000",
                                      "5|100.000|80.000", "6|200.000|80.000"}));
        QCOMPARE(dlg_->document().calcCase().bolts.size(), 6);
        QVERIFY(dlg_->IsLayoutTimerPending());
        QVERIFY(host_.messages.isEmpty());
    }

    void enterApplies() {
        runQuickModel([](CQuickModelDlg& quick) {
            quick.controlAs<QLineEdit>(qm::kRows)->setText(QStringLiteral("1"));
            quick.controlAs<QLineEdit>(qm::kColumns)->setText(QStringLiteral("2"));
            quick.controlAs<QLineEdit>(qm::kRowSpacing)->setText(QStringLiteral("10"));
            quick.controlAs<QLineEdit>(qm::kColumnSpacing)->setText(QStringLiteral("75.5"));
            QTest::keyClick(quick.control(qm::kColumnSpacing), Qt::Key_Return);
            QVERIFY(quick.isVisible());
        });
        QCOMPARE(rows(), (QStringList{"1|0.000|0.000", "2|75.000|0.000"}));
    }

    void secondApplyReplacesFirst() {
        runQuickModel([](CQuickModelDlg& quick) {
            Apply(quick, {"2", "3", "80", "100"});
            Apply(quick, {"1", "2", " 5", "-60"});
            QCOMPARE(quick.GetDlgItemText(qm::kStatus), QStringLiteral("已应用，1行，2列，行距： 5，列距：-60"));
        });
        QCOMPARE(rows(), (QStringList{"1|0.000|0.000", "2|-60.000|0.000"}));
    }

    void emptyFieldAfterApplyKeepsEarlierGrid() {
        runQuickModel([this](CQuickModelDlg& quick) {
            Apply(quick, {"2", "3", "80", "100"});
            Apply(quick, {"4", "4", "80", ""});
            QCOMPARE(host_.messages, QStringList{QString::fromUtf8(vemo::kMsgGridFieldEmpty)});
            QCOMPARE(host_.messageOwners.value(0), &quick);
            QCOMPARE(quick.GetDlgItemText(qm::kStatus), QStringLiteral("已应用，2行，3列，行距：80，列距：100"));
            QVERIFY(quick.isVisible());
        });
        QCOMPARE(rows().size(), 6);
        QCOMPARE(dlg_->document().calcCase().bolts.size(), 6);
    }

    void exitWithoutApplyChangesNothing() {
        runQuickModel(
            [](CQuickModelDlg& quick) { quick.controlAs<QLineEdit>(qm::kRows)->setText(QStringLiteral("3")); });
        QCOMPARE(rows(), QStringList{"1|7.000|7.000"});
        QCOMPARE(dlg_->document().calcCase().bolts.size(), 1);
        QVERIFY(!dlg_->IsLayoutTimerPending());
    }

    // Counts that are not whole numbers of at least 1 would empty the table
    // (or take a leading number); they are refused and the table kept.
    void countThatIsNotAWholeNumberIsRefused_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("columns");
        QTest::newRow("a word") << "行"
                                << "2";
        QTest::newRow("letters") << "2"
                                 << "abc";
        QTest::newRow("negative") << "-2"
                                  << "2";
        QTest::newRow("zero") << "2"
                              << "0";
        QTest::newRow("a fraction") << "1.5"
                                    << "2";
        QTest::newRow("a number and a unit") << "2行"
                                             << "2";
    }

    void countThatIsNotAWholeNumberIsRefused() {
        QFETCH(QString, rows);
        QFETCH(QString, columns);
        runQuickModel([&](CQuickModelDlg& quick) {
            Apply(quick, {rows, columns, "80", "100"});
            QCOMPARE(host_.messages, QStringList{QString::fromUtf8(vemo::kMsgGridCountNotWhole)});
            QCOMPARE(host_.messageOwners.value(0), &quick);
            QVERIFY(quick.GetDlgItemText(qm::kStatus).isEmpty());
            QCOMPARE(quick.grid().quickModelApplied, 0);
        });
        QCOMPARE(this->rows(), QStringList{"1|7.000|7.000"});
        QCOMPARE(dlg_->document().undoStack().count(), 1);  // the Add before, nothing after
    }

    // Full-width digits, as a Chinese input method types them, are whole numbers.
    void fullWidthCountsApply() {
        runQuickModel([](CQuickModelDlg& quick) { Apply(quick, {"１", "２", "80", "100"}); });
        QCOMPARE(rows(), (QStringList{"1|0.000|0.000", "2|100.000|0.000"}));
        QVERIFY(host_.messages.isEmpty());
    }

    void moreThanHundredBoltsIsRefused() {
        runQuickModel([this](CQuickModelDlg& quick) {
            Apply(quick, {"11", "10", "80", "100"});
            QCOMPARE(host_.messages, QStringList{QString::fromUtf8(vemo::kMsgGridTooMany)});
            QVERIFY(quick.GetDlgItemText(qm::kStatus).isEmpty());
            QCOMPARE(quick.grid().quickModelApplied, 0);
        });
        QCOMPARE(rows(), QStringList{"1|7.000|7.000"});
        QCOMPARE(dlg_->document().calcCase().bolts.size(), 1);
        QVERIFY(!dlg_->IsLayoutTimerPending());
    }
};

QTEST_MAIN(QuickModelDlgTest)
#include "tst_quick_model_dlg.moc"

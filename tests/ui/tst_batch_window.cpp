/*
 * Tests the batch window against hand-worked results for a six-bolt friction design and a small
 * force table. Each test starts from a fresh recording host and main dialog, writes the design to
 * a file, opens it, and opens the batch window from the File menu. A table is then pasted through
 * its preview, which the host shows without blocking and the test accepts, and the test waits for
 * the runFinished signal before reading the run. The tests then read the joints table, the status
 * label, the report window, the exported CSV and PDF files, and the host's recorded messages.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "batch/batch_window.h"
#include "batch/force_table_paste_dlg.h"
#include "main/bolt_group_dlg.h"
#include "recording_host.h"
#include "results/html_view.h"
#include "results/results_window.h"
#include "vemo/batch_messages.h"
#include "vemo/batch_summary.h"
#include "vemo/case_file.h"
#include "vemo/messages.h"

using namespace vemo;
using vemo::ui::CBatchDlg;
using vemo::ui::CBoltGroupDlg;
using vemo::ui::CForceTablePasteDlg;

namespace {

// Six bolts, x ∈ {−50, 50}, y ∈ {0, 100, −100}, shear type, 10.9S M20
// friction type, grit-blasted faces (μ 0.45), one plane, standard holes:
// N_v^b = 0.9 · 1 · 1 · 0.45 · 155 = 62.775 kN.
constexpr const char* kDesign =
    R"({"type": "shear", "kind": "high-strength",
 "bolts": [[-50, 0], [-50, 100], [-50, -100], [50, 0], [50, 100], [50, -100]],
 "check": {"connection": "friction", "grade": "10.9S", "diameter": 20, "steel": "Q235",
           "frictionPlanes": 1, "surface": "grit", "hole": "standard"}})";

// A: V 100, M 25: the largest resultant 60.149 kN, 60.149 / 62.775 = 0.958.
// B: V 400 alone: 400 / 6 = 66.666 kN a bolt, 66.666 / 62.775 = 1.061 (three decimals, cut as the report cuts them).
// C: an N that is not a number. D: V 40 in a seismic row: 6.666 kN a bolt,
// γRE · u = 0.75 · 6.666 / 62.775 = 0.079.
constexpr const char* kTable =
    "节点\t组合\t类别\tN\tV\tM\n"
    "A\t1.3D+1.5L\t基本\t0\t100\t25\n"
    "B\t1.3D+1.5W\t基本\t0\t400\t0\n"
    "C\t1.3D+1.5L\t\tl00\t0\t0\n"
    "D\t1.0D\t地震\t0\t40\t0\n"
    "A\t1.0D\t基本\t0\t10\t0\n";

// The cell must hold an item, since its text is read without a check.
QString Cell(QTableWidget* table, int row, BatchColumn column) { return table->item(row, int(column))->text(); }

// Returns the first row whose joint cell matches, or -1 when none does. The batch table holds one
// row per joint, so the first match is the only one.
int RowOf(QTableWidget* table, const QString& joint) {
    for (int row = 0; row < table->rowCount(); ++row) {
        if (Cell(table, row, BatchColumn::Joint) == joint) return row;
    }
    return -1;
}

// Reads the joints in the order the rows now stand, so it reflects any sorting.
QStringList JointOrder(QTableWidget* table) {
    QStringList joints;
    for (int row = 0; row < table->rowCount(); ++row) joints << Cell(table, row, BatchColumn::Joint);
    return joints;
}

// The core's own run of the table: the CSV a run of every joint gives.
std::string CoreCsv(const std::string& design, const std::string& table) {
    // Builds the expected export without the window: the design is parsed, the table is read, and
    // each result's CSV row is appended in the order the callback receives it, after the head.
    const CalcCase calcCase = ParseCase(design);
    const ForceTable forces = ReadForceTable(table);
    std::string csv = BatchSummaryCsvHead();
    RunBatch(
        forces.jointCount(), [&](std::size_t i) { return ForceTableJoint(calcCase, forces, i); },
        {1, BatchReports::None, nullptr},
        [&](BatchJointResult&& result) {
            csv += BatchSummaryCsvRow(result);
            return true;
        });
    return csv;
}

}  // namespace

class BatchWindowTest : public QObject {
    Q_OBJECT

    RecordingHost host_;
    // Created once for the whole test object. Every init writes KJ.json into it again.
    QTemporaryDir dir_;
    // Recreated in init and destroyed in cleanup, so that no window or document state passes from
    // one test to the next.
    std::unique_ptr<CBoltGroupDlg> main_;

    CBatchDlg* Batch() { return main_->batchWindow(); }

    // Truncate makes a shorter design replace a longer one completely, since the same file is
    // written by every test.
    void OpenDesign(const QByteArray& json) {
        const QString path = dir_.filePath(QStringLiteral("KJ.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        file.close();
        QVERIFY(main_->document().OpenFile(path));
    }

    // 粘贴力表 through its preview, taken with 确定; options set on the preview first.
    void Paste(const QString& text, const std::function<void(CForceTablePasteDlg&)>& options = {}) {
        // The hook captures options by reference. It is cleared before Paste returns, so the
        // reference is never used after the call.
        host_.onModal = [&](QDialog& dialog) {
            auto* preview = qobject_cast<CForceTablePasteDlg*>(&dialog);
            QVERIFY(preview);
            if (options) options(*preview);
            // The host rejects a preview that is still open after this hook, so the table is taken
            // only if this click closes it.
            preview->findChild<QAbstractButton*>(QStringLiteral("tableOk"))->click();
        };
        Batch()->PasteTable(text);
        host_.onModal = nullptr;
    }

    void RunToTheEnd() {
        // The spy is made before the click so that a finish during the click is not missed.
        QSignalSpy finished(Batch(), &CBatchDlg::runFinished);
        Batch()->findChild<QPushButton*>(QStringLiteral("run"))->click();
        // The run must still be going when the click returns. The wait then runs the event loop
        // for up to 60 s until runFinished arrives.
        QVERIFY(Batch()->running());
        QVERIFY(finished.wait(60000));
        QVERIFY(!Batch()->running());
    }

private slots:
    void initTestCase() {
        // QStandardPaths test mode points the standard locations at test folders, so the user's
        // own settings and folders are left alone.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
    }

    void init() {
        // Assigning a fresh host clears the messages, titles and answers recorded by the previous
        // test.
        host_ = RecordingHost{};
        main_ = std::make_unique<CBoltGroupDlg>(host_);
        OpenDesign(kDesign);
        // 文件 → 批量验算…
        QAction* entry = main_->menu().fileMenu->findChild<QAction*>(QStringLiteral("batch"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QString::fromUtf8(kBatchMenuText));
        entry->trigger();
        QVERIFY(Batch());
        QVERIFY(Batch()->isVisible());
    }

    void cleanup() { main_.reset(); }

    void eachJointShowsItsHandCheckedVerdict_data() {
        QTest::addColumn<QString>("joint");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("maxForce");
        QTest::addColumn<QString>("utilisation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QColor>("background");
        // Every cell of a row must carry its verdict's colour. The three colours are the expected
        // backgrounds for the three verdicts.
        const QColor passes(0xe3, 0xf2, 0xe1), fails(0xfb, 0xdd, 0xdd), refused(0xfd, 0xee, 0xc8);
        QTest::newRow("passes") << "A"
                                << "满足"
                                << "60.149"
                                << "0.958"
                                << "" << passes;
        QTest::newRow("fails") << "B"
                               << "不满足"
                               << "66.666"
                               << "1.061"
                               << "" << fails;
        QTest::newRow("refused with its message") << "C"
                                                  << "未计算"
                                                  << ""
                                                  << ""
                                                  << "节点“C”：第4行第4列（N）不是一个数：“l00”。" << refused;
        QTest::newRow("seismic row") << "D"
                                     << "满足"
                                     << "6.666"
                                     << "0.079"
                                     << "" << passes;
    }

    void eachJointShowsItsHandCheckedVerdict() {
        QFETCH(QString, joint);
        QFETCH(QString, verdict);
        QFETCH(QString, maxForce);
        QFETCH(QString, utilisation);
        QFETCH(QString, message);
        QFETCH(QColor, background);
        Paste(QString::fromUtf8(kTable));
        RunToTheEnd();
        QTableWidget* table = Batch()->jointsTable();
        // There are five data lines but four rows, because A appears twice and the table keeps one
        // row per joint. The status line then counts A and D as passing, B as failing and C as not
        // calculated.
        QCOMPARE(table->rowCount(), 4);
        const int row = RowOf(table, joint);
        QVERIFY(row >= 0);
        QCOMPARE(Cell(table, row, BatchColumn::Verdict), verdict);
        QCOMPARE(Cell(table, row, BatchColumn::MaxForce), maxForce);
        QCOMPARE(Cell(table, row, BatchColumn::Utilisation), utilisation);
        QCOMPARE(Cell(table, row, BatchColumn::Message), message);
        for (int column = 0; column < table->columnCount(); ++column) {
            QCOMPARE(table->item(row, column)->background().color(), background);
        }
        QCOMPARE(Batch()->findChild<QLabel*>(QStringLiteral("status"))->text(),
                 QStringLiteral("4 个节点：满足 2，不满足 1，未计算 1"));
    }

    void thePreviewsUnitsAndSignsReachTheRun_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("forceUnit");
        QTest::addColumn<bool>("negateV");
        QTest::addColumn<QString>("maxForce");
        // forceUnit 0 reads forces as kN and 1 as N. 400000 N is 400 kN, which gives 400 / 6 =
        // 66.666 per bolt. Read as kN instead, the same 400000 gives 66666.666.
        QTest::newRow("kN") << "B,1,,0,400,0" << 0 << false << "66.666";
        QTest::newRow("N") << "B,1,,0,400000,0" << 1 << false << "66.666";
        QTest::newRow("V negated") << "B,1,,0,-400,0" << 0 << true << "66.666";
        QTest::newRow("N, not chosen") << "B,1,,0,400000,0" << 0 << false << "66666.666";
    }

    void thePreviewsUnitsAndSignsReachTheRun() {
        QFETCH(QString, text);
        QFETCH(int, forceUnit);
        QFETCH(bool, negateV);
        QFETCH(QString, maxForce);
        QString previewed;
        Paste(text, [&](CForceTablePasteDlg& preview) {
            preview.findChild<QComboBox*>(QStringLiteral("forceUnit"))->setCurrentIndex(forceUnit);
            preview.findChild<QCheckBox*>(QStringLiteral("negateV"))->setChecked(negateV);
            // Column 4 is V. It is read after the sign box is set, while the preview is still
            // open.
            previewed = preview.findChild<QTableWidget*>(QStringLiteral("tablePreview"))->item(0, 4)->text();
        });
        RunToTheEnd();
        QCOMPARE(Cell(Batch()->jointsTable(), 0, BatchColumn::MaxForce), maxForce);
        // In the "V negated" row this requires the preview itself to show the negation already
        // applied, not only the run.
        QVERIFY2(!previewed.startsWith('-'), qPrintable(previewed));
    }

    // A line of three fields is too short for the table. The hook only reads the preview's state
    // and clicks nothing, so the host rejects the preview and no table is taken.
    void aTableThatCannotBeReadCannotBeTaken() {
        bool okEnabled = true;
        QString error;
        host_.onModal = [&](QDialog& dialog) {
            okEnabled = dialog.findChild<QAbstractButton*>(QStringLiteral("tableOk"))->isEnabled();
            error = dialog.findChild<QLabel*>(QStringLiteral("tableError"))->text();
        };
        Batch()->PasteTable(QStringLiteral("A,1,2\n"));
        QVERIFY(!okEnabled);
        QCOMPARE(error, QString::fromUtf8(kMsgForceTableColumns));
        QVERIFY(!Batch()->findChild<QPushButton*>(QStringLiteral("run"))->isEnabled());
    }

    void theClipboardsTableIsPasted() {
        QApplication::clipboard()->setText(QString::fromUtf8(kTable));
        host_.onModal = [](QDialog& dialog) { dialog.findChild<QAbstractButton*>(QStringLiteral("tableOk"))->click(); };
        Batch()->findChild<QPushButton*>(QStringLiteral("pasteTable"))->click();
        // Four joints from five lines, with the header line reported as skipped.
        QCOMPARE(Batch()->findChild<QLabel*>(QStringLiteral("tableSummary"))->text(),
                 QStringLiteral("力表：4 个节点，5 行；跳过标题行：节点 组合 类别 N V M"));
    }

    void sortsByUtilisation_data() {
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("joints");
        // Ascending gives D 0.079, A 0.958, B 1.061 and then the refused C. Descending puts C
        // first, so a refused joint sorts above every utilisation.
        QTest::newRow("ascending") << Qt::AscendingOrder << QStringList{"D", "A", "B", "C"};
        QTest::newRow("descending: refused first") << Qt::DescendingOrder << QStringList{"C", "B", "A", "D"};
    }

    void sortsByUtilisation() {
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, joints);
        Paste(QString::fromUtf8(kTable));
        RunToTheEnd();
        QTableWidget* table = Batch()->jointsTable();
        // Before any sort, the rows stand in the order each joint first appears in the table.
        QCOMPARE(JointOrder(table), (QStringList{"A", "B", "C", "D"}));
        table->sortByColumn(int(BatchColumn::Utilisation), order);
        QCOMPARE(JointOrder(table), joints);
        // A double click after sorting opens the joint on that line.
        table->sortByColumn(int(BatchColumn::Utilisation), order);
        // Row 0 is the top row as sorted, so the report must name joints.front() and not the joint
        // that comes first in the table.
        Batch()->ShowJointReport(0);
        QVERIFY(Batch()->reportWindow());
        QVERIFY(Batch()->reportWindow()->view()->toPlainText().contains(joints.front()));
    }

    void aDoubleClickShowsTheJointsReport_data() {
        QTest::addColumn<QString>("joint");
        QTest::addColumn<QString>("text");
        QTest::newRow("run") << "B"
                             << "66.666";
        QTest::newRow("refused") << "C"
                                 << "第4行第4列（N）不是一个数";
    }

    void aDoubleClickShowsTheJointsReport() {
        QFETCH(QString, joint);
        QFETCH(QString, text);
        Paste(QString::fromUtf8(kTable));
        RunToTheEnd();
        QTableWidget* table = Batch()->jointsTable();
        const int row = RowOf(table, joint);
        // visualItemRect is in viewport coordinates, which is why the clicks go to the viewport
        // and not to the table.
        const QRect cell = table->visualItemRect(table->item(row, 0));
        // A double click: the press that selects the line, then the second click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(Batch()->reportWindow());
        QVERIFY(Batch()->reportWindow()->isVisible());
        const QString shown = Batch()->reportWindow()->view()->toPlainText();
        // Only the first 400 characters go into the failure message, to keep it short.
        QVERIFY2(shown.contains(joint) && shown.contains(text), qPrintable(shown.left(400)));
    }

    void cancelStopsAndKeepsWhatRan() {
        // Enough joints that the run is still going when the first reach the window.
        constexpr int kJoints = 40000;
        QString text;
        // Lines such as "J7,1,,0,7,0" give V = i mod 500, so V cycles through 1 to 499 and then 0.
        for (int i = 1; i <= kJoints; ++i) text += QStringLiteral("J%1,1,,0,%2,0\n").arg(i).arg(i % 500);
        Paste(text);
        QSignalSpy finished(Batch(), &CBatchDlg::runFinished);
        QTableWidget* table = Batch()->jointsTable();
        // The run is cancelled as soon as the first rows are inserted into the table, so it stops
        // part way: at least one joint is kept and fewer than all 40000.
        connect(table->model(), &QAbstractItemModel::rowsInserted, Batch(), &CBatchDlg::CancelRun);
        Batch()->Run();
        QVERIFY(finished.wait(60000));
        const auto& joints = Batch()->joints();
        const int kept = int(joints.size());
        QVERIFY(kept >= 1);
        QVERIFY2(kept < kJoints, qPrintable(QString::number(kept)));
        QCOMPARE(table->rowCount(), kept);
        // The kept joints form an unbroken prefix: the i-th kept result comes from table line i.
        for (int i = 0; i < kept; ++i) QCOMPARE(joints[std::size_t(i)].line.index, std::size_t(i));
        const QString status = Batch()->findChild<QLabel*>(QStringLiteral("status"))->text();
        QVERIFY2(status.startsWith(QStringLiteral("已取消：已验算 %1 / %2 个节点").arg(kept).arg(kJoints)),
                 qPrintable(status));
        // A cancelled run's partial results can still be exported.
        QVERIFY(Batch()->findChild<QPushButton*>(QStringLiteral("exportCsv"))->isEnabled());
    }

    void exportWritesTheCoresCsv() {
        Paste(QString::fromUtf8(kTable));
        RunToTheEnd();
        Batch()->jointsTable()->sortByColumn(int(BatchColumn::Utilisation), Qt::DescendingOrder);
        // The name is given without an extension. The file is expected at the same name with
        // ".csv" added.
        host_.saveFileName = dir_.filePath(QStringLiteral("汇总"));
        Batch()->findChild<QPushButton*>(QStringLiteral("exportCsv"))->click();
        QFile written(host_.saveFileName + QStringLiteral(".csv"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF节点,"));
        // In the table's order, whatever the window is sorted by.
        QCOMPARE(bytes.toStdString(), CoreCsv(kDesign, kTable));
    }

    void exportWritesOnePdfOfTheFailingJoints_data() {
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("reports");
        // Without pdfAll, only B, which fails, and C, which is refused, get reports. With pdfAll,
        // all four joints do.
        QTest::newRow("failing and refused") << false << 2;
        QTest::newRow("all") << true << 4;
    }

    void exportWritesOnePdfOfTheFailingJoints() {
        QFETCH(bool, all);
        QFETCH(int, reports);
        Paste(QString::fromUtf8(kTable));
        RunToTheEnd();
        Batch()->findChild<QCheckBox*>(QStringLiteral("pdfAll"))->setChecked(all);
        host_.saveFileName = dir_.filePath(QStringLiteral("joints.pdf"));
        Batch()->ExportPdf();
        QVERIFY2(host_.messages.isEmpty(), qPrintable(host_.messages.join('\n')));
        QFile written(host_.saveFileName);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray pdf = written.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // The contents page, then at least a page for each report.
        const int pages = int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page ")) +
                          int(pdf.count("/Type /Page/")) + int(pdf.count("/Type /Page>"));
        QVERIFY2(pages >= 1 + reports, qPrintable(QString::number(pages)));
    }

    void aCancelledPdfLeavesNoFileAndNoMessage() {
        Paste(QString::fromUtf8(kTable));
        RunToTheEnd();
        Batch()->findChild<QCheckBox*>(QStringLiteral("pdfAll"))->setChecked(true);
        host_.saveFileName = dir_.filePath(QStringLiteral("cancelled.pdf"));
        // 取消 on the progress shown, as soon as it answers (after its first report).
        int shownAt = -1;
        // The zero timer fires at the first point where ExportPdf lets events run. The check after
        // the export requires the progress to stand at one step or more by then.
        QTimer::singleShot(0, Batch(), [&] {
            auto* progress = Batch()->findChild<QProgressDialog*>(QStringLiteral("pdfProgress"));
            QVERIFY(progress && progress->isVisible());
            shownAt = progress->value();
            // With pdfAll on, four joints give a maximum of eight, so 8 is the upper bound for
            // shownAt.
            QCOMPARE(progress->maximum(), 2 * 4);
            progress->findChild<QPushButton*>()->click();
        });
        Batch()->ExportPdf();
        QVERIFY2(shownAt >= 1 && shownAt < 8, qPrintable(QString::number(shownAt)));
        QVERIFY2(host_.messages.isEmpty(), qPrintable(host_.messages.join('\n')));
        QVERIFY(!QFile::exists(host_.saveFileName));
        // The progress dialog must be gone once the cancelled export returns, as well as the file.
        QVERIFY(!Batch()->findChild<QProgressDialog*>(QStringLiteral("pdfProgress")));
    }

    void aDesignThatCannotRunIsRefused_data() {
        QTest::addColumn<QByteArray>("design");
        QTest::addColumn<QString>("message");
        // A design that carries its own V is refused, and so is a design with no bolts.
        QTest::newRow("loads") << QByteArray(R"({"type": "shear", "V": "10", "bolts": [[0, 0], [0, 100]]})")
                               << QString::fromUtf8(kMsgDesignHasLoads);
        QTest::newRow("no bolts") << QByteArray(R"({"type": "shear", "bolts": []})") << QString::fromUtf8(kMsgNoBolts);
    }

    void aDesignThatCannotRunIsRefused() {
        QFETCH(QByteArray, design);
        QFETCH(QString, message);
        OpenDesign(design);
        Paste(QString::fromUtf8(kTable));
        // Run is called directly. It must refuse at once with exactly one message and leave the
        // joints table empty.
        Batch()->Run();
        QVERIFY(!Batch()->running());
        QCOMPARE(host_.messages, QStringList{message});
        QCOMPARE(Batch()->jointsTable()->rowCount(), 0);
    }

    void aChangedDesignOutdatesTheResults() {
        Paste(QString::fromUtf8(kTable));
        RunToTheEnd();
        // The report window is opened so that its own outdated flag can be checked after the
        // change.
        Batch()->ShowJointReport(0);
        QVERIFY(!Batch()->outdated());
        // Deleting all bolts changes the design. The results must then be marked outdated, both
        // exports disabled, and the open report flagged.
        main_->OnDeleteAll();
        QVERIFY(Batch()->outdated());
        QVERIFY(Batch()->findChild<QLabel*>(QStringLiteral("outdated"))->isVisible());
        QVERIFY(!Batch()->findChild<QPushButton*>(QStringLiteral("exportCsv"))->isEnabled());
        QVERIFY(!Batch()->findChild<QPushButton*>(QStringLiteral("exportPdf"))->isEnabled());
        QVERIFY(Batch()->reportWindow()->outdated());
    }
};

QTEST_MAIN(BatchWindowTest)
#include "tst_batch_window.moc"

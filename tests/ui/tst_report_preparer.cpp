// The report 计算 shows is the file it wrote, whether the program imported it
// while idle or reads it on the click: never a report of inputs changed since,
// and the same pixels either way.

#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>
#include <string>

#include "main/bolt_group_dlg.h"
#include "main/bolt_group_dlg_ids.h"
#include "results/html_view.h"
#include "recording_host.h"
#include "results/report_export.h"
#include "results/report_location.h"
#include "results/report_preparer.h"
#include "results/results_window.h"
#include "vemo/gbk.h"
#include "vemo/grid.h"

using vemo::ui::CBoltGroupDlg;
using vemo::ui::CResultDlg;
using vemo::ui::HtmlView;
using vemo::ui::ReportPreparer;

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string Bytes(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

}  // namespace

class ReportPreparerTest : public QObject {
    Q_OBJECT

private:
    RecordingHost host_;
    std::unique_ptr<CBoltGroupDlg> dlg_;

    // A 3 × 4 grid with loads: a report long enough to scroll.
    void SetGridCase(const char* n) {
        vemo::BoltTable grid;
        vemo::GenerateGrid(grid, 3, 4, 80, 100);
        dlg_->document().SetBolts(QStringLiteral("grid"), grid);
        dlg_->document().SetLoad(0, n);
        dlg_->document().SetLoad(1, "50");
        dlg_->document().SetLoad(2, "20");
    }
    bool WaitUntilPrepared() {
        QSignalSpy prepared(&dlg_->reportPreparer(), &ReportPreparer::prepared);
        return prepared.wait(5000);
    }
    // 计算, and what its results window showed, as text.
    QString CalculateAndRead() {
        QString shown;
        host_.onModal = [&shown](QDialog& dialog) { shown = static_cast<CResultDlg&>(dialog).view()->toPlainText(); };
        dlg_->OnCalculate();
        host_.onModal = nullptr;
        return shown;
    }
    static QString FileText(const std::string& gbk) { return vemo::ui::ImportReport(gbk)->toPlainText(); }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        host_ = RecordingHost{};
        dlg_ = std::make_unique<CBoltGroupDlg>(host_);
    }
    void cleanup() { dlg_.reset(); }

    // Prepared for N = 100, then N changed to 150 with no idle moment before
    // 计算: the window shows the report of 150, as the file holds it.
    void changeAfterPreparingShowsTheNewReport() {
        SetGridCase("100");
        QVERIFY(WaitUntilPrepared());
        dlg_->document().SetLoad(0, "150");
        const QString shown = CalculateAndRead();
        QVERIFY(host_.messages.isEmpty());
        QVERIFY2(shown.contains(QStringLiteral("N ＝ 150 kN")), qPrintable(shown.left(200)));
        QCOMPARE(shown, FileText(dlg_->lastReport()));
    }

    // After an idle moment, and a second time on the same case, the window
    // shows the file's report.
    void preparedReportIsTheFileReport() {
        SetGridCase("100");
        QVERIFY(WaitUntilPrepared());
        const QString first = CalculateAndRead();
        QVERIFY(first.contains(QStringLiteral("N ＝ 100 kN")));
        QCOMPARE(first, FileText(Bytes(Contents(vemo::ui::ReportFilePath()))));
        QVERIFY(WaitUntilPrepared());
        QCOMPARE(CalculateAndRead(), first);
    }

    // A document is handed out only for the bytes it came from, and once.
    void takeHandsOutOnlyTheMatchingDocumentOnce() {
        SetGridCase("100");
        QVERIFY(WaitUntilPrepared());
        dlg_->OnCalculate();
        const std::string report = dlg_->lastReport();
        QVERIFY(WaitUntilPrepared());
        ReportPreparer& preparer = dlg_->reportPreparer();
        QVERIFY(!preparer.Take(report + " "));
        const std::unique_ptr<QTextDocument> taken = preparer.Take(report);
        QVERIFY(taken);
        QCOMPARE(taken->toPlainText(), FileText(report));
        QVERIFY(!preparer.Take(report));
    }

    // A case the calculation refuses prepares nothing that a later report
    // could be mistaken for.
    void refusedCasePreparesNothing() {
        SetGridCase("100");
        QVERIFY(WaitUntilPrepared());
        dlg_->OnCalculate();
        const std::string report = dlg_->lastReport();
        dlg_->document().SetLoad(0, "abc");
        QVERIFY(WaitUntilPrepared());
        QVERIFY(!dlg_->reportPreparer().Take(report));
    }

    // The report shown from an imported document and from the file, and a
    // plain text browser given the same page and font: the same pixels.
    void importedAndReadReportsLookTheSame() {
        SetGridCase("100");
        dlg_->OnCalculate();
        const QString path = vemo::ui::ReportFilePath();
        const std::string bytes = Bytes(Contents(path));
        QVERIFY(!bytes.empty());

        CResultDlg imported(nullptr, host_, path, {}, {}, vemo::ui::ImportReport(bytes));
        CResultDlg read(nullptr, host_, path);
        for (CResultDlg* shown : {&imported, &read}) {
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
        }
        const QImage fromImported = imported.view()->viewport()->grab().toImage();
        QCOMPARE(read.view()->viewport()->grab().toImage(), fromImported);

        QTextBrowser plain;
        plain.setFont(read.view()->font());
        plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain.resize(read.view()->size());
        plain.setHtml(vemo::ui::WithCssColours(QString::fromStdString(vemo::DecodeGbk(bytes))));
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QCOMPARE(plain.viewport()->grab().toImage(), fromImported);
        QVERIFY(imported.view()->verticalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(ReportPreparerTest)
#include "tst_report_preparer.moc"

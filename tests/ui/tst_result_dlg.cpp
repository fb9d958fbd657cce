#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <memory>

#include "vemo/calculation.h"
#include "vemo/gbk.h"
#include "html_view.h"
#include "recording_host.h"
#include "result_dlg.h"

using vemo::ui::CResultDlg;
using vemo::ui::HtmlView;

namespace {

const char* const kReport =
    "<p>螺栓群受力如下:<br>N ＝ 100 kN<p><font style='font-size:13px;color=Brown;'>去"
    "<a href=https://qinghe.example.com/calc>青禾工坊</a>使用</font>";

void WriteGbk(const QString& path, const char* utf8) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const std::optional<std::string> gbk = vemo::EncodeGbk(utf8);
    QVERIFY(gbk);
    file.write(gbk->data(), qint64(gbk->size()));
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Stands in for the user's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class ResultDlgTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString reportPath_;
    RecordingHost host_;
    std::unique_ptr<CResultDlg> dlg_;

    QMenu* contextMenu() { return dlg_->view()->CreateContextMenu(); }
    QAction* menuAction(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
        reportPath_ = dir_.filePath(QStringLiteral("quenby.htm"));
    }

    void init() {
        WriteGbk(reportPath_, kReport);
        host_ = RecordingHost{};
        dlg_ = std::make_unique<CResultDlg>(nullptr, host_, reportPath_);
        dlg_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    }

    void cleanup() { dlg_.reset(); }

    void showsGbkFileInWholeClientArea() {
        QCOMPARE(dlg_->windowTitle(), QStringLiteral("计算结果"));
        QVERIFY(dlg_->isModal());
        QVERIFY(dlg_->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(dlg_->view()->geometry(), dlg_->rect());
        const QString text = dlg_->view()->toPlainText();
        QVERIFY2(text.startsWith(QStringLiteral("螺栓群受力如下:\nN ＝ 100 kN")), qPrintable(text));
    }

    // The report's "color=…" styles show their colours.
    void showsTheReportsColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("brown footer") << QStringLiteral("使用") << QColor(QStringLiteral("brown"));
        QTest::newRow("green result") << QStringLiteral("最大") << QColor(QStringLiteral("green"));
        QTest::newRow("typed text untouched") << QStringLiteral("color=red") << QColor(Qt::black);
    }

    void showsTheReportsColours() {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        WriteGbk(reportPath_,
                 "<font style='font-size:13px;color=black;'>N ＝ color=red kN"
                 "<p><strong><font style='color=green;font-size:16px;'>最大</font></strong></font>"
                 "<p><font style='font-size:13px;color=Brown;'>使用</font>");
        dlg_->view()->Navigate(reportPath_);
        QTextCursor found = dlg_->view()->document()->find(text);
        QVERIFY(!found.isNull());
        QCOMPARE(found.charFormat().foreground().color(), colour);
    }

    void reloadsWhenRestoredNeverInALoop() {
        QSignalSpy navigated(dlg_->view(), &HtmlView::navigated);
        WriteGbk(reportPath_, "<p>第二份计算书");
        QVERIFY(!navigated.wait(300));  // no reload of its own
        dlg_->setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        QCOMPARE(navigated.count(), 0);
        dlg_->setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        QCOMPARE(navigated.count(), 1);
        QCOMPARE(dlg_->view()->toPlainText(), QStringLiteral("第二份计算书"));
        dlg_->repaint();
        QVERIFY(!navigated.wait(300));
    }

    void linkOpensInUsersBrowser() {
        UrlCatcher browser;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        HtmlView* view = dlg_->view();
        QTextCursor link = view->document()->find(QStringLiteral("青禾工坊"));
        QVERIFY(!link.isNull());
        link.setPosition(link.selectionStart() + 1);
        const QPoint at = view->cursorRect(link).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://qinghe.example.com/calc"))});
        QVERIFY(view->source().isEmpty());
        QVERIFY(view->toPlainText().startsWith(QStringLiteral("螺栓群受力如下")));
    }

    void contextMenuOffersChineseCommands() {
        const std::unique_ptr<QMenu> menu(contextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) texts << action->text();
        }
        QCOMPARE(texts, (QStringList{"复制", "全选", "打印…", "导出为 PDF…", "另存为 HTML…"}));
        QVERIFY(!menuAction(menu.get(), "复制")->isEnabled());

        menuAction(menu.get(), "全选")->trigger();
        const std::unique_ptr<QMenu> withSelection(contextMenu());
        QAction* copy = menuAction(withSelection.get(), "复制");
        QVERIFY(copy->isEnabled());
        copy->trigger();
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("螺栓群受力如下")));

        menuAction(withSelection.get(), "打印…")->trigger();
        QCOMPARE(host_.printRequests, 1);
    }

    void saveAsHtmlWritesReportBytes() {
        host_.saveFileName = dir_.filePath(QStringLiteral("saved.htm"));
        const std::unique_ptr<QMenu> menu(contextMenu());
        menuAction(menu.get(), "另存为 HTML…")->trigger();
        QVERIFY(host_.messages.isEmpty());
        QCOMPARE(Contents(host_.saveFileName), Contents(reportPath_));
    }

    void exportPdf() {
        host_.saveFileName = dir_.filePath(QStringLiteral("report.pdf"));
        const std::unique_ptr<QMenu> menu(contextMenu());
        menuAction(menu.get(), "导出为 PDF…")->trigger();
        QVERIFY(host_.messages.isEmpty());
        QVERIFY(Contents(host_.saveFileName).startsWith("%PDF"));
    }

    // The PDF shows the report at the sizes the screen shows: the header and
    // the footer, set in 13px, at 9.75 pt; the 16px result line at 12 pt; the
    // body's paragraphs in the window's 10 pt font; on an A4 page. pdftotext
    // gives each word's box, about 1.2 times its font's size (once 1/10 of it,
    // when px were taken as the PDF's 1200 dpi dots).
    void exportedPdfKeepsTheTextSizes_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<double>("points");
        QTest::newRow("header") << QStringLiteral("青禾工坊(") << 9.75;
        QTest::newRow("load echo") << QStringLiteral("螺栓群受力如下:") << 10.0;
        QTest::newRow("body line") << QStringLiteral("计算螺栓形心：") << 10.0;
        QTest::newRow("result line") << QStringLiteral("受剪力最大的螺栓为") << 12.0;
        QTest::newRow("footer") << QStringLiteral("当您已经完成螺栓内力计算后") << 9.75;
    }

    void exportedPdfKeepsTheTextSizes() {
        QFETCH(QString, words);
        QFETCH(double, points);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) QSKIP("pdftotext (poppler-utils, see tools/install-deps.sh) is not installed");

        vemo::CalcCase calcCase;
        calcCase.loads = {"100", "50", "20"};
        for (const vemo::BoltPoint bolt : {vemo::BoltPoint{0, 0}, {100, 0}, {0, 200}}) calcCase.bolts.Add(bolt);
        const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
        QCOMPARE(outcome.status, vemo::CalcOutcome::Status::Done);
        QFile report(reportPath_);
        QVERIFY(report.open(QIODevice::WriteOnly | QIODevice::Truncate));
        report.write(outcome.report.data(), qint64(outcome.report.size()));
        report.close();
        dlg_->view()->Navigate(reportPath_);

        host_.saveFileName = dir_.filePath(QStringLiteral("report.pdf"));
        const std::unique_ptr<QMenu> menu(contextMenu());
        menuAction(menu.get(), "导出为 PDF…")->trigger();
        QVERIFY(host_.messages.isEmpty());

        QProcess boxes;
        boxes.start(pdftotext, {QStringLiteral("-bbox"), host_.saveFileName, QStringLiteral("-")});
        QVERIFY(boxes.waitForFinished(30000));
        QCOMPARE(boxes.exitCode(), 0);
        const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
        static const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
        const QRegularExpressionMatch pageSize = page.match(html);
        QVERIFY(pageSize.hasMatch());
        QCOMPARE(qRound(pageSize.captured(1).toDouble()), 595);  // A4, in points
        QCOMPARE(qRound(pageSize.captured(2).toDouble()), 842);

        static const QRegularExpression word(
            QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"));
        double height = -1;
        for (QRegularExpressionMatchIterator it = word.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.captured(3).contains(words)) {
                height = match.captured(2).toDouble() - match.captured(1).toDouble();
                break;
            }
        }
        QVERIFY2(height > 0, qPrintable(words + QStringLiteral(" not in the PDF")));
        QVERIFY2(height > 0.9 * points && height < 1.6 * points, qPrintable(QString::number(height)));
    }

    void unwritableTargetIsReported() {
        host_.saveFileName = dir_.filePath(QStringLiteral("no-such-dir/saved.htm"));
        const std::unique_ptr<QMenu> menu(contextMenu());
        menuAction(menu.get(), "另存为 HTML…")->trigger();
        QCOMPARE(host_.messages.size(), 1);
        QVERIFY(host_.messages[0].startsWith(QStringLiteral("文件无法保存：")));
    }
};

QTEST_MAIN(ResultDlgTest)
#include "tst_result_dlg.moc"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <memory>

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

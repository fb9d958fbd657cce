/*
 * Drives the results window end to end against a report file written in GBK inside a temporary
 * directory, with a RecordingHost whose saveFileName the tests set and whose messages,
 * printRequests and suggestedPaths they read back. Before each test, init rewrites the report,
 * resets the host and opens a fresh window, and cleanup destroys it afterwards; tests that need
 * export info or a computed report replace dlg_ with their own. Commands are triggered from the
 * tool bar or from a freshly built context menu. The PDF checks run pdftotext and pdfinfo on the
 * output and are skipped when those tools are absent.
 */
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
#include <QToolBar>

#include <memory>

#include "vemo/calculation.h"
#include "vemo/project_block.h"
#include "vemo/gbk.h"
#include "results/html_view.h"
#include "recording_host.h"
#include "results/results_window.h"

using vemo::ui::CResultDlg;
using vemo::ui::HtmlView;

namespace {

// A short report with a line break, a full-width equals sign, a footer whose font style uses
// "color=" rather than CSS "color:", and one https link; tests look for its first line and the
// link's anchor text.
const char* const kReport =
    "<p>螺栓群受力如下:<br>N ＝ 100 kN<p><font style='font-size:13px;color=Brown;'>去"
    "<a href=https://qinghe.example.com/calc>青禾工坊</a>使用</font>";

// QVERIFY only returns from this void helper, so a failed open or encoding marks the test failed
// while the caller carries on.
void WriteGbk(const QString& path, const char* utf8) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The optional is checked before it is dereferenced; an empty one fails the test before any
    // bytes are written.
    const std::optional<std::string> gbk = vemo::EncodeGbk(utf8);
    QVERIFY(gbk);
    file.write(gbk->data(), qint64(gbk->size()));
}

// Writes the bytes as they stand, with no re-encoding, for report strings that come straight from
// Calculate.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An unopenable file gives an empty array, so a missing export shows up as a failed startsWith or
// contains check rather than as an error.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Stands in for the user's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to open, in order of arrival.
    QList<QUrl> opened;
public slots:
    // Found by name through QDesktopServices::setUrlHandler, so it must stay a slot for that
    // string lookup to succeed.
    void open(const QUrl& url) { opened << url; }
};

// Keeps one temporary directory and report path for the whole run, while the host and window are
// rebuilt for each test function.
class ResultDlgTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so files written by one test stay visible to later ones
    // unless removed.
    QTemporaryDir dir_;
    QString reportPath_;
    RecordingHost host_;
    // A test that assigns a new window here constructs it before the one from init is destroyed.
    std::unique_ptr<CResultDlg> dlg_;

    // Builds a new menu on each call, owned by the caller; its actions' enabled state is fixed
    // when it is built, which is why the copy check builds a second menu after selecting.
    QMenu* contextMenu() { return dlg_->view()->CreateContextMenu(); }
    // Matches the action text exactly, trailing ellipsis included; no match aborts the whole run
    // through qFatal instead of failing only this test.
    QAction* toolBarAction(const QString& text) {
        for (QAction* action : dlg_->toolBar()->actions()) {
            if (action->text() == text) return action;
        }
        qFatal("no tool bar action %s", qPrintable(text));
    }
    // Unlike toolBarAction, returns null when no action has the text.
    QAction* menuAction(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    }

private slots:
    // Test mode points QStandardPaths at test-only locations, so the run leaves the user's own
    // settings alone.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
        reportPath_ = dir_.filePath(QStringLiteral("quenby.htm"));
    }

    // The report is rewritten here because several tests overwrite it with content of their own.
    void init() {
        WriteGbk(reportPath_, kReport);
        // Resetting the host starts printRequests, messages and suggestedPaths from empty, which
        // the counts of exactly one rely on.
        host_ = RecordingHost{};
        // The three-argument form opens the window without any export info.
        dlg_ = std::make_unique<CResultDlg>(nullptr, host_, reportPath_);
        dlg_->show();
        // Waiting for exposure lets the layout settle before tests measure geometry.
        QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
    }

    void cleanup() { dlg_.reset(); }

    // The GBK bytes must decode back to the original text; toPlainText turns the <br> into a
    // newline, which the startsWith check expects.
    void showsGbkFileInWholeClientArea() {
        QCOMPARE(dlg_->windowTitle(), QStringLiteral("计算结果"));
        // Modeless, and above no other program's windows.
        QVERIFY(!dlg_->isModal());
        QVERIFY(!(dlg_->windowFlags() & Qt::WindowStaysOnTopHint));
        const QRect bar = dlg_->toolBar()->geometry();
        QCOMPARE(bar.topLeft(), QPoint(0, 0));
        // The view fills everything below the tool bar: for example, a 600 by 400 window with a 30
        // px bar gives a view at (0, 30) sized 600 by 370.
        QCOMPARE(dlg_->view()->geometry(), QRect(0, bar.height(), dlg_->width(), dlg_->height() - bar.height()));
        const QString text = dlg_->view()->toPlainText();
        QVERIFY2(text.startsWith(QStringLiteral("螺栓群受力如下:\nN ＝ 100 kN")), qPrintable(text));
    }

    // The report's "color=…" styles show their colours.
    void showsTheReportsColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("brown footer") << QStringLiteral("使用") << QColor(QStringLiteral("brown"));
        QTest::newRow("green result") << QStringLiteral("最大") << QColor(QStringLiteral("green"));
        // "color=red" appears here only as body text, so it must stay in the default black instead
        // of being read as a style.
        QTest::newRow("typed text untouched") << QStringLiteral("color=red") << QColor(Qt::black);
    }

    void showsTheReportsColours() {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // The black outer font wraps the green one, so "最大" checks that the inner style wins, and
        // "使用" comes from its own Brown paragraph.
        WriteGbk(reportPath_,
                 "<font style='font-size:13px;color=black;'>N ＝ color=red kN"
                 "<p><strong><font style='color=green;font-size:16px;'>最大</font></strong></font>"
                 "<p><font style='font-size:13px;color=Brown;'>使用</font>");
        // Navigate is needed because the window loaded the old report in init.
        dlg_->view()->Navigate(reportPath_);
        QTextCursor found = dlg_->view()->document()->find(text);
        QVERIFY(!found.isNull());
        // After find the cursor sits at the end of its selection, so charFormat gives the format
        // of the found text's last character.
        QCOMPARE(found.charFormat().foreground().color(), colour);
    }

    // The report changes on disk, yet the view must show it only once the window is restored from
    // minimised, and a later repaint must not load it again.
    void reloadsWhenRestoredNeverInALoop() {
        QSignalSpy navigated(dlg_->view(), &HtmlView::navigated);
        WriteGbk(reportPath_, "<p>第二份计算书");
        // wait returns false when no navigated signal arrives within 300 ms.
        QVERIFY(!navigated.wait(300));  // no reload of its own
        dlg_->setWindowState(Qt::WindowMinimized);
        // Lets the window-state change be delivered before counting.
        QCoreApplication::processEvents();
        QCOMPARE(navigated.count(), 0);
        dlg_->setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents();
        // Exactly one load on restore; a second would show a reload loop.
        QCOMPARE(navigated.count(), 1);
        QCOMPARE(dlg_->view()->toPlainText(), QStringLiteral("第二份计算书"));
        dlg_->repaint();
        QVERIFY(!navigated.wait(300));
    }

    void linkOpensInUsersBrowser() {
        UrlCatcher browser;
        // Routes https URLs to browser.open instead of the system browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        HtmlView* view = dlg_->view();
        QTextCursor link = view->document()->find(QStringLiteral("青禾工坊"));
        QVERIFY(!link.isNull());
        // Moving one character into the anchor keeps cursorRect on the link text rather than at
        // its left edge, where the click could land on the text before it.
        link.setPosition(link.selectionStart() + 1);
        const QPoint at = view->cursorRect(link).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // Unset before any comparison, because a failing QCOMPARE returns early and would leave
        // the handler in place for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://qinghe.example.com/calc"))});
        // The view's own source stays empty and its text unchanged, so the click did not navigate
        // inside the window.
        QVERIFY(view->source().isEmpty());
        QVERIFY(view->toPlainText().startsWith(QStringLiteral("螺栓群受力如下")));
    }

    void contextMenuOffersChineseCommands() {
        const std::unique_ptr<QMenu> menu(contextMenu());
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) texts << action->text();
        }
        QCOMPARE(texts, (QStringList{"复制", "全选", "打印…", "导出为 PDF…", "导出为 Word…", "另存为 HTML…"}));
        // With nothing selected, copy starts disabled.
        QVERIFY(!menuAction(menu.get(), "复制")->isEnabled());

        // Select all acts on the view, so only a menu built after it sees the selection.
        menuAction(menu.get(), "全选")->trigger();
        const std::unique_ptr<QMenu> withSelection(contextMenu());
        QAction* copy = menuAction(withSelection.get(), "复制");
        QVERIFY(copy->isEnabled());
        copy->trigger();
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("螺栓群受力如下")));

        menuAction(withSelection.get(), "打印…")->trigger();
        // Printing goes to the host, which counts it.
        QCOMPARE(host_.printRequests, 1);
    }

    // The tool bar offers the printing and every export, not only the
    // context menu.
    void toolBarOffersPrintingAndExports() {
        QStringList texts;
        // The 已过期 note stands hidden beside them while the report is current.
        for (QAction* action : dlg_->toolBar()->actions()) {
            // Only visible, non-separator actions are listed, so hidden entries do not change the
            // expected list.
            if (!action->isSeparator() && action->isVisible()) texts << action->text();
        }
        QCOMPARE(texts, (QStringList{"打印…", "导出为 PDF…", "导出为 Word…", "另存为 HTML…"}));
        toolBarAction(QStringLiteral("打印…"))->trigger();
        QCOMPARE(host_.printRequests, 1);
    }

    // The window is resized and maximised like any other, and the report
    // fills what it is given.
    void resizesAndReflows() {
        QVERIFY(dlg_->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Taken as an int, so the later comparison is on truncated widths.
        const int lineWidth = dlg_->view()->document()->textWidth();
        // Doubling the width should widen the layout width of the text, not only the widget.
        dlg_->resize(dlg_->width() * 2, dlg_->height() + 200);
        QCoreApplication::processEvents();
        const QRect bar = dlg_->toolBar()->geometry();
        QCOMPARE(bar.width(), dlg_->width());
        QCOMPARE(dlg_->view()->geometry(), QRect(0, bar.height(), dlg_->width(), dlg_->height() - bar.height()));
        QVERIFY(dlg_->view()->document()->textWidth() > lineWidth);
    }

    // Each export suggests a name beside the case file and adds its extension
    // to a name typed without one; a name with it keeps it.
    void exportsSuggestNamesAndAddExtensions_data() {
        // Rows cover a bare name that gains the extension, an upper-case ".PDF" that is kept,
        // ".html" accepted for HTML, and "v1.2", whose ".2" is not taken as an extension, so
        // ".htm" is still added.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("pdf") << "导出为 PDF…"
                             << "out"
                             << "out.pdf"
                             << "GJ-1.pdf";
        QTest::newRow("pdf upper") << "导出为 PDF…"
                                   << "out.PDF"
                                   << "out.PDF"
                                   << "GJ-1.pdf";
        QTest::newRow("word") << "导出为 Word…"
                              << "out"
                              << "out.odt"
                              << "GJ-1.odt";
        QTest::newRow("html") << "另存为 HTML…"
                              << "out"
                              << "out.htm"
                              << "GJ-1.htm";
        QTest::newRow("html long") << "另存为 HTML…"
                                   << "out.html"
                                   << "out.html"
                                   << "GJ-1.htm";
        QTest::newRow("html dotted") << "另存为 HTML…"
                                     << "v1.2"
                                     << "v1.2.htm"
                                     << "GJ-1.htm";
    }

    void exportsSuggestNamesAndAddExtensions() {
        QFETCH(QString, command);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, suggested);
        vemo::ui::ReportExportInfo info;
        info.baseName = QStringLiteral("GJ-1");
        // The five-argument form passes the directory in which suggested names are placed, next to
        // the base name from info.
        dlg_ = std::make_unique<CResultDlg>(nullptr, host_, reportPath_, info, dir_.path());
        dlg_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
        // The host returns this path as the name the user chose.
        host_.saveFileName = dir_.filePath(typed);
        toolBarAction(command)->trigger();
        QVERIFY2(host_.messages.isEmpty(), qPrintable(host_.messages.join('\n')));
        // value(0) gives an empty string when nothing was suggested, so the comparison fails
        // instead of indexing out of range.
        QCOMPARE(host_.suggestedPaths.value(0), dir_.filePath(suggested));
        QVERIFY(QFile::exists(dir_.filePath(written)));
        // Removed so later rows and tests, which share the directory, do not find a stale file.
        QVERIFY(QFile::remove(dir_.filePath(written)));
    }

    // The saved page declares its encoding, opens as a document and writes
    // its colours in CSS; the report file keeps its bytes.
    void savedHtmlIsAStandalonePage() {
        WriteGbk(reportPath_,
                 "<font style='font-size:13px;color=Brown;'>青禾</font><p>"
                 "<font style='color=red;font-size:16px;'>不满足要求</font>N ＝ color=red kN");
        // The bytes are taken before saving so the last check can prove the save leaves the report
        // file as it was.
        const QByteArray report = Contents(reportPath_);
        dlg_->view()->Navigate(reportPath_);
        host_.saveFileName = dir_.filePath(QStringLiteral("saved.htm"));
        toolBarAction(QStringLiteral("另存为 HTML…"))->trigger();
        QVERIFY(host_.messages.isEmpty());
        const QByteArray page = Contents(host_.saveFileName);
        QVERIFY2(page.startsWith("<!DOCTYPE html><html"), page.constData());
        QVERIFY(page.contains("<meta charset=\"gbk\">"));
        // The title is written in GBK, matching the declared charset.
        QVERIFY(page.contains("<title>" + *vemo::EncodeGbk("螺栓计算书") + "</title>"));
        // Inside the style attribute "color=red" is rewritten to CSS "color:red", while the same
        // text typed in the body is kept.
        QVERIFY(page.contains("style='color:red;font-size:16px;'>" + *vemo::EncodeGbk("不满足要求")));
        QVERIFY(page.contains("style='font-size:13px;color:Brown;'>"));
        QVERIFY(page.contains("N " + *vemo::EncodeGbk("＝") + " color=red kN"));  // typed text as typed
        QVERIFY(!page.contains("color=Brown"));
        QVERIFY(page.trimmed().endsWith("</body></html>"));
        QCOMPARE(Contents(reportPath_), report);
    }

    void exportedOdtIsAnOdfTextDocument() {
        host_.saveFileName = dir_.filePath(QStringLiteral("report.odt"));
        toolBarAction(QStringLiteral("导出为 Word…"))->trigger();
        QVERIFY(host_.messages.isEmpty());
        const QByteArray odt = Contents(host_.saveFileName);
        // "PK" is the zip local-header signature.
        QVERIFY(odt.startsWith("PK"));
        // The media type stands first and stored, as readers look for it.
        QCOMPARE(odt.mid(30, 8), QByteArray("mimetype"));
        // A zip local header is 30 bytes, so the name starts at 30 and, with no extra field, the
        // stored data starts at 30 + 8 = 38; the 39 bytes there are the whole media type,
        // uncompressed.
        QCOMPARE(odt.mid(38, 39), QByteArray("application/vnd.oasis.opendocument.text"));
        // The entries are stored, so their XML can be read here as it stands.
        for (const char* part : {"content.xml", "styles.xml", "meta.xml", "META-INF/manifest.xml"}) {
            QVERIFY2(odt.contains(part), part);
        }
        QVERIFY(odt.contains("<style:master-page style:name=\"Standard\" style:page-layout-name=\"A4\">"));
        QVERIFY(odt.contains("fo:page-width=\"21.001cm\" fo:page-height=\"29.7cm\""));
        QVERIFY(odt.contains("<text:page-number text:select-page=\"current\">1</text:page-number>"));
        QVERIFY(odt.contains("<text:page-count>1</text:page-count>"));
        // The Asian font is named explicitly, and no generic "Sans" family appears anywhere in the
        // package.
        QVERIFY(odt.contains(QStringLiteral("style:font-name-asian=\"宋体\"").toUtf8()));
        QVERIFY(!odt.contains("\"Sans\""));
        // The title, for a report that has none of its own.
        QVERIFY(odt.contains(QStringLiteral("<text:p text:style-name=\"Title\">螺栓计算书</text:p>").toUtf8()));
        QVERIFY(odt.contains(QStringLiteral("<dc:title>螺栓计算书</dc:title>").toUtf8()));
    }

    // The 计算书 of a case with its project block: the block in every page's
    // header, the summary table with borders and its heading row, the
    // sketch as a picture, the author and subject in the metadata.
    void exportedOdtOfASignedSheet() {
        vemo::CalcCase calcCase;
        for (int row = 0; row < 3; ++row) {
            // Three rows of two bolts, 80 apart in x and 70 apart in y, six bolts in all.
            for (int column = 0; column < 2; ++column) calcCase.bolts.Add({80.0 * column, 70.0 * row});
        }
        calcCase.combinations = {{"1.3D+1.5L", vemo::Situation::Persistent, {"10", "200", "30"}},
                                 {"1.0D+1.5W", vemo::Situation::Persistent, {"-40", "120", "60"}}};
        vemo::CapacityCheckInputs check;
        check.surface = vemo::FayingSurface::Grit;
        calcCase.check = check;
        // The block's fields come in a different order from the header line checked below, so the
        // header arranges them itself.
        calcCase.project = {"某办公楼", "GJ-1", "张工", "李工", "2026-12-17", "王工", "结施-12"};
        const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
        QCOMPARE(outcome.status, vemo::CalcOutcome::Status::Done);
        WriteBytes(reportPath_, QByteArray::fromStdString(outcome.report));
        // The export info is built from the project block with an empty first argument.
        dlg_ = std::make_unique<CResultDlg>(nullptr, host_, reportPath_, vemo::ui::ExportInfoFor({}, calcCase.project));
        dlg_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
        host_.saveFileName = dir_.filePath(QStringLiteral("signed.odt"));
        toolBarAction(QStringLiteral("导出为 Word…"))->trigger();
        QVERIFY(host_.messages.isEmpty());
        // Entries are stored, so decoding the whole package as UTF-8 lets the Chinese XML be
        // searched as text.
        const QString odt = QString::fromUtf8(Contents(host_.saveFileName));
        QVERIFY(odt.contains(
            QStringLiteral("<text:p text:style-name=\"Header\">工程名称：某办公楼　节点/构件编号：GJ-1　"
                           "图号：结施-12　设计：张工　校对：李工　审核：王工　日期：2026-12-17</text:p>")));
        QVERIFY(odt.contains(QStringLiteral("<table:table-header-rows><table:table-row>")));
        QVERIFY(odt.contains(QStringLiteral("fo:border=\"0.5pt solid #000000\"")));
        QVERIFY(odt.contains(QStringLiteral("<draw:image xlink:href=\"Pictures/picture1.png\"")));
        // Checked on the raw bytes, because the PNG signature is not valid UTF-8.
        QVERIFY(Contents(host_.saveFileName).contains("\x89PNG\r\n"));
        QVERIFY(odt.contains(QStringLiteral("<dc:creator>张工</dc:creator>")));
        QVERIFY(odt.contains(QStringLiteral("<dc:subject>螺栓群连接计算 – 某办公楼 GJ-1</dc:subject>")));
        // The 计算书 has its own title: no second one above it.
        QVERIFY(!odt.contains(QStringLiteral("text:style-name=\"Title\"")));
        QVERIFY(odt.contains(QStringLiteral("螺栓群连接计算书")));
        // Indices and powers keep their places.
        QVERIFY(odt.contains(QStringLiteral("style:text-position=\"sub 58%\"")));
        QVERIFY(odt.contains(QStringLiteral("style:text-position=\"super 58%\"")));
    }

    // The same PDF export, reached through the context menu instead of the tool bar.
    void exportPdf() {
        host_.saveFileName = dir_.filePath(QStringLiteral("report.pdf"));
        const std::unique_ptr<QMenu> menu(contextMenu());
        menuAction(menu.get(), "导出为 PDF…")->trigger();
        QVERIFY(host_.messages.isEmpty());
        // Every PDF starts with the "%PDF" header.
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
        // 13 px at 96 px per inch is 13 × 72 / 96 = 9.75 pt, and 16 px likewise gives 12 pt.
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
        // Skipped rather than failed, since the sizes can only be measured with pdftotext.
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
        // With -bbox, pdftotext writes HTML giving each word's box; "-" sends it to standard
        // output.
        boxes.start(pdftotext, {QStringLiteral("-bbox"), host_.saveFileName, QStringLiteral("-")});
        QVERIFY(boxes.waitForFinished(30000));
        QCOMPARE(boxes.exitCode(), 0);
        const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
        // The page element carries the page size in points.
        static const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
        const QRegularExpressionMatch pageSize = page.match(html);
        QVERIFY(pageSize.hasMatch());
        // 595 by 842 points is A4.
        QCOMPARE(qRound(pageSize.captured(1).toDouble()), 595);  // A4, in points
        QCOMPARE(qRound(pageSize.captured(2).toDouble()), 842);

        static const QRegularExpression word(
            QStringLiteral(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re"));
        double height = -1;
        for (QRegularExpressionMatchIterator it = word.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.captured(3).contains(words)) {
                // Height is yMax minus yMin of the first word containing the text; later matches
                // are ignored.
                height = match.captured(2).toDouble() - match.captured(1).toDouble();
                break;
            }
        }
        QVERIFY2(height > 0, qPrintable(words + QStringLiteral(" not in the PDF")));
        // Accepts heights from 0.9 to 1.6 times the point size: for 12 pt that is 10.8 to 19.2,
        // which a rendering at one tenth of the size would miss.
        QVERIFY2(height > 0.9 * points && height < 1.6 * points, qPrintable(QString::number(height)));
    }

    // A 36-bolt report with the check on, as a reviewer prints it: the title
    // and author in the PDF's metadata, every page headed by the title and
    // the project block and numbered "第 k 页 / 共 n 页" below, and no bolt's
    // lines split between two pages.
    void exportedPdfIsPagedForReview() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdftotext.isEmpty() || pdfinfo.isEmpty())
            QSKIP("poppler-utils (see tools/install-deps.sh) is not installed");

        vemo::CalcCase calcCase;
        calcCase.loads = {"100", "300", "150"};
        // Six rows of six bolts give the 36 headings counted at the end.
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 6; ++column) calcCase.bolts.Add({80.0 * column, 80.0 * row});
        }
        vemo::CapacityCheckInputs check;
        check.surface = vemo::FayingSurface::Grit;
        calcCase.check = check;
        const vemo::CalcOutcome outcome = vemo::Calculate(calcCase);
        QCOMPARE(outcome.status, vemo::CalcOutcome::Status::Done);
        QFile report(reportPath_);
        QVERIFY(report.open(QIODevice::WriteOnly | QIODevice::Truncate));
        report.write(outcome.report.data(), qint64(outcome.report.size()));
        report.close();

        // The last two fields are empty, so the page checks below look only for the five filled
        // fields.
        const vemo::ProjectBlock project{"某办公楼", "GJ-1", "张工", "李工", "2026-12-17", "", ""};
        dlg_ = std::make_unique<CResultDlg>(nullptr, host_, reportPath_, vemo::ui::ExportInfoFor({}, project));
        dlg_->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg_.get()));
        host_.saveFileName = dir_.filePath(QStringLiteral("paged.pdf"));
        toolBarAction(QStringLiteral("导出为 PDF…"))->trigger();
        QVERIFY(host_.messages.isEmpty());

        QProcess info;
        info.start(pdfinfo, {host_.saveFileName});
        QVERIFY(info.waitForFinished(30000));
        const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(infoText.contains(QStringLiteral("螺栓计算书 – 某办公楼 GJ-1")), qPrintable(infoText));
        static const QRegularExpression pagesLine(QStringLiteral(R"(Pages:\s+(\d+))"));
        // A missing Pages line gives 0, which then fails the check for at least two pages.
        const int pages = pagesLine.match(infoText).captured(1).toInt();
        QVERIFY2(pages >= 2, qPrintable(infoText));
        QProcess meta;
        // With -meta, pdfinfo prints the XMP metadata, where the author appears as a list item.
        meta.start(pdfinfo, {QStringLiteral("-meta"), host_.saveFileName});
        QVERIFY(meta.waitForFinished(30000));
        QVERIFY(QString::fromUtf8(meta.readAllStandardOutput()).contains(QStringLiteral("<rdf:li>张工</rdf:li>")));
        // The document information a reader's properties show: the author
        // (设计) and the subject beside the title.
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Author:\\s+张工\n"))), qPrintable(infoText));
        QVERIFY2(infoText.contains(QRegularExpression(QStringLiteral("Subject:\\s+螺栓群连接计算 – 某办公楼 GJ-1\n"))),
                 qPrintable(infoText));

        QProcess text;
        text.start(pdftotext, {host_.saveFileName, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        // pdftotext ends each page with a form feed, so splitting gives at least one entry per
        // page, plus a trailing empty one.
        const QStringList pageTexts = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
        QVERIFY(pageTexts.size() >= pages);
        static const QRegularExpression heading(QStringLiteral("计算第(\\d+)个螺栓"));
        QList<int> boltsSeen;
        for (int page = 0; page < pages; ++page) {
            // pdftotext leaves out the blanks between the words it finds.
            QString onPage = pageTexts[page];
            // Removes ASCII whitespace and the ideographic space U+3000, so the fields and page
            // numbers match without their blanks.
            onPage.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
            // For example, the first of 3 pages must read "第1页/共3页".
            QVERIFY2(onPage.contains(QStringLiteral("第%1页/共%2页").arg(page + 1).arg(pages)), qPrintable(onPage));
            for (const QString& field :
                 {QStringLiteral("工程名称：某办公楼"), QStringLiteral("节点/构件编号：GJ-1"),
                  QStringLiteral("设计：张工"), QStringLiteral("校对：李工"), QStringLiteral("日期：2026-12-17")}) {
                QVERIFY2(onPage.contains(field), qPrintable(field));
            }
            // From each bolt's heading to the next (or the page's end) stands
            // its whole block, down to its resultant.
            QList<qsizetype> starts;
            // Records where each bolt heading starts and which bolt number it names.
            for (QRegularExpressionMatchIterator it = heading.globalMatch(onPage); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                starts << match.capturedStart();
                boltsSeen << match.captured(1).toInt();
            }
            for (qsizetype i = 0; i < starts.size(); ++i) {
                // A block runs to the next heading, or to the page end for the last one.
                const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : onPage.size();
                const QString block = onPage.mid(starts[i], end - starts[i]);
                // Each block on the page, the last one included, must contain "1/2"; a bolt whose
                // lines ran onto the next page would fail on the page where its heading stands.
                QVERIFY2(block.contains(QStringLiteral("1/2")),
                         qPrintable(QStringLiteral("page %1: ").arg(page + 1) + block));
            }
        }
        // The heading count over all pages must be 36, so a bolt left out or headed twice fails.
        QCOMPARE(boltsSeen.size(), 36);
    }

    void unwritableTargetIsReported() {
        // The directory does not exist, so writing the file must fail.
        host_.saveFileName = dir_.filePath(QStringLiteral("no-such-dir/saved.htm"));
        const std::unique_ptr<QMenu> menu(contextMenu());
        menuAction(menu.get(), "另存为 HTML…")->trigger();
        // Exactly one message, starting with the save-failure prefix, reaches the host.
        QCOMPARE(host_.messages.size(), 1);
        QVERIFY(host_.messages[0].startsWith(QStringLiteral("文件无法保存：")));
    }
};

// QTEST_MAIN creates the QApplication that the widgets and the clipboard need.
QTEST_MAIN(ResultDlgTest)
#include "tst_results_window.moc"

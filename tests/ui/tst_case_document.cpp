// The main dialog's case files, coordinate lists and undo history, driven
// through its menu bar as a user drives it; files chosen and questions
// answered through the modal seam.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include <memory>

#include "main/bolt_group_dlg.h"
#include "main/bolt_group_dlg_ids.h"
#include "capacity_check_steps.h"
#include "document/document_texts.h"
#include "main/layout_area.h"
#include "main/quick_model_dlg.h"
#include "main/quick_model_dlg_ids.h"
#include "recording_host.h"
#include "vemo/case_file.h"
#include "vemo/coordinate_list.h"
#include "vemo/gbk.h"
#include "vemo/messages.h"
#include "vemo/number_format.h"

using vemo::CalcType;
using vemo::ui::CBoltGroupDlg;
using vemo::ui::SaveChoice;
namespace ids = vemo::ui::bolt_group_ids;
namespace qm = vemo::ui::quick_model_ids;
namespace texts = vemo::ui::texts;

namespace {

// Message constants and file names are UTF-8 byte strings, so they are converted before they are
// compared with QStrings.
QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Where file dialogs start before a file of their kind was chosen.
QString Documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

// Truncate lets a later row rewrite a file left by an earlier one, because dir_ lasts the whole
// run. A failed open is recorded by QVERIFY, which returns only from this helper.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A missing or unreadable file reads as empty bytes, so a comparison with saved contents fails
// instead of throwing.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Rows of "x<tab>y", as a spreadsheet copies them.
QString Spreadsheet(int count, int firstX = 0) {
    QString text;
    // X runs from firstX and Y cycles through 0 to 6, so no two rows repeat. For example,
    // Spreadsheet(100, 1) ends with the row "100\t1", since 99 % 7 is 1.
    for (int i = 0; i < count; ++i) text += QStringLiteral("%1\t%2\r\n").arg(firstX + i).arg(i % 7);
    return text;
}

}  // namespace

// One CBoltGroupDlg per test function, driven through its menus and keys. File choices, save
// questions and modal dialogs are answered through RecordingHost.
class CaseDocumentTest : public QObject {
    Q_OBJECT

private:
    // A single temporary folder for the whole run. It holds settings.ini and every case file, so
    // files persist from one test function to the next.
    QTemporaryDir dir_;
    // Recreated and cleared in init, so recent files and last folders start empty in each test,
    // yet survive a dialog rebuilt within the same test.
    std::unique_ptr<QSettings> settings_;
    RecordingHost host_;
    std::unique_ptr<CBoltGroupDlg> dlg_;

    const vemo::ui::MainMenu& menu() const { return dlg_->menu(); }
    QUndoStack& history() const { return dlg_->document().undoStack(); }
    // The bolt table. Its columns 1 and 2 hold the X and Y text.
    QTreeWidget* list() const { return dlg_->controlAs<QTreeWidget>(ids::kBoltList); }
    QLineEdit* field(int id) const { return dlg_->controlAs<QLineEdit>(id); }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Each row as "x,y" in the table's three-decimal text, for example "1.000,2.000".
    QStringList rows() const {
        QStringList shown;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list()->topLevelItem(i);
            shown << item->text(1) + ',' + item->text(2);
        }
        return shown;
    }
    // Everything the case file keeps, as the window shows it.
    QString shownCase() const {
        // An empty table leaves only the leading space, so a new case reads " shear high-strength
        // N= V= M=".
        return rows().join(' ') + (dlg_->IsDlgButtonChecked(ids::kTypeRight) ? " tension" : " shear") +
               (dlg_->IsDlgButtonChecked(ids::kOrdinary) ? " ordinary" : " high-strength") +
               " N=" + field(ids::kN)->text() + " V=" + field(ids::kV)->text() + " M=" + field(ids::kM)->text();
    }
    // The same, as the document holds it.
    QString documentCase() const {
        // Coordinates go through FormatFixed3, which produces the same three-decimal text as the
        // table. Equal strings from shownCase and documentCase therefore mean the widgets and the
        // document agree.
        const vemo::CalcCase& held = dlg_->document().calcCase();
        QStringList points;
        for (const vemo::BoltPoint& bolt : held.bolts.points()) {
            points << QString::fromStdString(vemo::FormatFixed3(bolt.x) + ',' + vemo::FormatFixed3(bolt.y));
        }
        return points.join(' ') + (held.type == CalcType::Tension ? " tension" : " shear") +
               (held.kind == vemo::BoltKind::Ordinary ? " ordinary" : " high-strength") +
               " N=" + QString::fromStdString(held.loads.n) + " V=" + QString::fromStdString(held.loads.v) +
               " M=" + QString::fromStdString(held.loads.m);
    }
    // The shortcut is sent to the focused table, not to a line edit, so it reaches the window's
    // own undo, redo or save actions; a focused field handles Ctrl+Z and Ctrl+V on its own text.
    void ctrl(Qt::Key key) {
        list()->setFocus();
        QTest::keyClick(list(), key, Qt::ControlModifier);
    }
    void click(int id) { QTest::mouseClick(dlg_->button(id), Qt::LeftButton); }
    // The coordinates are set with setText and committed by the Add button, which the dialog
    // records as one step.
    void addBolt(const QString& x, const QString& y) {
        field(ids::kX)->setText(x);
        field(ids::kY)->setText(y);
        click(ids::kAdd);
    }
    // Typed as a user types, so that the field reports an edit: key by key,
    // or committed by the input method as a Chinese one does full-width digits.
    void typeLoad(int id, const QString& text) {
        field(id)->setFocus();
        field(id)->selectAll();
        // Text that survives a Latin-1 round trip is typed key by key. Full-width digits such as
        // "１００" fail that test and are sent as an input-method commit instead. selectAll first
        // makes either way replace the whole field.
        if (text == QLatin1String(text.toLatin1())) {
            QTest::keyClicks(field(id), text);
            return;
        }
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(field(id), &committed);
    }
    // The paste goes through the menu action, not a keypress, so the focused widget does not
    // matter.
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        menu().pasteCoordinates->trigger();
    }
    void quickModel(const QStringList& values) {
        // The host calls onModal when a dialog runs modally. The four values fill rows, columns,
        // row spacing and column spacing, in that order, and values must hold at least four items.
        host_.onModal = [values](QDialog& dialog) {
            auto* quick = qobject_cast<vemo::ui::CQuickModelDlg*>(&dialog);
            QVERIFY(quick);
            const int fieldIds[] = {qm::kRows, qm::kColumns, qm::kRowSpacing, qm::kColumnSpacing};
            for (int i = 0; i < 4; ++i) quick->controlAs<QLineEdit>(fieldIds[i])->setText(values[i]);
            quick->OnApply();
        };
        click(ids::kQuickModel);
        // Cleared again so that a later modal dialog is not answered by this lambda.
        host_.onModal = nullptr;
    }
    void saveAs(const QString& target) {
        // The host returns saveFileName as the file the user chose. An empty name cancels the save
        // dialog.
        host_.saveFileName = target;
        menu().saveAs->trigger();
    }
    void open(const QString& source) {
        // The host returns openFileName as the file the user picked in the open dialog.
        host_.openFileName = source;
        menu().open->trigger();
    }
    // A file dragged from a file manager and let go over the drawing.
    void dropFile(const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        // The drag-enter must be accepted before a drop is sent, as in a real drag. Both events go
        // to the dialog at the centre of the drawing area's geometry.
        const QPoint over = dlg_->control(ids::kLayout)->geometry().center();
        QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dlg_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dlg_.get(), &drop);
    }
    void makeDialog() {
        // settings_ is passed in so recent files and last folders persist when a test rebuilds the
        // dialog. Waiting for the window to become active lets focus and keyboard shortcuts work.
        dlg_ = std::make_unique<CBoltGroupDlg>(host_, nullptr, settings_.get());
        dlg_->show();
        QVERIFY(QTest::qWaitForWindowActive(dlg_.get()));
    }
    void runSteps(const QStringList& steps);

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir_.isValid());
    }

    void init() {
        settings_ = std::make_unique<QSettings>(path("settings.ini"), QSettings::IniFormat);
        settings_->clear();
        host_ = RecordingHost{};
        makeDialog();
    }

    void cleanup() {
        // The dialog is destroyed before the settings object it was given.
        dlg_.reset();
        settings_.reset();
    }

    // The menu bar sits where a window's menu sits; the template keeps its
    // dialog-unit layout below it.
    void menuBarAboveTheTemplate() {
        // The template is laid out in dialog units: 308 by 335 overall, plus the menu bar's
        // height. Every control is shifted down by that height, so the bar does not cover it.
        const vemo::ui::DialogUnits units(dlg_->font());
        const int barHeight = menu().bar->height();
        QVERIFY(barHeight > 0);
        QCOMPARE(menu().bar->geometry(), QRect(0, 0, dlg_->width(), barHeight));
        QCOMPARE(dlg_->size(), units.ToPixels(0, 0, 308, 335).size() + QSize(0, barHeight));
        QCOMPARE(dlg_->control(ids::kCalculate)->geometry(), units.ToPixels(10, 316, 28, 14).translated(0, barHeight));
        QCOMPARE(dlg_->control(ids::kShearPicture)->geometry().topLeft(), QPoint(0, barHeight));
        QCOMPARE(dlg_->control(ids::kBoltList)->geometry(), units.ToPixels(191, 98, 110, 84).translated(0, barHeight));
    }

    void menuTextsAndShortcuts_data() {
        QTest::addColumn<QString>("menu");
        // A "-" entry stands for a separator; other entries hold the text, then a tab and the
        // shortcut when there is one.
        QTest::addColumn<QStringList>("entries");  // text, then the shortcut if any
        QTest::newRow("file") << "文件(&F)"
                              << QStringList{"新建(&N)\tCtrl+N",
                                             "打开(&O)…\tCtrl+O",
                                             "保存(&S)\tCtrl+S",
                                             "另存为(&A)…\tCtrl+Shift+S",
                                             "-",
                                             "最近打开的文件(&R)",
                                             "-",
                                             "导入坐标(&I)…",
                                             "导出坐标(&E)…",
                                             "-",
                                             "批量验算(&B)…",
                                             "-",
                                             "退出(&X)"};
        QTest::newRow("edit")
            << "编辑(&E)"
            << QStringList{"撤销(&U)\tCtrl+Z", "重做(&R)\tCtrl+Y", "-", "粘贴坐标(&P)\tCtrl+V", "-", "承载力验算(&C)…",
                           "计算书信息(&I)…",  "荷载组合(&L)…"};
        QTest::newRow("view") << "视图(&V)" << QStringList{"显示结果(&R)"};
        QTest::newRow("help") << "帮助(&H)" << QStringList{"关于 Vemo(&A)…"};
    }

    void menuTextsAndShortcuts() {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        QMenu* found = nullptr;
        // Menus are found by their title text. PortableText keeps the shortcut text the same on
        // every platform.
        for (QAction* title : this->menu().bar->actions()) {
            if (title->text() == menu) found = title->menu();
        }
        QVERIFY(found);
        QStringList shown;
        for (const QAction* action : found->actions()) {
            const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
            shown << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + (shortcut.isEmpty() ? QString() : '\t' + shortcut));
        }
        QCOMPARE(shown, entries);
    }

    void helpMenuOpensTheAboutBox() {
        menu().about->trigger();
        // The About command must open a modal dialog with this title, recorded by the host.
        QCOMPARE(host_.modalTitles, QStringList{QStringLiteral("关于 Vemo")});
    }

    void titleNamesTheFileAndMarksChanges() {
        // "[*]" is where Qt places the unsaved-changes mark. The title starts with the file name,
        // or the untitled text when there is none.
        const QString caption = QStringLiteral("[*] - 螺栓群内力计算 V2.0（2026年12月）");
        QCOMPARE(dlg_->windowTitle(), Utf8(texts::kUntitled) + caption);
        QVERIFY(!dlg_->isWindowModified());
        addBolt("1", "2");
        QVERIFY(dlg_->isWindowModified());
        // Save As adds .json, and an untitled case is suggested as Documents/untitled.json. Undo
        // after the save marks the window modified again, and redo clears the mark, so the saved
        // state follows the undo history.
        saveAs(path("frame"));  // the suffix is added
        QCOMPARE(dlg_->windowTitle(), QStringLiteral("frame.json") + caption);
        QVERIFY(!dlg_->isWindowModified());
        QCOMPARE(host_.suggestedPaths, QStringList{Documents() + '/' + Utf8(texts::kUntitled) + ".json"});
        QVERIFY(QFile::exists(path("frame.json")));
        menu().undo->trigger();
        QVERIFY(dlg_->isWindowModified());
        menu().redo->trigger();
        QVERIFY(!dlg_->isWindowModified());
    }

    // A layout saved and opened again gives the same report, byte for byte.
    void savedLayoutReopensToTheSameReport() {
        QString coordinates;
        // kMaxBolts points written with 17 significant digits, so a saved file must keep full
        // double precision. For example, i = 13 gives X = 3 * 75.5 + 13 / 7.0 and Y = 1 * 80.0 /
        // 3.0.
        for (int i = 0; i < vemo::kMaxBolts; ++i) {
            coordinates += QStringLiteral("%1\t%2\n")
                               .arg(i % 10 * 75.5 + i / 7.0, 0, 'g', 17)
                               .arg(i / 10 * 80.0 / 3.0, 0, 'g', 17);
        }
        paste(coordinates);
        QCOMPARE(dlg_->document().calcCase().bolts.size(), vemo::kMaxBolts);
        click(ids::kTypeRight);
        click(ids::kOrdinary);
        // Full-width digits go through the input-method path of typeLoad.
        typeLoad(ids::kN, "１００");
        typeLoad(ids::kV, "50");
        typeLoad(ids::kM, "20.5");
        click(ids::kCalculate);
        const std::string report = dlg_->lastReport();
        QVERIFY(!report.empty());
        const QString before = shownCase();

        saveAs(path("hundred.json"));
        menu().newFile->trigger();
        // The case was just saved, so New asks nothing and leaves an empty case.
        QCOMPARE(shownCase(), QStringLiteral(" shear high-strength N= V= M="));
        open(path("hundred.json"));
        QCOMPARE(shownCase(), before);
        QVERIFY(!dlg_->isWindowModified());
        click(ids::kCalculate);
        QVERIFY(dlg_->lastReport() == report);
        // Neither New nor Open asked a question, because the work was never left modified.
        QCOMPARE(host_.questions, QStringList{});
    }

    // 打开 is undone with the file it opened: the title names the file
    // before again, and 保存 never writes the previous table into the file
    // that was opened.
    void undoOfOpenGivesBackTheFileBefore_data() {
        // When the work before was a saved file, Ctrl+S after the undo writes to that file without
        // a dialog; untitled work asks for a name instead.
        QTest::addColumn<bool>("savedBefore");  // the work before was a saved file, else untitled
        QTest::newRow("untitled work before") << false;
        QTest::newRow("a saved file before") << true;
    }

    void undoOfOpenGivesBackTheFileBefore() {
        QFETCH(bool, savedBefore);
        const QString opened = path("thirty-six.json");
        // A grid of 6 rows and 6 columns at 80 mm spacing, which opens as 36 bolts.
        WriteFile(opened, R"({"N": "100", "grid": {"rows": "6", "columns": "6", "rowSpacing": "80",
                  "columnSpacing": "80"}})");
        const QByteArray openedBytes = ReadFile(opened);
        addBolt("1", "1");
        addBolt("2", "2");
        if (savedBefore) saveAs(path("two.json"));
        const QString titleBefore = dlg_->windowTitle();
        // Answers the unsaved-changes question, which is asked only when the work before is
        // modified.
        host_.saveChoice = SaveChoice::Discard;
        open(opened);
        QCOMPARE(rows().size(), 36);
        QVERIFY(dlg_->windowTitle().startsWith(QStringLiteral("thirty-six.json")));
        QVERIFY(!dlg_->isWindowModified());

        // Undoing the open restores the two earlier bolts and the title they had. The window is
        // modified only if that work had never been saved.
        ctrl(Qt::Key_Z);
        QCOMPARE(rows(), (QStringList{"1.000,1.000", "2.000,2.000"}));
        QCOMPARE(dlg_->windowTitle(), titleBefore);
        QCOMPARE(dlg_->isWindowModified(), !savedBefore);
        host_.saveFileName.clear();  // a save dialog, if one is asked, is cancelled
        host_.fileDialogs.clear();
        ctrl(Qt::Key_S);
        // In both cases the opened file keeps its bytes. Either the earlier file receives the two
        // bolts, or a Save As dialog is asked for and cancelled.
        QCOMPARE(ReadFile(opened), openedBytes);
        if (savedBefore) {
            QCOMPARE(host_.fileDialogs, QStringList{});
            QCOMPARE(vemo::ParseCase(ReadFile(path("two.json")).toStdString()).bolts.size(), 2);
        } else {
            QCOMPARE(host_.fileDialogs, QStringList{Utf8(texts::kSaveAsCaption)});
        }

        // Redo opens it again, unchanged.
        ctrl(Qt::Key_Y);
        QCOMPARE(rows().size(), 36);
        QVERIFY(dlg_->windowTitle().startsWith(QStringLiteral("thirty-six.json")));
        QVERIFY(!dlg_->isWindowModified());
    }

    // 另存为 renames the file of the steps before it too: undo then 保存
    // writes the new file, and the old one keeps what it had.
    void undoAfterSaveAsKeepsTheNewName() {
        // The second Save As renames the document. After the undo, the title keeps second.json and
        // Save writes the one remaining bolt there, while first.json keeps the bytes it was saved
        // with.
        addBolt("1", "1");
        saveAs(path("first.json"));
        const QByteArray first = ReadFile(path("first.json"));
        addBolt("2", "2");
        saveAs(path("second.json"));
        menu().undo->trigger();
        QVERIFY(dlg_->windowTitle().startsWith(QStringLiteral("second.json")));
        QVERIFY(dlg_->isWindowModified());
        menu().save->trigger();
        QCOMPARE(ReadFile(path("first.json")), first);
        QCOMPARE(vemo::ParseCase(ReadFile(path("second.json")).toStdString()).bolts.size(), 1);
        QVERIFY(!dlg_->isWindowModified());
    }

    // Every command of the menus leaves the controls showing exactly the
    // document's case.
    void documentAndWidgetsAgreeAfterEveryMenuCommand_data() {
        // Step words as runSteps reads them. Each row strings together commands whose order
        // matters, such as undoing across New and Open.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("file commands") << QStringList{
            "add 1 1",  "right", "N 100", "saveas a.json", "new",  "open a.json", "undo", "redo",
            "ordinary", "save",  "undo",  "undo",          "redo", "new",         "undo", "recent 0"};
        QTest::newRow("coordinates") << QStringList{"paste", "import", "undo", "export", "redo", "M 7",
                                                    "undo",  "paste",  "undo", "undo",   "redo"};
        QTest::newRow("table commands") << QStringList{
            "add 1 1", "add 2 2", "select 0", "modify 5 5", "quick 2 2 80 80", "undo", "deleteall", "undo", "select 1",
            "delete",  "undo",    "redo",     "redo"};
        QTest::newRow("about and exit cancelled")
            << QStringList{"add 3 3", "about", "exit", "ordinary", "undo", "undo"};
        QTest::newRow("every control and the results") << QStringList{
            "add 0 0",   "add 100 0", "V 50",         "calculate",       "N 10",      "calculate",     "undo",
            "calculate", "results",   "results",      "right",           "calculate", "left",          "calculate",
            "ordinary",  "calculate", "highstrength", "calculate",       "check",     "calculate",     "undo",
            "calculate", "paste",     "calculate",    "quick 2 2 80 80", "calculate", "saveas b.json", "calculate",
            "new",       "calculate", "undo",         "calculate",       "redo"};
    }

    void documentAndWidgetsAgreeAfterEveryMenuCommand() {
        QFETCH(QStringList, steps);
        // Every "open" in a row picks points.csv, because openFileName is set once here. Choosing
        // Cancel makes Exit on a modified case keep the window, which the last check relies on.
        WriteFile(path("points.csv"), "X,Y\r\n10,20\r\n30,40\r\n");
        host_.openFileName = path("points.csv");
        host_.saveChoice = SaveChoice::Cancel;  // 退出 with changes stays
        bool resultsStand = false;              // a run's results stand until any input changes
        for (const QString& step : steps) {
            // Messages are counted before each step, so a refused calculation can be recognised by
            // the message it added.
            const qsizetype messages = host_.messages.size();
            runSteps({step});
            QCOMPARE(shownCase(), documentCase());
            QCOMPARE(list()->topLevelItemCount(), dlg_->document().calcCase().bolts.size());
            // A calculation's results stand only if it added no message. Showing the results,
            // About, "saveas b.json" and Export leave earlier results standing, and any other step
            // clears them.
            if (step == "calculate") {
                resultsStand = host_.messages.size() == messages;  // a refused run shows none
            } else if (step != "results" && step != "about" && step != "saveas b.json" && step != "export") {
                resultsStand = false;
            }
            QVERIFY2(dlg_->results().has_value() == resultsStand, qPrintable(step));
            if (resultsStand) {
                // Standing results must hold one force for each bolt currently in the case.
                QCOMPARE(static_cast<int>(dlg_->results()->forces.size()), dlg_->document().calcCase().bolts.size());
            }
        }
        QVERIFY(dlg_->isVisible());
    }

    // Each kind of file dialog starts where a file of its kind was last
    // chosen, in this run and the next; at first in the user's documents.
    void fileDialogsStartInTheLastFolderOfTheirKind() {
        // The open and import dialogs each have their own last folder. In the first run both start
        // in Documents. The second Open starts in cases and the second Import in points; an empty
        // openFileName cancels that import.
        QVERIFY(QDir().mkpath(path("cases")));
        QVERIFY(QDir().mkpath(path("points")));
        WriteFile(path("cases/a.json"), R"({"bolts": [[0, 0]]})");
        WriteFile(path("points/p.csv"), "1,2\n");
        open(path("cases/a.json"));
        host_.openFileName = path("points/p.csv");
        menu().importCoordinates->trigger();
        host_.saveChoice = SaveChoice::Discard;  // the import's change is let go
        open(path("cases/a.json"));
        host_.openFileName.clear();
        menu().importCoordinates->trigger();
        QCOMPARE(host_.openDirectories, (QStringList{Documents(), Documents(), path("cases"), path("points")}));

        dlg_.reset();
        // Only the host is reset here, not settings_, so the rebuilt dialog must restore both
        // folders from the settings file. Save As then suggests the untitled name inside cases.
        host_ = RecordingHost{};
        makeDialog();
        menu().open->trigger();
        menu().importCoordinates->trigger();
        QCOMPARE(host_.openDirectories, (QStringList{path("cases"), path("points")}));
        menu().saveAs->trigger();
        QCOMPARE(host_.suggestedPaths, QStringList{path("cases") + '/' + Utf8(texts::kUntitled) + ".json"});
    }

    void pasteCoordinates_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("expectedRows");
        QTest::addColumn<QString>("message");

        // Each row pastes onto a table that already holds 0,0. Rows split on tabs, commas or
        // blanks, and the message counts only the bolts added.
        QTest::newRow("tabs, commas and blanks")
            << "1\t2\n3,4\n5 6" << QStringList{"0.000,0.000", "1.000,2.000", "3.000,4.000", "5.000,6.000"}
            << "已添加3个螺栓。";
        // The heading is row 1 and is skipped. Row 2 repeats the existing 0,0 and row 4 repeats
        // row 3, so only 7,8 is added.
        QTest::newRow("duplicates skipped") << "X\tY\n0\t0\n7\t8\n7\t8" << QStringList{"0.000,0.000", "7.000,8.000"}
                                            << "已添加1个螺栓。第2、4行与已有螺栓重合，已跳过。";
        QTest::newRow("a bad row changes nothing")
            << "1 2\n3 4 5" << QStringList{"0.000,0.000"} << "第2行不是X、Y两个数：“3 4 5”。未添加任何螺栓。";
        // Spreadsheet(100, 1) has no duplicates, but with 0,0 already in the table its row 100
        // would be the 101st bolt. The whole paste is then refused.
        QTest::newRow("past 100 bolts changes nothing") << Spreadsheet(100, 1) << QStringList{"0.000,0.000"}
                                                        << "第100行将是第101个螺栓，超过上限100个。未添加任何螺栓。";
        QTest::newRow("nothing to paste") << "" << QStringList{"0.000,0.000"} << Utf8(vemo::kMsgCoordinatesNone);
    }

    void pasteCoordinates() {
        QFETCH(QString, clipboard);
        QFETCH(QStringList, expectedRows);
        QFETCH(QString, message);
        addBolt("0", "0");
        const int steps = history().count();
        paste(clipboard);
        QCOMPARE(rows(), expectedRows);
        QCOMPARE(host_.messages, QStringList{message});
        // A paste that adds anything is exactly one undo step, and a refused paste adds none.
        QCOMPARE(history().count(), steps + (expectedRows.size() > 1 ? 1 : 0));
    }

    // Ctrl+V pastes coordinates where no field takes it for its own text.
    void ctrlVPastesIntoTheFocusedFieldElseCoordinates() {
        QApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4"));
        field(ids::kX)->setFocus();
        // With the X field focused, Ctrl+V pastes into the field's own text and leaves the
        // document with no bolts.
        QTest::keyClick(field(ids::kX), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!field(ids::kX)->text().isEmpty());
        QCOMPARE(dlg_->document().calcCase().bolts.size(), 0);
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(rows(), (QStringList{"1.000,2.000", "3.000,4.000"}));
    }

    // Ctrl+Z in a field undoes that field's typing; elsewhere the last step.
    void ctrlZInAFieldActsOnItsText() {
        addBolt("1", "1");
        typeLoad(ids::kN, "100");
        // Ctrl+Z in the field clears the typed 100 and leaves the bolt. Pressed in the table, it
        // undoes the add.
        QTest::keyClick(field(ids::kN), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field(ids::kN)->text(), QString());
        QCOMPARE(rows(), QStringList{"1.000,1.000"});
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rows(), QStringList{});
    }

    void undoAndRedo_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");

        // Each row runs its steps from an empty case and compares the result with shownCase.
        QTest::newRow("undo after delete all brings the table back")
            << QStringList{"add 1 1", "add 2 2", "deleteall", "undo"}
            << "1.000,1.000 2.000,2.000 shear high-strength N= V= M=";
        QTest::newRow("redo deletes all again")
            << QStringList{"add 1 1", "deleteall", "undo", "redo"} << " shear high-strength N= V= M=";
        QTest::newRow("modify and delete")
            << QStringList{"add 1 1", "add 2 2", "select 0", "modify 5 5", "select 1", "delete", "undo", "undo"}
            << "1.000,1.000 2.000,2.000 shear high-strength N= V= M=";
        // A quick model of 1 row by 2 columns at 100 mm column spacing replaces the table with 0,0
        // and 100,0. Undo brings back 9,9.
        QTest::newRow("quick modeling") << QStringList{"add 9 9", "quick 1 2 10 100", "undo"}
                                        << "9.000,9.000 shear high-strength N= V= M=";
        QTest::newRow("quick modeling redone") << QStringList{"add 9 9", "quick 1 2 10 100", "undo", "redo"}
                                               << "0.000,0.000 100.000,0.000 shear high-strength N= V= M=";
        QTest::newRow("paste") << QStringList{"paste", "add 9 9", "undo", "undo"} << " shear high-strength N= V= M=";
        QTest::newRow("type and kind") << QStringList{"right", "ordinary", "undo"} << " tension high-strength N= V= M=";
        QTest::newRow("type and kind twice")
            << QStringList{"right", "ordinary", "undo", "undo"} << " shear high-strength N= V= M=";
        // typeLoad selects all before typing, so "N 1005" replaces the field. Both edits merge
        // into one step, and one undo clears N.
        QTest::newRow("typing in one field is one step")
            << QStringList{"N 100", "N 1005", "undo"} << " shear high-strength N= V= M=";
        // Moving focus away closes the step, so the undo reverts only 250 and N returns to 100.
        QTest::newRow("leaving the field ends the step")
            << QStringList{"N 100", "leave", "N 250", "undo"} << " shear high-strength N=100 V= M=";
        QTest::newRow("each field its own step")
            << QStringList{"N 1", "M 3", "undo"} << " shear high-strength N=1 V= M=";
        // After "add 3 3" there is nothing left to redo, so the undone 2,2 never returns.
        QTest::newRow("new step drops the redo") << QStringList{"add 1 1", "add 2 2", "undo", "add 3 3", "redo"}
                                                 << "1.000,1.000 3.000,3.000 shear high-strength N= V= M=";
    }

    void undoAndRedo() {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        runSteps(steps);
        QCOMPARE(shownCase(), expected);
        // The table row count and the tension radio must agree with the document too, not only the
        // summary text.
        QCOMPARE(dlg_->document().calcCase().bolts.size(), list()->topLevelItemCount());
        QCOMPARE(dlg_->document().calcCase().type == CalcType::Tension, dlg_->IsDlgButtonChecked(ids::kTypeRight));
    }

    // The drawing follows an undone or redone table as it follows any change.
    void undoRedrawsTheLayout() {
        addBolt("0", "0");
        addBolt("100", "0");
        click(ids::kDeleteAll);
        auto* area = dlg_->controlAs<vemo::ui::LayoutArea>(ids::kLayout);
        QSignalSpy drawn(area, &vemo::ui::LayoutArea::drawn);
        menu().undo->trigger();
        // Undo starts the drawing's timer rather than drawing at once. The test then waits up to 2
        // s for LayoutArea::drawn.
        QVERIFY(dlg_->IsLayoutTimerPending());
        QVERIFY(drawn.wait(2000));
        QVERIFY(!menu().redo->text().isEmpty());
        // The undo and redo texts name the steps they would act on next: the second add, and the
        // delete-all.
        QCOMPARE(menu().undo->text(), QStringLiteral("撤销添加螺栓(&U)"));
        QCOMPARE(menu().redo->text(), QStringLiteral("重做全删(&R)"));
    }

    void undoOfOpenBringsBackTheWork() {
        // Opening a file is itself an undo step. Undoing it restores the discarded work, and the
        // add is then the next step to undo.
        WriteFile(path("other.json"), R"({"N": "5", "bolts": [[10, 20]]})");
        addBolt("1", "1");
        host_.saveChoice = SaveChoice::Discard;
        open(path("other.json"));
        QCOMPARE(shownCase(), QStringLiteral("10.000,20.000 shear high-strength N=5 V= M="));
        menu().undo->trigger();
        QCOMPARE(shownCase(), QStringLiteral("1.000,1.000 shear high-strength N= V= M="));
        QCOMPARE(menu().undo->text(), QStringLiteral("撤销添加螺栓(&U)"));
    }

    // A file that cannot be opened is named with what is wrong; the work stays.
    void badFileLeavesTheWorkUntouched_data() {
        // A null byte array leaves the file unwritten, so the open meets a missing file.
        QTest::addColumn<QByteArray>("content");  // null: no such file
        QTest::addColumn<QString>("reason");

        QTest::newRow("no such file") << QByteArray() << "无法读取文件（";
        QTest::newRow("damaged JSON") << QByteArray("{\n  \"N\": \"1\",\n  \"bolts\": [[0, 0], [1,") << "第3行第";
        // 100 repeats plus the last point make 101 bolts, one over the limit.
        QTest::newRow("101 bolts") << ("{\"bolts\": [" + QByteArray("[0, 0], ").repeated(100) + "[1, 1]]}")
                                   << "bolts：共有101个螺栓，最多100个";
        QTest::newRow("newer version") << QByteArray(R"({"format": "vemo-case", "version": 4, "plates": []})")
                                       << "未知的键“plates”（文件为第4版格式";
        QTest::newRow("not a case") << QByteArray("[1, 2]") << Utf8(vemo::kCaseMsgNotObject);
        // 8 * 1024 * 1024 + 1 = 8388609 bytes of spaces, which the open is expected to refuse as
        // too large.
        QTest::newRow("far too large") << QByteArray(8 * 1024 * 1024 + 1, ' ') << Utf8(texts::kMsgFileTooLarge);
    }

    void badFileLeavesTheWorkUntouched() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString file = path("bad.json");
        // Removed first because dir_ persists and an earlier row may have written bad.json.
        QFile::remove(file);
        if (!content.isNull()) WriteFile(file, content);
        addBolt("1", "2");
        typeLoad(ids::kN, "30");
        const QString before = shownCase();
        const QString title = dlg_->windowTitle();
        host_.saveChoice = SaveChoice::Discard;
        open(file);
        QCOMPARE(host_.messages.size(), 1);
        // The message starts with the not-opened text, the native path and a separator, then each
        // row's reason.
        const QString expectedHead =
            Utf8(texts::kMsgNotOpened) + QDir::toNativeSeparators(file) + Utf8(texts::kFileFaultSeparator);
        QVERIFY2(host_.messages[0].startsWith(expectedHead + reason), qPrintable(host_.messages[0]));
        QCOMPARE(shownCase(), before);
        QCOMPARE(dlg_->windowTitle(), title);
        QVERIFY(dlg_->isWindowModified());
        // This test has opened or saved nothing successfully, so the recent-files menu stays
        // disabled.
        QVERIFY(!dlg_->menu().recentMenu->isEnabled());
    }

    void unsavedChangesAreOffered_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("stillThere");  // the dialog stays open, or the work stays shown
        QTest::addColumn<bool>("saved");

        // Each way of leaving or replacing the work is tried with Save, Discard and Cancel.
        // stillThere expects the window to stay open when closing, or the bolt to stay shown after
        // New or a drop.
        for (const QString how : {"close", "escape", "exit", "new", "drop"}) {
            QTest::addRow("%s, save", qPrintable(how)) << how << int(SaveChoice::Save) << false << true;
            QTest::addRow("%s, discard", qPrintable(how)) << how << int(SaveChoice::Discard) << false << false;
            QTest::addRow("%s, cancel", qPrintable(how)) << how << int(SaveChoice::Cancel) << true << false;
        }
    }

    void unsavedChangesAreOffered() {
        QFETCH(QString, how);
        QFETCH(int, choice);
        QFETCH(bool, stillThere);
        QFETCH(bool, saved);
        const QString other = path("dropped.json");
        WriteFile(other, R"({"bolts": [[5, 5]]})");
        const QString target = path("work.json");
        QFile::remove(target);
        addBolt("1", "1");
        host_.saveChoice = SaveChoice(choice);
        // The work is untitled, so Save asks for a file name and the host answers with work.json.
        host_.saveFileName = target;

        if (how == "close") dlg_->close();
        // Escape in a field must lead to the same question as closing the window.
        if (how == "escape") QTest::keyClick(field(ids::kX), Qt::Key_Escape);
        if (how == "exit") menu().exit->trigger();
        if (how == "new") menu().newFile->trigger();
        if (how == "drop") {
            dropFile(other);
            // QTRY_COMPARE polls until the question is asked, because the drop may be handled
            // after the event has returned.
            QTRY_COMPARE(host_.questions.size(), 1);
        }

        QCOMPARE(host_.questions, QStringList{QStringLiteral("是否保存对“无标题”的更改？")});
        QCOMPARE(QFile::exists(target), saved);
        const bool closing = how == "close" || how == "escape" || how == "exit";
        if (closing) QCOMPARE(dlg_->isVisible(), stillThere);
        if (!closing) QCOMPARE(rows() == QStringList{"1.000,1.000"}, stillThere);
        // A saved file must hold the single bolt that was added.
        if (saved) QCOMPARE(vemo::ParseCase(ReadFile(target).toStdString()).bolts.size(), 1);
    }

    void nothingIsAskedWithoutChanges() {
        addBolt("1", "1");
        // Undo returns to the unmodified state, so closing asks nothing.
        menu().undo->trigger();
        dlg_->close();
        QVERIFY(!dlg_->isVisible());
        QVERIFY(host_.questions.isEmpty());
    }

    void recentFilesAreKeptInTheSettings() {
        for (const char* name : {"a.json", "b.json"}) {
            // The bolt's X is the history count: 0 for a.json and 1 for b.json, because Save As
            // adds no undo step. The two files therefore differ.
            addBolt(QString::number(history().count()), "0");
            saveAs(path(name));
        }
        QCOMPARE(menu().recentMenu->actions().size(), 2);
        // The newest file comes first, numbered with an accelerator, and each tooltip shows the
        // full native path.
        QCOMPARE(menu().recentMenu->actions()[0]->text(), QStringLiteral("&1 b.json"));
        QCOMPARE(menu().recentMenu->actions()[1]->toolTip(), QDir::toNativeSeparators(path("a.json")));

        // The next run offers them too, and opens them.
        dlg_.reset();
        makeDialog();
        QCOMPARE(menu().recentMenu->actions().size(), 2);
        // In the rebuilt dialog, index 1 is a.json. Opening it moves it to the top.
        menu().recentMenu->actions()[1]->trigger();
        QCOMPARE(rows(), QStringList{"0.000,0.000"});
        QCOMPARE(menu().recentMenu->actions()[0]->text(), QStringLiteral("&1 a.json"));

        // A file that has gone is said so, and leaves the list.
        QVERIFY(QFile::remove(path("b.json")));
        // Index 1 is now the deleted b.json. The failed open shows one message and drops the file
        // from both the menu and the recentFiles setting.
        menu().recentMenu->actions()[1]->trigger();
        QCOMPARE(host_.messages.size(), 1);
        QCOMPARE(menu().recentMenu->actions().size(), 1);
        QCOMPARE(settings_->value("recentFiles").toStringList(), QStringList{path("a.json")});
    }

    void importReadsSpreadsheetFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expectedRows");

        QTest::newRow("UTF-8 CSV with heading")
            << QByteArray("\xEF\xBB\xBFX,Y\r\n1,2\r\n-3.5,4\r\n") << QStringList{"1.000,2.000", "-3.500,4.000"};
        QTest::newRow("GBK CSV as Chinese Windows saves it")
            << QByteArray::fromStdString(*vemo::EncodeGbk("X坐标,Y坐标\r\n１,２\r\n")) << QStringList{"1.000,2.000"};
        QTest::newRow("UTF-16 text as Excel saves it")
            << QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(u"x\ty\r\n5\t6\r\n"), 2 * 10)
            << QStringList{"5.000,6.000"};
    }

    void importReadsSpreadsheetFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expectedRows);
        WriteFile(path("points.csv"), content);
        host_.openFileName = path("points.csv");
        menu().importCoordinates->trigger();
        QCOMPARE(rows(), expectedRows);
        QCOMPARE(host_.messages.size(), 1);
        QVERIFY2(host_.messages[0].startsWith(QStringLiteral("导入“points.csv”：已添加")),
                 qPrintable(host_.messages[0]));
        // An import is one undo step, so a single undo empties the table again.
        menu().undo->trigger();
        QCOMPARE(rows(), QStringList{});
    }

    void exportWritesCsvThatReadsBack() {
        paste(QStringLiteral("0.1\t-0\n1e-7\t33.25\n"));
        // Saving as plate.json makes Export suggest plate.csv next to it. The name chosen without
        // a suffix is given .csv.
        saveAs(path("plate.json"));
        host_.saveFileName = path("plate-points");
        menu().exportCoordinates->trigger();
        QCOMPARE(host_.suggestedPaths.last(), path("plate.csv"));
        const QByteArray csv = ReadFile(path("plate-points.csv"));
        // The file must be exactly what WriteCoordinateCsv produces: a UTF-8 BOM, a heading with
        // units, -0 kept, and 1e-7 written as 1e-07.
        QCOMPARE(csv, QByteArray::fromStdString(vemo::WriteCoordinateCsv(dlg_->document().calcCase().bolts)));
        QVERIFY(csv.startsWith("\xEF\xBB\xBFX(mm),Y(mm)\r\n0.1,-0\r\n1e-07,33.25\r\n"));
    }

    void exportOfNoBoltsWritesNothing() {
        // With no bolts, Export shows a message and never opens a file dialog.
        menu().exportCoordinates->trigger();
        QCOMPARE(host_.messages, QStringList{Utf8(vemo::kMsgNoBolts)});
        QVERIFY(host_.fileDialogs.isEmpty());
    }

    void saveThatFailsKeepsTheChanges() {
        addBolt("1", "1");
        // A folder with the target's name makes the write fail. The document then keeps no file
        // path and stays modified.
        QVERIFY(QDir().mkpath(path("taken.json")));
        saveAs(path("taken.json"));
        QCOMPARE(host_.messages.size(), 1);
        QVERIFY(host_.messages[0].startsWith(Utf8(texts::kMsgFileNotSaved)));
        QVERIFY(dlg_->isWindowModified());
        QCOMPARE(dlg_->document().filePath(), QString());
        // Closing then offers to save again; cancelling the file dialog keeps the window.
        host_.saveChoice = SaveChoice::Save;
        host_.saveFileName.clear();
        dlg_->close();
        QVERIFY(dlg_->isVisible());
    }

    void droppedCoordinateListIsImported() {
        WriteFile(path("drop.txt"), "10 20\n30 40\n");
        dropFile(path("drop.txt"));
        // QTRY_COMPARE polls until the drop's import has filled the table, since the drop may be
        // handled after the event returns.
        QTRY_COMPARE(rows(), (QStringList{"10.000,20.000", "30.000,40.000"}));
    }
};

// Each step is split on spaces, and its first word selects one action; a step whose first word
// matches nothing does nothing. The checks are separate ifs, not else-ifs, but no two share a
// word, so each step runs at most one action.
void CaseDocumentTest::runSteps(const QStringList& steps) {
    for (const QString& step : steps) {
        const QStringList words = step.split(' ');
        if (words[0] == "add") addBolt(words[1], words[2]);
        if (words[0] == "select") {
            QTreeWidgetItem* item = list()->topLevelItem(words[1].toInt());
            // Clicks the centre of the item's rectangle in viewport coordinates. The index must
            // name an existing row.
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
        }
        if (words[0] == "modify") {
            field(ids::kX)->setText(words[1]);
            field(ids::kY)->setText(words[2]);
            click(ids::kModify);
        }
        if (words[0] == "delete") click(ids::kDelete);
        if (words[0] == "deleteall") click(ids::kDeleteAll);
        if (words[0] == "quick") quickModel(words.mid(1));
        // Every "paste" step adds the same two points, 1,2 and 3,4.
        if (words[0] == "paste") paste(QStringLiteral("1 2\n3 4"));
        if (words[0] == "right") click(ids::kTypeRight);
        if (words[0] == "ordinary") click(ids::kOrdinary);
        if (words[0] == "N") typeLoad(ids::kN, words[1]);
        if (words[0] == "M") typeLoad(ids::kM, words[1]);
        if (words[0] == "leave") list()->setFocus();
        if (words[0] == "saveas") saveAs(path(qPrintable(words[1])));
        if (words[0] == "save") menu().save->trigger();
        if (words[0] == "new") menu().newFile->trigger();
        if (words[0] == "open") open(path(qPrintable(words[1])));
        if (words[0] == "recent") menu().recentMenu->actions().at(words[1].toInt())->trigger();
        if (words[0] == "import") menu().importCoordinates->trigger();
        if (words[0] == "export") {
            // Export always writes export.csv in dir_.
            host_.saveFileName = path("export.csv");
            menu().exportCoordinates->trigger();
        }
        if (words[0] == "about") menu().about->trigger();
        if (words[0] == "exit") menu().exit->trigger();
        if (words[0] == "V") typeLoad(ids::kV, words[1]);
        if (words[0] == "left") click(ids::kTypeLeft);
        if (words[0] == "highstrength") click(ids::kHighStrength);
        if (words[0] == "calculate") click(ids::kCalculate);
        if (words[0] == "results") dlg_->showResultsAction()->trigger();
        if (words[0] == "check") {
            // 承载力验算… from the edit menu, turned on with its first choices.
            host_.onModal = [](QDialog& dialog) {
                auto* check = qobject_cast<vemo::ui::CCapacityCheckDlg*>(&dialog);
                QVERIFY(check);
                capacity_check_steps::Act(*check, {"check on"});
                QTest::mouseClick(check->button(vemo::ui::capacity_check_ids::kOk), Qt::LeftButton);
            };
            for (QAction* action : menu().editMenu->actions()) {
                if (action->text() == QStringLiteral("承载力验算(&C)…")) action->trigger();
            }
            host_.onModal = nullptr;
        }
        if (words[0] == "undo") menu().undo->trigger();
        if (words[0] == "redo") menu().redo->trigger();
    }
}

QTEST_MAIN(CaseDocumentTest)
#include "tst_case_document.moc"

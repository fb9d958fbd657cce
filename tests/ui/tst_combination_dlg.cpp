/*
 * Drives the combination table dialog, its paste preview and the main bolt-group dialog through Qt
 * Test, checking each result as plain text. A RecordingHost stands in for the application: init
 * points its onModal at whichever of onTable_ or onPreview_ matches the dialog type, so a test
 * sets a callback, performs the action that opens the dialog, then clears the callback. The
 * RowText helpers flatten rows to "name|situation|N|V|M" strings so whole tables compare as string
 * lists. Each test gets a fresh host, a temporary directory and an ini-backed QSettings, created
 * in init and dropped in cleanup.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

#include "main/bolt_group_dlg.h"
#include "main/bolt_group_dlg_ids.h"
#include "check/capacity_check_settings.h"
#include "combinations/combination_dlg.h"
#include "combinations/combination_paste_dlg.h"
#include "combinations/load_case_page.h"
#include "recording_host.h"
#include "results/results_window.h"

using namespace vemo;
using vemo::ui::CBoltGroupDlg;
using vemo::ui::CCombinationDlg;
using vemo::ui::CCombinationPasteDlg;
namespace main_ids = vemo::ui::bolt_group_ids;

// Registers CombinationTable with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(vemo::CombinationTable)

namespace {

// A row as "name|situation|N|V|M", the situation as the table names it.
QString RowText(const LoadCombination& row) {
    // Empty fields leave adjacent bars: a row with no name whose N is 5 and whose V and M are
    // empty reads "|非抗震|5||".
    return QStringList{QString::fromStdString(row.name), QString::fromUtf8(SituationText(row.situation)),
                       QString::fromStdString(row.loads.n), QString::fromStdString(row.loads.v),
                       QString::fromStdString(row.loads.m)}
        .join('|');
}

// Keeps the rows' order; an empty vector gives an empty list, which is what the delete-all case
// expects.
QStringList RowTexts(const std::vector<LoadCombination>& rows) {
    QStringList texts;
    for (const LoadCombination& row : rows) texts << RowText(row);
    return texts;
}

// Fills the LoadCombination aggregate in its order: name, situation, then N, V and M. Rows are
// Persistent unless a situation is passed.
LoadCombination Row(const char* name, const char* n, const char* v, const char* m,
                    Situation situation = Situation::Persistent) {
    return {name, situation, {n, v, m}};
}

// Sets only the rows, so gamma0, allRows and the load cases keep CombinationTable's defaults.
CombinationTable Table(std::vector<LoadCombination> rows) {
    CombinationTable table;
    table.rows = std::move(rows);
    return table;
}

template <class T>
T* Child(QWidget& parent, const char* name) {
    // findChild searches all descendants by object name; when none matches it returns null and
    // logs the name, so a wrong name shows in the test output.
    T* child = parent.findChild<T*>(QLatin1String(name));
    if (!child) qWarning("no child %s", name);
    return child;
}

// A check box is clicked on its box: a box stretched by its layout has room
// beside its text that does not take clicks.
void Tick(QCheckBox* box) {
    // A failed QVERIFY here records the failure and returns from this helper only.
    QVERIFY(box);
    // Six pixels from the left edge lands on the indicator, at half the box's height.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Clicks the centre of the button found by its object name.
void Click(QWidget& parent, const char* name) {
    auto* button = Child<QAbstractButton>(parent, name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types into a cell as the user does: selects it, types, confirms with Enter.
void TypeInCell(QTableWidget* table, int row, int column, const QString& text) {
    // The cell must be current before F2, because F2 opens the editor on the current cell.
    table->setCurrentCell(row, column);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    // With the editor open, the table's focus widget is that editor, a QLineEdit for these cells.
    QWidget* editor = table->focusWidget();
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    // Selecting all makes the insert replace the cell's old text instead of adding to it.
    line->selectAll();
    // What an input method commits (QTest types ASCII keys only).
    line->insert(text);
    // Return commits the editor's text to the item, which is how the dialog sees the change.
    QTest::keyClick(line, Qt::Key_Return);
}

// The spreadsheet the tests paste: compression positive, with a header.
const char* const kSpreadsheet =
    "组合\t工况\tN(压为正)\tV\tM\r\n"
    "1.3D+1.5L\t非抗震\t38\t57\t76\r\n"
    "1.0D+1.5W1\t非抗震\t-40\t15\t-110\r\n"
    "1.2GE+1.3Eh\t抗震\t12.5\t20\t30\r\n";

// The shared document's T1 load cases, as a spreadsheet copies them.
const char* const kT1Cases =
    "工况\t类型\tN\tV\tM\r\n"
    "D\tG\t-20\t30\t40\r\n"
    "L\tQr\t-8\t12\t16\r\n"
    "W1\tW\t40\t-10\t-100\r\n"
    "W2\tW\t-6\t4\t12\r\n";

}  // namespace

// Every test builds its dialogs on the stack and reaches their widgets by object name; all modal
// dialogs go through host_, never through a real event loop.
class CombinationDlgTest : public QObject {
    Q_OBJECT

private:
    // Collects the messages, modal titles and save file name the dialogs ask for; init replaces it
    // with a fresh one.
    RecordingHost host_;
    std::unique_ptr<QTemporaryDir> dir_;
    // Points at an ini file in dir_, so the main dialog reads and writes settings only inside the
    // temporary directory.
    std::unique_ptr<QSettings> settings_;
    // What the user does in each kind of dialog shown modally.
    std::function<void(CCombinationDlg&)> onTable_;
    std::function<void(CCombinationPasteDlg&)> onPreview_;

    // Pastes text into the dialog, choosing in the preview: the columns to
    // negate ("N", "V", "M"), the unit indexes and whether to append.
    void paste(CCombinationDlg& dialog, const QString& text, const QStringList& negate, int forceUnit, int momentUnit,
               bool append, QString* previewError = nullptr) {
        // The lambda captures the arguments by reference, so it is valid only while PasteText
        // runs; onPreview_ is cleared straight after for that reason.
        onPreview_ = [&](CCombinationPasteDlg& shown) {
            for (const QString& column : negate) {
                // Builds the box's name from the column, for example "negateN".
                Tick(Child<QCheckBox>(shown, qPrintable("negate" + column)));
            }
            Child<QComboBox>(shown, "forceUnit")->setCurrentIndex(forceUnit);
            Child<QComboBox>(shown, "momentUnit")->setCurrentIndex(momentUnit);
            if (append) Tick(Child<QCheckBox>(shown, "appendRows"));
            // The error is read before OK, while the preview still shows what it read.
            if (previewError) *previewError = Child<QLabel>(shown, "pasteError")->text();
            auto* ok = Child<QAbstractButton>(shown, "pasteOk");
            // With a refused paste the OK button is disabled and is not clicked, so nothing
            // reaches the table; the typo case depends on this.
            if (ok->isEnabled()) QTest::mouseClick(ok, Qt::LeftButton);
        };
        // PasteText opens the preview modally through the host, which calls onPreview_ before this
        // returns.
        dialog.PasteText(text);
        onPreview_ = nullptr;
    }

    // The load cases of the shared document's T1, pasted into the 荷载工况 tab.
    void pasteCases(CCombinationDlg& dialog) {
        // The load case page sits inside the combination dialog and is found by its object name.
        auto* page = Child<ui::LoadCasePage>(dialog, "loadCasePage");
        QVERIFY(page);
        // Accepts the preview as it opens: no negation, default units, table replaced.
        onPreview_ = [](CCombinationPasteDlg& shown) { Click(shown, "pasteOk"); };
        page->PasteText(QString::fromUtf8(kT1Cases));
        onPreview_ = nullptr;
        // All four of T1's cases must be read; later tests count on D, L, W1 and W2 being there.
        QCOMPARE(page->cases().size(), std::size_t(4));
    }

private slots:
    // Test mode sends QStandardPaths lookups to test locations for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        // A fresh host drops the messages and titles of the test before.
        host_ = RecordingHost{};
        onTable_ = nullptr;
        onPreview_ = nullptr;
        // The casts pick the callback by the shown dialog's type, so one hook serves both dialogs.
        host_.onModal = [this](QDialog& shown) {
            if (auto* preview = qobject_cast<CCombinationPasteDlg*>(&shown); preview && onPreview_)
                onPreview_(*preview);
            if (auto* table = qobject_cast<CCombinationDlg*>(&shown); table && onTable_) onTable_(*table);
        };
        dir_ = std::make_unique<QTemporaryDir>();
        // The settings file lives in this test's own temporary directory.
        settings_ = std::make_unique<QSettings>(dir_->filePath(QStringLiteral("vemo.ini")), QSettings::IniFormat);
    }

    void cleanup() {
        // The settings go first so the QSettings object is gone before the directory holding its
        // file is removed.
        settings_.reset();
        dir_.reset();
    }

    // The buttons beside the table, on the row selected.
    void rowCommands_data() {
        // Each step runs in order against the same dialog; "select 2" makes the second row
        // current.
        QTest::addColumn<QStringList>("steps");  // "select k" (1-based), "none", or a button's object name
        QTest::addColumn<QStringList>("names");  // the rows' names after them, in order

        // With row 1 current, a blank row goes in at index 1, between A and B.
        QTest::newRow("add after the current row")
            << QStringList{"select 1", "addRow"} << QStringList{"A", "", "B", "C"};
        // With no current row the blank row goes at the end.
        QTest::newRow("add with no row current") << QStringList{"none", "addRow"} << QStringList{"A", "B", "C", ""};
        QTest::newRow("delete the current row") << QStringList{"select 2", "deleteRows"} << QStringList{"A", "C"};
        QTest::newRow("move up") << QStringList{"select 3", "moveUp"} << QStringList{"A", "C", "B"};
        // C moves from index 2 to 1, then to 0, one place per click.
        QTest::newRow("move up twice") << QStringList{"select 3", "moveUp", "moveUp"} << QStringList{"C", "A", "B"};
        QTest::newRow("move down") << QStringList{"select 1", "moveDown"} << QStringList{"B", "A", "C"};
        QTest::newRow("the last row does not move down")
            << QStringList{"select 3", "moveDown"} << QStringList{"A", "B", "C"};
        // Each delete removes the row that is current after the one before, until the table is
        // empty.
        QTest::newRow("delete all rows one by one")
            << QStringList{"select 1", "deleteRows", "deleteRows", "deleteRows"} << QStringList{};
    }

    void rowCommands() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, names);
        // B is Seismic and A and C Persistent, so a mix-up of situations in a move would show.
        const CombinationTable initial =
            Table({Row("A", "1", "2", "3"), Row("B", "4", "5", "6", Situation::Seismic), Row("C", "7", "8", "9")});
        CCombinationDlg dialog(initial, host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* table = Child<QTableWidget>(dialog, "combinationTable");
        QVERIFY(table);
        for (const QString& step : steps) {
            if (step == "none") {
                // Minus one for both row and column clears the current cell.
                table->setCurrentCell(-1, -1);
            } else if (step.startsWith("select ")) {
                // The step's number is 1-based, hence the minus one.
                table->setCurrentCell(step.section(' ', 1).toInt() - 1, 0);
            } else {
                Click(dialog, qPrintable(step));
            }
        }
        QStringList shown;
        // Reads the rows back through table(), then checks that the widget holds as many rows.
        for (const LoadCombination& row : dialog.table().rows) shown << QString::fromStdString(row.name);
        QCOMPARE(shown, names);
        QCOMPARE(table->rowCount(), names.size());
        // Each row keeps its own loads and situation through the moves.
        for (const LoadCombination& row : dialog.table().rows) {
            // Both checks fire only for rows still present, so deleted rows are simply skipped.
            if (row.name == "B") QCOMPARE(RowText(row), QStringLiteral("B|抗震|4|5|6"));
            if (row.name == "C") QCOMPARE(RowText(row), QStringLiteral("C|非抗震|7|8|9"));
        }
    }

    // In-cell editing: the name, the loads and the situation of a row.
    void editsCells() {
        // One unnamed row, so the test types its name.
        CCombinationDlg dialog(Table({Row("", "1", "2", "3")}), host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* table = Child<QTableWidget>(dialog, "combinationTable");
        // Columns are name 0, situation 1, N 2, V 3 and M 4; the situation is a combo box, not
        // typed.
        TypeInCell(table, 0, 0, QStringLiteral("1.3D+1.5L"));
        TypeInCell(table, 0, 2, QStringLiteral("-38"));
        // Full-width digits are kept as typed; the table stores the text and checks numbers only
        // at OK.
        TypeInCell(table, 0, 4, QStringLiteral("７６"));
        // Each row has its own situation combo box, found by its object name.
        auto* situation = Child<QComboBox>(dialog, "situation1");
        QVERIFY(situation);
        situation->setCurrentIndex(situation->findText(QStringLiteral("仅竖向地震")));
        // Index 2 of the gamma0 box is expected to come back as Gamma0::G1_1.
        Child<QComboBox>(dialog, "gamma0")->setCurrentIndex(2);
        Tick(Child<QCheckBox>(dialog, "allRows"));
        // table() reads the edited widgets back, including gamma0 and allRows.
        const CombinationTable edited = dialog.table();
        QCOMPARE(RowTexts(edited.rows), QStringList{QStringLiteral("1.3D+1.5L|仅竖向地震|-38|2|７６")});
        QCOMPARE(edited.gamma0, Gamma0::G1_1);
        QVERIFY(edited.allRows);
    }

    // OK takes only loads the calculation can read, and names the cell otherwise.
    void okRefusesWhatIsNotANumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");  // empty: accepted
        // An empty message means OK is accepted and no message is shown.
        QTest::newRow("a number") << "-12.5" << QString();
        QTest::newRow("empty is 0") << "" << QString();
        QTest::newRow("full-width digits") << "１２" << QString();
        // The message names the row (2nd) and the column (V) of the refused cell and quotes its
        // text.
        QTest::newRow("a typo") << "12a"
                                << "第2组荷载组合的V不是一个数：“12a”。每格只能填一个数（空格按0计）。";
        // 1e999 is past double's range, which gives a message of its own, unlike a typo.
        QTest::newRow("beyond range") << "1e999"
                                      << "第2组荷载组合的V超出了数值范围：“1e999”。";
    }

    void okRefusesWhatIsNotANumber() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        CCombinationDlg dialog(Table({Row("A", "1", "2", "3"), Row("B", "4", "5", "6")}), host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* table = Child<QTableWidget>(dialog, "combinationTable");
        // Cell (1, 3) is row B's V; the text is set directly, with no editor.
        table->item(1, 3)->setText(text);
        Click(dialog, "ok");
        // A refusal puts exactly one message through the host; acceptance puts none.
        QCOMPARE(host_.messages, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // On refusal the dialog stays open and the refused cell becomes current, row index 1,
        // column 3.
        if (!message.isEmpty()) {
            QVERIFY(dialog.isVisible());
            QCOMPARE(table->currentRow(), 1);
            QCOMPARE(table->currentColumn(), 3);
        }
    }

    // The preview's choices decide what is taken; nothing is taken from a refused paste.
    void pastesThroughThePreview_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("negate");
        // The force unit's index: 0 kN, 1 N.
        QTest::addColumn<int>("forceUnit");   // 0 kN, 1 N
        QTest::addColumn<int>("momentUnit");  // 0 kN·m, 1 kN·mm, 2 N·mm
        QTest::addColumn<bool>("append");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("error");

        const QStringList existing{"A|非抗震|1|2|3"};
        // Three rows after the skipped header, each N negated: 38 becomes -38, -40 becomes 40,
        // 12.5 becomes -12.5; the existing row A is replaced.
        QTest::newRow("header skipped, N negated, table replaced")
            << QString::fromUtf8(kSpreadsheet) << QStringList{"N"} << 0 << 0 << false
            << QStringList{"1.3D+1.5L|非抗震|-38|57|76", "1.0D+1.5W1|非抗震|40|15|-110", "1.2GE+1.3Eh|抗震|-12.5|20|30"}
            << QString();
        // The pasted row has no name and defaults to the persistent situation; A stays first.
        QTest::newRow("appended after the rows")
            << "5\t6\t7\n"
            << QStringList{} << 0 << 0 << true << (existing + QStringList{"|非抗震|5|6|7"}) << QString();
        // Newtons divide by 1000 and N·mm by 10^6: -38000 N is -38 kN and 76000000 N·mm is 76
        // kN·m.
        QTest::newRow("newtons and newton-millimetres")
            << "-38000\t57000\t76000000\n"
            << QStringList{} << 1 << 2 << false << QStringList{"|非抗震|-38|57|76"} << QString();
        // kN·mm divide by 1000, then M is negated: -3100 kN·mm is -3.1 kN·m, negated to 3.1.
        QTest::newRow("kilonewton-millimetres, M negated")
            << "1\t2\t-3100\n"
            << QStringList{"M"} << 0 << 1 << false << QStringList{"|非抗震|1|2|3.1"} << QString();
        QTest::newRow("a typo is named and nothing taken")
            << "1\t2\t3\n4\t5x\t6\n"
            << QStringList{} << 0 << 0 << false << existing << "第2行第2列（V）不是一个数：“5x”。未粘贴任何组合。";
    }

    void pastesThroughThePreview() {
        QFETCH(QString, text);
        QFETCH(QStringList, negate);
        QFETCH(int, forceUnit);
        QFETCH(int, momentUnit);
        QFETCH(bool, append);
        QFETCH(QStringList, rows);
        QFETCH(QString, error);
        // Starts from row A so that replacing, appending and refusing each leave a different
        // result.
        CCombinationDlg dialog(Table({Row("A", "1", "2", "3")}), host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString shownError;
        paste(dialog, text, negate, forceUnit, momentUnit, append, &shownError);
        // Exactly one modal, the preview, opens per paste.
        QCOMPARE(host_.modalTitles, QStringList{QStringLiteral("粘贴荷载组合")});
        QCOMPARE(shownError, error);
        QCOMPARE(RowTexts(dialog.table().rows), rows);
        // The widget's row count must match the rows read back.
        QCOMPARE(Child<QTableWidget>(dialog, "combinationTable")->rowCount(), rows.size());
    }

    // Ctrl+V anywhere on the tab pastes the clipboard through the preview.
    void ctrlVPastesTheClipboard() {
        CCombinationDlg dialog(Table({Row("A", "1", "2", "3")}), host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The clipboard holds one tab-separated row with no header.
        QGuiApplication::clipboard()->setText(QStringLiteral("4\t5\t6\n"));
        onPreview_ = [](CCombinationPasteDlg& shown) { Click(shown, "pasteOk"); };
        auto* add = Child<QAbstractButton>(dialog, "addRow");
        // Focus is on a button, not the table, to show Ctrl+V works anywhere on the tab.
        add->setFocus();
        QTest::keyClick(add, Qt::Key_V, Qt::ControlModifier);
        // The shortcut goes through the same preview as PasteText, so its title is recorded.
        QCOMPARE(host_.modalTitles, QStringList{QStringLiteral("粘贴荷载组合")});
        QCOMPARE(RowTexts(dialog.table().rows), QStringList{"|非抗震|4|5|6"});
    }

    // The preview says what it read before anything is taken.
    void previewShowsTheConvention() {
        // Built directly, not through the host, so it can be read without OK; it runs no modal
        // loop.
        CCombinationPasteDlg preview(QString::fromUtf8(kSpreadsheet), CCombinationPasteDlg::Kind::Combinations, 1,
                                     nullptr);
        // The note states the sign the table uses, tension positive, whatever the header said.
        QVERIFY(Child<QLabel>(preview, "signNote")->text().contains(QStringLiteral("N以拉为正")));
        // The summary gives the column count and names, the row count and the skipped header line.
        QCOMPARE(Child<QLabel>(preview, "pasteSummary")->text(),
                 QStringLiteral("识别为5列：名称、工况、N、V、M；共3组；已跳过标题行：组合  工况  N(压为正)  V  M"));
        auto* table = Child<QTableWidget>(preview, "pastePreview");
        // The N header names the sign and the unit, kN for the default force unit.
        QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("N（拉为正）\nkN"));
        // Before negation the cell shows the spreadsheet's own 38.
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("38"));
        Tick(Child<QCheckBox>(preview, "negateN"));
        // Ticking negateN changes the preview at once, before anything is taken.
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("-38"));
        // Rows are numbered by the lines they came from.
        QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("2"));
    }

    // The main dialog: the button and the menu open the table, OK applies
    // it as one step, the load fields edit its first row, the line under
    // them counts the rows.
    void mainDialogAppliesTheTableAsOneStep() {
        CBoltGroupDlg main(host_, nullptr, settings_.get());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The N field is found by its id, not an object name.
        auto* n = main.controlAs<QLineEdit>(main_ids::kN);
        QVERIFY(n);
        // N of 5 with empty V and M becomes the table's one row when the dialog opens.
        n->setText(QStringLiteral("5"));
        QUndoStack& stack = main.document().undoStack();
        // The undo stack's count before the dialog; applying must add exactly one step.
        const int steps = stack.count();

        onTable_ = [&](CCombinationDlg& dialog) {
            // The load fields are the table's one row.
            QCOMPARE(RowTexts(dialog.table().rows), QStringList{QStringLiteral("|非抗震|5||")});
            // Replaces the single row with the spreadsheet's three rows, N negated.
            paste(dialog, QString::fromUtf8(kSpreadsheet), {"N"}, 0, 0, false);
            Click(dialog, "ok");
        };
        // The callback runs while the table dialog is shown modally, so the table is applied
        // before Click returns.
        Click(main, "combinations");
        onTable_ = nullptr;

        const CalcCase& applied = main.document().calcCase();
        QCOMPARE(RowTexts(applied.combinations),
                 (QStringList{"1.3D+1.5L|非抗震|-38|57|76", "1.0D+1.5W1|非抗震|40|15|-110",
                              "1.2GE+1.3Eh|抗震|-12.5|20|30"}));
        // Once the table is applied the load fields' own texts are empty; the fields show the
        // first row instead.
        QCOMPARE(applied.loads, LoadTexts{});
        QCOMPARE(stack.count(), steps + 1);
        QCOMPARE(stack.undoText(), QStringLiteral("荷载组合"));
        // The N field shows the first row's N, -38.
        QCOMPARE(n->text(), QStringLiteral("-38"));
        auto* note = Child<QLabel>(main, "combinationNote");
        QCOMPARE(note->text(), QStringLiteral("共3组荷载组合"));

        // The N field edits the first row.
        n->setText(QStringLiteral("-39"));
        // Typing in N changes only the first row and keeps all three rows.
        QCOMPARE(main.document().calcCase().combinations.front().loads.n, std::string("-39"));
        QCOMPARE(main.document().calcCase().combinations.size(), std::size_t(3));

        // Two undos: first the typed N, then the applied table, back to no rows and N of 5.
        stack.undo();  // the typing
        stack.undo();  // the table
        QCOMPARE(main.document().calcCase().combinations.size(), std::size_t(0));
        QCOMPARE(n->text(), QStringLiteral("5"));
        QCOMPARE(note->text(), QString());
        // Redo brings back the table and the note with it.
        stack.redo();
        QCOMPARE(main.document().calcCase().combinations.size(), std::size_t(3));
        QCOMPARE(note->text(), QStringLiteral("共3组荷载组合"));

        // The 编辑 menu opens the same dialog.
        QAction* entry = nullptr;
        // Finds the edit menu's entry by its text, including the mnemonic and ellipsis.
        for (QAction* action : main.menu().editMenu->actions()) {
            if (action->text() == QStringLiteral("荷载组合(&L)…")) entry = action;
        }
        QVERIFY(entry);
        host_.modalTitles.clear();
        entry->trigger();
        // The entry opens the table dialog; with onTable_ cleared the host leaves it as it opens.
        QCOMPARE(host_.modalTitles, QStringList{QStringLiteral("荷载组合")});
        // Closed without OK: nothing changed.
        QCOMPARE(main.document().calcCase().combinations.size(), std::size_t(3));
    }

    // Opening the table and leaving it as it was changes nothing.
    void okOnAnUntouchedTableChangesNothing() {
        // The main dialog is never shown; opening the table works on a hidden dialog too.
        CBoltGroupDlg main(host_, nullptr, settings_.get());
        main.controlAs<QLineEdit>(main_ids::kN)->setText(QStringLiteral("5"));
        const CalcCase before = main.document().calcCase();
        const int steps = main.document().undoStack().count();
        // OK without any edit.
        onTable_ = [&](CCombinationDlg& shown) { Click(shown, "ok"); };
        Click(main, "combinations");
        // The applied case equals the one before, and no undo step was pushed.
        QCOMPARE(main.document().calcCase(), before);
        QCOMPARE(main.document().undoStack().count(), steps);
    }

    // The table survives a save and an open; the line under the fields follows.
    void savedAndReopened() {
        CBoltGroupDlg main(host_, nullptr, settings_.get());
        CombinationTable table =
            Table({Row("1.3D", "-26", "39", "52"), Row("1.0D+1.5W1", "40", "15", "-110", Situation::Seismic)});
        table.gamma0 = Gamma0::G0_9;
        table.allRows = true;
        main.document().SetCombinationTable(table);
        // SaveAs takes its file name from the host.
        host_.saveFileName = dir_->filePath(QStringLiteral("rows.json"));
        QVERIFY(main.document().SaveAs());
        // New clears the table, so the empty note shows the open is what brings the rows back.
        main.document().New();
        QCOMPARE(Child<QLabel>(main, "combinationNote")->text(), QString());
        QVERIFY(main.document().OpenFile(host_.saveFileName));
        // The table read back equals the one saved, field by field.
        QCOMPARE(main.document().model().combinationTable(), table);
        QCOMPARE(Child<QLabel>(main, "combinationNote")->text(), QStringLiteral("共2组荷载组合"));
        // A freshly opened file is not modified.
        QVERIFY(!main.document().isModified());
    }

    // After a run the line names the governing row, and the layout's mark is
    // the governing row's bolt, whatever the first row's is.
    void runNamesTheGoverningRowAndMarksItsBolt_data() {
        QTest::addColumn<QStringList>("rows");  // "N V M" each
        QTest::addColumn<int>("markedBolt");    // 1-based
        QTest::addColumn<QString>("note");
        // Three bolts in a line at x 0, 100, 300: N alone loads them alike
        // (3.333 kN each, the first marked); M = 5 loads the farthest from the
        // centroid (x 133.3) most: 5000×166.7/46 666.7 = 17.857 kN on bolt 3.
        QTest::newRow("N alone") << QStringList{"10 0 0"} << 1 << QString();
        QTest::newRow("M alone") << QStringList{"0 0 5"} << 3 << QString();
        QTest::newRow("the second row governs")
            << QStringList{"10 0 0", "0 0 5"} << 3 << QStringLiteral("共2组荷载组合，控制组合：第2组");
        QTest::newRow("the first row governs")
            << QStringList{"0 0 5", "10 0 0"} << 3 << QStringLiteral("共2组荷载组合，控制组合：第1组");
        // Rows 1 and 2 are equal, and the first of equal rows governs; the note names row 1.
        QTest::newRow("equal rows: the first")
            << QStringList{"10 0 0", "10 0 0", "-10 0 0"} << 1 << QStringLiteral("共3组荷载组合，控制组合：第1组");
    }

    void runNamesTheGoverningRowAndMarksItsBolt() {
        QFETCH(QStringList, rows);
        QFETCH(int, markedBolt);
        QFETCH(QString, note);
        CBoltGroupDlg main(host_, nullptr, settings_.get());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        BoltTable bolts;
        // Three bolts on y = 0 at x 0, 100 and 300.
        for (double x : {0.0, 100.0, 300.0}) bolts.Add({x, 0.0});
        main.document().SetBolts(QStringLiteral("bolts"), bolts);
        ui::CapacityCheckSettings check = vemo::DefaultCheckSettings();
        // A run gives a check mark only with the capacity check enabled.
        check.enabled = true;
        main.document().SetCapacityCheck(check);
        CombinationTable table;
        for (const QString& row : rows) {
            // Each "N V M" text splits on single spaces into its three loads.
            const QStringList loads = row.split(' ');
            table.rows.push_back(
                {"", Situation::Persistent, {loads[0].toStdString(), loads[1].toStdString(), loads[2].toStdString()}});
        }
        main.document().SetCombinationTable(table);
        auto* shown = Child<QLabel>(main, "combinationNote");
        // The note before the run, for comparing after a change.
        const QString before = shown->text();

        // The calculate button is found by its id.
        QTest::mouseClick(main.button(main_ids::kCalculate), Qt::LeftButton);
        // A run that succeeds shows no message.
        QCOMPARE(host_.messages, QStringList{});
        QVERIFY(main.checkMark());
        // The mark's bolt is 0-based; the data's bolt is 1-based.
        QCOMPARE(main.checkMark()->bolt, markedBolt - 1);
        QCOMPARE(shown->text(), note);

        // Any change forgets the run.
        main.controlAs<QLineEdit>(main_ids::kV)->setText(QStringLiteral("1"));
        QVERIFY(!main.checkMark());
        QCOMPARE(shown->text(), before);
    }
    // 生成组合 fills the table with T1's 15 rows, in order; the table then
    // follows the cases and cannot be edited itself.
    // A spreadsheet's own words for the actions are read, and the preview
    // shows what each became; at the dialog's size every column shows
    // whole, N, V and M without scrolling sideways.
    void pastedActionWordsShownAndColumnsFit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("actions");
        // The type column's own words are read and shown with what each became, as "word →
        // action".
        QTest::newRow("five columns") << QStringLiteral(
                                             "工况\t类型\tN\tV\tM\n恒\t恒载\t-20\t30\t40\n"
                                             "活\t活荷载\t-8\t12\t16\n风\tWL\t40\t-10\t-100\n")
                                      << QStringList{"恒载 → 永久", "活荷载 → 楼面活", "WL → 风"};
        // Eight columns with long loads test the widths; the third row's entry is expected to show
        // with no arrow.
        QTest::newRow("eight columns, long loads")
            << QStringLiteral(
                   "DL\tDL\t\t\t\t-123456.789\t234567.891\t-345678.912\n"
                   "EX\tEX\t\t\t\t12.5\t-13.25\t14.125\n雪\t雪\t\t0.7\t0.5\t1\t2\t3\n")
            << QStringList{"DL → 永久", "EX → 水平地震", "雪"};
    }

    void pastedActionWordsShownAndColumnsFit() {
        QFETCH(QString, text);
        QFETCH(QStringList, actions);
        // Built directly as a load case preview.
        CCombinationPasteDlg dialog(text, CCombinationPasteDlg::Kind::LoadCases, 0, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* preview = Child<QTableWidget>(dialog, "pastePreview");
        QCOMPARE(preview->rowCount(), actions.size());
        for (int row = 0; row < actions.size(); ++row) QCOMPARE(preview->item(row, 1)->text(), actions[row]);
        // QTRY_COMPARE waits for the layout to settle until there is nothing to scroll sideways.
        QTRY_COMPARE(preview->horizontalScrollBar()->maximum(), 0);
        const int last = preview->columnCount() - 1;
        // The last column's right edge lies inside the viewport.
        QVERIFY(preview->columnViewportPosition(last) + preview->columnWidth(last) <= preview->viewport()->width());
        const QFontMetrics metrics(preview->font());
        for (int row = 0; row < preview->rowCount(); ++row) {
            for (int column = 0; column <= last; ++column) {
                // Every cell's text fits within its column's width in the preview's font.
                QVERIFY(preview->columnWidth(column) >= metrics.horizontalAdvance(preview->item(row, column)->text()));
            }
        }
    }

    void generateFillsTheTableAndFollowsTheCases() {
        CCombinationDlg dialog(Table({Row("A", "1", "2", "3")}), host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Pasting cases does not by itself change the combination rows.
        pasteCases(dialog);
        // Before 生成组合 the table is the user's own.
        QCOMPARE(RowTexts(dialog.table().rows), QStringList{"A|非抗震|1|2|3"});
        // Generate replaces the rows with T1's 15 combinations.
        Click(dialog, "generate");
        const std::vector<LoadCombination> rows = dialog.table().rows;
        QCOMPARE(rows.size(), std::size_t(15));
        // 1.3 × D: N 1.3 × -20 = -26, V 1.3 × 30 = 39, M 1.3 × 40 = 52, written with three
        // decimals.
        QCOMPARE(RowText(rows[0]), QStringLiteral("1.3D|非抗震|-26.000|39.000|52.000"));
        // 1.3D + 1.5L: N -26 + 1.5 × -8 = -38, V 39 + 18 = 57, M 52 + 24 = 76.
        QCOMPARE(RowText(rows[1]), QStringLiteral("1.3D+1.5L|非抗震|-38.000|57.000|76.000"));
        QCOMPARE(RowText(rows[11]), QStringLiteral("1.0D+1.5W1|非抗震|40.000|15.000|-110.000"));
        // D + 1.5 W2 + 1.05 L: N -20 - 9 - 8.4 = -37.4, V 30 + 6 + 12.6 = 48.6, M 40 + 18 + 16.8 =
        // 74.8.
        QCOMPARE(RowText(rows[14]), QStringLiteral("1.0D+1.5W2+1.05L|非抗震|-37.400|48.600|74.800"));
        QCOMPARE(dialog.table().loadCases.size(), std::size_t(4));
        // Generated rows follow the cases, so adding and pasting rows is turned off.
        QVERIFY(!Child<QAbstractButton>(dialog, "addRow")->isEnabled());
        QVERIFY(!Child<QAbstractButton>(dialog, "pasteRows")->isEnabled());
        QVERIFY(Child<QLabel>(dialog, "generatedNote")->isVisibleTo(&dialog));

        // D's N from -20 to -30: the row 1.3D follows (1.3 × -30 = -39).
        auto* cases = Child<QTableWidget>(dialog, "loadCaseTable");
        // Cell (0, 5) is D's N; the rows regenerate as soon as it changes.
        cases->item(0, 5)->setText(QStringLiteral("-30"));
        QCOMPARE(RowText(dialog.table().rows[0]), QStringLiteral("1.3D|非抗震|-39.000|39.000|52.000"));
        // A text that is not a number: the generator's refusal, no rows, no OK.
        cases->item(0, 5)->setText(QStringLiteral("-30a"));
        // A case load that is not a number leaves no rows, and the note quotes the text.
        QVERIFY(dialog.table().rows.empty());
        QVERIFY(Child<QLabel>(dialog, "generatedNote")->text().contains(QStringLiteral("-30a")));
        Click(dialog, "ok");
        // OK is refused with one message and the dialog stays open.
        QCOMPARE(host_.messages.size(), 1);
        QVERIFY(dialog.isVisible());
        cases->item(0, 5)->setText(QStringLiteral("-20"));
        // A number again brings back all 15 rows.
        QCOMPARE(dialog.table().rows.size(), std::size_t(15));

        // Without cases the last rows stay, the table's own again.
        cases->selectAll();
        // Deleting every case keeps the last rows and hands the table back to the user.
        Click(dialog, "deleteCases");
        QCOMPARE(dialog.table().rows.size(), std::size_t(15));
        QVERIFY(dialog.table().loadCases.empty());
        QVERIFY(Child<QAbstractButton>(dialog, "addRow")->isEnabled());
    }

    // Cases typed but not generated are not silently dropped or run.
    void okAsksForTheGeneratorFirst() {
        CCombinationDlg dialog(Table({Row("A", "1", "2", "3")}), host_, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        pasteCases(dialog);
        // Cases pasted but not generated: OK asks for the generator and stays open.
        Click(dialog, "ok");
        QCOMPARE(host_.messages,
                 QStringList{QStringLiteral("荷载工况尚未生成组合：请按“生成组合”，或删除全部荷载工况。")});
        QVERIFY(dialog.isVisible());
    }

    // T1 from the main dialog: the cases kept in the case, the rows shown, and
    // after a run row 12 governs.
    void generatedRowsRunFromTheMainDialog() {
        CBoltGroupDlg main(host_, nullptr, settings_.get());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        BoltTable bolts;
        // Twelve bolts, two columns at x ±50 over six rows from y 175 down to -175.
        for (double y : {175.0, 105.0, 35.0, -35.0, -105.0, -175.0}) {
            for (double x : {-50.0, 50.0}) bolts.Add({x, y});
        }
        main.document().SetBolts(QStringLiteral("bolts"), bolts);
        // Tension, with the check enabled, so a run gives a governing row and a mark.
        main.document().SetType(CalcType::Tension);
        ui::CapacityCheckSettings check = vemo::DefaultCheckSettings();
        check.enabled = true;
        main.document().SetCapacityCheck(check);
        const int steps = main.document().undoStack().count();
        onTable_ = [&](CCombinationDlg& dialog) {
            pasteCases(dialog);
            Click(dialog, "generate");
            // Pastes, generates and applies in one modal session, which is one undo step.
            Click(dialog, "ok");
        };
        Click(main, "combinations");
        onTable_ = nullptr;
        QCOMPARE(main.document().undoStack().count(), steps + 1);
        const CalcCase& applied = main.document().calcCase();
        QCOMPARE(applied.loadCases.size(), std::size_t(4));
        // The case keeps the load cases, not the generated rows, which are made from them.
        QVERIFY(applied.combinations.empty());
        auto* n = main.controlAs<QLineEdit>(main_ids::kN);
        // N shows the first generated row's N, 1.3 × -20.
        QCOMPARE(n->text(), QStringLiteral("-26.000"));
        // Read-only, looking it, and saying why.
        for (int id : {main_ids::kN, main_ids::kV, main_ids::kM}) {
            auto* field = main.controlAs<QLineEdit>(id);
            QVERIFY(field->isReadOnly());
            // Read-only fields take the window colour as their base, so they look read-only.
            QCOMPARE(field->palette().color(QPalette::Base), field->palette().color(QPalette::Window));
            QVERIFY2(field->toolTip().startsWith(QStringLiteral("只读：荷载组合由荷载工况生成")),
                     qPrintable(field->toolTip()));
        }
        auto* note = Child<QLabel>(main, "combinationNote");
        QCOMPARE(note->text(), QStringLiteral("共15组荷载组合（由荷载工况生成）"));

        QTest::mouseClick(main.button(main_ids::kCalculate), Qt::LeftButton);
        QCOMPARE(host_.messages, QStringList{});
        // Row 12 is 1.0D+1.5W1, with N 40 and M -110.
        QCOMPARE(note->text(), QStringLiteral("共15组荷载组合，控制组合：第12组"));
        QVERIFY(main.checkMark());
        // The mark is on bolt index 0, at (-50, 175).
        QCOMPARE(main.checkMark()->bolt, 0);

        // Undoing the table drops the cases and makes the fields editable again.
        main.document().undoStack().undo();
        QVERIFY(main.document().calcCase().loadCases.empty());
        QVERIFY(!n->isReadOnly());
        // Editable again: the field's own tip and look.
        QVERIFY(n->toolTip().startsWith(QStringLiteral("N（kN）")));
        // The base colour returns to the application palette's.
        QCOMPARE(n->palette().color(QPalette::Base), QApplication::palette(n).color(QPalette::Base));
        QCOMPARE(note->text(), QString());
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test, with init and
// cleanup around each.
QTEST_MAIN(CombinationDlgTest)
#include "tst_combination_dlg.moc"

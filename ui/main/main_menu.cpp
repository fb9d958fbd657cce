#include "main/main_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "document/case_document.h"
#include "document/document_texts.h"
#include "document/recent_files.h"

namespace vemo::ui {

namespace {

template <class Handler>
QAction* AddCommand(QMenu* menu, const QString& text, const QKeySequence& shortcut, Handler handler) {
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, menu, handler);
    return action;
}

// Undo and redo name what they would do: 撤销添加螺栓(&U).
void NameStackActions(QAction* undo, QAction* redo, QUndoStack& stack) {
    const auto update = [undo, redo, &stack] {
        undo->setText(QString::fromUtf8(texts::kUndo) + stack.undoText() + QStringLiteral("(&U)"));
        undo->setEnabled(stack.canUndo());
        redo->setText(QString::fromUtf8(texts::kRedo) + stack.redoText() + QStringLiteral("(&R)"));
        redo->setEnabled(stack.canRedo());
    };
    QObject::connect(&stack, &QUndoStack::indexChanged, undo, update);
    QObject::connect(&stack, &QUndoStack::undoTextChanged, undo, update);
    QObject::connect(&stack, &QUndoStack::redoTextChanged, undo, update);
    update();
}

void FillRecentMenu(QMenu* menu, CaseDocument& document, const RecentFiles& recentFiles) {
    menu->clear();
    const QStringList paths = recentFiles.paths();
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(QDir::toNativeSeparators(path));
        QObject::connect(action, &QAction::triggered, menu, [&document, path] { document.OpenFile(path); });
    }
    menu->setEnabled(!paths.isEmpty());
}

}  // namespace

MainMenu BuildMainMenu(QWidget& window, CaseDocument& document, RecentFiles& recentFiles,
                       const std::function<void()>& exit, const std::function<void()>& about) {
    MainMenu menu;
    menu.bar = new QMenuBar(&window);

    menu.fileMenu = menu.bar->addMenu(QStringLiteral("文件(&F)"));
    QMenu* file = menu.fileMenu;
    menu.newFile = AddCommand(file, QStringLiteral("新建(&N)"), QKeySequence::New, [&document] { document.New(); });
    menu.open = AddCommand(file, QStringLiteral("打开(&O)…"), QKeySequence::Open, [&document] { document.Open(); });
    menu.save = AddCommand(file, QStringLiteral("保存(&S)"), QKeySequence::Save, [&document] { document.Save(); });
    menu.saveAs = AddCommand(file, QStringLiteral("另存为(&A)…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                             [&document] { document.SaveAs(); });
    file->addSeparator();
    menu.recentMenu = file->addMenu(QStringLiteral("最近打开的文件(&R)"));
    menu.recentMenu->setToolTipsVisible(true);
    FillRecentMenu(menu.recentMenu, document, recentFiles);
    QObject::connect(
        &recentFiles, &RecentFiles::changed, menu.recentMenu,
        [recent = menu.recentMenu, &document, &recentFiles] { FillRecentMenu(recent, document, recentFiles); });
    file->addSeparator();
    menu.importCoordinates =
        AddCommand(file, QStringLiteral("导入坐标(&I)…"), {}, [&document] { document.ImportCoordinates(); });
    menu.exportCoordinates =
        AddCommand(file, QStringLiteral("导出坐标(&E)…"), {}, [&document] { document.ExportCoordinates(); });
    file->addSeparator();
    menu.exit = AddCommand(file, QStringLiteral("退出(&X)"), {}, exit);

    menu.editMenu = menu.bar->addMenu(QStringLiteral("编辑(&E)"));
    QMenu* edit = menu.editMenu;
    QUndoStack& stack = document.undoStack();
    menu.undo = AddCommand(edit, {}, QKeySequence::Undo, [&stack] { stack.undo(); });
    menu.redo = AddCommand(edit, {}, QKeySequence(Qt::CTRL | Qt::Key_Y), [&stack] { stack.redo(); });
    NameStackActions(menu.undo, menu.redo, stack);
    edit->addSeparator();
    menu.pasteCoordinates = AddCommand(edit, QStringLiteral("粘贴坐标(&P)"), QKeySequence::Paste,
                                       [&document] { document.PasteCoordinates(); });

    menu.helpMenu = menu.bar->addMenu(QStringLiteral("帮助(&H)"));
    menu.about = AddCommand(menu.helpMenu, QStringLiteral("关于 Vemo(&A)…"), {}, about);
    return menu;
}

}  // namespace vemo::ui

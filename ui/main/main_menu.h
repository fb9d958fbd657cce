#pragma once

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vemo::ui {

class CaseDocument;
class RecentFiles;

// The main dialog's menu bar: 文件, 编辑 and 帮助, with the usual access keys
// and shortcuts. Each menu is open for further entries.
struct MainMenu {
    QMenuBar* bar = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* recentMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* helpMenu = nullptr;

    QAction* newFile = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* saveAs = nullptr;
    QAction* importCoordinates = nullptr;
    QAction* exportCoordinates = nullptr;
    QAction* exit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* pasteCoordinates = nullptr;
    QAction* about = nullptr;
};

// Builds the menu bar as a child of window, its file and edit commands wired
// to the document and the recent files; 退出 and 关于 run the window's own.
// Ctrl+Z, Ctrl+Y and Ctrl+V reach the menu only where the focused field does
// not take them for its own text.
MainMenu BuildMainMenu(QWidget& window, CaseDocument& document, RecentFiles& recentFiles,
                       const std::function<void()>& exit, const std::function<void()>& about);

}  // namespace vemo::ui

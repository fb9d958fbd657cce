#include "main/system_menu.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace vemo::ui {

#ifdef Q_OS_WIN

bool AppendSystemMenuEntry(QWidget* window, unsigned commandId, const QString& text) {
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
    if (!menu || text.isEmpty()) return false;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, commandId, reinterpret_cast<const wchar_t*>(text.utf16()));
    return true;
}

bool IsSystemMenuCommand(const QByteArray& eventType, void* message, unsigned commandId) {
    if (eventType != "windows_generic_MSG") return false;
    const MSG* msg = static_cast<const MSG*>(message);
    // The low four bits of a system command are the system's own.
    return msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == commandId;
}

#else

bool AppendSystemMenuEntry(QWidget*, unsigned, const QString&) { return false; }

bool IsSystemMenuCommand(const QByteArray&, void*, unsigned) { return false; }

#endif

}  // namespace vemo::ui

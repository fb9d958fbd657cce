#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace vemo::ui {

// The window's system menu, where the platform has one (Windows); elsewhere
// both do nothing and the dialog offers the entry in its context menu only.

// Appends a separator and the entry; false when there is no system menu.
bool AppendSystemMenuEntry(QWidget* window, unsigned commandId, const QString& text);

// Whether a native event is the choice of that entry.
bool IsSystemMenuCommand(const QByteArray& eventType, void* message, unsigned commandId);

}  // namespace vemo::ui

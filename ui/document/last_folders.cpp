/*
 * Remembers the folder last used for each kind of file, falling back to the user's documents
 * folder when none is known. When a settings object is given, the folders are loaded from it at
 * construction and written back on each Remember.
 */
#include "document/last_folders.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vemo::ui {

namespace {

// The settings key for each kind; a value outside the switch gets an empty key.
QString Key(FileKind kind) {
    switch (kind) {
        case FileKind::Case:
            return QStringLiteral("lastFolder/case");
        case FileKind::Coordinates:
            return QStringLiteral("lastFolder/coordinates");
        case FileKind::CoordinateExport:
            return QStringLiteral("lastFolder/coordinateExport");
    }
    return {};
}

}  // namespace

LastFolders::LastFolders(QSettings* settings) : settings_(settings) {
    // Without settings, the folders start empty and are kept only in memory.
    if (!settings_) return;
    for (FileKind kind : {FileKind::Case, FileKind::Coordinates, FileKind::CoordinateExport}) {
        folders_[static_cast<int>(kind)] = settings_->value(Key(kind)).toString();
    }
}

QString LastFolders::folder(FileKind kind) const {
    const QString& last = folders_[static_cast<int>(kind)];
    return last.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : last;
}

void LastFolders::Remember(FileKind kind, const QString& filePath) {
    // The folder that holds the file is stored, not the file path itself.
    const QString folder = QFileInfo(filePath).absolutePath();
    folders_[static_cast<int>(kind)] = folder;
    if (settings_) settings_->setValue(Key(kind), folder);
}

}  // namespace vemo::ui

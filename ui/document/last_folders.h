#pragma once

#include <QString>

class QSettings;

namespace vemo::ui {

// The kinds of file the program asks for, each with a folder of its own.
enum class FileKind { Case, Coordinates, CoordinateExport };

// The folder each kind of file was last opened from or saved to, where the
// next file dialog of that kind starts. Kept in the settings given, so the
// next run starts there too; without settings, for this run only.
class LastFolders {
public:
    explicit LastFolders(QSettings* settings);

    // The user's documents folder until a file of that kind was chosen (not
    // the working directory, which on Windows is the program's own folder).
    QString folder(FileKind kind) const;
    // Remembers the folder that holds filePath.
    void Remember(FileKind kind, const QString& filePath);

private:
    QSettings* settings_;
    QString folders_[3];
};

}  // namespace vemo::ui

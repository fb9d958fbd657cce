#pragma once

#include <QObject>
#include <QStringList>

class QSettings;

namespace vemo::ui {

// The files opened or saved last, newest first, at most kMaxRecentFiles.
// Kept in the settings given, so that the next run offers them too; without
// settings, for this run only.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecentFiles = 8;

    explicit RecentFiles(QSettings* settings, QObject* parent = nullptr);

    QStringList paths() const { return paths_; }
    // Puts the file first (by its absolute path), dropping the oldest.
    void Add(const QString& path);
    void Remove(const QString& path);

signals:
    void changed();

private:
    void Store();

    QSettings* settings_;
    QStringList paths_;
};

}  // namespace vemo::ui

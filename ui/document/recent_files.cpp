#include "document/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace vemo::ui {

namespace {

constexpr const char* kSettingsKey = "recentFiles";

}  // namespace

RecentFiles::RecentFiles(QSettings* settings, QObject* parent) : QObject(parent), settings_(settings) {
    if (settings_) paths_ = settings_->value(QString::fromLatin1(kSettingsKey)).toStringList().mid(0, kMaxRecentFiles);
}

void RecentFiles::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    while (paths_.size() > kMaxRecentFiles) paths_.removeLast();
    Store();
}

void RecentFiles::Remove(const QString& path) {
    if (paths_.removeAll(QFileInfo(path).absoluteFilePath()) > 0) Store();
}

void RecentFiles::Store() {
    if (settings_) settings_->setValue(QString::fromLatin1(kSettingsKey), paths_);
    emit changed();
}

}  // namespace vemo::ui

#pragma once

#include <QString>

#include <filesystem>

namespace vemo::ui {

// The one place where the report file lives: the user's cache directory of
// this application. Every calculation writes it and the results window shows it.
QString ReportFilePath();

std::filesystem::path ToFilesystemPath(const QString& path);

}  // namespace vemo::ui

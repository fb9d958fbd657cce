#pragma once

#include <QString>

#include <filesystem>

namespace vemo::ui {

// The one place where the report file lives: the user's cache directory of
// this application. Every calculation writes it and the results window shows it.
QString ReportFilePath();
// Where the report of one of a building's joints lives while the results
// window of the 批量验算 window shows it, beside the other.
QString BatchJointReportPath();

std::filesystem::path ToFilesystemPath(const QString& path);

}  // namespace vemo::ui

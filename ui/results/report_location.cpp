/*
 * Places the report files in the application's cache directory and turns Qt paths into
 * std::filesystem paths through UTF-8.
 */
#include "results/report_location.h"

#include <QStandardPaths>

#include <string>

#include "vemo/report_file.h"

namespace vemo::ui {

QString ReportFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/') +
           QString::fromUtf8(kReportFileName);
}

QString BatchJointReportPath() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/batch-joint.htm");
}

std::filesystem::path ToFilesystemPath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    // Building from std::u8string makes the bytes read as UTF-8, so non-ASCII folder names keep
    // their characters.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace vemo::ui

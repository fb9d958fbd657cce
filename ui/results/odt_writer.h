#pragma once

#include <QByteArray>

class QTextDocument;

// The report as an ODF text document that Word, WPS and LibreOffice open as
// a 计算书: its own styles with fonts named as Windows has them (宋体 for
// Chinese, Times New Roman for Latin text, each with its generic family to
// fall back on), an A4 page whose header holds the title and the project
// block and whose footer numbers the pages, the title, the tables with
// borders, the colours and weights of the report, and its pictures (the
// layout sketch) as PNG.

namespace vemo::ui {

struct ReportExportInfo;

// The package's bytes for document (a printable copy: sizes in points), its
// title, author and subject from info.
QByteArray OdtPackage(const QTextDocument& document, const ReportExportInfo& info);

}  // namespace vemo::ui

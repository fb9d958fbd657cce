#pragma once

// The desktop's own words of the 批量验算 window (those the page shows too
// are the core's, vemo/batch_view.h).

namespace vemo::ui::texts {

inline constexpr const char* kBatchTableFilter = "力表 (*.csv *.txt *.tsv);;所有文件 (*)";
inline constexpr const char* kBatchCsvFilter = "CSV 文件 (*.csv)";
inline constexpr const char* kBatchPdfFilter = "PDF 文件 (*.pdf)";
inline constexpr const char* kMsgBatchTableTooLarge = "文件过大（超过64 MB），不是力表。";
inline constexpr const char* kMsgBatchNotWritten = "未能写入：";
inline constexpr const char* kBatchPdfProgress = "正在生成 PDF…";

}  // namespace vemo::ui::texts

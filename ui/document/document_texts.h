#pragma once

// The desktop program's texts about its case files, pasted and imported
// coordinates, and undo; UTF-8. The core's messages (a case file that is not
// valid, a coordinate list) are in vemo/messages.h.

namespace vemo::ui::texts {

inline constexpr const char* kUntitled = "无标题";
// The window title: the file name, the modified mark, then the dialog's caption.
inline constexpr const char* kTitleSeparator = "[*] - ";

inline constexpr const char* kCaseFilter = "Vemo 算例 (*.json);;所有文件 (*)";
inline constexpr const char* kCaseSuffix = "json";
inline constexpr const char* kCoordinateFilter = "坐标文件 (*.csv *.txt);;所有文件 (*)";
inline constexpr const char* kCsvFilter = "CSV 文件 (*.csv)";
inline constexpr const char* kCsvSuffix = "csv";

inline constexpr const char* kOpenCaption = "打开";
inline constexpr const char* kSaveAsCaption = "另存为";
inline constexpr const char* kImportCaption = "导入坐标";
inline constexpr const char* kExportCaption = "导出坐标";

// Followed by the file name and kSaveQuestionTail.
inline constexpr const char* kSaveQuestionHead = "是否保存对“";
inline constexpr const char* kSaveQuestionTail = "”的更改？";
inline constexpr const char* kSaveButton = "保存";
inline constexpr const char* kDiscardButton = "不保存";
inline constexpr const char* kCancelButton = "取消";

// Followed by the path, kFileFaultSeparator and what is wrong.
inline constexpr const char* kMsgNotOpened = "无法打开文件“";
inline constexpr const char* kFileFaultSeparator = "”：\n";
inline constexpr const char* kMsgNotRead = "无法读取文件（";
inline constexpr const char* kMsgNotReadTail = "）";
inline constexpr const char* kMsgFileTooLarge = "文件过大（超过8 MB），不是Vemo算例或坐标文件。";
// Before the coordinate list's own message when it came from a file.
inline constexpr const char* kMsgImportHead = "导入“";
inline constexpr const char* kMsgImportSeparator = "”：";

// What the undo and redo commands name.
inline constexpr const char* kUndo = "撤销";
inline constexpr const char* kRedo = "重做";
inline constexpr const char* kEditAdd = "添加螺栓";
inline constexpr const char* kEditModify = "修改螺栓";
inline constexpr const char* kEditDelete = "删除螺栓";
inline constexpr const char* kEditDeleteAll = "全删";
inline constexpr const char* kEditQuickModel = "快速建模";
inline constexpr const char* kEditPaste = "粘贴坐标";
inline constexpr const char* kEditImport = "导入坐标";
inline constexpr const char* kEditOpen = "打开文件";
inline constexpr const char* kEditNew = "新建";
inline constexpr const char* kEditType = "选择计算类型";
inline constexpr const char* kEditKind = "选择螺栓种类";
inline constexpr const char* kEditCapacityCheck = "承载力验算设置";
inline constexpr const char* kEditProject = "计算书信息";
inline constexpr const char* kEditCombinations = "荷载组合";
// Followed by the field's name: N, V or M.
inline constexpr const char* kEditLoad = "输入";

}  // namespace vemo::ui::texts

/*
 * Holds the UTF-8 texts of the combination dialog, its load case tab and its paste preview.
 * Several of them are pieces joined at run time with counts, row numbers or cell text.
 */
#pragma once

// The texts of the 荷载组合… dialog and its paste preview (UTF-8).

namespace vemo::ui::texts {

inline constexpr const char* kCombinationCaption = "荷载组合";
inline constexpr const char* kOk = "确定";
inline constexpr const char* kCancel = "取消";
inline constexpr const char* kCombinationsTip = "荷载组合…：多组N、V、M（可从Excel粘贴），逐组验算并找出控制组合";
inline constexpr const char* kCombinationTab = "荷载组合";
inline constexpr const char* kColumnName = "名称";
inline constexpr const char* kColumnSituation = "工况";
// The line break sets the unit on a second line of the column header.
inline constexpr const char* kColumnN = "N（拉为正）\nkN";
inline constexpr const char* kColumnV = "V\nkN";
inline constexpr const char* kColumnM = "M\nkN·m";
inline constexpr const char* kColumnAction = "类型";
inline constexpr const char* kColumnGroup = "互斥组";
inline constexpr const char* kColumnPsiC = "ψc";
inline constexpr const char* kColumnPsiE = "ψE";
inline constexpr const char* kAddRow = "添加";
inline constexpr const char* kDeleteRows = "删除";
inline constexpr const char* kMoveUp = "上移";
inline constexpr const char* kMoveDown = "下移";
inline constexpr const char* kPasteRows = "粘贴…";
inline constexpr const char* kGamma0Label = "结构重要性系数γ0（非抗震组合）：";
inline constexpr const char* kAllRows = "计算书写出每组荷载组合的推导过程（否则只写控制组合）";
// The note states that seismic rows are checked without γ0, which is why the γ0 choice is labelled
// for non-seismic combinations.
inline constexpr const char* kSignNote = "N以拉为正；V、M的方向同主界面。抗震组合按S≤R/γRE验算，不乘γ0。";
// Followed by the count of rows.
inline constexpr const char* kRowCountHead = "共";
// A row count is placed between kRowCountHead and this text.
inline constexpr const char* kRowCountTail = "组荷载组合";
inline constexpr const char* kGoverningHead = "控制组合：第";
// The governing row's number is placed between kGoverningHead and this text.
inline constexpr const char* kGoverningTail = "组";
// A cell refused at OK: kMsgOrdinal, the row, kMsgCombinationUnit, "的", the
// field, kMsgCombinationNotNumber, the text, then this.
inline constexpr const char* kMsgCellNotNumberTail = "”。每格只能填一个数（空格按0计）。";
// Or kMsgCombinationNotFinite, the text, then this.
inline constexpr const char* kMsgCellBeyondRangeTail = "”。";

inline constexpr const char* kLoadCaseTab = "荷载工况";
inline constexpr const char* kLoadCaseNote =
    "各工况的标准值（N以拉为正）。同一互斥组的工况不同时作用（如风的两个方向）；组、ψc、ψE留空时按类型取默认值。";
inline constexpr const char* kRulesLabel = "组合规则：";
inline constexpr const char* kRulesCurrent = "GB 55001-2021 / GB 55002-2021";
inline constexpr const char* kRulesFormer = "GB 50009-2012 / GB 50011-2010（旧版，复核既有工程）";
inline constexpr const char* kDesignLifeLabel = "设计工作年限（年）：";
inline constexpr const char* kWindInSeismicLabel = "地震组合中风荷载ψw：";
inline constexpr const char* kHeavyFloor = "工业建筑楼面活荷载大于4kN/m²（γQ取1.4）";
// The label of the load case tab's button whose click asks the dialog to fill its table from the
// cases.
inline constexpr const char* kGenerate = "生成组合";
inline constexpr const char* kGeneratedNote =
    "本表由荷载工况生成，修改工况或选项后自动更新；删除全部工况后可直接编辑本表。";
// The message given at OK while the cases exist but have not yet produced the table.
inline constexpr const char* kMsgCasesNotGenerated = "荷载工况尚未生成组合：请按“生成组合”，或删除全部荷载工况。";
// Appended after the row count when the table was generated from load cases.
inline constexpr const char* kGeneratedTail = "（由荷载工况生成）";

inline constexpr const char* kPasteCaption = "粘贴荷载组合";
inline constexpr const char* kPasteCasesCaption = "粘贴荷载工况";
inline constexpr const char* kPasteNegate = "取反";
inline constexpr const char* kPasteForceUnit = "原表N、V的单位：";
inline constexpr const char* kPasteMomentUnit = "M的单位：";
inline constexpr const char* kPasteAppend = "追加到现有组合之后（否则替换现有组合）";
// Shown above the paste preview, whose values are already converted.
inline constexpr const char* kPasteSignNote =
    "本程序的符号约定：N以拉为正。原表以压为正时，请勾选“N取反”。下表为换算后将填入的数值。";
// Followed by the count, then kPasteColumnsTail and the columns' meaning.
inline constexpr const char* kPasteColumnsHead = "识别为";
inline constexpr const char* kPasteColumnsTail = "列：";
// Indexed by the pasted column count minus 3, so only 3, 4 or 5 columns have a meaning here.
inline constexpr const char* kPasteColumnMeanings[] = {"N、V、M", "名称、N、V、M", "名称、工况、N、V、M"};
inline constexpr const char* kPasteRowsHead = "；共";
inline constexpr const char* kPasteRowsTail = "组";
inline constexpr const char* kPasteCasesTail = "个工况";
// Used when five load-case columns were read; any other accepted count uses kPasteCaseColumnsFull.
inline constexpr const char* kPasteCaseColumnsShort = "名称、类型、N、V、M";
inline constexpr const char* kPasteCaseColumnsFull = "名称、类型、互斥组、ψc、ψE、N、V、M";
inline constexpr const char* kPasteHeadingsSkipped = "；已跳过标题行：";
// The limit is written into these texts rather than taken from kMaxCombinations, so the two must
// be changed together.
inline constexpr const char* kMsgPasteTooManyTotal = "追加后将超过上限200组。请改为替换，或先删除一些组合。";
inline constexpr const char* kMsgPasteTooManyCases = "追加后将超过上限200个工况。请改为替换，或先删除一些工况。";

}  // namespace vemo::ui::texts

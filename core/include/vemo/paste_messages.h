#pragma once

// What a pasted combination table or table of load cases is refused with
// (UTF-8); the parts that name a line and a column are in vemo/messages.h.

namespace vemo {

// A pasted combination table refused; nothing is taken. A cell is named by
// kMsgOrdinal, the line, kMsgRowUnit, kMsgOrdinal, the column, kMsgColumnUnit
// and the field in brackets ("第3行第2列（V）").
inline constexpr const char* kMsgPasteNoRows =
    "没有找到荷载组合：每行应为N、V、M三个数（前面可加名称、工况），以制表符、逗号、分号或空格分开。";
inline constexpr const char* kMsgPasteNothingTaken = "未粘贴任何组合。";
inline constexpr const char* kMsgPasteNoCaseTaken = "未粘贴任何工况。";
inline constexpr const char* kMsgPasteTableHead = "粘贴的表格";
// After the line (or kMsgPasteTableHead): "有", the count, kMsgColumnUnit, then kMsgPasteColumnChoices.
inline constexpr const char* kMsgPasteColumnsHead = "有";
inline constexpr const char* kMsgPasteColumnChoices =
    "，应为3列（N、V、M）、4列（名称、N、V、M）或5列（名称、工况、N、V、M）。";
// After the line and the count of its cells: the count of the others' columns.
inline constexpr const char* kMsgPasteShortLine = "个数以空格分开，少于其他行的";
inline constexpr const char* kMsgPasteShortLineTail = "列；空着的格请填0。";
// After the cell; then the text in quotes.
inline constexpr const char* kMsgPasteNotNumber = "不是一个数：“";
inline constexpr const char* kMsgPasteBeyondRange = "超出了数值范围：“";
inline constexpr const char* kMsgPasteSituation = "应为非抗震、抗震或仅竖向地震：“";
inline constexpr const char* kMsgPasteQuoteTail = "”。";
inline constexpr const char* kPasteSituationField = "工况";
// A pasted table of load cases refused, as a pasted combination table is.
inline constexpr const char* kMsgPasteNoLoadCases =
    "没有找到荷载工况：每行应为名称、类型、N、V、M（或名称、类型、互斥组、ψc、ψE、N、V、M），"
    "以制表符、逗号、分号或空格分开。";
inline constexpr const char* kMsgPasteLoadCaseColumnChoices =
    "，应为5列（名称、类型、N、V、M）或8列（名称、类型、互斥组、ψc、ψE、N、V、M）。";
inline constexpr const char* kMsgPasteAction =
    "应为永久、楼面活、屋面活、雪、风、水平地震、竖向地震之一"
    "（或G、Q、Qr、S、W、Eh、Ev，恒载、活载、风载、雪载、地震等）：“";
inline constexpr const char* kPasteActionField = "类型";
// Followed by the count and kMsgPasteTooManyTail.
inline constexpr const char* kMsgPasteTooManyHead = "粘贴的荷载组合有";
inline constexpr const char* kMsgPasteTooManyTail = "组，超过上限200组。";
// Followed by the count and kMsgPasteTooManyLoadCasesTail.
inline constexpr const char* kMsgPasteTooManyLoadCasesHead = "粘贴的荷载工况有";
inline constexpr const char* kMsgPasteTooManyLoadCasesTail = "个，超过上限200个。";

}  // namespace vemo

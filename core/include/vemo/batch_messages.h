#pragma once

// What a force table, a joint of it or a joint design is refused with (UTF-8).
// A cell is named as a pasted table's is ("第3行第4列（N）").

namespace vemo {

inline constexpr const char* kMsgForceTableNoRows =
    "力表中没有找到作用力：每行应为节点、组合、类别、N、V、M六列，以制表符、逗号、分号或空格分开。";
inline constexpr const char* kMsgForceTableColumns =
    "力表没有一行是6列：每行应为节点、组合、类别、N、V、M，以制表符、逗号、分号或空格分开。";
// A joint refused: kMsgJointHead, the joint's name, kMsgJointTail, then why.
inline constexpr const char* kMsgJointHead = "节点“";
inline constexpr const char* kMsgJointTail = "”：";
// After the line: "有", the count of its cells, kMsgColumnUnit, then this.
inline constexpr const char* kMsgForceRowColumns = "，应为6列（节点、组合、类别、N、V、M）。";
// After the line and the count of its cells split by blanks.
inline constexpr const char* kMsgForceRowShort =
    "个数以空格分开，少于6列（节点、组合、类别、N、V、M）；类别可写“基本”。";
// After the cell.
inline constexpr const char* kMsgForceCellEmpty = "空着。";
inline constexpr const char* kMsgForceCellLineBreak = "含有换行。";
// After the cell; then the text in quotes.
inline constexpr const char* kMsgForceCategory = "应为基本（非抗震）、地震或竖向地震，或空着：“";
// Followed by the count and kMsgForceTooManyTail.
inline constexpr const char* kMsgForceTooManyHead = "有";
inline constexpr const char* kMsgForceTooManyTail = "组作用力，超过上限200组。";
// The fields of a force table's row, as its heading names them.
inline constexpr const char* kForceJointField = "节点";
inline constexpr const char* kForceNameField = "组合";
inline constexpr const char* kForceCategoryField = "类别";

// A joint's case file with a text that is not wholly a number where a number
// is read: the field (its JSON path), kMsgFieldNotNumber, the text, then this.
inline constexpr const char* kMsgJointTextNotNumberTail = "”。文件中的每个数只能是一个完整的数，本节点未计算。";

// A joint design that cannot stand for a building's joints.
inline constexpr const char* kMsgDesignHasLoads =
    "节点设计不应含作用力（N、V、M、荷载组合或荷载工况）：各节点的作用力来自力表。";

}  // namespace vemo

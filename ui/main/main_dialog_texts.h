#pragma once

// The main dialog's own texts (UTF-8); the core's messages are in
// vemo/messages.h.

namespace vemo::ui::texts {

// Tooltips of the main dialog: the direction in which each load is positive,
// as the two type pictures draw it, and what a negative value does.
// The load fields' tip while the case's combinations are generated from
// load cases: they show the first row and cannot be typed in.
inline constexpr const char* kTipLoadGenerated =
    "只读：荷载组合由荷载工况生成，此处显示第1组。\n"
    "请在“组合…”的荷载工况中修改荷载，或删除全部荷载工况后再在此输入。";
inline constexpr const char* kTipLoadN =
    "N（kN）正方向如图中N箭头：\n"
    "左图：水平向右，作用在螺栓形心处；\n"
    "右图：垂直于端板向外，把端板拉离柱翼缘，螺栓受拉。\n"
    "负值：左图按|N|计算，各分量取最不利方向（计算书中注明）；\n"
    "右图为压力，把端板压向柱翼缘。";
inline constexpr const char* kTipLoadV =
    "V（kN）正方向如图中V箭头：竖直向下，作用在螺栓形心处。\n"
    "负值：左图按|V|计算，各分量取最不利方向（计算书中注明）；\n"
    "右图由各螺栓平均分担，正负结果相同。";
inline constexpr const char* kTipLoadM =
    "M（kN*m）正方向如图中M弧形箭头：顺时针。\n"
    "左图：在螺栓群平面内绕形心转动；\n"
    "右图：使上侧（y较大一侧）的螺栓受拉。\n"
    "负值：左图按|M|计算，各分量取最不利方向（计算书中注明）；\n"
    "右图为下侧受拉：螺栓群上下翻转后按|M|计算。";
inline constexpr const char* kTipOrdinary =
    "普通螺栓（右图类型）：某螺栓的 N/n－M·y₁/∑y² 小于零时，\n"
    "按绕转动轴的规则计算：转动轴取 y＝0 与最低螺栓所在水平线中较低的一条（y_min）。\n"
    "所以 y 坐标的原点应取在端板承压（转动）的位置。\n"
    "M为负值时，指上下翻转（y 取 -y）后的螺栓群：转动轴在上方。";

// After the core's message that the check's connection does not fit the
// bolt kind: where to choose another.
inline constexpr const char* kCheckKindHint = "请在“承载力验算…”中重新选择。";

}  // namespace vemo::ui::texts

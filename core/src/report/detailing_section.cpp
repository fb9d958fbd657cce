/*
 * Writes the detailing part of the report and several standalone notes: the spacing and
 * edge-distance table with one row per DetailingItem plus a long-joint row, and the detailing
 * verdict. The notes are the long-joint η line and the bolt-count increase line used by the
 * capacity section, plus the method note, the scope line and the class-C warning. Every value
 * arrives precomputed in DetailingResult, and the helpers only format it as GBK HTML. The verdict
 * reuses AppendVerdictOpening from the capacity section, so it shares its colours.
 */
#include "report/detailing_section.h"

#include <optional>
#include <string>

#include "report/capacity_section.h"
#include "vemo/detailing_names.h"
#include "vemo/gbk.h"

namespace vemo {

namespace {

// A multiple of d0 or t as the table writes it: "3", "1.5".
void AppendTimes(ReportText& body, int times10) {
    // times10 holds the multiple in tenths, so 30 prints "3" and 15 prints "1.5". Only one decimal
    // digit is ever written.
    body.AppendInt(times10 / 10);
    if (times10 % 10 != 0) {
        body += '.';
        body.AppendInt(times10 % 10);
    }
}

// A name from the table of choices, which keeps it in UTF-8 for the dialogs too.
void AppendName(ReportText& body, const char* utf8) {
    const std::optional<std::string> gbk = EncodeGbk(utf8);
    // A failed encoding appends the empty literal flagged true in place of the name.
    body += gbk ? GbkLiteral{*gbk} : GbkLiteral{{}, true};
}

GbkLiteral HoleBasisText(HoleBasis basis) {
    switch (basis) {
        case HoleBasis::StandardHole:
            return "（表11.5.1，标准孔）"_gbk;
        case HoleBasis::SlotShortSide:
            return "（槽孔，取短向尺寸，同标准孔，表11.5.1、表11.5.2注1）"_gbk;
        case HoleBasis::OversizedHole:
            return "（表11.5.1，大圆孔）"_gbk;
        case HoleBasis::ClassC:
            return "（C级螺栓，取d＋1.5）"_gbk;
        case HoleBasis::ClassAB:
            return "（A、B级螺栓，取d＋0.5）"_gbk;
        case HoleBasis::Typed:
            break;
    }
    return "（d0按输入）"_gbk;
}

// "（k号—m号螺栓）" or "（左边，k号螺栓）".
void AppendWhere(ReportText& body, const DetailingItem& item) {
    body += "（"_gbk;
    if (item.edge) {
        AppendName(body, PlateEdgeText(*item.edge));
        body += "，"_gbk;
        body.AppendInt(item.edgeBolt);
    } else {
        body.AppendInt(item.firstBolt);
        body += "号—"_gbk;
        body.AppendInt(item.secondBolt);
    }
    body += "号螺栓）"_gbk;
}

// "≥3d0＝66.000", "≤min(8d0, 12t)＝120.000".
void AppendLimit(ReportText& body, const DetailingItem& item) {
    body += item.isMinimum() ? "≥"_gbk : "≤"_gbk;
    // The min form appears only when a t-multiple is set. For example, limitD0Times10 80 with
    // limitTTimes 12 prints "≤min(8d0, 12t)＝" followed by the limit. isMinimum picks between ≥ and
    // ≤.
    if (item.limitTTimes != 0) body += "min("_gbk;
    AppendTimes(body, item.limitD0Times10);
    body += "d0"_gbk;
    if (item.limitTTimes != 0) {
        body += ", "_gbk;
        body.AppendInt(item.limitTTimes);
        body += "t)"_gbk;
    }
    body += "＝"_gbk;
    body.AppendFixed3(item.limit);
}

void AppendItemRow(ReportText& body, const DetailingItem& item, bool stiffenedOuter) {
    body += "<tr><td>"_gbk;
    AppendName(body, DetailingItemText(item.kind));
    AppendWhere(body, item);
    body += "</td><td>"_gbk;
    body.AppendFixed3(item.actual);
    body += "</td><td>"_gbk;
    AppendLimit(body, item);
    // Only the outer maximum spacing beside a stiffened edge cites note 2.
    body += stiffenedOuter ? "</td><td>表11.5.2注2</td><td>"_gbk : "</td><td>表11.5.2</td><td>"_gbk;
    body += item.passes ? "满足"_gbk : "不满足"_gbk;
    body += "</td></tr>"_gbk;
}

GbkLiteral LongJointBasis(LongJointRule rule) {
    switch (rule) {
        case LongJointRule::AlongX:
            return "取螺栓群沿x方向（N的方向）的长度"_gbk;
        case LongJointRule::AlongY:
            return "取螺栓群沿y方向的长度"_gbk;
        case LongJointRule::Extent:
            return "取螺栓群沿x、y方向长度的较大值"_gbk;
        // Every rule the switch does not list, ByType among them, falls through to "按输入".
        default:
            break;
    }
    return "按输入"_gbk;
}

// Why l1 was not applied: the end-plate type's own choice, or the user's.
GbkLiteral LongJointOffReason(const CapacityCheckInputs& in) {
    // The ByType rule names the end-plate connection as the reason; any other rule says the user
    // chose to leave the reduction out.
    return in.detailing.longJoint == LongJointRule::ByType ? "端板连接，不考虑长连接的折减"_gbk
                                                           : "按输入不考虑长连接的折减"_gbk;
}

void AppendLongJointRow(ReportText& body, const CapacityCheckInputs& in, const DetailingResult& detailing) {
    const LongJoint& joint = detailing.longJoint;
    body += "<tr><td>连接长度l1"_gbk;
    // When the reduction is not applied, the row shows dashes for the value and limit and gives
    // the reason in the verdict column.
    if (!joint.applied()) {
        body += "</td><td>—</td><td>—</td><td>第11.4.5条</td><td>"_gbk;
        body += LongJointOffReason(in);
        body += "</td></tr>"_gbk;
        return;
    }
    body += "（"_gbk;
    body += LongJointBasis(joint.rule);
    body += "）</td><td>"_gbk;
    body.AppendFixed3(joint.l1);
    body += "</td><td>15d0＝"_gbk;
    body.AppendFixed3(joint.fullUpTo);
    body += "</td><td>第11.4.5条</td><td>η＝"_gbk;
    body.AppendFixed3(joint.eta1000 / 1000.0);
    body += "</td></tr>"_gbk;
}

void AppendParametersLine(ReportText& body, const CapacityCheckInputs& in, CalcType type,
                          const DetailingResult& detailing) {
    const DetailingInputs& d = in.detailing;
    body += "<br>孔径d0＝"_gbk;
    body.AppendFixed3(detailing.hole.d0);
    body += " mm"_gbk;
    body += HoleBasisText(detailing.hole.basis);
    // Without t, the note says the maximum spacing and edge distance use d0 multiples only.
    if (d.plateThickness) {
        body += "；外层较薄板件的厚度t＝"_gbk;
        body.AppendFixed3(*d.plateThickness);
        body += " mm"_gbk;
    } else {
        body += "；未给出外层较薄板件的厚度t，最大间距和最大边缘距离只按d0的倍数计"_gbk;
    }
    body += d.member == MemberStress::Tension ? "；构件受拉"_gbk : "；构件受压"_gbk;
    // Without a plate the sentence ends here and returns, so no edge coordinates or end/edge rule
    // are printed.
    if (!d.plate) {
        body += "；未给出板件边缘，不检查端距和边距。"_gbk;
        return;
    }
    body += "；板件边缘为"_gbk;
    AppendName(body, EdgeKindText(d.edges));
    body += "；板件左、右边x＝"_gbk;
    body.AppendFixed3(d.plate->left);
    body += "、"_gbk;
    body.AppendFixed3(d.plate->right);
    body += " mm，下、上边y＝"_gbk;
    body.AppendFixed3(d.plate->bottom);
    body += "、"_gbk;
    body.AppendFixed3(d.plate->top);
    body += " mm<br>端距与边距："_gbk;
    // AllEnds checks every edge as an end distance. A Tension run takes the bottom and top edges
    // as ends. Otherwise each edge is judged per bolt by the 45° angle between its resultant and
    // the edge normal.
    if (d.ends == EndRule::AllEnds) {
        body += "各边均按端距（顺内力方向）检查，偏于安全。"_gbk;
    } else if (type == CalcType::Tension) {
        body += "按受力方向，V沿y方向：下边、上边为端距，左边、右边为边距。"_gbk;
    } else {
        body +=
            "按受力方向：某一组合下螺栓的合力与边缘法线的夹角不大于45°时，该边对此螺栓为端距，否则为边距，"
            "取各组合中最不利者。"_gbk;
    }
}

}  // namespace

void AppendLongJointLine(ReportText& body, const CapacityCheckInputs& in, const DetailingResult& detailing) {
    const LongJoint& joint = detailing.longJoint;
    body += "<p>长连接（第11.4.5条）："_gbk;
    if (!joint.applied()) {
        body += LongJointOffReason(in);
        body += "。"_gbk;
        return;
    }
    body += "l1"_gbk;
    body += LongJointBasis(joint.rule);
    body += "，l1＝"_gbk;
    body.AppendFixed3(joint.l1);
    const double fifteen = joint.fullUpTo;
    const double sixty = joint.floorFrom;
    // With d0 22, 15d0 is 330 and 60d0 is 1320. An l1 up to 330 with η 1000 prints η＝1.000, and
    // beyond 1320 the fixed text 0.700 is printed. Between the two, the formula is shown with
    // eta1000 from the result: l1 660 gives 1.1−660/3300 = 0.900.
    if (joint.eta1000 == 1000 && joint.l1 <= fifteen) {
        body += "mm ≤ 15d0＝"_gbk;
        body.AppendFixed3(fifteen);
        body += "mm，η＝1.000"_gbk;
    } else if (joint.l1 > sixty) {
        body += "mm＞60d0＝"_gbk;
        body.AppendFixed3(sixty);
        body += "mm，η＝0.700"_gbk;
    } else {
        body += "mm＞15d0＝"_gbk;
        body.AppendFixed3(fifteen);
        body += "mm，η＝1.1－l1/(150d0)＝"_gbk;
        body.AppendFixed3(joint.eta1000 / 1000.0);
    }
}

void AppendIncreaseLine(ReportText& body, const BoltCountIncreases& increases, int increase1000) {
    // Without any increase, nothing is written, not even the heading.
    if (!increases.any()) return;
    body += "<br>螺栓数目的增加（第11.4.4条）："_gbk;
    bool first = true;
    // add appends only the increases present, with "、" between them.
    const auto add = [&](bool present, GbkLiteral name) {
        if (!present) return;
        if (!first) body += "、"_gbk;
        body += name;
        first = false;
    };
    add(increases.filler, "填板或中间板，增加10%"_gbk);
    add(increases.singleSided, "单面连接，增加10%"_gbk);
    add(increases.shortAngle, "短角钢，增加50%"_gbk);
    // f is printed from the increase1000 passed in, not summed from the listed percentages.
    body += "；承载力N<sub>v</sub><sup>b</sup>、N<sub>c</sub><sup>b</sup>除以f＝"_gbk;
    body.AppendFixed3(increase1000 / 1000.0);
}

void AppendDetailingSection(ReportText& body, const CapacityCheckInputs& in, CalcType type,
                            const DetailingResult& detailing) {
    body += "<hr><p>构造检查（GB 50017-2017《钢结构设计标准》第11.5.2条、表11.5.2，第11.4.5条）："_gbk;
    AppendParametersLine(body, in, type, detailing);
    body +=
        "<table border=1 cellspacing=0 cellpadding=3>"
        "<tr><th>项目</th><th>实际值 (mm)</th><th>限值 (mm)</th><th>依据</th><th>结论</th></tr>"_gbk;
    for (const DetailingItem& item : detailing.items) {
        // The stiffened-edge flag changes only the MaxSpacingOuter rows.
        const bool stiffenedOuter = in.detailing.stiffenedEdge && item.kind == DetailingItemKind::MaxSpacingOuter;
        AppendItemRow(body, item, stiffenedOuter);
    }
    AppendLongJointRow(body, in, detailing);
    body += "</table>"_gbk;
    // Bolts on no row or column are listed by number after the table, since their maximum spacing
    // was not checked.
    if (!detailing.boltsOnNoLine.empty()) {
        body += "<br>以下螺栓不在任何一排或一列上，未检查其最大间距："_gbk;
        for (std::size_t i = 0; i < detailing.boltsOnNoLine.size(); ++i) {
            if (i != 0) body += "、"_gbk;
            body.AppendInt(detailing.boltsOnNoLine[i]);
            body += "号"_gbk;
        }
        body += "。"_gbk;
    }
    // This verdict follows detailing.passes() alone and closes the tags that AppendVerdictOpening
    // opened.
    AppendVerdictOpening(body, detailing.passes());
    if (detailing.passes()) {
        body += "构造检查：满足"_gbk;
    } else {
        body += "构造检查：不满足（"_gbk;
        body.AppendInt(detailing.failing);
        body += "项）"_gbk;
    }
    body += "</font></strong>"_gbk;
}

void AppendMethodNote(ReportText& body, CalcType type, BoltKind kind, bool timesGamma0) {
    body += "<p>计算方法说明："_gbk;
    // Shear runs explain the envelope of absolute values. Tension runs with high-strength bolts
    // explain the |y1| envelope. Any other tension run gets only the rounding sentence.
    if (type == CalcType::Shear) {
        body +=
            "各螺栓的力由N、V、M各分量的绝对值相加求得，即N、V、M各种正负号组合的包络："
            "螺栓群对称时等于最不利角点螺栓的值，不对称时大于该值。"_gbk;
    } else if (kind == BoltKind::HighStrength) {
        body +=
            "高强度螺栓端板连接的各螺栓均取|y<sub>1</sub>|，即M两个方向的包络，"
            "故受压一侧的螺栓也按受拉计入各螺栓的拉力。"_gbk;
    }
    body += "内力按三位小数截取（舍去），利用率按三位小数向上取整。"_gbk;
    // The γ0 sentence matches the table heading, where the N columns stay unfactored and the
    // utilisation is factored.
    if (timesGamma0) {
        body +=
            "各螺栓利用率表中的N<sub>v</sub>、N<sub>t</sub>为乘γ<sub>0</sub>之前的值，利用率为乘γ<sub>0</sub>之后的值。"_gbk;
    }
    body += "以上处理均偏于安全。"_gbk;
}

void AppendScopeLine(ReportText& body) {
    body +=
        "<p>本计算书未验算：端板厚度及撬力作用（GB 51022-2015第10.2.7条；高强度螺栓受拉时见JGJ 82-2011）；"
        "被连接板件的净截面强度（GB 50017-2017第7.1.1条）；抗震设计时连接的极限承载力（GB 50011-2010第8.2.8条）。"_gbk;
}

void AppendClassCWarning(ReportText& body) {
    body +=
        "<p><font style='color=red;'>注意：C级普通螺栓（4.6、4.8级）宜用于沿其杆轴方向受拉的连接；"
        "受剪时只可用于承受静力荷载或间接承受动力荷载结构中的次要连接、承受静力荷载的可拆卸结构的连接"
        "和临时固定构件用的安装连接（GB 50017-2017第11章）。</font>"_gbk;
}

}  // namespace vemo

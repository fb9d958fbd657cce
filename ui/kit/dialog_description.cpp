/*
 * Lists the font families that the dialog templates ask for. Each list begins with the template's
 * own family and ends with CJK families that Qt falls back to when the earlier ones are not
 * installed.
 */
#include "kit/dialog_description.h"

namespace vemo::ui {

QStringList SongTiFamilies() {
    return {QStringLiteral("宋体"),
            QStringLiteral("SimSun"),
            QStringLiteral("NSimSun"),
            QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Noto Serif CJK SC")};
}

QStringList HeiTiFamilies() {
    return {QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("Noto Sans CJK SC")};
}

}  // namespace vemo::ui

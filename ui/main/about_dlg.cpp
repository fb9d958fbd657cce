/*
 * Builds the About box from a fixed template. The only control with an id is button 1, so
 * TemplateDialog connects it to OnOK, which accepts the dialog; being the default button, it also
 * answers Enter.
 */
#include "main/about_dlg.h"

#include "vemo/messages.h"
#include "resources.h"

namespace vemo::ui {

namespace {

// The size is in dialog units of the Song typeface families. The window flags give a title bar
// with a close button but no minimise or maximise hints, and the dialog keeps its fixed size.
DialogTemplate AboutTemplate() {
    using K = ControlKind;
    return {
        .id = 100,
        .caption = QStringLiteral("关于 Vemo"),
        .fontFamilies = SongTiFamilies(),
        .pointSize = 9,
        .cx = 235,
        .cy = 63,
        .windowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint,
        .controls =
            {
                {kNoId, K::Icon, {}, 11, 17, 20, 20, kNoFlags, res::kIconApplication},
                {kNoId, K::Static, QStringLiteral("Vemo 螺栓群内力计算 V2.0"), 40, 15, 119, 8},
                {kNoId, K::Static, QStringLiteral("发布日期：2026年12月"), 40, 30, 119, 8},
                {1, K::DefaultButton, QStringLiteral("确定"), 169, 10, 50, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("青禾工坊 出品"), 157, 36, 65, 8},
                {kNoId, K::Static, QString::fromUtf8(kPublisherUrl), 118, 49, 105, 8},
            },
    };
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : TemplateDialog(AboutTemplate(), parent) {
    // The title bar icon is set here, apart from the Icon control inside the template.
    setWindowIcon(res::LoadIconResource(res::kIconApplication));
}

}  // namespace vemo::ui

#include "quick_model_dlg.h"

#include <QAbstractButton>

#include "grid.h"
#include "messages.h"
#include "modal_host.h"
#include "number_parse.h"

namespace vemo::ui {

namespace {

constexpr int kIdGridKind = 1016;
constexpr int kIdRows = 1004;
constexpr int kIdColumns = 1005;
constexpr int kIdRowSpacing = 1009;
constexpr int kIdColumnSpacing = 1010;
constexpr int kIdStatus = 1014;

DialogTemplate QuickModelTemplate() {
    using K = ControlKind;
    return {
        .id = 131,
        .caption = QStringLiteral("快速建模"),
        .fontFamilies = HeiTiFamilies(),
        .pointSize = 10,
        .cx = 323,
        .cy = 54,
        // A tool window's small caption and no close box.
        .windowFlags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
        .controls =
            {
                {1, K::DefaultButton, QStringLiteral("应用"), 12, 33, 50, 14, kTabStop | kFlat},
                {2, K::Button, QStringLiteral("退出"), 67, 33, 50, 14, kTabStop | kFlat},
                {kNoId, K::Static, QStringLiteral("①.n行n列型"), 26, 12, 43, 8},
                {kIdGridKind, K::Radio, {}, 11, 13, 8, 8},
                {kIdRows, K::Edit, {}, 82, 9, 15, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("行"), 101, 12, 8, 8},
                {kIdColumns, K::Edit, {}, 113, 9, 14, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("列"), 131, 13, 8, 8},
                {kNoId, K::Static, QStringLiteral("行距："), 154, 12, 23, 8},
                {kIdRowSpacing, K::Edit, {}, 177, 9, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 221, 11, 9, 8},
                {kNoId, K::Static, QStringLiteral("列距："), 241, 12, 23, 8},
                {kIdColumnSpacing, K::Edit, {}, 264, 9, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 308, 11, 9, 8},
                {kIdStatus, K::Static, {}, 143, 35, 170, 8},
            },
    };
}

double Parse(const QString& text) { return ParseNumber(text.toStdString()); }

}  // namespace

CQuickModelDlg::CQuickModelDlg(BoltGroupState& state, ModalHost& host, QWidget* parent)
    : TemplateDialog(QuickModelTemplate(), parent), state_(state), host_(host) {
    // The only grid kind there is: the radio button names it.
    CheckDlgButton(kIdGridKind, true);
    connect(button(kIdGridKind), &QAbstractButton::clicked, this, [this] { CheckDlgButton(kIdGridKind, true); });
}

void CQuickModelDlg::OnOK() { OnApply(); }

void CQuickModelDlg::OnApply() {
    const QString rows = GetDlgItemText(kIdRows);
    const QString columns = GetDlgItemText(kIdColumns);
    const QString rowSpacing = GetDlgItemText(kIdRowSpacing);
    const QString columnSpacing = GetDlgItemText(kIdColumnSpacing);
    if (rows.isEmpty() || columns.isEmpty() || rowSpacing.isEmpty() || columnSpacing.isEmpty()) {
        host_.ShowMessage(this, QString::fromUtf8(kMsgGridFieldEmpty));
        return;
    }
    if (const auto refusal =
            GenerateGrid(state_, Parse(rows), Parse(columns), Parse(rowSpacing), Parse(columnSpacing))) {
        host_.ShowMessage(this, QString::fromStdString(*refusal));
        return;
    }
    state_.quickModelApplied = 1;
    SetDlgItemText(kIdStatus, QStringLiteral("已应用，") + rows + QStringLiteral("行，") + columns +
                                  QStringLiteral("列，行距：") + rowSpacing + QStringLiteral("，列距：") +
                                  columnSpacing);
}

}  // namespace vemo::ui

#include "main/quick_model_dlg.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "vemo/grid.h"
#include "vemo/messages.h"
#include "kit/modal_host.h"
#include "kit/number_field_note.h"
#include "main/quick_model_dlg_ids.h"
#include "vemo/number_parse.h"

namespace vemo::ui {

namespace {

using namespace quick_model_ids;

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
                {kApply, K::DefaultButton, QStringLiteral("应用"), 12, 33, 50, 14, kTabStop | kFlat},
                {kExit, K::Button, QStringLiteral("退出"), 67, 33, 50, 14, kTabStop | kFlat},
                {kNoId, K::Static, QStringLiteral("①.n行n列型"), 26, 12, 43, 8},
                {kGridKind, K::Radio, {}, 11, 13, 8, 8},
                {kRows, K::Edit, {}, 82, 9, 15, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("行"), 101, 12, 8, 8},
                {kColumns, K::Edit, {}, 113, 9, 14, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("列"), 131, 13, 8, 8},
                {kNoId, K::Static, QStringLiteral("行距："), 154, 12, 23, 8},
                {kRowSpacing, K::Edit, {}, 177, 9, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 221, 11, 9, 8},
                {kNoId, K::Static, QStringLiteral("列距："), 241, 12, 23, 8},
                {kColumnSpacing, K::Edit, {}, 264, 9, 40, 14, kTabStop},
                {kNoId, K::Static, QStringLiteral("mm"), 308, 11, 9, 8},
                {kStatus, K::Static, {}, 143, 35, 170, 8},
            },
    };
}

double Parse(const QString& text) { return ParseNumber(text.toStdString()); }

}  // namespace

CQuickModelDlg::CQuickModelDlg(QuickModelGrid& grid, ModalHost& host, QWidget* parent)
    : TemplateDialog(QuickModelTemplate(), parent), grid_(grid), host_(host) {
    // The only grid kind there is: the radio button names it.
    CheckDlgButton(kGridKind, true);
    for (int id : {kRows, kColumns, kRowSpacing, kColumnSpacing}) WatchNumberField(controlAs<QLineEdit>(id));
    connect(button(kGridKind), &QAbstractButton::clicked, this, [this] { CheckDlgButton(kGridKind, true); });
}

void CQuickModelDlg::OnOK() { OnApply(); }

void CQuickModelDlg::OnApply() {
    const QString rows = GetDlgItemText(kRows);
    const QString columns = GetDlgItemText(kColumns);
    const QString rowSpacing = GetDlgItemText(kRowSpacing);
    const QString columnSpacing = GetDlgItemText(kColumnSpacing);
    if (rows.isEmpty() || columns.isEmpty() || rowSpacing.isEmpty() || columnSpacing.isEmpty()) {
        host_.ShowMessage(this, QString::fromUtf8(kMsgGridFieldEmpty));
        return;
    }
    // A mistyped count is refused before it can empty the table.
    if (const auto refusal = GridCountRefusal(rows.toStdString(), columns.toStdString())) {
        host_.ShowMessage(this, QString::fromStdString(*refusal));
        return;
    }
    if (const auto refusal =
            GenerateGrid(grid_.bolts, Parse(rows), Parse(columns), Parse(rowSpacing), Parse(columnSpacing))) {
        host_.ShowMessage(this, QString::fromStdString(*refusal));
        return;
    }
    grid_.quickModelApplied = 1;
    SetDlgItemText(kStatus, QStringLiteral("已应用，") + rows + QStringLiteral("行，") + columns +
                                QStringLiteral("列，行距：") + rowSpacing + QStringLiteral("，列距：") + columnSpacing);
}

}  // namespace vemo::ui

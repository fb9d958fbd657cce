/*
 * Builds the dialog that edits a report's project block and keeps the three signers' names in
 * QSettings under "reportInfo/". LoadProjectBlock reads designer, checker and reviewer;
 * SaveProjectBlock writes them and removes the project and member keys. The constructor starts
 * each signer's field from the remembered name when the case leaves that field empty. accept saves
 * the trimmed block before closing, so a cancelled dialog leaves the settings as they were.
 */
#include "results/report_info_dlg.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace vemo::ui {

namespace {

// Counted in the font's average character width: at 7 px a character, a field is at least 196 px
// wide.
constexpr int kFieldMinimumChars = 28;

// Key("designer") gives "reportInfo/designer".
QString Key(const char* name) { return QStringLiteral("reportInfo/") + QLatin1String(name); }

// Only surrounding blanks go: "  A1 " becomes "A1", while inner blanks stay.
std::string Trimmed(const QLineEdit* field) { return field->text().trimmed().toStdString(); }

}  // namespace

// Only the signers are read. A missing key gives an invalid QVariant, whose toString is empty, so
// that field starts blank.
ProjectBlock LoadProjectBlock(const QSettings& settings) {
    ProjectBlock block;
    block.designer = settings.value(Key("designer")).toString().toStdString();
    block.checker = settings.value(Key("checker")).toString().toStdString();
    block.reviewer = settings.value(Key("reviewer")).toString().toStdString();
    return block;
}

void SaveProjectBlock(QSettings& settings, const ProjectBlock& block) {
    settings.setValue(Key("designer"), QString::fromStdString(block.designer));
    settings.setValue(Key("checker"), QString::fromStdString(block.checker));
    settings.setValue(Key("reviewer"), QString::fromStdString(block.reviewer));
    // What a former version remembered of the project and the member would
    // put a wrong member's number on the next 计算书.
    settings.remove(Key("project"));
    settings.remove(Key("member"));
}

CReportInfoDlg::CReportInfoDlg(const ProjectBlock& current, QSettings* settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(QStringLiteral("计算书信息"));
    auto* form = new QFormLayout;
    // Without settings nothing is remembered, and every field starts from the case alone.
    const ProjectBlock remembered = settings ? LoadProjectBlock(*settings) : ProjectBlock{};
    // The case's own value wins. last fills the field only when value is empty: an empty designer
    // with "X" remembered shows "X".
    const auto field = [&](const char* name, const char* label, const std::string& value, const std::string& last) {
        auto* edit = new QLineEdit(QString::fromStdString(value.empty() ? last : value), this);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kFieldMinimumChars);
        form->addRow(QString::fromUtf8(label), edit);
        return edit;
    };
    // These three pass an empty last, so they only ever start from the case.
    project_ = field("project", "工程名称：", current.project, {});
    member_ = field("member", "节点/构件编号：", current.member, {});
    drawing_ = field("drawing", "图号：", current.drawing, {});
    designer_ = field("designer", "设计：", current.designer, remembered.designer);
    checker_ = field("checker", "校对：", current.checker, remembered.checker);
    reviewer_ = field("reviewer", "审核：", current.reviewer, remembered.reviewer);

    // The date is neither remembered nor widened to the minimum the other fields get.
    date_ = new QLineEdit(QString::fromStdString(current.date), this);
    date_->setObjectName(QStringLiteral("date"));
    auto* today = new QPushButton(QStringLiteral("今天"), this);
    today->setObjectName(QStringLiteral("today"));
    // Keeps this button from becoming the default when it has focus, so Enter still accepts the
    // dialog instead of setting the date.
    today->setAutoDefault(false);
    connect(today, &QPushButton::clicked, this,
            [this] { date_->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))); });
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(date_, 1);
    dateRow->addWidget(today);
    form->addRow(QStringLiteral("日期："), dateRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

ProjectBlock CReportInfoDlg::block() const {
    // The values go by position in ProjectBlock's member order, which differs from the rows'
    // order, so reordering either swaps fields without a compile error.
    return {Trimmed(project_), Trimmed(member_),   Trimmed(designer_), Trimmed(checker_),
            Trimmed(date_),    Trimmed(reviewer_), Trimmed(drawing_)};
}

void CReportInfoDlg::accept() {
    // Runs only on OK; reject bypasses this, so names typed and then cancelled are never kept.
    if (settings_) SaveProjectBlock(*settings_, block());
    QDialog::accept();
}

}  // namespace vemo::ui

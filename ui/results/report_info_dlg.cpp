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

constexpr int kFieldMinimumChars = 28;

QString Key(const char* name) { return QStringLiteral("reportInfo/") + QLatin1String(name); }

std::string Trimmed(const QLineEdit* field) { return field->text().trimmed().toStdString(); }

}  // namespace

ProjectBlock LoadProjectBlock(const QSettings& settings) {
    ProjectBlock block;
    block.project = settings.value(Key("project")).toString().toStdString();
    block.member = settings.value(Key("member")).toString().toStdString();
    block.designer = settings.value(Key("designer")).toString().toStdString();
    block.checker = settings.value(Key("checker")).toString().toStdString();
    return block;
}

void SaveProjectBlock(QSettings& settings, const ProjectBlock& block) {
    settings.setValue(Key("project"), QString::fromStdString(block.project));
    settings.setValue(Key("member"), QString::fromStdString(block.member));
    settings.setValue(Key("designer"), QString::fromStdString(block.designer));
    settings.setValue(Key("checker"), QString::fromStdString(block.checker));
}

CReportInfoDlg::CReportInfoDlg(const ProjectBlock& current, QSettings* settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(QStringLiteral("计算书信息"));
    auto* form = new QFormLayout;
    const ProjectBlock remembered = settings ? LoadProjectBlock(*settings) : ProjectBlock{};
    const auto field = [&](const char* name, const char* label, const std::string& value, const std::string& last) {
        auto* edit = new QLineEdit(QString::fromStdString(value.empty() ? last : value), this);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kFieldMinimumChars);
        form->addRow(QString::fromUtf8(label), edit);
        return edit;
    };
    project_ = field("project", "工程名称：", current.project, remembered.project);
    member_ = field("member", "节点/构件编号：", current.member, remembered.member);
    designer_ = field("designer", "设计：", current.designer, remembered.designer);
    checker_ = field("checker", "校对：", current.checker, remembered.checker);

    date_ = new QLineEdit(QString::fromStdString(current.date), this);
    date_->setObjectName(QStringLiteral("date"));
    auto* today = new QPushButton(QStringLiteral("今天"), this);
    today->setObjectName(QStringLiteral("today"));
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
    return {Trimmed(project_), Trimmed(member_), Trimmed(designer_), Trimmed(checker_), Trimmed(date_)};
}

void CReportInfoDlg::accept() {
    if (settings_) SaveProjectBlock(*settings_, block());
    QDialog::accept();
}

}  // namespace vemo::ui

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "report_info_dlg.h"

using vemo::ProjectBlock;
using vemo::ui::CReportInfoDlg;

namespace {

QLineEdit* Field(const QDialog& dialog, const char* name) {
    auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
    if (!field) qFatal("no field %s", name);
    return field;
}

}  // namespace

class ReportInfoDlgTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettings> settings_;

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(dir_.filePath(QStringLiteral("settings.ini")));
        settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }

    void cleanup() { settings_.reset(); }

    // The fields show the case's block; what the user typed comes back
    // trimmed, as one block.
    void editsTheCasesBlock() {
        const ProjectBlock current{"某办公楼", "GJ-1", "张工", "", "2026-12-17"};
        CReportInfoDlg dialog(current, *settings_, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("计算书信息"));
        QCOMPARE(Field(dialog, "project")->text(), QStringLiteral("某办公楼"));
        QCOMPARE(Field(dialog, "date")->text(), QStringLiteral("2026-12-17"));
        QCOMPARE(dialog.block(), current);
        Field(dialog, "checker")->setText(QStringLiteral("  李工 "));
        Field(dialog, "member")->clear();
        const ProjectBlock expected{"某办公楼", "", "张工", "李工", "2026-12-17"};
        QCOMPARE(dialog.block(), expected);
    }

    // Accepted names are remembered for the next case whose fields are
    // empty; the date is not, and a cancelled dialog remembers nothing.
    void remembersAcceptedNames() {
        {
            CReportInfoDlg dialog({}, *settings_, nullptr);
            Field(dialog, "project")->setText(QStringLiteral("某办公楼"));
            Field(dialog, "designer")->setText(QStringLiteral("张工"));
            Field(dialog, "date")->setText(QStringLiteral("2026-12-17"));
            dialog.accept();
        }
        {
            CReportInfoDlg dialog({}, *settings_, nullptr);
            QCOMPARE(Field(dialog, "project")->text(), QStringLiteral("某办公楼"));
            QCOMPARE(Field(dialog, "designer")->text(), QStringLiteral("张工"));
            QVERIFY(Field(dialog, "date")->text().isEmpty());
            Field(dialog, "designer")->setText(QStringLiteral("王工"));
            dialog.reject();
        }
        const ProjectBlock ownBlock{"", "", "赵工", "", ""};
        CReportInfoDlg dialog(ownBlock, *settings_, nullptr);
        QCOMPARE(Field(dialog, "designer")->text(), QStringLiteral("赵工"));  // the case's own name first
        QCOMPARE(Field(dialog, "project")->text(), QStringLiteral("某办公楼"));
    }

    void todayFillsTheDate() {
        CReportInfoDlg dialog({}, *settings_, nullptr);
        dialog.findChild<QPushButton*>(QStringLiteral("today"))->click();
        QCOMPARE(Field(dialog, "date")->text(), QDate::currentDate().toString(Qt::ISODate));
    }
};

QTEST_MAIN(ReportInfoDlgTest)
#include "tst_report_info_dlg.moc"

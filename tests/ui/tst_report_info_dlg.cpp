#include <QAction>
#include <QDate>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "main/bolt_group_dlg.h"
#include "document/case_document.h"
#include "main/main_menu.h"
#include "recording_host.h"
#include "results/report_info_dlg.h"
#include "vemo/gbk.h"

using vemo::ProjectBlock;
using vemo::ui::CBoltGroupDlg;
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
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        QVERIFY(dir_.isValid());
        QFile::remove(dir_.filePath(QStringLiteral("settings.ini")));
        settings_ = std::make_unique<QSettings>(dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    }

    void cleanup() { settings_.reset(); }

    // The fields show the case's block; what the user typed comes back
    // trimmed, as one block.
    void editsTheCasesBlock() {
        const ProjectBlock current{"某办公楼", "GJ-1", "张工", "", "2026-12-17", "", ""};
        CReportInfoDlg dialog(current, settings_.get(), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("计算书信息"));
        QCOMPARE(Field(dialog, "project")->text(), QStringLiteral("某办公楼"));
        QCOMPARE(Field(dialog, "date")->text(), QStringLiteral("2026-12-17"));
        QCOMPARE(dialog.block(), current);
        Field(dialog, "checker")->setText(QStringLiteral("  李工 "));
        Field(dialog, "member")->clear();
        const ProjectBlock expected{"某办公楼", "", "张工", "李工", "2026-12-17", "", ""};
        QCOMPARE(dialog.block(), expected);
    }

    // The signers' names accepted (设计, 校对, 审核) are offered to the next
    // case whose fields are empty; what belongs to one member (工程名称,
    // 节点编号, 图号) and the date never are, and a cancelled dialog
    // remembers nothing.
    void remembersTheSignersOnly() {
        {
            CReportInfoDlg dialog({}, settings_.get(), nullptr);
            Field(dialog, "project")->setText(QStringLiteral("某办公楼"));
            Field(dialog, "member")->setText(QStringLiteral("GJ-1"));
            Field(dialog, "drawing")->setText(QStringLiteral("结施-12"));
            Field(dialog, "designer")->setText(QStringLiteral("张工"));
            Field(dialog, "checker")->setText(QStringLiteral("李工"));
            Field(dialog, "reviewer")->setText(QStringLiteral("王工"));
            Field(dialog, "date")->setText(QStringLiteral("2026-12-17"));
            const ProjectBlock typed{"某办公楼", "GJ-1", "张工", "李工", "2026-12-17", "王工", "结施-12"};
            QCOMPARE(dialog.block(), typed);
            dialog.accept();
        }
        {
            CReportInfoDlg dialog({}, settings_.get(), nullptr);
            const ProjectBlock offered{"", "", "张工", "李工", "", "王工", ""};
            QCOMPARE(dialog.block(), offered);
            Field(dialog, "designer")->setText(QStringLiteral("赵工"));
            dialog.reject();
        }
        const ProjectBlock ownBlock{"", "", "赵工", "", "", "", ""};
        CReportInfoDlg dialog(ownBlock, settings_.get(), nullptr);
        QCOMPARE(Field(dialog, "designer")->text(), QStringLiteral("赵工"));  // the case's own name first
        QCOMPARE(Field(dialog, "reviewer")->text(), QStringLiteral("王工"));
        QVERIFY(Field(dialog, "project")->text().isEmpty());
    }

    // A former version remembered the project and the member too: they are
    // not offered, and are forgotten once names are accepted again.
    void formerRememberedMemberNotOffered() {
        settings_->setValue(QStringLiteral("reportInfo/project"), QStringLiteral("旧工程"));
        settings_->setValue(QStringLiteral("reportInfo/member"), QStringLiteral("GJ-9"));
        settings_->setValue(QStringLiteral("reportInfo/designer"), QStringLiteral("张工"));
        CReportInfoDlg dialog({}, settings_.get(), nullptr);
        QVERIFY(Field(dialog, "project")->text().isEmpty());
        QVERIFY(Field(dialog, "member")->text().isEmpty());
        QCOMPARE(Field(dialog, "designer")->text(), QStringLiteral("张工"));
        dialog.accept();
        QVERIFY(!settings_->contains(QStringLiteral("reportInfo/member")));
        QVERIFY(!settings_->contains(QStringLiteral("reportInfo/project")));
    }

    // After 新建 the new case's 计算书信息 offers the signers of the last one
    // and nothing of its member; the new case itself starts with no block.
    void newCaseKeepsTheSignersOnly() {
        RecordingHost host;
        CBoltGroupDlg main(host, nullptr, settings_.get());
        const ProjectBlock last{"某办公楼", "GJ-1", "张工", "李工", "2026-12-17", "王工", "结施-12"};
        host.onModal = [&](QDialog& dialog) {
            Field(dialog, "project")->setText(QString::fromStdString(last.project));
            Field(dialog, "member")->setText(QString::fromStdString(last.member));
            Field(dialog, "drawing")->setText(QString::fromStdString(last.drawing));
            Field(dialog, "designer")->setText(QString::fromStdString(last.designer));
            Field(dialog, "checker")->setText(QString::fromStdString(last.checker));
            Field(dialog, "reviewer")->setText(QString::fromStdString(last.reviewer));
            Field(dialog, "date")->setText(QString::fromStdString(last.date));
            dialog.accept();
        };
        main.OnReportInfo();
        QCOMPARE(main.document().calcCase().project, last);

        host.saveChoice = vemo::ui::SaveChoice::Discard;
        main.document().New();
        QCOMPARE(main.document().calcCase().project, ProjectBlock{});
        QVERIFY(!main.document().isModified());
        ProjectBlock offered;
        host.onModal = [&](QDialog& dialog) {
            offered = qobject_cast<CReportInfoDlg*>(&dialog)->block();
            dialog.reject();
        };
        main.OnReportInfo();
        const ProjectBlock signers{"", "", "张工", "李工", "", "王工", ""};
        QCOMPARE(offered, signers);
    }

    void todayFillsTheDate() {
        CReportInfoDlg dialog({}, settings_.get(), nullptr);
        dialog.findChild<QPushButton*>(QStringLiteral("today"))->click();
        QCOMPARE(Field(dialog, "date")->text(), QDate::currentDate().toString(Qt::ISODate));
    }

    // The menu entry opens the dialog on the case's block; what is accepted
    // becomes the case's, one undoable step, saved with the case file,
    // remembered for the next case and written above the report's body.
    void menuEntryEditsTheDocumentsBlock() {
        RecordingHost host;
        CBoltGroupDlg main(host, nullptr, settings_.get());
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QAction* entry = nullptr;
        for (QAction* action : main.menu().editMenu->actions()) {
            if (action->objectName() == QStringLiteral("reportInfo")) entry = action;
        }
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("计算书信息(&I)…"));

        host.onModal = [](QDialog& dialog) {
            QVERIFY(qobject_cast<CReportInfoDlg*>(&dialog));
            Field(dialog, "project")->setText(QStringLiteral("某办公楼"));
            Field(dialog, "designer")->setText(QStringLiteral("张工"));
            dialog.accept();
        };
        entry->trigger();
        host.onModal = nullptr;
        QCOMPARE(host.modalTitles, QStringList{QStringLiteral("计算书信息")});
        const ProjectBlock expected{"某办公楼", "", "张工", "", "", "", ""};
        vemo::ui::CaseDocument& document = main.document();
        QCOMPARE(document.calcCase().project, expected);
        QVERIFY(document.isModified());
        QCOMPARE(document.undoStack().undoText(), QStringLiteral("计算书信息"));
        QCOMPARE(vemo::ui::LoadProjectBlock(*settings_).designer, std::string("张工"));

        document.undoStack().undo();
        QCOMPARE(document.calcCase().project, ProjectBlock{});
        QVERIFY(!document.isModified());
        document.undoStack().redo();
        QCOMPARE(document.calcCase().project, expected);

        // A cancelled dialog changes nothing.
        host.onModal = [](QDialog& dialog) {
            Field(dialog, "project")->setText(QStringLiteral("别的工程"));
            dialog.reject();
        };
        entry->trigger();
        host.onModal = nullptr;
        QCOMPARE(document.calcCase().project, expected);

        host.saveFileName = dir_.filePath(QStringLiteral("case.json"));
        QVERIFY(document.SaveAs());
        QFile saved(host.saveFileName);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY2(text.contains(QStringLiteral("\"project\": {\"name\": \"某办公楼\", \"member\": \"\", \"designer\": "
                                              "\"张工\", \"checker\": \"\", \"date\": \"\"}")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\"version\": 2,")));

        RecordingHost otherHost;
        CBoltGroupDlg reopened(otherHost, nullptr, nullptr);
        QVERIFY(reopened.document().OpenFile(host.saveFileName));
        QCOMPARE(reopened.document().calcCase().project, expected);

        // The block stands above the body of the report a run writes.
        document.Edit(QStringLiteral("loads"), [](vemo::CaseModel& next) {
            next.AddBolt("0", "0");
            next.SetLoad(vemo::LoadField::N, "10");
        });
        host.onModal = [](QDialog& dialog) { dialog.reject(); };
        main.OnCalculate();
        host.onModal = nullptr;
        const QString report = QString::fromStdString(vemo::DecodeGbk(main.lastReport()));
        QVERIFY2(
            report.contains(QStringLiteral("<tr><td>工程名称</td><td>某办公楼</td></tr><tr><td>设计</td><td>张工</td>"
                                           "</tr></table><p>螺栓群受力如下")),
            qPrintable(report));
    }
};

QTEST_MAIN(ReportInfoDlgTest)
#include "tst_report_info_dlg.moc"

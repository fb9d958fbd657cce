#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "main/about_dlg.h"
#include "vemo/messages.h"
#include "kit/modal_host.h"
#include "kit/qt_translations.h"
#include "kit/dialog_from_template.h"

using vemo::ui::CAboutDlg;
using vemo::ui::DialogUnits;

class DialogLayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void dialogUnitsFollowFontMetrics() {
        QFont font;
        font.setPixelSize(20);
        const QFontMetrics metrics(font);
        const DialogUnits units(font);
        QCOMPARE(
            units.baseX(),
            qRound(metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                   52.0));
        QCOMPARE(units.baseY(), metrics.height());
        QCOMPARE(units.ToPixels(8, 16, 4, 8),
                 QRect(2 * units.baseX(), 2 * units.baseY(), units.baseX(), units.baseY()));
    }

    void aboutBoxFromItsTemplate() {
        CAboutDlg about(nullptr);
        QCOMPARE(about.windowTitle(), QStringLiteral("关于 Vemo"));
        const DialogUnits units(about.font());
        QCOMPARE(about.size(), units.ToPixels(0, 0, 235, 63).size());
        QCOMPARE(about.control(1)->geometry(), units.ToPixels(169, 10, 50, 14));
        QCOMPARE(about.GetDlgItemText(1), QStringLiteral("确定"));
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.button(1), Qt::LeftButton);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

    // The real message box, closed by a timer the way a user would close it.
    void messageBoxHasTitleAndOneOk() {
        QString caption, text;
        int buttons = -1;
        QTimer closer;
        int attempts = 0;
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box && ++attempts < 500) return;
            closer.stop();
            if (!box) return;
            caption = box->windowTitle();
            text = box->text();
            buttons = int(box->buttons().size());
            box->button(QMessageBox::Ok)->click();
        });
        closer.start();
        vemo::ui::PlatformModalHost host;
        host.ShowMessage(nullptr, QString::fromUtf8(vemo::kMsgNoBolts));
        QCOMPARE(caption, QStringLiteral("Vemo"));
        QCOMPARE(text, QString::fromUtf8(vemo::kMsgNoBolts));
        QCOMPARE(buttons, 1);
    }

    // Qt's own dialogs follow the language asked for: English stays English,
    // Chinese loads Qt's Chinese texts (last: the translation stays installed).
    void qtDialogsSpeakTheLanguageAskedFor() {
        const char* lookIn = "Look in:";
        QVERIFY(!vemo::ui::InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::English)));
        QCOMPARE(QCoreApplication::translate("QFileDialog", lookIn), QString::fromLatin1(lookIn));
        QVERIFY(
            vemo::ui::InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Chinese, QLocale::China)));
        QVERIFY(QCoreApplication::translate("QFileDialog", lookIn) != QString::fromLatin1(lookIn));
    }
};

QTEST_MAIN(DialogLayerTest)
#include "tst_dialog_layer.moc"

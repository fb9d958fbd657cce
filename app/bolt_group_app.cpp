#include "bolt_group_app.h"

#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include "bolt_group_dlg.h"

namespace vemo {

namespace {

// Qt's own texts (the edit fields' menus, the file and print dialogs) in Chinese.
void InstallChineseQtTexts(QApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace

CBoltGroupApp::CBoltGroupApp(int& argc, char** argv) : application_(argc, argv) { InstallChineseQtTexts(application_); }

bool CBoltGroupApp::InitInstance() {
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A case file (.json) to open."));
    parser.process(application_);

    ui::CBoltGroupDlg dialog(host_, nullptr, &settings_);
    if (!parser.positionalArguments().isEmpty()) {
        const QString path = parser.positionalArguments().first();
        QTimer::singleShot(0, &dialog, [&dialog, path] { dialog.document().OpenFile(path); });
    }
    dialog.exec();
    return false;
}

}  // namespace vemo

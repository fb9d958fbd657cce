#include "bolt_group_app.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QTimer>

#include "main/bolt_group_dlg.h"
#include "kit/qt_translations.h"

namespace vemo {

CBoltGroupApp::CBoltGroupApp(int& argc, char** argv) : application_(argc, argv) {}

bool CBoltGroupApp::InitInstance() {
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A case file (.json) to open."));
    const QCommandLineOption language(QStringLiteral("qt-language"),
                                      QStringLiteral("The language of Qt's own dialogs (default: the system's)."),
                                      QStringLiteral("locale"));
    parser.addOption(language);
    parser.process(application_);
    ui::InstallQtTranslations(application_,
                              parser.isSet(language) ? QLocale(parser.value(language)) : QLocale::system());

    ui::CBoltGroupDlg dialog(host_, nullptr, &settings_);
    if (!parser.positionalArguments().isEmpty()) {
        const QString path = parser.positionalArguments().first();
        QTimer::singleShot(0, &dialog, [&dialog, path] { dialog.document().OpenFile(path); });
    }
    dialog.exec();
    return false;
}

}  // namespace vemo

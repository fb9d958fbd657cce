#include "kit/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vemo::ui {

bool InstallQtTranslations(QCoreApplication& application, const QLocale& language) {
    if (language.language() != QLocale::Chinese) return false;
    auto* translator = new QTranslator(&application);
    // Simplified Chinese whatever the script asked: the program's own texts are.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace vemo::ui

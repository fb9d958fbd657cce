#pragma once

class QCoreApplication;
class QLocale;

namespace vemo::ui {

// Loads Qt's own texts (the file and print dialogs, the edit fields' menus)
// in Chinese when language is Chinese, so that the standard dialogs speak
// the program's language. The program passes the system's language; tests
// and screenshots pass Chinese whatever the system's. False when language
// is not Chinese or Qt's translations are not installed.
bool InstallQtTranslations(QCoreApplication& application, const QLocale& language);

}  // namespace vemo::ui

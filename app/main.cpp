#include <QCoreApplication>

#include "bolt_group_app.h"
#include "vemo/messages.h"

int main(int argc, char** argv) {
    // Where QSettings keeps what the program remembers (the recent files, the
    // last capacity check): ~/.config/Qinghe/Vemo.conf on Linux, the registry
    // under HKCU\Software\Qinghe\Vemo on Windows.
    QCoreApplication::setOrganizationName(QStringLiteral("Qinghe"));
    QCoreApplication::setApplicationName(QString::fromUtf8(vemo::kApplicationTitle));
    vemo::CBoltGroupApp application(argc, argv);
    application.InitInstance();
    return 0;
}

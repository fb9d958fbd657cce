#pragma once

#include <QApplication>
#include <QSettings>

#include "kit/modal_host.h"

namespace vemo {

// The application: the main dialog, which owns the case, run modally. The program ends when that dialog closes. A
// case file named on the command line is opened once the dialog shows.
class CBoltGroupApp {
public:
    CBoltGroupApp(int& argc, char** argv);

    // Runs the main dialog; false once it is closed, so the program ends.
    bool InitInstance();

private:
    QApplication application_;
    QSettings settings_;
    ui::PlatformModalHost host_;
};

}  // namespace vemo

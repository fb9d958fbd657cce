#pragma once

#include <QApplication>
#include <QSettings>

#include "vemo/bolt_group_state.h"
#include "modal_host.h"

namespace vemo {

// The application: the one bolt group state of the process and the main
// dialog run modally over it. The program ends when that dialog closes. A
// case file named on the command line is opened once the dialog shows.
class CBoltGroupApp {
public:
    CBoltGroupApp(int& argc, char** argv);

    // Runs the main dialog; false once it is closed, so the program ends.
    bool InitInstance();

private:
    QApplication application_;
    QSettings settings_;
    BoltGroupState state_;
    ui::PlatformModalHost host_;
};

}  // namespace vemo

#include "bolt_group_app.h"

int main(int argc, char** argv) {
    vemo::CBoltGroupApp application(argc, argv);
    application.InitInstance();
    return 0;
}

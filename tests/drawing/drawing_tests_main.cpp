// Labels are text, and text needs a QGuiApplication; one serves every suite.

#include <QGuiApplication>
#include <QStandardPaths>

int RunDrawingPrimitivesTest(int argc, char** argv);
int RunBoltLayoutTest(int argc, char** argv);
int RunResultsOverlayTest(int argc, char** argv);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int failures = 0;
    failures += RunDrawingPrimitivesTest(argc, argv);
    failures += RunBoltLayoutTest(argc, argv);
    failures += RunResultsOverlayTest(argc, argv);
    return failures == 0 ? 0 : 1;
}

// Start-up benchmark: the program's own start-up up to the main menu's first paint.
#include <QApplication>

#include "app/application.h"
#include "app/fontwarmup.h"
#include "widgets/windows.h"
#include "startupclock.h"

int main(int argc, char** argv) {
    mx::FontWarmUp fonts;
    QApplication app(argc, argv);
    fonts.finish();
    QWidget* menu = mx::startMainMenu();
    if (!menu) return 1;
    bench::ExitAfterFirstPaint watcher(menu);
    const int status = QApplication::exec();
    mx::Windows::destroyAll();
    return status;
}

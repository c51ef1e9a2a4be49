// Start-up benchmark baseline: a minimal Qt Widgets window up to its first paint.
#include <QApplication>
#include <QWidget>

#include "startupclock.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(402, 277);
    bench::ExitAfterFirstPaint watcher(&window);
    window.show();
    return QApplication::exec();
}

// The geometry window's drawing speed: a full repaint of a drawing at
// capacity (12 circles, 14 lines, 14 points, numbered) and one Place It of a
// circle up to its drawn result. Runs offscreen in a temporary directory and
// prints the medians in milliseconds. Arguments: the number of runs (101) and
// the directory to work in (a new temporary one under TMPDIR by default).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/application.h"
#include "widgets/windows.h"
#include "geometry/window/geometrywindow.h"

using namespace mx;
using namespace mx::geometry;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Entities appended straight to the store: circles, lines and points spread
// over the default view.
void populate(GeometryWindow& w, int circles, int lines, int points) {
    const PictureOffset off = PictureOffset::fromScale(4.475f, -2.391667f);
    std::vector<NewEntity> all;
    int n = w.store().lastNumber();
    for (int i = 0; i < circles; ++i)
        all.push_back(placedCircle(++n, 0.2 + 0.02 * i, QString::number(-1.8 + 0.3 * i),
                                   QString::number(0.5 - 0.1 * (i % 3)), off));
    for (int i = 0; i < lines; ++i)
        all.push_back(placedLine(++n, {QStringLiteral("-2"), QString::number(-1 + 0.1 * i),
                                       QStringLiteral("2"), QString::number(1 - 0.12 * i)}, off));
    for (int i = 0; i < points; ++i)
        all.push_back(placedPoint(++n, QString::number(-1.9 + 0.28 * i), QStringLiteral("-0.9"), off));
    w.store().append(all);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/geo-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/geo-XXXXXX"));
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) return 1;
    registerAllWindows();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 101;

    auto* w = qobject_cast<GeometryWindow*>(Windows::show(QStringLiteral("Form17")));
    if (!w) return 1;
    QApplication::processEvents();

    populate(*w, 12, 14, 14);
    std::vector<double> repaint;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        w->paintAll();
        repaint.push_back(t.nsecsElapsed() / 1e6);
    }

    std::vector<double> place;
    for (int i = 0; i < runs; ++i) {
        w->newDrawing();
        populate(*w, 11, 14, 14);
        w->redraw();
        w->findChild<QLineEdit*>(QStringLiteral("Text3"))->setText(QStringLiteral("0.5"));
        w->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("1.5"));
        w->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("-0.5"));
        QElapsedTimer t;
        t.start();
        w->placeIt();
        place.push_back(t.nsecsElapsed() / 1e6);
        if (w->store().lastNumber() != 40) return 2;
    }
    std::printf("full repaint at capacity (40 entities, numbered): median %.3f ms over %d runs\n",
                median(repaint), runs);
    std::printf("Place It of a circle to its drawn result:          median %.3f ms over %d runs\n",
                median(place), runs);
    Windows::destroyAll();
    // The lock lies in the scratch folder, which goes before the program's
    // statics do.
    GeometryWindow::releaseWorkFiles();
    return 0;
}

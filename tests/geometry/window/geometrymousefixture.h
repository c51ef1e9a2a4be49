// The geometry mouse tests' shared helpers: the model's golden files, the
// tooltip, small drawings loaded and picked, the client area sized.
#pragma once

#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QToolTip>

#include "widgets/twips.h"
#include "geometrymousedriver.h"

using namespace mx;
using namespace mx::test::geometrywindow;

namespace {

inline QByteArray dataFile(const char* name) {
    // The model's golden files, beside this folder's.
    return fileBytes(QDir::cleanPath(QStringLiteral(MENSUREX_TEST_DATA "/../../model/data/") +
                                     QLatin1String(name)));
}

// The tooltip widget on screen, if one is shown.
inline QWidget* tipWidget() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) return top;
    return nullptr;
}

}  // namespace

class GeometryMouseFixture : public GeometryMouseDriver {
protected:

    // Three circles of diameter 1 along the X axis at -1.5, 0 and 1.5.
    void threeCircles() {
        circle("1", "-1.5", "0");
        circle("1", "0", "0");
        circle("1", "1.5", "0");
    }
    // The records of a drawing loaded into the arrays in the view in force.
    void loadDrawing(const QByteArray& records) {
        writeBytes(kWork, records);
        tool("Zoom")->trigger();
        tool("UnZoom")->trigger();
    }
    // A right-button drag around a drawing point, which picks what lies there.
    void pickAt(double x, double y) { drag(Qt::RightButton, x - 0.15, y + 0.15, x + 0.15, y - 0.15); }
    // Circles 1 and 2 at (-0.8, 0) and (0.8, 0), point 3 at (0, 0.8); with
    // more, point 4 at (0, -0.8) and line 5 from (1.5, -0.9) to (2, -0.6).
    void connectDrawing(bool more) {
        circle("1", "-0.8", "0");
        circle("1", "0.8", "0");
        tool("Point")->trigger();
        point("0", ".8");
        if (!more) return;
        point("0", "-.8");
        tool("Line")->trigger();
        line("1.5", "-.9", "2", "-.6");
    }
    // Picks an entity of that drawing by its name: c1, c2, p3, p4, l5.
    void pickNamed(const QString& what) {
        if (what == QLatin1String("c1")) pickAt(-0.8, 0);
        if (what == QLatin1String("c2")) pickAt(0.8, 0);
        if (what == QLatin1String("p3")) pickAt(0, 0.8);
        if (what == QLatin1String("p4")) pickAt(0, -0.8);
        if (what == QLatin1String("l5")) pickAt(1.75, -0.75);
    }
    // The client area made this size (inches) on a screen a little taller
    // than the window, so that the window may enlarge its drawing.
    void sizeNearScreen(mx::test::ScriptedPlatform& platform, double width, double height) {
        const QSize clientPx(inchesToPx(width), inchesToPx(height));
        platform.screenHeight = w->height() - w->client()->height() + clientPx.height() + 20;
        w->resize(w->size() + clientPx - w->client()->size());
        QTRY_COMPARE(w->client()->size(), clientPx);
        QTRY_VERIFY(enlargeButton()->isVisible());
    }
    void saveWithTip(const QString& name) {
        QImage shot = w->grab().toImage();
        if (QWidget* tip = tipWidget()) {
            QPainter p(&shot);
            p.drawPixmap(w->mapFromGlobal(tip->mapToGlobal(QPoint(0, 0))), tip->grab());
        }
        const QString path = mx::test::saveScreenshot(w, name);
        shot.save(path);
    }

};


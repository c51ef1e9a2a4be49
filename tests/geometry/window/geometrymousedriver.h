// Drives the mouse on the geometry window's drawing: events at points given
// in drawing coordinates, in the view in force, and the colours the drawing
// gave the entities there.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "geometrywindowdriver.h"

namespace mx::test::geometrywindow {

class GeometryMouseDriver : public GeometryWindowDriver {
protected:
    // --- The mouse on the drawing ---

    // The pixel of a point in drawing coordinates, in the view now in force.
    QPointF pixelOf(double x, double y) {
        mx::GeometryCanvas* p = picture();
        return p->toPixel(x + p->scaleWidth() / 2.0f, y + p->scaleHeight() / 2.0f);
    }
    void mouseEvent(QEvent::Type type, double x, double y, Qt::MouseButton button,
                    Qt::MouseButtons held) {
        const QPointF at = pixelOf(x, y);
        QMouseEvent event(type, at, picture()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(picture(), &event);
    }
    void hover(double x, double y) { mouseEvent(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton); }
    void press(Qt::MouseButton b, double x, double y) { mouseEvent(QEvent::MouseButtonPress, x, y, b, b); }
    void dragTo(Qt::MouseButton b, double x, double y) { mouseEvent(QEvent::MouseMove, x, y, Qt::NoButton, b); }
    void release(Qt::MouseButton b, double x, double y) {
        mouseEvent(QEvent::MouseButtonRelease, x, y, b, Qt::NoButton);
    }
    // A drag from one point to another through a point between, as a hand makes it.
    void drag(Qt::MouseButton b, double x1, double y1, double x2, double y2) {
        hover(x1, y1);
        press(b, x1, y1);
        dragTo(b, (x1 + x2) / 2, (y1 + y2) / 2);
        dragTo(b, x2, y2);
        release(b, x2, y2);
    }

    // The most strongly coloured pixel within two pixels of a drawing point:
    // the colour an entity drawn through it was given (labels are black, the
    // crosshairs grey).
    QColor colourAt(double x, double y) {
        const QImage& image = picture()->image();
        const QPoint centre = pixelOf(x, y).toPoint();
        QColor best(Qt::white);
        int bestSpread = -1;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = centre + QPoint(dx, dy);
                if (!image.rect().contains(p)) continue;
                const QColor c = image.pixelColor(p);
                const int spread = std::max({c.red(), c.green(), c.blue()}) -
                                   std::min({c.red(), c.green(), c.blue()}) +
                                   (c == Qt::white ? 0 : 1);
                if (spread > bestSpread) {
                    bestSpread = spread;
                    best = c;
                }
            }
        }
        return best;
    }
    // The colour family of a drawn pixel, by how far it lies from white in
    // each channel (an antialiased pixel is the colour blended with white):
    // "normal" blue, "remove" red, "pick" green, "hover" orange, or "none".
    static QString family(const QColor& c) {
        const double d[3] = {255.0 - c.red(), 255.0 - c.green(), 255.0 - c.blue()};
        const double top = std::max({d[0], d[1], d[2]});
        if (top < 40) return QStringLiteral("none");
        struct Template {
            const char* name;
            double r, g, b;
        };
        static const Template templates[] = {{"normal", 1, 1, 0},   {"remove", 0, 1, 1},
                                             {"pick", 1, 75 / 255.0, 1}, {"hover", 0, 140 / 255.0, 1},
                                             {"none", 1, 1, 1}};
        QString best;
        double bestDistance = 1e9;
        for (const Template& t : templates) {
            const double e = std::pow(d[0] / top - t.r, 2) + std::pow(d[1] / top - t.g, 2) +
                             std::pow(d[2] / top - t.b, 2);
            if (e < bestDistance) {
                bestDistance = e;
                best = QString::fromLatin1(t.name);
            }
        }
        return best;
    }
    QString familyAt(double x, double y) { return family(colourAt(x, y)); }
};

}  // namespace mx::test::geometrywindow

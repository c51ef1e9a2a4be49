// Driving the geometry window in tests: its controls by name, typed
// placements, the work file's bytes, and the mouse on the drawing at points
// given in drawing coordinates.
#pragma once

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "common/windows.h"
#include "geometry/canvas/geometrycanvas.h"
#include "geometry/canvas/geometrywindow.h"
#include "testsupport.h"

namespace geometrytest {

inline const QString kWork = QStringLiteral("geometry.dat");

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A record as its columns place it (columns from 1), ended by CR LF.
inline QByteArray record(std::initializer_list<std::pair<int, const char*>> fields) {
    QByteArray line;
    for (const auto& [column, text] : fields) {
        while (line.size() < column - 1) line += ' ';
        line += text;
    }
    return line + "\r\n";
}

class GeometryDriver {
protected:
    mx::GeometryWindow* w = nullptr;

    mx::GeometryWindow* open() {
        w = qobject_cast<mx::GeometryWindow*>(mx::Windows::show(QStringLiteral("Form17")));
        if (w && !QTest::qWaitForWindowExposed(w)) qWarning("Form17 never exposed");
        return w;
    }
    QLineEdit* text(int n) { return mx::test::child<QLineEdit>(w, QStringLiteral("Text%1").arg(n)); }
    QPushButton* command(int n) {
        return mx::test::child<QPushButton>(w, QStringLiteral("Command%1").arg(n));
    }
    QLabel* label(int n) { return mx::test::child<QLabel>(w, QStringLiteral("Label%1").arg(n)); }
    QGroupBox* frame(int n) { return mx::test::child<QGroupBox>(w, QStringLiteral("Frame%1").arg(n)); }
    QComboBox* combo(int n) { return mx::test::child<QComboBox>(w, QStringLiteral("Combo%1").arg(n)); }
    QRadioButton* option(int n) {
        return mx::test::child<QRadioButton>(w, QStringLiteral("Option%1").arg(n));
    }
    QAction* item(const char* name) { return mx::test::child<QAction>(w, QString::fromLatin1(name)); }
    QAction* tool(const char* key) {
        return mx::test::child<QToolBar>(w, QStringLiteral("Toolbar1"))
            ->findChild<QAction*>(QString::fromLatin1(key));
    }
    mx::GeometryCanvas* picture() {
        return mx::test::child<mx::GeometryCanvas>(w, QStringLiteral("Picture1"));
    }
    QScrollBar* bar(const char* name) { return mx::test::child<QScrollBar>(w, QString::fromLatin1(name)); }

    void fill(std::initializer_list<std::pair<int, const char*>> boxes) {
        for (const auto& [n, t] : boxes) text(n)->setText(QString::fromLatin1(t));
    }
    void circle(const char* size, const char* x, const char* y) {
        fill({{3, size}, {1, x}, {2, y}});
        command(1)->click();
    }
    void line(const char* x1, const char* y1, const char* x2, const char* y2) {
        fill({{6, x1}, {7, y1}, {8, x2}, {9, y2}});
        command(1)->click();
    }
    void point(const char* x, const char* y) {
        fill({{10, x}, {11, y}});
        command(1)->click();
    }
    QStringList labelsShown() {
        QStringList out;
        for (const auto& l : picture()->labels()) out << l.text;
        return out;
    }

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

}  // namespace geometrytest

// The geometry constructions' test programs' shared helpers: drawings loaded
// into the work file, the Connect panel's entries, the offer at rest, a work
// file that cannot be written, pixels of the drawing, list picks.
#pragma once

#include <QApplication>
#include <QRegularExpression>
#include <QtMath>

#include "geometry/model/geometryrecord.h"
#include "geometry/model/intersections.h"
#include "geometrywindowdriver.h"

using namespace mx;
using mx::test::child;
using namespace mx::test::geometrywindow;

namespace {

// The drawing most cases start from, placed through the panels:
// circles 1 (0, 0) and 2 (4, 0), both of diameter 2; lines 3 (0, 3)-(2, 3)
// and 4 (0, 5)-(2, 6); points 5 (6, 3) and 6 (-2, 3).
const QByteArray kSixEntities = record({{1, " 1"}, {15, " 2"}, {43, "0"}, {71, "0"}, {99, "Circle"}}) +
                                record({{1, " 2"}, {15, " 2"}, {43, "4"}, {71, "0"}, {99, "Circle"}}) +
                                record({{1, " 3"}, {15, "0"}, {43, "3"}, {71, "2"}, {99, "3"}, {127, "Line"}}) +
                                record({{1, " 4"}, {15, "0"}, {43, "5"}, {71, "2"}, {99, "6"}, {127, "Line"}}) +
                                record({{1, " 5"}, {15, "6"}, {43, "3"}, {71, "Point"}}) +
                                record({{1, " 6"}, {15, "-2"}, {43, "3"}, {71, "Point"}});

struct Seg {
    double x1, y1, x2, y2;
};

inline Seg segmentOf(const QString& rec) {
    using geometry::recordValue;
    return {recordValue(rec, 1), recordValue(rec, 2), recordValue(rec, 3), recordValue(rec, 4)};
}

// Distance from a point to the infinite line through a segment.
inline double distanceToLine(const Seg& s, double px, double py) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    return qAbs(dy * (px - s.x1) - dx * (py - s.y1)) / qSqrt(dx * dx + dy * dy);
}

inline bool near(double a, double b) { return qAbs(a - b) < 1e-9; }

inline QStringList lines(const QByteArray& bytes) {
    QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

}  // namespace

class GeometryConstructionsFixture : public GeometryWindowDriver {
protected:

    // Loads a drawing into the work file and the arrays.
    void drawing(const QByteArray& bytes) {
        writeBytes(kWork, bytes);
        w->redraw();
    }
    // Names the two entities in the Connect panel as a user types them.
    void name(Kind firstKind, const char* first, Kind secondKind, const char* second) {
        firstKindOption(firstKind)->click();
        if (first) QTest::keyClicks(firstEntityBox(firstKind), QString::fromLatin1(first));
        secondKindOption(secondKind)->click();
        if (second) QTest::keyClicks(secondEntityBox(secondKind), QString::fromLatin1(second));
    }
    void connectTyped(Kind firstKind, const char* first, Kind secondKind, const char* second) {
        w->toolbarClicked(QStringLiteral("Connect"));
        name(firstKind, first, secondKind, second);
        placeItButton()->click();
    }
    static QStringList captions(const QList<QPushButton*>& buttons) {
        QStringList out;
        for (QPushButton* b : buttons) out << b->text();
        return out;
    }
    QStringList keepCaptions(const QList<QPushButton*>& keeps) { return captions(keeps); }
    QStringList mirrorCaptions() { return captions(mirrorKeepButtons()); }
    // The offer at rest: no caption, every Keep button disabled, "&Keep All" hidden.
    void verifyNothingOffered() {
        QCOMPARE(keepCaptions(connectKeepButtons()), QStringList(4, QString()));
        QCOMPARE(keepCaptions(angleKeepButtons()), QStringList(4, QString()));
        for (QPushButton* b : connectKeepButtons() + angleKeepButtons()) QVERIFY(!b->isEnabled());
        QVERIFY(!keepAllButton()->isVisible());
        QCOMPARE(mirrorCaptions(), QStringList(4, QString()));
    }
    QString focusName() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
    void failWrites() {
        w->store().setWriter([](const QString&, const QStringList&) {
            return mx::SaveOutcome::notSaved(QStringLiteral("No space left on device"), ENOSPC);
        });
    }
    static QString workFileMessage() {
        return QStringLiteral("The work file \"geometry.dat\" could not be written:\n"
                              "geometry.dat: No space left on device");
    }
    // Whether a pixel of roughly this colour lies within two pixels of a
    // point of drawing coordinates (the lines are drawn smooth).
    bool colourNear(double x, double y, const QColor& c) {
        const QPointF p = picture()->toPixel(x + picture()->scaleWidth() / 2, y + picture()->scaleHeight() / 2);
        const QImage& img = picture()->image();
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint at(qRound(p.x()) + dx, qRound(p.y()) + dy);
                if (!img.rect().contains(at)) continue;
                const QColor q = img.pixelColor(at);
                // A line along a pixel boundary covers two pixels by half.
                const int r = q.red(), g = q.green(), b = q.blue();
                const bool match = c == kBlack ? qMax(r, qMax(g, b)) < 140
                                   : c == kRed ? r > 200 && r - qMax(g, b) > 80
                                               : b > 200 && b - qMax(r, g) > 80;
                if (match) return true;
            }
        }
        return false;
    }
    // Chooses an item of a list as the user picks it.
    void choose(QComboBox* c, const QString& startingWith) {
        for (int i = 0; i < c->count(); ++i) {
            if (c->itemText(i).startsWith(startingWith)) {
                c->setCurrentIndex(i);
                emit c->activated(i);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("%1 has no item %2").arg(c->objectName(), startingWith)));
    }
    static QStringList items(QComboBox* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
        return out;
    }
    // Two lines crossing at the origin: line 1 along X, line 2 at 45 degrees.
    void angleDrawing() {
        drawing(record({{1, " 1"}, {15, "0"}, {43, "0"}, {71, "4"}, {99, "0"}, {127, "Line"}}) +
                record({{1, " 2"}, {15, "0"}, {43, "0"}, {71, "3"}, {99, "3"}, {127, "Line"}}));
    }
    // The four circles of diameter 1 in that angle, offered on Command17..20.
    void offerCircles() {
        angleDrawing();
        w->toolbarClicked(QStringLiteral("CircTan"));
        QTest::keyClicks(angleCircleSizeBox(), QStringLiteral("1"));
        placeItButton()->click();
    }

};


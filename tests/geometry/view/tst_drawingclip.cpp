// What of a line or a large circle crosses the drawing area, against cuts
// worked out by hand on an area of 100 by 100 pixels.
#include <QTest>
#include <cmath>
#include <numbers>

#include "geometry/view/drawingclip.h"

using namespace mx::geometry;

namespace {

const ClipBox kArea{0, 0, 100, 100};
constexpr double kPi = std::numbers::pi;

bool near(const QPointF& a, const QPointF& b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

QString text(const QPointF& p) { return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17); }

// The angle of the corner (1, 1/39) seen from the origin: the half width of
// an arc of radius 2000 about a centre 1950 beside the area's middle, whose
// corners then lie at 1950 and 2050 across and 50 either side, in units of
// the radius .975 and 1.025 across and .025 either side; the nearer corners
// decide: .025 / .975 = 1/39.
const double kHalfSpan = std::atan(1.0 / 39);

}  // namespace

Q_DECLARE_METATYPE(ArcSpan)
Q_DECLARE_METATYPE(ClipBox)

class DrawingClipTest : public QObject {
    Q_OBJECT

private slots:
    void segments_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QPointF>("from");  // the ends as cut
        QTest::addColumn<QPointF>("to");
        const QPointF none;
        QTest::newRow("inside, kept as it is") << QPointF(10, 20) << QPointF(30, 40) << true << QPointF(10, 20)
                                               << QPointF(30, 40);
        QTest::newRow("level, across both sides") << QPointF(-50, 50) << QPointF(150, 50) << true
                                                  << QPointF(0, 50) << QPointF(100, 50);
        QTest::newRow("plumb, upwards across the area") << QPointF(30, 150) << QPointF(30, -50) << true
                                                        << QPointF(30, 100) << QPointF(30, 0);
        // Parallel to two edges and outside one of them: nothing, wherever
        // it lies along that edge.
        QTest::newRow("level, above the area") << QPointF(-50, -10) << QPointF(150, -10) << false << none << none;
        QTest::newRow("level, below the area, within its width")
            << QPointF(20, 120) << QPointF(80, 120) << false << none << none;
        QTest::newRow("plumb, left of the area, within its height")
            << QPointF(-1, 20) << QPointF(-1, 80) << false << none << none;
        QTest::newRow("plumb, right of the area") << QPointF(101, -50) << QPointF(101, 150) << false << none << none;
        // On the edge itself is inside: cut at the top and the bottom, at a
        // quarter and three quarters of its length.
        QTest::newRow("along the left edge") << QPointF(0, -50) << QPointF(0, 150) << true << QPointF(0, 0)
                                             << QPointF(0, 100);
        // y = x, entering at a third of its length and leaving at two thirds.
        QTest::newRow("diagonal beyond two corners") << QPointF(-100, -100) << QPointF(200, 200) << true
                                                     << QPointF(0, 0) << QPointF(100, 100);
        // x + y = 40 enters at (0, 40) and leaves at (40, 0); x + y = -5
        // passes beside the corner at (0, 0).
        QTest::newRow("across a corner") << QPointF(-10, 50) << QPointF(50, -10) << true << QPointF(0, 40)
                                         << QPointF(40, 0);
        QTest::newRow("beside a corner") << QPointF(-10, 5) << QPointF(5, -10) << false << none << none;
        QTest::newRow("beside the area") << QPointF(150, 0) << QPointF(250, 100) << false << none << none;
        // A line from (64, 5) up to the left, through (-1E+17, 1E+17): its
        // slope is -(1E+17 - 5) / (1E+17 + 64), -1 to 17 digits, so it meets
        // the left edge at 5 + 64 = 69. Doubles as large as 1E+17 lie 16
        // apart, so that crossing can only be worked from the near end: from
        // the far one it would land on a multiple of 16 (64 or 80).
        QTest::newRow("far end first") << QPointF(-1e17, 1e17) << QPointF(64, 5) << true << QPointF(0, 69)
                                       << QPointF(64, 5);
        QTest::newRow("far end last") << QPointF(64, 5) << QPointF(-1e17, 1e17) << true << QPointF(64, 5)
                                      << QPointF(0, 69);
        QTest::newRow("far both ways, level") << QPointF(-1e17, 50) << QPointF(1e17, 50) << true << QPointF(0, 50)
                                              << QPointF(100, 50);
        // Ends whose difference is no number are not drawn.
        QTest::newRow("an end beyond the range of numbers")
            << QPointF(0, 50) << QPointF(std::numeric_limits<double>::infinity(), 50) << false << none << none;
        // Ends whose difference overflows are brought nearer by a power of
        // two first: the level line across the middle is drawn.
        QTest::newRow("ends on both sides of the range's middle")
            << QPointF(-1.7e308, 50) << QPointF(1.7e308, 50) << true << QPointF(0, 50) << QPointF(100, 50);
        QTest::newRow("far both ways, level, 1E+304") << QPointF(-1e304, 50) << QPointF(1e304, 50) << true
                                                      << QPointF(0, 50) << QPointF(100, 50);
    }

    void segments()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(bool, visible);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QPointF cutA = a, cutB = b;
        QCOMPARE(clipSegment(cutA, cutB, kArea), visible);
        if (!visible)
            return;
        QVERIFY2(near(cutA, from, 1e-9), qPrintable(text(cutA)));
        QVERIFY2(near(cutB, to, 1e-9), qPrintable(text(cutB)));
    }

    // Both ends far off, on boxes whose middle is not (50, 50): the origin
    // in the middle of the box, or the box beside it.
    void farEnds_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<ClipBox>("box");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        const ClipBox centred{-50, -50, 50, 50};
        // y = x through the middle, its ends 3E+17 off, where doubles lie 64
        // apart: it leaves by the corners.
        QTest::newRow("y = x, ends 3E+17 off") << QPointF(-3e17, -3e17) << QPointF(3e17, 3e17) << centred
                                                << QPointF(-50, -50) << QPointF(50, 50);
        QTest::newRow("y = -x, ends 3E+17 off") << QPointF(-3e17, 3e17) << QPointF(3e17, -3e17) << centred
                                                 << QPointF(-50, 50) << QPointF(50, -50);
        // y = x / 2 (2E+301 is exactly twice 1E+301 as doubles: halving is
        // exact), across a box whose middle (20, -20) is not on it: in at
        // x = -30, y = -15, out at y = 30, x = 60.
        const ClipBox beside{-30, -70, 70, 30};
        QTest::newRow("y = x / 2, ends beyond 1E+300") << QPointF(-2e301, -1e301) << QPointF(2e301, 1e301)
                                                        << beside << QPointF(-30, -15) << QPointF(60, 30);
        QTest::newRow("y = x / 2, the other way") << QPointF(2e301, 1e301) << QPointF(-2e301, -1e301) << beside
                                                   << QPointF(60, 30) << QPointF(-30, -15);
        // The same line through its ends 3E+17 off: 4E+17 is exactly twice
        // 2E+17.
        QTest::newRow("y = x / 2, ends 3E+17 off") << QPointF(-4e17, -2e17) << QPointF(4e17, 2e17) << beside
                                                    << QPointF(-30, -15) << QPointF(60, 30);
        // An ordinary row beside them: ends near the box, cut from the ends.
        QTest::newRow("y = x / 2, ends near") << QPointF(-40, -20) << QPointF(80, 40) << beside
                                              << QPointF(-30, -15) << QPointF(60, 30);
    }

    void farEnds()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(ClipBox, box);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QPointF cutA = a, cutB = b;
        QVERIFY(clipSegment(cutA, cutB, box));
        QVERIFY2(near(cutA, from, 1e-9), qPrintable(text(cutA)));
        QVERIFY2(near(cutB, to, 1e-9), qPrintable(text(cutB)));
    }

    // A line given in the drawing's own units, mapped to pixels as the
    // drawing area maps them: 100 pixels to the unit, a view 4 units wide
    // and 2 high (Y up) over 400 by 200 pixels, its top left at (-2, 1), so
    // the origin falls on the pixel (200, 100); the box reaches 4 pixels
    // beyond. At 2x the view is 2 by 1 from (-1, .5), 200 pixels to the unit.
    void linesInDrawingUnits_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        const QPointF none;
        // y = x through the origin: pixels (200 + 100 t, 100 - 100 t) at
        // zoom 0, cut by the bottom edge (204) at t = -1.04 and the top
        // (-4) at 1.04; at 2x (200 + 200 t, 100 - 200 t), cut at t = -.52
        // and .52: the same pixels, and it crosses the X axis's row (100)
        // at the origin's pixel (200).
        QTest::newRow("y = x, ends 3E+15 off, zoom 0") << QPointF(-3e15, -3e15) << QPointF(3e15, 3e15) << 1 << true
                                                        << QPointF(96, 204) << QPointF(304, -4);
        QTest::newRow("y = x, ends 3E+15 off, 2x") << QPointF(-3e15, -3e15) << QPointF(3e15, 3e15) << 2 << true
                                                    << QPointF(96, 204) << QPointF(304, -4);
        // Mirrored, y = -x: (200 + 100 t, 100 + 100 t).
        QTest::newRow("y = -x, ends 3E+15 off, zoom 0") << QPointF(-3e15, 3e15) << QPointF(3e15, -3e15) << 1
                                                         << true << QPointF(96, -4) << QPointF(304, 204);
        QTest::newRow("y = -x, ends 3E+15 off, 2x") << QPointF(-3e15, 3e15) << QPointF(3e15, -3e15) << 2 << true
                                                     << QPointF(96, -4) << QPointF(304, 204);
        // The X axis from -1E+304 to 1E+304: its pixels are no number
        // beyond 1E+306, the line is still the row 100.
        QTest::newRow("level, ends 1E+304 off") << QPointF(-1e304, 0) << QPointF(1e304, 0) << 1 << true
                                                << QPointF(-4, 100) << QPointF(404, 100);
        // At 2048x, 204800 pixels to the unit, they are beyond the range.
        QTest::newRow("level, ends 1E+304 off, 2048x") << QPointF(-1e304, 0) << QPointF(1e304, 0) << 2048 << true
                                                       << QPointF(-4, 100) << QPointF(404, 100);
        // Both ends past the view's top, and a line that passes it by.
        QTest::newRow("y = x, both ends above") << QPointF(1e15, 1e15) << QPointF(3e15, 3e15) << 1 << false << none
                                                << none;
        QTest::newRow("level, above the view") << QPointF(-1e304, 1.5) << QPointF(1e304, 1.5) << 1 << false
                                               << none << none;
        // Ordinary rows: ends near, cut from the ends' pixels. y = x from
        // (-3, -3) to (3, 3) as above; a segment inside is kept.
        QTest::newRow("y = x, ends near, zoom 0") << QPointF(-3, -3) << QPointF(3, 3) << 1 << true
                                                   << QPointF(96, 204) << QPointF(304, -4);
        QTest::newRow("inside") << QPointF(-0.5, 0.25) << QPointF(1, -0.5) << 1 << true << QPointF(150, 75)
                                << QPointF(300, 150);
    }

    void linesInDrawingUnits()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(int, zoom);
        QFETCH(bool, visible);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        const PixelMapping map{-2.0 / zoom, 1.0 / zoom, 400, 4.0 / zoom, 200, -2.0 / zoom};
        QPointF cutA, cutB;
        QCOMPARE(clipLine(a, b, map, ClipBox{-4, -4, 404, 204}, cutA, cutB), visible);
        if (!visible)
            return;
        QVERIFY2(near(cutA, from, 1e-9), qPrintable(text(cutA)));
        QVERIFY2(near(cutB, to, 1e-9), qPrintable(text(cutB)));
    }

    // Circles of radius 2000 pixels, 20 times the area, unless a row says
    // otherwise.
    void arcs_data()
    {
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("crosses");
        QTest::addColumn<ArcSpan>("span");
        QTest::newRow("round the area") << QPointF(50, 50) << 2000.0 << false << ArcSpan{};
        // Its nearest point to the area, (-1000, 50), 1000 beside it.
        QTest::newRow("beside the area") << QPointF(-3000, 50) << 2000.0 << false << ArcSpan{};
        // The nearest corner (0, 0) 1950 times the root of 2 away, 2758.
        QTest::newRow("beyond a corner") << QPointF(-1950, -1950) << 2000.0 << false << ArcSpan{};
        // The farthest corners, (100, 0) and (100, 100), 1101.1 away.
        QTest::newRow("round the area from beside it") << QPointF(-1000, 50) << 2000.0 << false << ArcSpan{};
        QTest::newRow("crossing from the left")
            << QPointF(-1950, 50) << 2000.0 << true << ArcSpan{-kHalfSpan, kHalfSpan};
        QTest::newRow("crossing from above")
            << QPointF(50, -1950) << 2000.0 << true << ArcSpan{kPi / 2 - kHalfSpan, kPi / 2 + kHalfSpan};
        // Seen from the right the area lies about the half turn: the span
        // runs across it, not round the rest of the circle.
        QTest::newRow("crossing from the right")
            << QPointF(2050, 50) << 2000.0 << true << ArcSpan{kPi - kHalfSpan, kPi + kHalfSpan};
        // From (-1400, 1500) the corners lie 1400 to 1500 right and 1400 to
        // 1500 up: the area's middle at -45 degrees, the corners (0, 0) and
        // (100, 100), at (1400, -1500) and (1500, -1400) from the centre,
        // bounding it at -(45 degrees + atan(1/29)) and -(45 degrees -
        // atan(1/29)), since tan(45 degrees + u) = 15/14 for tan u = (15/14 - 1)
        // / (1 + 15/14) = 1/29. The nearest corner (0, 100) lies 1979.9 away,
        // the farthest (100, 0) 2121.3.
        QTest::newRow("crossing a corner from below left")
            << QPointF(-1400, 1500) << 2000.0 << true
            << ArcSpan{-kPi / 4 - std::atan(1.0 / 29), -kPi / 4 + std::atan(1.0 / 29)};
        // Seen from below the area lies straight up, a quarter turn back
        // from the direction of growing x.
        QTest::newRow("crossing from below")
            << QPointF(50, 2050) << 2000.0 << true << ArcSpan{-kPi / 2 - kHalfSpan, -kPi / 2 + kHalfSpan};
        // A centre inside: the whole circle, 60 round the middle, crosses.
        QTest::newRow("centre inside") << QPointF(50, 50) << 60.0 << true << ArcSpan{0, 2 * kPi};
    }

    void arcs()
    {
        QFETCH(QPointF, centre);
        QFETCH(double, radius);
        QFETCH(bool, crosses);
        QFETCH(ArcSpan, span);
        const std::optional<ArcSpan> found = visibleArc(centre, radius, radius, kArea);
        QCOMPARE(found.has_value(), crosses);
        if (!crosses)
            return;
        QVERIFY2(std::abs(found->from - span.from) < 1e-12, qPrintable(QString::number(found->from, 'g', 17)));
        QVERIFY2(std::abs(found->to - span.to) < 1e-12, qPrintable(QString::number(found->to, 'g', 17)));
    }

    // A chord spanning s strays r (1 - cos(s / 2)) from the arc, so the
    // chords span at most 2 acos(1 - tolerance / r): for r = 2000 and 0.2 that
    // is 2 acos(.9999) = .0282845, and the arc crossing from the left, 2
    // atan(1/39) = .0512708, takes 2 chords; for .002 the step is .00282843
    // and it takes 19. A whole turn of a circle of 1E+6 at 0.2 would take
    // 2 pi / .00126491 = 4968, and takes the bound, 4096, whose chords stray
    // 1E+6 (1 - cos(pi / 4096)) = .2941.
    void polylines_data()
    {
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("radius");
        QTest::addColumn<ArcSpan>("span");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<int>("chords");
        QTest::addColumn<double>("stray");  // the most a chord's middle lies inside the arc
        QTest::newRow("crossing from the left")
            << QPointF(-1950, 50) << 2000.0 << ArcSpan{-kHalfSpan, kHalfSpan} << 0.2 << 2 << 0.2;
        QTest::newRow("a finer tolerance") << QPointF(-1950, 50) << 2000.0 << ArcSpan{-kHalfSpan, kHalfSpan}
                                           << 0.002 << 19 << 0.002;
        QTest::newRow("a whole turn, bounded") << QPointF(50, 50) << 1e6 << ArcSpan{0, 2 * kPi} << 0.2 << 4096
                                               << 0.2942;
        QTest::newRow("a span of nothing") << QPointF(-1950, 50) << 2000.0 << ArcSpan{0.5, 0.5} << 0.2 << 1 << 0.0;
        // At a radius of 1E+16, 1 - .2 / 1E+16 rounds to 1 and the step to
        // 0: a span takes the bound, a span of nothing one chord.
        QTest::newRow("a step of 0, bounded") << QPointF(50, 1e16) << 1e16
                                              << ArcSpan{-kPi / 2 - 1e-14, -kPi / 2 + 1e-14} << 0.2 << 4096 << 0.2;
        QTest::newRow("a step of 0, a span of nothing")
            << QPointF(50, 1e16) << 1e16 << ArcSpan{-kPi / 2, -kPi / 2} << 0.2 << 1 << 0.0;
    }

    void polylines()
    {
        QFETCH(QPointF, centre);
        QFETCH(double, radius);
        QFETCH(ArcSpan, span);
        QFETCH(double, tolerance);
        QFETCH(int, chords);
        QFETCH(double, stray);
        const QList<QPointF> arc = arcPolyline(centre, radius, radius, span, tolerance);
        QCOMPARE(arc.size(), chords + 1);
        const auto onArc = [&](double angle) {
            return centre + radius * QPointF(std::cos(angle), std::sin(angle));
        };
        QVERIFY2(near(arc.first(), onArc(span.from), 1e-9 * radius), qPrintable(text(arc.first())));
        QVERIFY2(near(arc.last(), onArc(span.to), 1e-9 * radius), qPrintable(text(arc.last())));
        for (qsizetype i = 0; i < arc.size(); ++i) {
            const QPointF off = arc[i] - centre;
            QVERIFY(std::abs(std::hypot(off.x(), off.y()) - radius) < 1e-9 * radius);
            if (i == 0)
                continue;
            const QPointF middle = (arc[i - 1] + arc[i]) / 2 - centre;
            QVERIFY2(radius - std::hypot(middle.x(), middle.y()) <= stray + 1e-9 * radius,
                     qPrintable(QString::number(i)));
        }
    }
};

QTEST_APPLESS_MAIN(DrawingClipTest)
#include "tst_drawingclip.moc"

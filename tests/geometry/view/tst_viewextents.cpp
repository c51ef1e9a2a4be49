// The geometry view's rules without widgets: the box around the entities, the
// scroll ranges that reach it, the fit of the view and the zoom limits,
// against values worked out by hand.
#include <QTest>
#include <array>

#include "geometry/view/viewextents.h"

using namespace mx::geometry;

namespace {

// Picture coordinates of the inch default view: drawing + (2.2375, -1.1958335).
constexpr double kHalfW = 4.475f / 2.0f;
constexpr double kHalfH = -2.391667f / 2.0f;

EntityArrays withPoint(double x, double y) {
    EntityArrays a;
    a.pointData[0] = x;
    a.pointData[1] = y;
    a.pointData[2] = 1;
    a.pointCount = a.pointNext = 3;
    return a;
}

EntityArrays withCircles(std::initializer_list<std::array<double, 3>> circles) {
    EntityArrays a;
    int i = 0;
    for (const auto& c : circles) {
        a.circleData[i] = c[0];
        a.circleData[i + 1] = c[1];
        a.circleData[i + 2] = c[2];
        a.circleData[i + 3] = i / 4 + 1;
        i += 4;
    }
    a.circleCount = a.circleNext = i;
    return a;
}

}  // namespace

class ViewExtentsTest : public QObject {
    Q_OBJECT
private slots:
    void pointAtTheOriginFitsByItsMarker() {
        const EntityArrays a = withPoint(kHalfW, kHalfH);
        const Extents e = measureExtents(a, kPointMarkInches, {});
        QCOMPARE(e.minX, float(kHalfW - 0.0884));
        QCOMPARE(e.maxX, float(kHalfW + 0.0884));
        QCOMPARE(e.minY, float(kHalfH - 0.0884));
        QCOMPARE(e.maxY, float(kHalfH + 0.0884));
        const Fit fit = fitView(e, float(kHalfW), float(kHalfH));
        QCOMPARE(fit.outcome, Fit::Outcome::Fitted);
        // h = w = 0.1768: fitted by height, w = 0.1768 * 1.87108004.
        QVERIFY(qAbs(fit.scaleWidth - 0.33080695f) < 2e-6f);
        QVERIFY(qAbs(fit.scaleHeight + 0.1768f) < 2e-6f);
        QCOMPARE(fit.centreX, 0);
        QCOMPARE(fit.centreY, 0);
    }

    void millimetrePointsUseTheLargerMarker() {
        const Extents e = measureExtents(withPoint(0, 0), kPointMarkMillimeters, {});
        QCOMPARE(e.maxX, float(2.24536));
        QCOMPARE(e.minY, float(-2.24536));
    }

    void circleFittedFromTheDefaultView() {
        // Diameter 2 at (0.5, 0.5): centres 0.5 round to 0, from which the
        // circle reaches 1.5 each way: h = w = 3, width 3 * 1.87108004.
        const Extents e = measureExtents(withCircles({{0.5 + kHalfW, 0.5 + kHalfH, 1}}), 0, {});
        const Fit fit = fitView(e, float(kHalfW), float(kHalfH));
        QCOMPARE(fit.outcome, Fit::Outcome::Fitted);
        QVERIFY(qAbs(fit.scaleWidth - 5.61324012f) < 1e-5f);
        QVERIFY(qAbs(fit.scaleHeight + 3.0f) < 1e-5f);
        QCOMPARE(fit.centreX, 0);
        QCOMPARE(fit.centreY, 0);
    }

    // The view's centre sits on whole units (the scroll values); the view is
    // then made wide and tall enough about that centre, in the window's
    // shape, that no entity reaches past its edges. Entities are given in
    // drawing coordinates, radii for circles; the views worked by hand.
    void fitKeepsEveryEntityInView_data() {
        using Rows = QList<QList<double>>;
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<Rows>("circles");  // x, y, radius
        QTest::addColumn<Rows>("lines");    // x1, y1, x2, y2
        QTest::addColumn<Rows>("points");   // x, y
        QTest::addColumn<int>("centreX");
        QTest::addColumn<int>("centreY");
        QTest::addColumn<double>("viewWidth");
        QTest::addColumn<double>("viewHeight");
        // The drawing area's width and height, then the margins free at its
        // left, right, top and bottom, in pixels; none for no margin.
        QTest::addColumn<QList<double>>("margins");
        // X -1 to 4.5 about 1.75, taken to 2: 3 to the left edge, so 6 wide.
        QTest::newRow("circles of 2 at the origin and 1 at (4, 0)")
            << false << Rows{{0, 0, 1}, {4, 0, 0.5}} << Rows{} << Rows{} << 2 << 0 << 6.0 << -3.20670408 << QList<double>{};
        QTest::newRow("the same to the left")
            << false << Rows{{0, 0, 1}, {-4, 0, 0.5}} << Rows{} << Rows{} << -2 << 0 << 6.0 << -3.20670408 << QList<double>{};
        // Y 0 to 3.5 about 1.75, taken to 2: 2 down to the bottom, so 4 high.
        QTest::newRow("a tall line above the origin")
            << false << Rows{} << Rows{{0, 0, 0.5, 3.5}} << Rows{} << 0 << 2 << 7.48432016 << -4.0 << QList<double>{};
        // Y 0.5 about -0.5 to 1.5 taken to 0: 1.5 up, so 3 high.
        QTest::newRow("a circle of 2 at (.5, .5), its centre half way")
            << false << Rows{{0.5, 0.5, 1}} << Rows{} << Rows{} << 0 << 0 << 5.61324012 << -3.0 << QList<double>{};
        // X -30.6 to -20.1 about -25.35 taken to -25: 5.6 to the left edge;
        // Y -14.7 to -9.9116 about -12.3058 taken to -12: 2.7 down.
        QTest::newRow("a line and a point far down and left")
            << false << Rows{} << Rows{{-30.6, -12.2, -20.1, -14.7}} << Rows{{-25, -10}} << -25 << -12 << 11.2
            << -5.98584762 << QList<double>{};
        // The marker's half size 2.24536 about (10.6, -7.3) taken to (11, -7):
        // 5.29072 across and 5.09072 up, which the window's shape makes 9.52514458 wide.
        QTest::newRow("a point off the whole units in millimetres")
            << true << Rows{} << Rows{} << Rows{{10.6, -7.3}} << 11 << -7 << 9.52514458 << -5.09072 << QList<double>{};
        // 8 high is more than 10 wide in the window's shape (5.3445068).
        QTest::newRow("10 wide and 8 high")
            << false << Rows{} << Rows{{0, 0, 10, 8}} << Rows{} << 5 << 4 << 14.96864032 << -8.0 << QList<double>{};
        // The same two circles in an area of 400 by 200 pixels keeping 4 free
        // on every side: 3 to the left edge needs 3 / (.5 - 4 / 400) = 6.12244898
        // across; 1 up and down needs only 1 / (.5 - 4 / 200) = 2.08333333, less
        // than the window's shape gives, 6.12244898 * .53445068 = 3.27214702.
        QTest::newRow("two circles, 4 pixels free on every side")
            << false << Rows{{0, 0, 1}, {4, 0, 0.5}} << Rows{} << Rows{} << 2 << 0 << 6.12244898 << -3.27214702
            << QList<double>{400, 200, 4, 4, 4, 4};
        // Two circles, the line (-2, -3) to (6, -3) and the point (2, 2):
        // X -2 to 6, Y -3 to 2.0884 about (2, -.4558) taken to (2, 0). 20
        // pixels free on the right and below for the numbers, 4 on the left
        // and above. Across 4 / (.5 - 4 / 400) = 8.16326531 and
        // 4 / (.5 - 20 / 400) = 8.88888889, both less than the extents' own
        // 5.0884 high in the window's shape, 9.52080368; up 2.0884 / (.5 - 4 /
        // 200) = 4.35083333, down 3 / (.5 - 20 / 200) = 7.5, so 7.5 high and
        // 7.5 * 1.87108004 = 14.0331003 wide: the line sits 20 pixels up.
        QTest::newRow("circles, a line below and a point, room for the numbers")
            << false << Rows{{0, 0, 1}, {4, 0, 0.5}} << Rows{{-2, -3, 6, -3}} << Rows{{2, 2}} << 2 << 0
            << 14.0331003 << -7.5 << QList<double>{400, 200, 4, 20, 4, 20};
        // A line 30 to 45 across about 37.5, taken to 38: 8 to the left, 7 to the
        // right with 30 pixels free there of 300: 7 / (.5 - .1) = 17.5 wide.
        QTest::newRow("a wide margin on the right decides")
            << false << Rows{} << Rows{{30, 10, 45, 12}} << Rows{} << 38 << 11 << 17.5 << -9.35288690
            << QList<double>{300, 160, 3, 30, 3, 3};
        // An area too small for its two margins keeps none: as the first row.
        QTest::newRow("an area smaller than its margins")
            << false << Rows{{0, 0, 1}, {4, 0, 0.5}} << Rows{} << Rows{} << 2 << 0 << 6.0 << -3.20670408
            << QList<double>{6, 3, 4, 4, 4, 4};
    }

    void fitKeepsEveryEntityInView() {
        using Rows = QList<QList<double>>;
        QFETCH(bool, millimetres);
        QFETCH(Rows, circles);
        QFETCH(Rows, lines);
        QFETCH(Rows, points);
        QFETCH(int, centreX);
        QFETCH(int, centreY);
        QFETCH(double, viewWidth);
        QFETCH(double, viewHeight);
        QFETCH(QList<double>, margins);
        FitMargins room;
        if (!margins.isEmpty())
            room = {margins[0], margins[1], margins[2], margins[3], margins[4], margins[5]};
        // The arrays hold picture coordinates of the unit's default view.
        const float halfW = (millimetres ? kMillimeterScaleWidth : kInchScaleWidth) / 2;
        const float halfH = (millimetres ? kMillimeterScaleHeight : kInchScaleHeight) / 2;
        const double margin = millimetres ? kPointMarkMillimeters : kPointMarkInches;
        EntityArrays a;
        QList<std::array<double, 4>> boxes;  // each entity's left, right, bottom, top
        for (const auto& c : circles) {
            const int i = a.circleCount;
            a.circleData[i] = c[0] + halfW;
            a.circleData[i + 1] = c[1] + halfH;
            a.circleData[i + 2] = c[2];
            a.circleData[i + 3] = boxes.size() + 1;
            a.circleCount = a.circleNext = i + kCircleSlot;
            boxes.append({c[0] - c[2], c[0] + c[2], c[1] - c[2], c[1] + c[2]});
        }
        for (const auto& l : lines) {
            const int i = a.lineCount;
            for (int k = 0; k < 4; ++k) a.lineData[i + k] = l[k] + (k % 2 ? halfH : halfW);
            a.lineData[i + 4] = boxes.size() + 1;
            a.lineCount = a.lineNext = i + kLineSlot;
            boxes.append({qMin(l[0], l[2]), qMax(l[0], l[2]), qMin(l[1], l[3]), qMax(l[1], l[3])});
        }
        for (const auto& p : points) {
            const int i = a.pointCount;
            a.pointData[i] = p[0] + halfW;
            a.pointData[i + 1] = p[1] + halfH;
            a.pointData[i + 2] = boxes.size() + 1;
            a.pointCount = a.pointNext = i + kPointSlot;
            boxes.append({p[0] - margin, p[0] + margin, p[1] - margin, p[1] + margin});
        }
        const Fit fit = fitView(measureExtents(a, margin, {}), halfW, halfH, room);
        QCOMPARE(fit.outcome, Fit::Outcome::Fitted);
        // The view spans half its size either side of its centre; every entity
        // lies within, its margins free (a pixel is the view's size over the
        // area's; an area too small for its margins keeps none).
        double left = fit.centreX - fit.scaleWidth / 2.0, right = fit.centreX + fit.scaleWidth / 2.0;
        double bottom = fit.centreY + fit.scaleHeight / 2.0, top = fit.centreY - fit.scaleHeight / 2.0;
        if (room.areaWidth > room.left + room.right) {
            left += room.left * fit.scaleWidth / room.areaWidth;
            right -= room.right * fit.scaleWidth / room.areaWidth;
        }
        if (room.areaHeight > room.top + room.bottom) {
            bottom -= room.bottom * fit.scaleHeight / room.areaHeight;
            top += room.top * fit.scaleHeight / room.areaHeight;
        }
        constexpr double tolerance = 1e-5;
        for (const auto& [lowX, highX, lowY, highY] : boxes) {
            const QString where = QStringLiteral("entity %1 to %2 across, %3 to %4 up; view %5 to %6, %7 to %8")
                                      .arg(lowX).arg(highX).arg(lowY).arg(highY)
                                      .arg(left).arg(right).arg(bottom).arg(top);
            QVERIFY2(lowX >= left - tolerance && highX <= right + tolerance, qPrintable(where));
            QVERIFY2(lowY >= bottom - tolerance && highY <= top + tolerance, qPrintable(where));
        }
        QCOMPARE(fit.centreX, centreX);
        QCOMPARE(fit.centreY, centreY);
        QVERIFY2(qAbs(fit.scaleWidth - viewWidth) < 1e-4, qPrintable(QString::number(fit.scaleWidth, 'g', 9)));
        QVERIFY2(qAbs(fit.scaleHeight - viewHeight) < 1e-4, qPrintable(QString::number(fit.scaleHeight, 'g', 9)));
    }

    void viewTakesTheWindowShape_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("viewWidth");
        QTest::addColumn<float>("viewHeight");
        QTest::newRow("10 by 4, by width") << 10.f << 4.f << 10.f << -5.3445068f;
        // Less high than wide, but more than the window's shape allows.
        QTest::newRow("10 by 8, by height") << 10.f << 8.f << 14.96864032f << -8.f;
        QTest::newRow("10 by 10, by height") << 10.f << 10.f << 18.7108004f << -10.f;
    }
    void viewTakesTheWindowShape() {
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(float, viewWidth);
        QFETCH(float, viewHeight);
        const Fit fit = fitView({0, width, -height, 0}, 0, 0);
        QCOMPARE(fit.outcome, Fit::Outcome::Fitted);
        QVERIFY(qAbs(fit.scaleWidth - viewWidth) < 1e-4f);
        QVERIFY(qAbs(fit.scaleHeight - viewHeight) < 1e-4f);
    }

    void fitLimits_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("outcome");
        QTest::newRow("empty drawing") << 0.f << int(Fit::Outcome::Unchanged);
        // 0.001 wide: h = w = 0.001 by height gives 0.00187 <= 0.002.
        QTest::newRow("too small") << 0.001f << int(Fit::Outcome::Unchanged);
        QTest::newRow("just fits") << 0.0011f << int(Fit::Outcome::Fitted);
        QTest::newRow("too large") << 31000.f << int(Fit::Outcome::Unchanged);
    }
    void fitLimits() {
        QFETCH(float, width);
        QFETCH(int, outcome);
        QCOMPARE(int(fitView({0, width, 0, width}, 0, 0).outcome), outcome);
    }

    void viewWidenedToTheLimitIsNotTaken() {
        // 30999.5 wide fits, but about its middle 15499.75 taken to 15500 the
        // view must be 31000 wide, which is the limit.
        QCOMPARE(fitView({0, 30999.5f, 0, 1}, 0, 0).outcome, Fit::Outcome::Unchanged);
        const Fit fit = fitView({0, 30998.f, 0, 1}, 0, 0);
        QCOMPARE(fit.outcome, Fit::Outcome::Fitted);
        QCOMPARE(fit.scaleWidth, 30998.f);
        QCOMPARE(fit.centreX, 15499);
    }

    void centreBeyondSixteenBitsFailsTheFit() {
        const Fit fit = fitView({40000, 40001, 0, 1}, 0, 0);
        QCOMPARE(fit.outcome, Fit::Outcome::Failed);
    }

    void laterZeroCircleDoesNotWiden() {
        const Extents e = measureExtents(withCircles({{1, 1, 0.5}, {10, 10, 0}}), 0, {});
        QCOMPARE(e, (Extents{0.5f, 1.5f, 0.5f, 1.5f}));
        const Extents first = measureExtents(withCircles({{3, 4, 0}}), 0, {9, 9, 9, 9});
        QCOMPARE(first, (Extents{3, 3, 4, 4}));
    }

    void noEntityKeepsTheExtents() {
        const Extents old{1, 2, 3, 4};
        QCOMPARE(measureExtents(EntityArrays{}, kPointMarkInches, old), old);
    }

    void scrollRanges_data() {
        QTest::addColumn<float>("minX");
        QTest::addColumn<float>("maxX");
        QTest::addColumn<float>("minY");
        QTest::addColumn<float>("maxY");
        QTest::addColumn<QList<int>>("ends");  // hMin, hMax, vMin, vMax
        QTest::newRow("inside 20") << -5.f << 5.f << -5.f << 5.f << QList<int>{-20, 20, 20, -20};
        QTest::newRow("30 to 45 across") << 30.f << 45.f << 0.f << 1.f << QList<int>{-20, 45, 20, -20};
        QTest::newRow("far down and left") << -100.4f << 0.f << -70.5f << 0.f
                                           << QList<int>{-100, 20, 20, -70};
        QTest::newRow("half to even") << -22.5f << 0.f << 0.f << 21.5f << QList<int>{-22, 20, 22, -20};
    }
    void scrollRanges() {
        QFETCH(float, minX);
        QFETCH(float, maxX);
        QFETCH(float, minY);
        QFETCH(float, maxY);
        QFETCH(QList<int>, ends);
        const auto r = mx::geometry::scrollRanges({minX, maxX, minY, maxY}, 0, 0);
        QVERIFY(r);
        QCOMPARE((QList<int>{r->hMin, r->hMax, r->vMin, r->vMax}), ends);
    }

    void rangeBeyondSixteenBitsIsRefused() {
        QVERIFY(!mx::geometry::scrollRanges({0, 40000, 0, 1}, 0, 0));
        QVERIFY(!mx::geometry::scrollRanges({0, 1, -40000, 1}, 0, 0));
    }

    void zoomCountsFromTheInchView() {
        float w = kInchScaleWidth;
        int in = 0;
        while (auto next = zoomedInWidth(w)) {
            w = *next;
            ++in;
        }
        QCOMPARE(in, 11);
        QVERIFY(qAbs(w - 0.0021850585f) < 1e-9f);
        w = kInchScaleWidth;
        int out = 0;
        while (auto next = zoomedOutWidth(w)) {
            w = *next;
            ++out;
        }
        QCOMPARE(out, 12);
        QVERIFY(qAbs(w - 18329.6f) < 0.1f);
    }

    void zoomCountsFromTheMillimetreView() {
        float w = kMillimeterScaleWidth;
        int in = 0;
        while (auto next = zoomedInWidth(w)) {
            w = *next;
            ++in;
        }
        QCOMPARE(in, 15);
        w = kMillimeterScaleWidth;
        int out = 0;
        while (auto next = zoomedOutWidth(w)) {
            w = *next;
            ++out;
        }
        QCOMPARE(out, 8);
    }
};

QTEST_APPLESS_MAIN(ViewExtentsTest)
#include "tst_viewextents.moc"

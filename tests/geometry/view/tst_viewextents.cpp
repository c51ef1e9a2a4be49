// The geometry view's rules without widgets: the box around the entities, the
// scroll ranges that reach it, the fit of the view and the zoom limits,
// against values worked out by hand.
#include <QTest>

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
        // Diameter 2 at (0.5, 0.5): h = w = 2, width 3.74216008, centres 0.5 round to 0.
        const Extents e = measureExtents(withCircles({{0.5 + kHalfW, 0.5 + kHalfH, 1}}), 0, {});
        const Fit fit = fitView(e, float(kHalfW), float(kHalfH));
        QCOMPARE(fit.outcome, Fit::Outcome::Fitted);
        QVERIFY(qAbs(fit.scaleWidth - 3.74216008f) < 1e-5f);
        QVERIFY(qAbs(fit.scaleHeight + 2.0f) < 1e-5f);
        QCOMPARE(fit.centreX, 0);
        QCOMPARE(fit.centreY, 0);
    }

    void wideDrawingFitsByItsWidth_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<float>("viewWidth");
        QTest::addColumn<float>("viewHeight");
        QTest::newRow("10 by 8, by width") << 10.f << 8.f << 10.f << -5.3445068f;
        QTest::newRow("10 by 10, by height") << 10.f << 10.f << 18.7108004f << -10.f;
    }
    void wideDrawingFitsByItsWidth() {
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

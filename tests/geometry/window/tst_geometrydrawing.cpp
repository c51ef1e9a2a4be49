// What the geometry window's drawing area shows, read from its grabbed
// pixels: a fitted view keeps every entity off the area's edges and every
// number whole inside it, and an entity that crosses the view is drawn at any
// zoom, however far its ends or its centre lie. The program runs twice, at
// the screen's normal scale and at twice it (QT_SCALE_FACTOR 2, set by the
// test's second run), and both must hold the same.
#include <QFontMetricsF>
#include <QPixmap>

#include "geometryconstructionsfixture.h"

namespace {

// Entities are coloured (blue, or orange under the mouse); numbers black; the
// two crosshairs grey (150, 150, 150), the only ink that runs to the edges.
bool isEntityInk(const QColor& c) {
    return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60;
}
bool isNumberInk(const QColor& c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }
bool isCrossHairOrPaper(const QColor& c) { return c.red() == c.green() && c.green() == c.blue() && c.red() >= 150; }

}  // namespace

class GeometryDrawingTest : public GeometryConstructionsFixture {
    Q_OBJECT

    QImage grabbed_;
    qreal ratio_ = 1;

    // The drawing area as the screen shows it, in the screen's pixels.
    void grabArea() {
        const QPixmap pixmap = picture()->grab();
        ratio_ = pixmap.devicePixelRatio();
        grabbed_ = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    }
    QString scaleName() const { return QStringLiteral("%1x").arg(ratio_); }

    // Ink other than the crosshairs within `band` pixels of the area's edge.
    QStringList inkOnTheEdge(double band) const {
        QStringList found;
        const int edge = qCeil(band * ratio_);
        for (int y = 0; y < grabbed_.height(); ++y) {
            for (int x = 0; x < grabbed_.width(); ++x) {
                if (x >= edge && y >= edge && x < grabbed_.width() - edge && y < grabbed_.height() - edge) continue;
                const QColor c = grabbed_.pixelColor(x, y);
                if (!isCrossHairOrPaper(c) && found.size() < 5)
                    found << QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(c.name());
            }
        }
        return found;
    }

    // Whether the pixel at the drawing point (x, y), or one within two of the
    // area's pixels of it, is entity ink.
    bool entityInkNear(double x, double y) {
        const QPointF at = picture()->toPixel(x + picture()->scaleWidth() / 2, y + picture()->scaleHeight() / 2) * ratio_;
        const int reach = qCeil(2 * ratio_);
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const QPoint p(qRound(at.x()) + dx, qRound(at.y()) + dy);
                if (grabbed_.rect().contains(p) && isEntityInk(grabbed_.pixelColor(p))) return true;
            }
        return false;
    }
    int entityInk() const {
        int n = 0;
        for (int y = 0; y < grabbed_.height(); ++y)
            for (int x = 0; x < grabbed_.width(); ++x) n += isEntityInk(grabbed_.pixelColor(x, y));
        return n;
    }

    // Every printed number lies whole inside the area, its digits inked.
    void everyNumberDrawn(const QStringList& expected) {
        QCOMPARE(labelsShown(), expected);
        const QFontMetricsF fm(picture()->font());
        const QRectF area(QPointF(0, 0), QSizeF(picture()->size()));
        for (const auto& label : picture()->labels()) {
            const QRectF box(picture()->toPixel(label.at.x(), label.at.y()),
                             QSizeF(fm.horizontalAdvance(QLatin1Char(' ') + label.text.trimmed()), fm.height()));
            QVERIFY2(area.contains(box), qPrintable(QStringLiteral("number %1 at (%2, %3) to (%4, %5) of %6 by %7")
                                                        .arg(label.text.trimmed())
                                                        .arg(box.left()).arg(box.top())
                                                        .arg(box.right()).arg(box.bottom())
                                                        .arg(area.width()).arg(area.height())));
            const QRect pixels = QRectF(box.topLeft() * ratio_, box.size() * ratio_).toAlignedRect() & grabbed_.rect();
            int inked = 0;
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                for (int x = pixels.left(); x <= pixels.right(); ++x) inked += isNumberInk(grabbed_.pixelColor(x, y));
            QVERIFY2(inked >= 3 * ratio_ * ratio_, qPrintable(QStringLiteral("number %1 not drawn").arg(label.text)));
        }
    }

    static QByteArray geoRecord(const char* number, std::initializer_list<const char*> values, const char* kind) {
        QList<std::pair<int, const char*>> fields{{1, number}};
        int column = 15;
        for (const char* v : values) fields.append({column, v}), column += 28;
        fields.append({column, kind});
        QByteArray line;
        for (const auto& [at, text] : fields) {
            while (line.size() < at - 1) line += ' ';
            line += text;
        }
        return line + "\r\n";
    }

private slots:
    void init() { beginCase(); }
    void cleanup() { endCase(); }

    // Circle 1 at the origin (diameter 2), circle 2 at (4, 0) (diameter 1),
    // line 3 from (-2, -3) to (6, -3), point 4 at (2, 2); and the two circles
    // alone, whose first reaches the view's left side.
    void fitKeepsEveryEntityOffTheEdge_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("withLineAndPoint");
        for (const char* way : {"Fit", "unit switch", "Open"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, circles, line and point").arg(QLatin1String(way))))
                << QString::fromLatin1(way) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, two circles").arg(QLatin1String(way))))
                << QString::fromLatin1(way) << false;
        }
    }
    void fitKeepsEveryEntityOffTheEdge() {
        QFETCH(QString, way);
        QFETCH(bool, withLineAndPoint);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        if (way == QLatin1String("Open")) {
            // A circle's record holds its diameter, then its centre.
            QByteArray geo = "I\r\n" + geoRecord(" 1", {" 2", " 0", " 0"}, "Circle") +
                             geoRecord(" 2", {" 1", " 4", " 0"}, "Circle");
            if (withLineAndPoint)
                geo += geoRecord(" 3", {"-2", "-3", " 6", "-3"}, "Line") + geoRecord(" 4", {" 2", " 2"}, "Point");
            writeBytes("example.geo", geo);
            platform->openFileAnswers << QStringLiteral("example.geo");
            item("OpenIt")->trigger();
        } else {
            circle("2", "0", "0");
            circle("1", "4", "0");
            if (withLineAndPoint) {
                tool("Line")->trigger();
                line("-2", "-3", "6", "-3");
                tool("Point")->trigger();
                point("2", "2");
            }
            tool("Fit")->trigger();
            if (way == QLatin1String("unit switch")) item("MM")->trigger();
        }
        QCOMPARE(platform->messageTexts(), QStringList());
        QCOMPARE(w->store().lastNumber(), withLineAndPoint ? 4 : 2);
        grabArea();
        if (withLineAndPoint && way == QLatin1String("Fit"))
            mx::test::saveScreenshot(w, QStringLiteral("geometry_fit_margin_") + scaleName());
        // The pen's pixel and the two either side of it stay clear of the edge.
        const QStringList onEdge = inkOnTheEdge(2);
        QVERIFY2(onEdge.isEmpty(), qPrintable(onEdge.join(QStringLiteral(", "))));
        everyNumberDrawn(withLineAndPoint ? QStringList{" 1 ", " 2 ", " 3 ", " 4 "} : QStringList{" 1 ", " 2 "});
        // Each entity is drawn: circle 1's left side, circle 2's right side,
        // the line's ends and the point.
        const double unit = way == QLatin1String("unit switch") ? 25.4 : 1;
        QVERIFY(entityInkNear(-1 * unit, 0));
        QVERIFY(entityInkNear(4.5 * unit, 0));
        if (withLineAndPoint) {
            QVERIFY(entityInkNear(-2 * unit, -3 * unit));
            QVERIFY(entityInkNear(6 * unit, -3 * unit));
            QVERIFY(entityInkNear(2 * unit, 2 * unit));
        }
        // The side that decides the fit keeps exactly the least room: circle
        // 1's left side, kFitEdgePixels in (the right and the bottom keep more,
        // for the numbers).
        if (!withLineAndPoint && way != QLatin1String("unit switch")) {
            const double left = picture()->toPixel(w->store().arrays().circleData[0] - 1, 0).x();
            QVERIFY2(qAbs(left - geometry::kFitEdgePixels) < 0.01, qPrintable(QString::number(left)));
        }
    }

    // An entity that crosses the view is drawn at any zoom: a line whose ends
    // lie far beyond the area, and a circle whose arc only crosses it.
    void crossingEntitiesAreDrawn_data() {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<int>("zooms");
        QTest::addColumn<QList<QPointF>>("inked");  // drawing points on the entity inside the view
        QTest::addColumn<bool>("anyInk");           // false: nothing of it crosses the view
        const QByteArray diagonal = geoRecord(" 1", {"-500", "-500", "500", "500"}, "Line");
        const QList<QPointF> onDiagonal{{0, 0}, {0.0005, 0.0005}, {-0.0005, -0.0005}};
        QTest::newRow("line at 14x") << diagonal << 7 << onDiagonal << true;
        QTest::newRow("line at 16x") << diagonal << 8 << onDiagonal << true;
        QTest::newRow("line at the deepest zoom, 22x") << diagonal << 11 << onDiagonal << true;
        // y = x from (-3E+15, -3E+15), some 3E+17 pixels off, to (1, 1) in
        // the view: it enters at the bottom edge and runs through the middle,
        // whichever end comes first.
        const QList<QPointF> onSteepLine{{-1.1, -1.1}, {0, 0}, {0.9, 0.9}};
        QTest::newRow("line from far off at zoom 0")
            << geoRecord(" 1", {"-3E+15", "-3E+15", "1", "1"}, "Line") << 0 << onSteepLine << true;
        QTest::newRow("line out to far off at zoom 0")
            << geoRecord(" 1", {"1", "1", "-3E+15", "-3E+15"}, "Line") << 0 << onSteepLine << true;
        // The same line with both ends some 3E+17 pixels off: it crosses
        // the X axis at the origin, at zoom 0 and at 2x.
        const QByteArray farBothWays = geoRecord(" 1", {"-3E+15", "-3E+15", "3E+15", "3E+15"}, "Line");
        QTest::newRow("line far off both ways at zoom 0") << farBothWays << 0 << onSteepLine << true;
        QTest::newRow("line far off both ways at 2x")
            << farBothWays << 1 << QList<QPointF>{{-0.5, -0.5}, {0, 0}, {0.5, 0.5}} << true;
        // Mirrored: y = -x.
        QTest::newRow("line far off both ways, mirrored, at zoom 0")
            << geoRecord(" 1", {"-3E+15", "3E+15", "3E+15", "-3E+15"}, "Line") << 0
            << QList<QPointF>{{-1.1, 1.1}, {0, 0}, {0.9, -0.9}} << true;
        // The X axis itself from -1E+304 to 1E+304; at 22x its ends' pixels
        // are beyond the range of numbers.
        const QByteArray level = geoRecord(" 1", {"-1E+304", "0", "1E+304", "0"}, "Line");
        QTest::newRow("level line with ends 1E+304 off") << level << 0 << QList<QPointF>{{-2, 0}, {0, 0}, {2, 0}}
                                                         << true;
        QTest::newRow("level line with ends 1E+304 off at 22x")
            << level << 11 << QList<QPointF>{{-0.0008, 0}, {0, 0}, {0.0008, 0}} << true;
        QTest::newRow("line far off to one side at 16x")
            << geoRecord(" 1", {"-500", "-400", "500", "600"}, "Line") << 8 << QList<QPointF>{} << false;
        // Radius 1000 about (0, -999.998): its top, 0.002 above the X axis,
        // crosses the view at 16x (half a view's height is 0.00467) nearly flat.
        const QByteArray large = geoRecord(" 1", {" 2000", " 0", "-999.998"}, "Circle");
        QTest::newRow("circle of radius 1000 crossing at 16x")
            << large << 8 << QList<QPointF>{{0, 0.002}, {-0.006, 0.002}, {0.006, 0.002}} << true;
        QTest::newRow("circle of radius 1000 crossing at zoom 0")
            << large << 0 << QList<QPointF>{{0, 0.002}, {-1.5, 0.002 - 0.001125}, {1.5, 0.002 - 0.001125}} << true;
        // Its top 0.0003 above the axis at the deepest zoom (half a height 0.00058).
        QTest::newRow("circle of radius 1000 crossing at 22x")
            << geoRecord(" 1", {" 2000", " 0", "-999.9997"}, "Circle") << 11
            << QList<QPointF>{{0, 0.0003}, {0.0008, 0.0003}} << true;
        // The view lies wholly inside this one, or wholly outside it.
        QTest::newRow("circle of radius 1000 round the view")
            << geoRecord(" 1", {" 2000", " 0", " 0"}, "Circle") << 8 << QList<QPointF>{} << false;
        QTest::newRow("circle of radius 1000 beside the view")
            << geoRecord(" 1", {" 2000", " 0", "-1000.01"}, "Circle") << 8 << QList<QPointF>{} << false;
    }
    void crossingEntitiesAreDrawn() {
        QFETCH(QByteArray, records);
        QFETCH(int, zooms);
        QFETCH(QList<QPointF>, inked);
        QFETCH(bool, anyInk);
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(records);
        for (int i = 0; i < zooms; ++i) tool("Zoom")->trigger();
        QCOMPARE(platform->messageTexts(), QStringList());
        grabArea();
        if (zooms == 8 && QTest::currentDataTag() == QLatin1String("line at 16x"))
            mx::test::saveScreenshot(w, QStringLiteral("geometry_line_16x_") + scaleName());
        for (const QPointF& at : inked)
            QVERIFY2(entityInkNear(at.x(), at.y()), qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));
        if (!anyInk) QCOMPARE(entityInk(), 0);
        else QVERIFY(entityInk() > 0);
    }

    // Lines (0, 0)-(1, 0) and (0, 1)-(1, 1.000000000000001) extended to their
    // meeting point far to the left: both still run across the view at zoom 0.
    void linesExtendedFarOffAreDrawn() {
        mx::test::PlatformScope platform;
        QVERIFY(open());
        drawing(geoRecord(" 1", {"0", "0", "1", "0"}, "Line") +
                geoRecord(" 2", {"0", "1", "1", "1.000000000000001"}, "Line"));
        w->toolbarClicked(QStringLiteral("PotInt"));
        QCOMPARE(potentialList()->count(), 1);
        placeItButton()->click();
        QCOMPARE(platform->messageTexts(), QStringList());
        // Line 1 now reaches to X -900719925474099 or thereabouts.
        QVERIFY(w->store().arrays().lineData[0] < -9e14 || w->store().arrays().lineData[2] < -9e14);
        grabArea();
        mx::test::saveScreenshot(w, QStringLiteral("geometry_extended_far_") + scaleName());
        for (const double x : {-2.0, -1.0, 0.5}) {
            QVERIFY2(entityInkNear(x, 0), qPrintable(QStringLiteral("line 1 at X %1").arg(x)));
            QVERIFY2(entityInkNear(x, 1), qPrintable(QStringLiteral("line 2 at X %1").arg(x)));
        }
        // Between them, nothing.
        QVERIFY(!entityInkNear(-1.0, 0.5));
    }
};

MENSUREX_TEST_MAIN(GeometryDrawingTest)
#include "tst_geometrydrawing.moc"

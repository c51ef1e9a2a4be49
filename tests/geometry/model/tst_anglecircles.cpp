// Tests of Circle Tangent to Angle: the worked examples, circles at distance R
// from both lines over random crossing pairs of each lean and end order, and
// the "Circle Tangent" records with their numbers.
#include <QtTest>

#include <cmath>
#include <random>

#include "geometry/model/anglecircles.h"
#include "geometry/model/intersections.h"
#include "goldenfiles.h"

using namespace mx::geometry;

namespace {

using golden::placed;

using Points = QList<Point2>;

QString line(int number, Point2 a, Point2 b)
{
    return entityRecord(number, {numberText(a.x), numberText(a.y), numberText(b.x), numberText(b.y)}, kLineWord);
}

bool near4(double a, double b) { return std::abs(a - b) < 0.00005 + 1e-12; }

// Distance of c from the infinite line through a and b.
double lineDistance(Point2 a, Point2 b, Point2 c)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::abs(dx * (c.y - a.y) - dy * (c.x - a.x)) / std::hypot(dx, dy);
}

// Where the infinite lines through a1 a2 and b1 b2 meet (Cramer's rule, on
// coordinates divided by the largest so that far-off ends stay in range).
Point2 meeting(Point2 a1, Point2 a2, Point2 b1, Point2 b2)
{
    double k = 0;
    for (const Point2 p : {a1, a2, b1, b2})
        k = std::max({k, std::abs(p.x), std::abs(p.y)});
    auto in = [k](Point2 p) { return Point2{p.x / k, p.y / k}; };
    a1 = in(a1), a2 = in(a2), b1 = in(b1), b2 = in(b2);
    const double d = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
    const double t = ((b1.x - a1.x) * (b2.y - b1.y) - (b1.y - a1.y) * (b2.x - b1.x)) / d;
    return {(a1.x + t * (a2.x - a1.x)) * k, (a1.y + t * (a2.y - a1.y)) * k};
}


}  // namespace

class AngleCirclesTest : public QObject {
    Q_OBJECT
private slots:
    void workedExamples_data();
    void workedExamples();
    void swappedEndsChangeNothing();
    void randomPairsGiveCirclesAtDistanceR();
    void radiusFromTheSize();
    void recordsAndNumbers();
    void noPairBuildsNothing();
    void outOfRangeBuildsNothing_data();
    void outOfRangeBuildsNothing();
};

void AngleCirclesTest::workedExamples_data()
{
    QTest::addColumn<Points>("lineA");
    QTest::addColumn<Points>("lineB");
    QTest::addColumn<double>("radius");
    QTest::addColumn<Points>("centres");
    QTest::addColumn<Points>("touching");  // on A, on B for candidate 1 (and 3 when given)
    QTest::newRow("same lean, 45 degrees") << Points{{0, 0}, {4, 0}} << Points{{0, 0}, {3, 3}} << 0.5
        << Points{{-1.2071, -0.5}, {1.2071, 0.5}, {-0.2071, 0.5}, {0.2071, -0.5}}
        << Points{{-1.2071, 0}, {-0.8536, -0.8536}, {1.2071, 0}, {0.8536, 0.8536},
                  {-0.2071, 0}, {0.1464, 0.1464}, {0.2071, 0}, {-0.1464, -0.1464}};
    QTest::newRow("same lean, right angle") << Points{{-2, 0}, {4, 0}} << Points{{0, -2}, {0, 4}} << 0.5
        << Points{{-0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}, {0.5, -0.5}} << Points{{-0.5, 0}, {0, -0.5}};
    QTest::newRow("opposite leans") << Points{{-1, -2}, {3, 0}} << Points{{-1, 0}, {3, -2}} << 0.25
        << Points{{1, -1.2795}, {1, -0.7205}, {1.5590, -1}, {0.4410, -1}}
        << Points{{}, {}, {}, {}, {1.4472, -0.7764}, {1.4472, -1.2236}};
    // The squares of these ends overflow. The lines are y = x and y = -x: the
    // centres lie on the axes at R / sin 45 = .3536, and the foot from
    // (0, -.3536) on y = x is (-.1768, -.1768), on y = -x (.1768, -.1768).
    QTest::newRow("far-off ends, crossing at the origin")
        << Points{{-1e300, -1e300}, {1e300, 1e300}} << Points{{-1e300, 1e300}, {1e300, -1e300}} << 0.25
        << Points{{0, -0.3536}, {0, 0.3536}, {0.3536, 0}, {-0.3536, 0}}
        << Points{{-0.1768, -0.1768}, {0.1768, -0.1768}};
    // One line reaching far out, the other short and near the vertex: the
    // scale comes from both lines, and the short line's feet are still found
    // (its squared length, worked at that scale, would fall below the
    // smallest double).
    // As the right angle above, scaled by one half; every foot checked.
    QTest::newRow("far-reaching and short lines") << Points{{-1e300, 0}, {1e300, 0}} << Points{{0, -1}, {0, 1}} << 0.25
        << Points{{-0.25, -0.25}, {0.25, 0.25}, {-0.25, 0.25}, {0.25, -0.25}}
        << Points{{-0.25, 0}, {0, -0.25}, {0.25, 0}, {0, 0.25}, {-0.25, 0}, {0, 0.25}, {0.25, 0}, {0, -0.25}};
    QTest::newRow("opposite leans, right angle") << Points{{-2, -1}, {2, 1}} << Points{{-1, 2}, {1, -2}} << 0.5
        << Points{{-0.2236, -0.6708}, {0.2236, 0.6708}, {0.6708, -0.2236}, {-0.6708, 0.2236}} << Points{};
}

void AngleCirclesTest::workedExamples()
{
    QFETCH(Points, lineA);
    QFETCH(Points, lineB);
    QFETCH(double, radius);
    QFETCH(Points, centres);
    QFETCH(Points, touching);
    const Point2 vertex = meeting(lineA[0], lineA[1], lineB[0], lineB[1]);
    const auto fit = fitAngleCircles(IntersectionPair{1, 2, vertex.x, vertex.y},
                                     {line(1, lineA[0], lineA[1]), line(2, lineB[0], lineB[1])}, radius);
    QVERIFY(fit);
    QCOMPARE(fit->radius, radius);
    for (int i = 0; i < 4; ++i) {
        const AngleCircle& c = fit->circles[i];
        QVERIFY2(near4(c.centre.x, centres[i].x) && near4(c.centre.y, centres[i].y),
                 qPrintable(QStringLiteral("candidate %1 at (%2, %3)").arg(i + 1).arg(c.centre.x).arg(c.centre.y)));
        if (2 * i + 1 < touching.size() && touching[2 * i] != Point2{}) {
            QVERIFY(near4(c.onFirst.x, touching[2 * i].x) && near4(c.onFirst.y, touching[2 * i].y));
            QVERIFY(near4(c.onSecond.x, touching[2 * i + 1].x) && near4(c.onSecond.y, touching[2 * i + 1].y));
        }
    }
}

void AngleCirclesTest::swappedEndsChangeNothing()
{
    const IntersectionPair pair{1, 2, 1, -1};
    const auto fit = fitAngleCircles(pair, {line(1, {-1, -2}, {3, 0}), line(2, {-1, 0}, {3, -2})}, 0.25);
    const auto swapped = fitAngleCircles(pair, {line(1, {3, 0}, {-1, -2}), line(2, {3, -2}, {-1, 0})}, 0.25);
    QVERIFY(fit && swapped);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(swapped->circles[i].centre, fit->circles[i].centre);
        QCOMPARE(swapped->circles[i].onFirst, fit->circles[i].onFirst);
        QCOMPARE(swapped->circles[i].onSecond, fit->circles[i].onSecond);
    }
}

void AngleCirclesTest::randomPairsGiveCirclesAtDistanceR()
{
    std::mt19937 random(4118);
    std::uniform_real_distribution<double> coordinate(-20, 20), radius(0.002, 5);
    int checked = 0;
    int leans[2] = {0, 0};
    while (checked < 1500) {
        Point2 a1{coordinate(random), coordinate(random)}, a2{coordinate(random), coordinate(random)};
        Point2 b1{coordinate(random), coordinate(random)}, b2{coordinate(random), coordinate(random)};
        switch (random() % 6) {  // now and then a level or plumb line
        case 0: a2.y = a1.y; break;
        case 1: b2.x = b1.x; break;
        default: break;
        }
        const double cross = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
        const double sine = std::abs(cross) / (std::hypot(a2.x - a1.x, a2.y - a1.y) * std::hypot(b2.x - b1.x, b2.y - b1.y));
        if (sine < 0.05)  // nearly parallel: centres far away, precision lost in the item text
            continue;
        const bool sameLean = ((a2.y - a1.y) * (a2.x - a1.x) >= 0) == ((b2.y - b1.y) * (b2.x - b1.x) >= 0);
        ++leans[sameLean];
        ++checked;
        const Point2 v = meeting(a1, a2, b1, b2);
        const double r = radius(random);
        const auto fit = fitAngleCircles(IntersectionPair{1, 2, v.x, v.y}, {line(1, a1, a2), line(2, b1, b2)}, r);
        QVERIFY(fit);
        const double tolerance = 1e-9 * (1 + std::hypot(v.x, v.y) + r / sine);
        for (int i = 0; i < 4; ++i) {
            const AngleCircle& c = fit->circles[i];
            const QString where = QStringLiteral("pair %1, candidate %2").arg(checked).arg(i + 1);
            QVERIFY2(std::abs(lineDistance(a1, a2, c.centre) - r) < tolerance, qPrintable(where));
            QVERIFY2(std::abs(lineDistance(b1, b2, c.centre) - r) < tolerance, qPrintable(where));
            QVERIFY2(std::abs(std::hypot(c.onFirst.x - c.centre.x, c.onFirst.y - c.centre.y) - r) < tolerance,
                     qPrintable(where));
            QVERIFY2(lineDistance(a1, a2, c.onFirst) < tolerance, qPrintable(where));
            QVERIFY2(lineDistance(b1, b2, c.onSecond) < tolerance, qPrintable(where));
            for (int j = 0; j < i; ++j)
                QVERIFY2(std::hypot(c.centre.x - fit->circles[j].centre.x, c.centre.y - fit->circles[j].centre.y) > r,
                         qPrintable(where));
        }
    }
    QVERIFY(leans[0] > 100 && leans[1] > 100);
}

void AngleCirclesTest::radiusFromTheSize()
{
    QCOMPARE(angleCircleRadius(1, false), 0.5);
    QCOMPARE(angleCircleRadius(0.5, true), 0.5);
    QVERIFY(0.001 < kSmallestCircleSize && !(0.002 < kSmallestCircleSize));
}

void AngleCirclesTest::recordsAndNumbers()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.replaceContent({line(1, {0, 0}, {4, 0}), line(2, {0, 0}, {3, 3}),
                                  entityRecord(6, {"1", "1"}, kPointWord)}));
    QVERIFY(store.reload({2, -1}));
    const IntersectionLists lists = findIntersections(*store.readRecords());
    QCOMPARE(intersectionItems(lists.crossing), QStringList{intersectionItem(1, 2, 0, 0)});
    AngleCircles built;
    QVERIFY(placeAngleCircles(store, lists.crossing[0], lists.lineRecords, angleCircleRadius(1, false), {2, -1},
                              &built));
    QCOMPARE(store.lastNumber(), 10);
    const QStringList records = *store.readRecords();
    QCOMPARE(records.size(), 7);
    // The record quotes the pair's list item.
    const QString pair = intersectionItem(lists.crossing[0]);
    // Candidate 2: centre (1.2071, .5), touching A at (1.2071, 0) and B at
    // (.8536, .8536). A Y written with 17 characters puts the kind word at 113.
    const QString r = records[4];
    QCOMPARE(r.left(17), QString(" 8             1 "));
    QVERIFY(near4(recordValue(r, 2), 1.2071) && near4(recordValue(r, 3), 0.5));
    const int kind = r.indexOf(kCircleTangentWord) + 1;
    QCOMPARE(kind, numberText(built.circles[1].centre.y).size() <= 13 ? 99 : 113);
    QCOMPARE(r.mid(kind - 1 + 28, pair.size()), pair);
    // The 30-character item ends in its third zone; a zone advance and an
    // empty item skip the fourth.
    const int points = kind + 28 + 4 * kZoneWidth;
    QCOMPARE(r.indexOf('#') + 1, points);
    QCOMPARE(r.left(points - 1).trimmed(), r.left(kind + 28 + pair.size() - 1).trimmed());
    const QStringList parts = r.mid(points).split(QRegularExpression("[$^&]"));
    QCOMPARE(parts.size(), 4);
    const QList<double> expected{1.2071, 0, 0.8536, 0.8536};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(near4(numericValue(parts[i]), expected[i]), qPrintable(parts[i]));
    for (int n = 7; n <= 10; ++n)
        QCOMPARE(recordNumber(records[n - 4]), std::optional<int>(n));
    const EntityArrays& a = store.arrays();
    QCOMPARE(a.circleCount, 16);
    QCOMPARE(a.circleData[4 + 2], 0.5);
    QCOMPARE(a.circleData[4 + 3], 8.0);
    QCOMPARE(a.circleData[4], built.circles[1].centre.x + 2);
    QCOMPARE(a.circleData[5], built.circles[1].centre.y - 1);

    // Smallest size: four circles of diameter .002.
    QVERIFY(placeAngleCircles(store, lists.crossing[0], lists.lineRecords, angleCircleRadius(0.002, false), {}));
    QCOMPARE(recordValue(store.readRecords()->last(), 1), 0.002);
    QCOMPARE(store.arrays().circleCount, 32);
}

void AngleCirclesTest::noPairBuildsNothing()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.replaceContent({line(1, {0, 0}, {4, 0})}));
    QVERIFY(!fitAngleCircles(IntersectionPair{3, 4, 0, 0}, {line(1, {0, 0}, {4, 0})}, 1));
    QVERIFY(!fitAngleCircles(IntersectionPair{1, 2, 0, 0}, {line(1, {0, 0}, {4, 0})}, 1));
    QVERIFY(!placeAngleCircles(store, IntersectionPair{1, 2, 0, 0}, {line(1, {0, 0}, {4, 0})}, 1, {}));
    QCOMPARE(store.readRecords()->size(), 1);
}

void AngleCirclesTest::outOfRangeBuildsNothing_data()
{
    QTest::addColumn<Points>("lineA");
    QTest::addColumn<Points>("lineB");
    QTest::addColumn<double>("radius");
    // Crossing at (1E+300, 1E+300): a radius of .25 is lost against the
    // vertex, and the four circles would be one.
    QTest::newRow("small circles far out") << Points{{0, 0}, {2e300, 2e300}} << Points{{0, 2e300}, {2e300, 0}}
                                           << 0.25;
    // R / sin(22.5 degrees) is beyond the range of numbers.
    QTest::newRow("radius too large") << Points{{0, 0}, {4, 0}} << Points{{0, 0}, {3, 3}} << 1e308;
}

void AngleCirclesTest::outOfRangeBuildsNothing()
{
    QFETCH(Points, lineA);
    QFETCH(Points, lineB);
    QFETCH(double, radius);
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.replaceContent({line(1, lineA[0], lineA[1]), line(2, lineB[0], lineB[1])}));
    QVERIFY(store.reload({}));
    const IntersectionLists lists = findIntersections(*store.readRecords());
    QCOMPARE(lists.crossing.size(), 1);
    const QByteArray before = golden::workFile(dir);
    const EntityArrays arrays = store.arrays();
    const StoreResult result = placeAngleCircles(store, lists.crossing[0], lists.lineRecords, radius, {});
    QVERIFY(!result);
    QCOMPARE(result.cause, StoreFailure::OutOfRange);
    QCOMPARE(golden::workFile(dir), before);
    QVERIFY(store.arrays() == arrays);
    QCOMPARE(store.lastNumber(), 2);
}

QTEST_APPLESS_MAIN(AngleCirclesTest)
#include "tst_anglecircles.moc"

// Tests of Connect Two Entities: the tangents between two circles and from a
// point or line end to a circle (worked examples and random configurations
// checked by distances), and the candidate records with their numbering.
#include <QtTest>

#include <cmath>
#include <random>

#include "geometry/model/connection.h"
#include "goldenfiles.h"

using namespace mx::geometry;

// Lets Segment travel through QTest data columns, as pointToCircle_data does with its expected
// column.
Q_DECLARE_METATYPE(Segment)

namespace {

using golden::placed;

using Segments = QList<Segment>;

// The first pair of coordinates becomes the start point, the second pair the end point.
Segment seg(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y2}}; }

// Passes when two values differ by at most half a unit in the fourth decimal, so a computed
// -0.73076 matches the listed -0.7308. The 1e-12 keeps a difference of exactly 0.00005 from
// failing on floating error.
bool near4(double a, double b) { return std::abs(a - b) < 0.00005 + 1e-12; }

QString show(const Segment& s)
{
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(s.start.x).arg(s.start.y).arg(s.end.x).arg(s.end.y);
}

// Candidates equal to the examples' four decimals.
void compareSegments(const std::vector<Segment>& got, const Segments& expected)
{
    // The counts are compared before any indexing, so got[i] is never read past its end. A failing
    // QCOMPARE or QVERIFY2 returns only from this helper: the calling test goes on but is already
    // marked failed.
    QCOMPARE(int(got.size()), int(expected.size()));
    for (int i = 0; i < expected.size(); ++i) {
        // Candidates are matched by position, so the order a function returns them in is part of
        // what is tested.
        const Segment g = got[i], e = expected[i];
        const bool same = near4(g.start.x, e.start.x) && near4(g.start.y, e.start.y) && near4(g.end.x, e.end.x) &&
                          near4(g.end.y, e.end.y);
        QVERIFY2(same, qPrintable(QStringLiteral("candidate %1: %2, expected %3").arg(i + 1).arg(show(g), show(e))));
    }
}

double distance(Point2 a, Point2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance of c from the infinite line through the segment.
double lineDistance(const Segment& s, Point2 c)
{
    const double dx = s.end.x - s.start.x, dy = s.end.y - s.start.y;
    // The cross product of the segment's direction with c minus the start, divided by the
    // segment's length, gives the perpendicular distance.
    return std::abs(dx * (c.y - s.start.y) - dy * (c.x - s.start.x)) / std::hypot(dx, dy);
}


QStringList drawing()
{
    return {
        entityRecord(1, {numberText(4), "0", "0"}, kCircleWord),      // circle (0, 0) r 2
        entityRecord(2, {"0", "0", "2", "0"}, kLineWord),              // unused
        entityRecord(3, {"1", "2"}, kPointWord),
        entityRecord(4, {"0", "0", "2", "0"}, kLineWord),
        entityRecord(5, {"4", "6"}, kPointWord),
        entityRecord(6, {"0", "3", "2", "5"}, kLineWord),
        entityRecord(7, {"10", "5", "-10", "5"}, kLineWord),
    };
}

// The drawing with entities that have no tangents to circle 1: a point on
// it (8), a point inside it (9), a line with one end inside (10), a circle
// nested in it (11).
QStringList drawingWithInnerEntities()
{
    // Circle 11 has diameter 1 at (.2, 0), so its radius is .5, which is why its candidates end at
    // y = ±0.5.
    return drawing() + QStringList{
        entityRecord(8, {"2", "0"}, kPointWord),
        entityRecord(9, {"1", ".5"}, kPointWord),
        entityRecord(10, {"10", "5", "1", ".5"}, kLineWord),
        entityRecord(11, {"1", ".2", "0"}, kCircleWord),
    };
}

}  // namespace

class TangentsTest : public QObject {
    Q_OBJECT
private slots:
    void twoCircles_data();
    void twoCircles();
    void pointToCircle_data();
    void pointToCircle();
    void randomCirclePairsTouchBothCircles();
    void randomOuterPointsTouchTheCircle();
    void candidatesOfEachKindPair_data();
    void candidatesOfEachKindPair();
    void lineEndInsideReusesTheFirstEndsAngles();
    void entriesFromTheBoxes();
    void capacityMessages_data();
    void capacityMessages();
    void connectionRecordsAndNumbers();
    void typedNumberTextIsKeptInTheTail();
};

// The first circle is always at the origin with radius r1. The second is at (x2, y2) with radius
// r2. allTangent is the value the out flag must end with.
void TangentsTest::twoCircles_data()
{
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::addColumn<Segments>("expected");
    QTest::addColumn<bool>("allTangent");
    // Each start lies on the first circle and each end on the second: 0.7308² + 1.8617² ≈ 4 and
    // 0.3654² + 0.9308² ≈ 1.
    QTest::newRow("right and above") << 10.0 << 5.0 << 2.0 << 1.0
        << Segments{seg(-0.7308, 1.8617, 9.6346, 5.9308), seg(-0.3816, 1.9633, 10.1908, 4.0184),
                    seg(1.0508, -1.7017, 10.5254, 4.1492), seg(1.3416, -1.4833, 9.3292, 5.7416)} << true;
    QTest::newRow("second radius larger") << 10.0 << 5.0 << 1.0 << 2.0
        << Segments{seg(-0.5254, 0.8508, 8.9492, 6.7017), seg(-0.1908, 0.9816, 10.3816, 3.0367),
                    seg(0.3654, -0.9308, 10.7308, 3.1383), seg(0.6708, -0.7416, 8.6584, 6.4833)} << true;
    // Worked: with equal radii the outer tangents are parallel to the centre line (3, 4)/5. Its
    // perpendicular (-0.8, 0.6) gives candidate 1 from (-0.8, 0.6) to (3, 4) + (-0.8, 0.6) = (2.2,
    // 4.6); the opposite perpendicular gives candidate 3.
    QTest::newRow("equal radii") << 3.0 << 4.0 << 1.0 << 1.0
        << Segments{seg(-0.8, 0.6, 2.2, 4.6), seg(-0.4932, 0.8699, 3.4932, 3.1301),
                    seg(0.8, -0.6, 3.8, 3.4), seg(0.9732, -0.2299, 2.0268, 4.2299)} << true;
    // Worked: for the outer tangents the cosine from the centre is (2 - 1)/10, so x = 2 · 0.1 =
    // 0.2 and y = 2 · √0.99 = 1.99. For the inner tangents it is (2 + 1)/10, so x = 0.6 and y =
    // 1.9079, ending at 10 - 0.3 = 9.7.
    QTest::newRow("level, to the right") << 10.0 << 0.0 << 2.0 << 1.0
        << Segments{seg(0.2, 1.99, 10.1, 0.995), seg(0.6, 1.9079, 9.7, -0.9539),
                    seg(0.2, -1.99, 10.1, -0.995), seg(0.6, -1.9079, 9.7, 0.9539)} << true;
    // Every point is the negation of the row before, so the candidate order turns with the centre
    // line.
    QTest::newRow("level, to the left") << -10.0 << 0.0 << 2.0 << 1.0
        << Segments{seg(-0.2, -1.99, -10.1, -0.995), seg(-0.6, -1.9079, -9.7, 0.9539),
                    seg(-0.2, 1.99, -10.1, 0.995), seg(-0.6, 1.9079, -9.7, -0.9539)} << true;
    QTest::newRow("straight below") << 0.0 << -10.0 << 2.0 << 1.0
        << Segments{seg(-1.99, -0.2, -0.995, -10.1), seg(1.9079, -0.6, -0.9539, -9.7),
                    seg(1.99, -0.2, 0.995, -10.1), seg(-1.9079, -0.6, 0.9539, -9.7)} << true;
    QTest::newRow("straight above") << 0.0 << 10.0 << 2.0 << 1.0
        << Segments{seg(-1.99, 0.2, -0.995, 10.1), seg(-1.9079, 0.6, 0.9539, 9.7),
                    seg(1.99, 0.2, 0.995, 10.1), seg(1.9079, 0.6, -0.9539, 9.7)} << true;
    // No inner tangents: candidates 2 and 4 join the top and bottom of the circles.
    QTest::newRow("overlapping") << 2.0 << 0.0 << 2.0 << 1.0
        << Segments{seg(1, 1.7321, 2.5, 0.866), seg(0, 2, 2, -1), seg(1, -1.7321, 2.5, -0.866),
                    seg(0, -2, 2, 1)} << false;
    // Nested: no angle at all, every candidate joins tops and bottoms.
    QTest::newRow("nested") << 0.5 << 0.0 << 2.0 << 1.0
        << Segments{seg(0, 2, 0.5, 1), seg(0, 2, 0.5, -1), seg(0, -2, 0.5, -1), seg(0, -2, 0.5, 1)} << false;
    // With D = 0 no direction exists; all four candidates collapse to zero-length segments at the
    // origin, not to tops and bottoms.
    QTest::newRow("equal centres") << 0.0 << 0.0 << 2.0 << 1.0 << Segments(4, seg(0, 0, 0, 0)) << false;
    // Touching from outside: the outer tangents exist; the one inner tangent
    // at the touch point has no length, and no arcsine is taken for it, so
    // candidates 2 and 4 join tops and bottoms (a3 = a4 = 0). Worked: the
    // outer tangents pass through the outer centre of similitude (6, 0),
    // touching the first circle where the cosine from the centre is 2 / 6.
    QTest::newRow("touching outside") << 3.0 << 0.0 << 2.0 << 1.0
        << Segments{seg(0.6667, 1.8856, 3.3333, 0.9428), seg(0, 2, 3, -1), seg(0.6667, -1.8856, 3.3333, -0.9428),
                    seg(0, -2, 3, 1)} << false;
    // Touching from inside at (2, 0): |r1 - r2| / D is exactly 1, so neither
    // arcsine is taken, every angle stays 0 and the candidates join tops and
    // bottoms; none is a zero-length line at the touch point.
    QTest::newRow("touching inside") << 1.0 << 0.0 << 2.0 << 1.0
        << Segments{seg(0, 2, 1, 1), seg(0, 2, 1, -1), seg(0, -2, 1, -1), seg(0, -2, 1, 1)} << false;
    // Nested d2 at 0, 0 and d1 at .2, 0.
    QTest::newRow("nested, small circle off centre") << 0.2 << 0.0 << 1.0 << 0.5
        << Segments{seg(0, 1, 0.2, 0.5), seg(0, 1, 0.2, -0.5), seg(0, -1, 0.2, -0.5), seg(0, -1, 0.2, 0.5)}
        << false;
}

void TangentsTest::twoCircles()
{
    QFETCH(double, x2);
    QFETCH(double, y2);
    QFETCH(double, r1);
    QFETCH(double, r2);
    QFETCH(Segments, expected);
    QFETCH(bool, allTangent);
    // The flag starts at the opposite of the expected value, so the row passes only if
    // circleTangentLines writes it.
    bool tangent = !allTangent;
    const auto got = circleTangentLines({{0, 0}, r1}, {{x2, y2}, r2}, &tangent);
    compareSegments({got.begin(), got.end()}, expected);
    QCOMPARE(tangent, allTangent);
}

// The circle is the one built in pointToCircle: centre at the origin, radius 2.
void TangentsTest::pointToCircle_data()
{
    QTest::addColumn<double>("px");
    QTest::addColumn<double>("py");
    QTest::addColumn<Segment>("expected");  // T1 as start, T2 as end
    QTest::addColumn<bool>("tangent");
    // Worked: D² = 125 and r²/D² · p = (0.32, 0.16). The offset is r · √(125 - 4)/125 = 0.176
    // times the perpendicular (-5, 10), that is (-0.88, 1.76). Adding and subtracting gives
    // (-0.56, 1.92) and (1.2, -1.6).
    QTest::newRow("right and above") << 10.0 << 5.0 << seg(-0.56, 1.92, 1.2, -1.6) << true;
    QTest::newRow("left and above") << -10.0 << 5.0 << seg(0.56, 1.92, -1.2, -1.6) << true;
    QTest::newRow("left and below") << -10.0 << -5.0 << seg(0.56, -1.92, -1.2, 1.6) << true;
    QTest::newRow("right and below") << 10.0 << -5.0 << seg(-0.56, -1.92, 1.2, 1.6) << true;
    // X = r²/D = 4/10 = 0.4 and Y = 2 · √(1 - 0.04) = 1.9596.
    QTest::newRow("level, right") << 10.0 << 0.0 << seg(0.4, 1.9596, 0.4, -1.9596) << true;
    QTest::newRow("level, left") << -10.0 << 0.0 << seg(-0.4, -1.9596, -0.4, 1.9596) << true;
    QTest::newRow("straight above") << 0.0 << 10.0 << seg(1.9596, 0.4, -1.9596, 0.4) << true;
    QTest::newRow("straight below") << 0.0 << -10.0 << seg(1.9596, -0.4, -1.9596, -0.4) << true;
    // A point inside falls back to the circle's top and bottom, as the inner-entity rows of
    // candidatesOfEachKindPair do.
    QTest::newRow("inside: top and bottom") << 1.0 << 0.5 << seg(0, 2, 0, -2) << false;
    QTest::newRow("at the centre") << 0.0 << 0.0 << seg(0, 0, 0, 0) << false;
    // On the circle r / D is exactly 1: no arcsine, the angles stay 0 and the
    // tangent points are the top and bottom of the circle, not the point itself.
    QTest::newRow("on the circle, level") << 2.0 << 0.0 << seg(0, 2, 0, -2) << false;
    // Just outside, the tangent points close in on the point: X = r * r / D,
    // Y = r * sqrt(1 - (r / D) squared).
    QTest::newRow("just outside, level") << 2.0001 << 0.0 << seg(1.9999, 0.02, 1.9999, -0.02) << true;
}

void TangentsTest::pointToCircle()
{
    QFETCH(double, px);
    QFETCH(double, py);
    QFETCH(Segment, expected);
    QFETCH(bool, tangent);
    // The flag is seeded with the opposite of the expected value, so the check proves that from()
    // wrote it.
    bool outside = !tangent;
    const auto [t1, t2] = PointTangents({{0, 0}, 2}).from({px, py}, &outside);
    compareSegments({Segment{t1, t2}}, {expected});
    QCOMPARE(outside, tangent);
}

void TangentsTest::randomCirclePairsTouchBothCircles()
{
    // A fixed seed makes the engine's sequence repeatable. The real distribution's mapping may
    // still differ between standard libraries.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coordinate(-50, 50), radius(0.01, 10);
    int checked = 0;
    while (checked < 2000) {
        CircleShape a{{coordinate(random), coordinate(random)}, radius(random)};
        CircleShape b{{coordinate(random), coordinate(random)}, radius(random)};
        // The extra engine draws here shift every later value, so changing this line changes all
        // the generated pairs.
        if (random() % 8 == 0)  // level or plumb pairs, compared exactly
            (random() % 2 ? b.centre.y = a.centre.y : b.centre.x = a.centre.x);
        // Pairs closer than 1.001 times the sum of the radii are skipped without counting. The
        // loop therefore runs until 2000 separated pairs, each with four real tangents, have been
        // checked.
        if (distance(a.centre, b.centre) < (a.radius + b.radius) * 1.001)
            continue;
        ++checked;
        const auto lines = circleTangentLines(a, b);
        for (int i = 0; i < 4; ++i) {
            const Segment& s = lines[i];
            const QString where = QStringLiteral("candidate %1 of %2").arg(i + 1).arg(checked);
            // Endpoints must lie on their circles within 1e-9. The line distances get 1e-8 because
            // they divide by the segment length.
            QVERIFY2(std::abs(distance(s.start, a.centre) - a.radius) < 1e-9, qPrintable(where));
            QVERIFY2(std::abs(distance(s.end, b.centre) - b.radius) < 1e-9, qPrintable(where));
            QVERIFY2(std::abs(lineDistance(s, a.centre) - a.radius) < 1e-8, qPrintable(where));
            QVERIFY2(std::abs(lineDistance(s, b.centre) - b.radius) < 1e-8, qPrintable(where));
            // No candidate may repeat an earlier one: the endpoint distances summed must exceed
            // 1e-6.
            for (int j = 0; j < i; ++j)
                QVERIFY2(distance(s.start, lines[j].start) + distance(s.end, lines[j].end) > 1e-6, qPrintable(where));
        }
    }
}

void TangentsTest::randomOuterPointsTouchTheCircle()
{
    std::mt19937 random(77);
    std::uniform_real_distribution<double> coordinate(-50, 50), radius(0.01, 10);
    int checked = 0;
    while (checked < 2000) {
        const CircleShape c{{coordinate(random), coordinate(random)}, radius(random)};
        Point2 p{coordinate(random), coordinate(random)};
        if (random() % 8 == 0)
            (random() % 2 ? p.y = c.centre.y : p.x = c.centre.x);
        // Points within 1.001 radii of the centre are redrawn, so both tangent points exist and
        // are distinct.
        if (distance(p, c.centre) < c.radius * 1.001)
            continue;
        ++checked;
        const auto [t1, t2] = PointTangents(c).from(p);
        for (const Point2 t : {t1, t2}) {
            QVERIFY(std::abs(distance(t, c.centre) - c.radius) < 1e-9);
            // The tangent line here is the segment from the tangent point to the outer point p.
            QVERIFY(std::abs(lineDistance({t, p}, c.centre) - c.radius) < 1e-8);
        }
        QVERIFY(distance(t1, t2) > 1e-6);
    }
}

// Entries name entities of drawingWithInnerEntities by kind and by the text as typed.
void TangentsTest::candidatesOfEachKindPair_data()
{
    QTest::addColumn<ConnectEntry>("first");
    QTest::addColumn<ConnectEntry>("second");
    QTest::addColumn<Segments>("expected");
    QTest::addColumn<bool>("allTangent");
    const ConnectEntry circle{EntityKind::Circle, "1"}, line4{EntityKind::Line, "4"}, line6{EntityKind::Line, "6"},
        line7{EntityKind::Line, "7"}, point3{EntityKind::Point, "3"}, point5{EntityKind::Point, "5"};
    QTest::newRow("point, point") << point3 << point5 << Segments{seg(1, 2, 4, 6)} << true;
    // Each end of the first line joins each end of the second, the first line's start first.
    QTest::newRow("line, line") << line4 << line6
        << Segments{seg(0, 0, 0, 3), seg(0, 0, 2, 5), seg(2, 0, 0, 3), seg(2, 0, 2, 5)} << true;
    QTest::newRow("point, line") << point3 << line6 << Segments{seg(1, 2, 0, 3), seg(1, 2, 2, 5)} << true;
    QTest::newRow("line, point") << line6 << point3 << Segments{seg(0, 3, 1, 2), seg(2, 5, 1, 2)} << true;
    QTest::newRow("circle, point") << circle << point5
        << Segments{{PointTangents({{0, 0}, 2}).from({4, 6}).first, {4, 6}},
                    {PointTangents({{0, 0}, 2}).from({4, 6}).second, {4, 6}}} << true;
    QTest::newRow("circle, line") << circle << line7
        << Segments{seg(-0.56, 1.92, 10, 5), seg(1.2, -1.6, 10, 5), seg(0.56, 1.92, -10, 5), seg(-1.2, -1.6, -10, 5)} << true;
    // This is the same pair as circle, line with every segment reversed: the line's end comes
    // first.
    QTest::newRow("line, circle") << line7 << circle
        << Segments{seg(10, 5, -0.56, 1.92), seg(10, 5, 1.2, -1.6), seg(-10, 5, 0.56, 1.92), seg(-10, 5, -1.2, -1.6)} << true;
    // A typed number with a leading zero names the same entity.
    QTest::newRow("point 05") << point3 << ConnectEntry{EntityKind::Point, "05"} << Segments{seg(1, 2, 4, 6)} << true;
    // An empty first entry yields no candidates, and the flag is still expected to end true.
    QTest::newRow("no entry") << ConnectEntry{} << point5 << Segments{} << true;
    QTest::newRow("circle, point on it") << circle << ConnectEntry{EntityKind::Point, "8"}
        << Segments{seg(0, 2, 2, 0), seg(0, -2, 2, 0)} << false;
    QTest::newRow("point inside, circle") << ConnectEntry{EntityKind::Point, "9"} << circle
        << Segments{seg(1, 0.5, 0, 2), seg(1, 0.5, 0, -2)} << false;
    // The outer end (10, 5) has real tangent points; the inner end (1, .5) is joined to those same
    // two points, and the flag is false.
    QTest::newRow("line with an end inside, circle") << ConnectEntry{EntityKind::Line, "10"} << circle
        << Segments{seg(10, 5, -0.56, 1.92), seg(10, 5, 1.2, -1.6), seg(1, 0.5, -0.56, 1.92), seg(1, 0.5, 1.2, -1.6)}
        << false;
    QTest::newRow("circle, nested circle") << circle << ConnectEntry{EntityKind::Circle, "11"}
        << Segments{seg(0, 2, 0.2, 0.5), seg(0, 2, 0.2, -0.5), seg(0, -2, 0.2, -0.5), seg(0, -2, 0.2, 0.5)} << false;
}

void TangentsTest::candidatesOfEachKindPair()
{
    QFETCH(ConnectEntry, first);
    QFETCH(ConnectEntry, second);
    QFETCH(Segments, expected);
    QFETCH(bool, allTangent);
    bool tangent = !allTangent;
    // The flag is seeded opposite to the expected value, so connectCandidates must write it.
    compareSegments(connectCandidates(drawingWithInnerEntities(), first, second, &tangent), expected);
    QCOMPARE(tangent, allTangent);
}

void TangentsTest::lineEndInsideReusesTheFirstEndsAngles()
{
    // Only the circle and the line are present, so the reuse of the first end's points cannot
    // depend on the other drawing records.
    const QStringList records{entityRecord(1, {"4", "0", "0"}, kCircleWord),
                              entityRecord(2, {"10", "5", "1", ".5"}, kLineWord)};
    compareSegments(connectCandidates(records, {EntityKind::Line, "2"}, {EntityKind::Circle, "1"}),
                    {seg(10, 5, -0.56, 1.92), seg(10, 5, 1.2, -1.6), seg(1, 0.5, -0.56, 1.92), seg(1, 0.5, 1.2, -1.6)});
}

void TangentsTest::entriesFromTheBoxes()
{
    // With both the second and third boxes filled, the third wins and gives a point.
    QCOMPARE(connectEntry("", "4", "3").kind, EntityKind::Point);
    QCOMPARE(connectEntry("", "4", "3").text, QString("3"));
    QCOMPARE(connectEntry("1", "", "").kind, EntityKind::Circle);
    // The text is kept as typed, leading blank included.
    QCOMPARE(connectEntry("", " 6", "").text, QString(" 6"));
    QCOMPARE(connectEntry("", "", "").kind, EntityKind::None);
}

void TangentsTest::capacityMessages_data()
{
    QTest::addColumn<int>("circles");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<QString>("message");
    // Each count is of entities already stored.
    QTest::newRow("twelve circles") << 12 << 0 << 0 << true << "Sorry. Only 12 Circles Can Be Created!";
    // Worked: 11 stored lines plus the 4 a connection may add is 15, over the limit of 14.
    QTest::newRow("eleven lines") << 0 << 11 << 0 << true
        << "Sorry. Only 14 Lines Can Be Created.\r\nThis Operation Would Require\r\n 15 Lines.";
    // 10 + 4 = 14 lines fits, and 11 circles and 13 points are each under their limits, so no
    // message is given.
    QTest::newRow("ten lines fit four more") << 11 << 10 << 13 << true << "";
    // With the panel hidden no message is returned, even though the line limit would be passed.
    QTest::newRow("eleven lines, panel hidden") << 0 << 11 << 0 << false << "";
    QTest::newRow("fourteen points") << 0 << 0 << 14 << true << "Sorry. Only 14 Points Can Be Created!";
}

void TangentsTest::capacityMessages()
{
    QFETCH(int, circles);
    QFETCH(int, lines);
    QFETCH(int, points);
    QFETCH(bool, panel);
    QFETCH(QString, message);
    EntityArrays arrays;
    // Each count is scaled by its slot size, and the count and the next position are set to the
    // same length.
    arrays.circleCount = arrays.circleNext = circles * kCircleSlot;
    arrays.lineCount = arrays.lineNext = lines * kLineSlot;
    arrays.pointCount = arrays.pointNext = points * kPointSlot;
    QCOMPARE(connectCapacityMessage(arrays, panel), message);
}

void TangentsTest::connectionRecordsAndNumbers()
{
    QTemporaryDir dir;
    GeometryStore store(dir.path());
    QVERIFY(store.replaceContent(drawing()));
    QVERIFY(store.reload({1, -2}));
    // The seven drawing records leave 7 as the highest number, so the next record gets 8.
    QCOMPARE(store.lastNumber(), 7);
    const QByteArray before = golden::workFile(dir);
    int count = 0;
    QVERIFY(connectEntities(store, {EntityKind::Point, "3"}, {EntityKind::Point, "5"}, {1, -2}, &count));
    QCOMPARE(count, 1);
    const QString typed = placed({{1, " 8"}, {15, " 1"}, {43, " 2"}, {71, " 4"}, {99, " 6"},
                                  {127, "Line Tangent"}, {141, "3"}, {155, "5"}});
    // The file gains exactly the new record and a CRLF; nothing already in it is rewritten.
    QCOMPARE(golden::workFile(dir), before + typed.toLatin1() + "\r\n");
    const EntityArrays& a = store.arrays();
    // The slot at indices 20 to 24 is filled and ends with the new number 8, which also raises
    // lineCount to 25.
    QCOMPARE(QList<double>(a.lineData.begin() + 20, a.lineData.begin() + 25), (QList<double>{2, 0, 5, 4, 8}));
    QCOMPARE(a.lineCount, 25);
    QCOMPARE(a.lastNumber, 8);

    // Picked entries carry their leading blank into the tail.
    QVERIFY(connectEntities(store, {EntityKind::Point, " 3"}, {EntityKind::Point, " 5"}, {1, -2}, &count));
    // The second connection is numbered 9 and keeps the blanks in its tail texts at columns 141
    // and 155.
    QCOMPARE(store.readRecords()->last(),
             placed({{1, " 9"}, {15, " 1"}, {43, " 2"}, {71, " 4"}, {99, " 6"}, {127, "Line Tangent"},
                     {141, " 3"}, {155, " 5"}}));

    // Two circles give four numbered candidates in one append.
    QVERIFY(store.append({placedCircle(10, 1, "10", "5", {1, -2})}));
    QVERIFY(connectEntities(store, {EntityKind::Circle, "1"}, {EntityKind::Circle, "10"}, {1, -2}, &count));
    // Circles 1 and 10 give the four candidates of twoCircles' "right and above" row, numbered 11
    // to 14.
    QCOMPARE(count, 4);
    QCOMPARE(store.lastNumber(), 14);
    const QStringList records = *store.readRecords();
    // Record index n - 1 holds number n, so the appended order follows the numbering.
    for (int n = 11; n <= 14; ++n)
        QCOMPARE(recordNumber(records[n - 1]), std::optional<int>(n));
    // The first value of record 11 is candidate 1's start x, and the fourth value of record 14 is
    // candidate 4's end y.
    QVERIFY(near4(recordValue(records[10], 1), -0.7308));
    QVERIFY(near4(recordValue(records[13], 4), 5.7416));

    // No kind pair: nothing appended.
    const QByteArray full = golden::workFile(dir);
    // A missing kind pair is not an error: the call succeeds, the count is 0 and the file is byte
    // for byte unchanged.
    QVERIFY(connectEntities(store, {}, {EntityKind::Point, "3"}, {1, -2}, &count));
    QCOMPARE(count, 0);
    QCOMPARE(golden::workFile(dir), full);
}

void TangentsTest::typedNumberTextIsKeptInTheTail()
{
    // Numbering starts at the given 3. The tail texts "05" and "7" are written as typed, not as
    // the numbers they name.
    const auto entities = lineTangentEntities({seg(0, 0, 1.5, -0.25)}, 3, "05", "7", {});
    QCOMPARE(entities.size(), std::size_t(1));
    // Values are written with a blank or a sign in front and no leading zero: 1.5 becomes " 1.5"
    // and -0.25 becomes "-.25".
    QCOMPARE(entities[0].record, placed({{1, " 3"}, {15, " 0"}, {43, " 0"}, {71, " 1.5"}, {99, "-.25"},
                                         {127, "Line Tangent"}, {141, "05"}, {155, "7"}}));
}

// The tests run without an application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_APPLESS_MAIN(TangentsTest)
#include "tst_tangents.moc"

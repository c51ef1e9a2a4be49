// What the mouse finds on the geometry drawing, without widgets: the pointer
// position, the under-the-pointer tests of each kind in both units, the line
// directions, the tooltips, the dragged window, the caught set and the
// Connect pick's refusals and candidate counts, against values worked out by
// hand.
#include <QTest>
#include <cmath>
#include <numbers>

#include "geometry/view/picking.h"

using namespace mx::geometry;
using mx::LengthUnit;

// Registers the two enums so they can serve as QTest column types and be fetched with QFETCH.
Q_DECLARE_METATYPE(mx::geometry::EntityKind)
Q_DECLARE_METATYPE(mx::LengthUnit)

class PickingTest : public QObject {
    Q_OBJECT

private slots:
    // pointerCoordinate rounds to two decimals: 0.956 gives 0.96 and -1.234 gives -1.23.
    void pointerPosition() {
        QCOMPARE(pointerCoordinate(0.956), 0.96f);
        QCOMPARE(pointerCoordinate(-1.234), -1.23f);
        QCOMPARE(pointerCoordinate(2.005), 2.01f);  // half away from zero on the decimal form
        // A small negative value reads back as plain zero.
        QCOMPARE(pointerCoordinate(-0.004), 0.0f);
        // -0.004 rounds to -0.00. The sign bit is checked because QCOMPARE would accept -0.0 as
        // equal to 0.0.
        QVERIFY(!std::signbit(pointerCoordinate(-0.004)));
        // readOutText prints four decimals without a zero before the point and keeps a minus. So
        // -0.25 gives "-.2500", 12.345678 rounds to "12.3457" and 0 gives ".0000".
        QCOMPARE(readOutText(0.5), QStringLiteral(".5000"));
        QCOMPARE(readOutText(-0.25), QStringLiteral("-.2500"));
        QCOMPARE(readOutText(12.345678), QStringLiteral("12.3457"));
        QCOMPARE(readOutText(0), QStringLiteral(".0000"));
    }

    // Each row tests whether the pointer's distance from the centre, shown at the unit's
    // precision, matches the radius shown the same way.
    void circles_data() {
        QTest::addColumn<LengthUnit>("unit");
        QTest::addColumn<double>("radius");
        QTest::addColumn<float>("mouseX");
        QTest::addColumn<float>("mouseY");
        QTest::addColumn<bool>("under");
        // Radius 1.00 gives "1.0"; 0.96 rounds to "1.0", 0.94 to ".9".
        QTest::newRow("in, 0.96 from the centre") << LengthUnit::Inches << 1.0 << 0.96f << 0.0f << true;
        QTest::newRow("in, 0.94 from the centre") << LengthUnit::Inches << 1.0 << 0.94f << 0.0f << false;
        // The pointer at (0.74, 0.74) is sqrt(1.0952), about 1.047, from the centre. That shows as
        // "1.0", so the pointer counts as on the circle.
        QTest::newRow("in, 1.04 on a diagonal") << LengthUnit::Inches << 1.0 << 0.74f << 0.74f << true;
        // 1.06 shows as "1.1", which differs from the radius's "1.0".
        QTest::newRow("in, 1.06 beyond") << LengthUnit::Inches << 1.0 << 1.06f << 0.0f << false;
        // Millimetres: whole millimetres, "10." for 9.6 to 10.49.
        QTest::newRow("mm, 9.6 from the centre") << LengthUnit::Millimeters << 10.0 << 0.0f << 9.6f << true;
        // 10.6 shows as 11 and 9.4 as 9, each differing from 10.
        QTest::newRow("mm, 10.6 from the centre") << LengthUnit::Millimeters << 10.0 << 0.0f << -10.6f << false;
        QTest::newRow("mm, 9.4 from the centre") << LengthUnit::Millimeters << 10.0 << -9.4f << 0.0f << false;
    }
    void circles() {
        QFETCH(LengthUnit, unit);
        QFETCH(double, radius);
        QFETCH(float, mouseX);
        QFETCH(float, mouseY);
        QFETCH(bool, under);
        // Calls with the centre at the origin.
        QCOMPARE(circleUnderPointer(mouseX, mouseY, 0, 0, radius, unit), under);
        // The same geometry moved away from the origin.
        QCOMPARE(circleUnderPointer(mouseX + 3, mouseY - 2, 3, -2, radius, unit), under);
    }

    // Each coordinate of the pointer must agree with the point's at the unit's precision: whole
    // millimetres, or tenths of an inch.
    void points_data() {
        QTest::addColumn<LengthUnit>("unit");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<float>("mouseX");
        QTest::addColumn<float>("mouseY");
        QTest::addColumn<bool>("under");
        QTest::newRow("mm, both whole millimetres agree")
            << LengthUnit::Millimeters << 10.4 << 5.0 << 9.6f << 5.3f << true;
        QTest::newRow("mm, X a millimetre off") << LengthUnit::Millimeters << 10.4 << 5.0 << 10.6f << 5.0f << false;
        // 5.5 rounds to 6, away from the point's 5.
        QTest::newRow("mm, Y a millimetre off") << LengthUnit::Millimeters << 10.4 << 5.0 << 10.4f << 5.5f << false;
        // 1.04 and -0.96 read as 1.0 and -1.0, matching the point at (1, -1).
        QTest::newRow("in, both tenths agree") << LengthUnit::Inches << 1.0 << -1.0 << 1.04f << -0.96f << true;
        QTest::newRow("in, X a tenth off") << LengthUnit::Inches << 1.0 << -1.0 << 1.06f << -1.0f << false;
        // -0.02 and 0.02 both read ".0": the sign of a rounded zero is dropped.
        QTest::newRow("in, either side of 0") << LengthUnit::Inches << 0.02 << 0.0 << -0.02f << 0.0f << true;
    }
    void points() {
        QFETCH(LengthUnit, unit);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(float, mouseX);
        QFETCH(float, mouseY);
        QFETCH(bool, under);
        QCOMPARE(pointUnderPointer(mouseX, mouseY, x, y, unit), under);
    }

    // The pointer is over a line when the angle from the start to the pointer matches the line's
    // angle in whole degrees, and the pointer lies strictly between the ends. The ends themselves
    // do not count.
    void lines_data() {
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("y1");
        QTest::addColumn<double>("x2");
        QTest::addColumn<double>("y2");
        QTest::addColumn<float>("mouseX");
        QTest::addColumn<float>("mouseY");
        QTest::addColumn<bool>("under");
        // (0, 0)-(2, 1) rises at 26.57 degrees.
        QTest::newRow("on the middle") << 0.0 << 0.0 << 2.0 << 1.0 << 1.0f << 0.5f << true;
        // 27.47 degrees: still 27 in whole degrees.
        QTest::newRow("slightly above") << 0.0 << 0.0 << 2.0 << 1.0 << 1.0f << 0.52f << true;
        // 28.81 degrees.
        QTest::newRow("further above") << 0.0 << 0.0 << 2.0 << 1.0 << 1.0f << 0.55f << false;
        // (3, 1.5) has the line's slope but lies past the end in both X and Y.
        QTest::newRow("beyond the end") << 0.0 << 0.0 << 2.0 << 1.0 << 3.0f << 1.5f << false;
        // At the start point itself the angle from the start has no direction, and the row expects
        // no hit.
        QTest::newRow("on the start point") << 0.0 << 0.0 << 2.0 << 1.0 << 0.0f << 0.0f << false;
        QTest::newRow("on the end point") << 0.0 << 0.0 << 2.0 << 1.0 << 2.0f << 1.0f << false;
        // Behind the start the slope is the same but neither X nor Y is between the ends.
        QTest::newRow("behind the start") << 0.0 << 0.0 << 2.0 << 1.0 << -1.0f << -0.5f << false;
        // Vertical: the slopes are both -90 and Y lies between the ends.
        QTest::newRow("vertical, between") << 1.0 << 0.0 << 1.0 << 2.0 << 1.0f << 1.0f << true;
        // (1, 2.5) is on the vertical through the line but above its upper end.
        QTest::newRow("vertical, above") << 1.0 << 0.0 << 1.0 << 2.0 << 1.0f << 2.5f << false;
        // Drawn from the top: both slopes +90.
        QTest::newRow("vertical downwards") << 1.0 << 2.0 << 1.0 << 0.0 << 1.0f << 1.0f << true;
        // Horizontal: slope 0 seen from the start.
        QTest::newRow("horizontal, on it") << 1.0 << 0.5 << 3.0 << 0.5 << 2.0f << 0.5f << true;
        // atan(0.03 / 1) = 1.7 degrees, 2 in whole degrees.
        QTest::newRow("horizontal, 0.03 above") << 1.0 << 0.5 << 3.0 << 0.5 << 2.0f << 0.53f << false;
    }
    void lines() {
        QFETCH(double, x1);
        QFETCH(double, y1);
        QFETCH(double, x2);
        QFETCH(double, y2);
        QFETCH(float, mouseX);
        QFETCH(float, mouseY);
        QFETCH(bool, under);
        QCOMPARE(lineUnderPointer(mouseX, mouseY, {x1, y1, x2, y2}), under);
    }

    // nearHorizontalLine applies only to a line whose two Ys are equal.
    void horizontalLineHoverAtItsOwnY() {
        const LineEnds line{1, 0.5, 3, 0.5};
        // To a tenth of the line's own Y, anywhere between its ends.
        QVERIFY(nearHorizontalLine(2, 0.53f, line));
        QVERIFY(nearHorizontalLine(2.9f, 0.46f, line));
        QVERIFY(!nearHorizontalLine(2, 0.56f, line));
        QVERIFY(!nearHorizontalLine(0.5f, 0.5f, line));
        QVERIFY(!nearHorizontalLine(3, 0.5f, line));
        // Not near the X axis unless the line is there.
        QVERIFY(!nearHorizontalLine(2, 0.0f, line));
        // Ys of 0.5 and 0.6 make the line not horizontal, so even a pointer on its start Y is not
        // near it.
        QVERIFY(!nearHorizontalLine(2, 0.5f, {1, 0.5, 3, 0.6}));
        // A line lying on y = 0 is found at -0.04, which reads as the same tenth.
        QVERIFY(nearHorizontalLine(-2, -0.04f, {-3, 0, -1, 0}));
    }

    // lineDirection is expected in degrees counter-clockwise from +X, in the range [0, 360).
    void directions_data() {
        QTest::addColumn<double>("x2");
        QTest::addColumn<double>("y2");
        QTest::addColumn<double>("angle");
        // From the origin to (x2, y2).
        const double halfRise = std::atan(0.5) * 180 / std::numbers::pi;
        QTest::newRow("up and right") << 2.0 << 1.0 << halfRise;
        QTest::newRow("up") << 0.0 << 1.0 << 90.0;
        QTest::newRow("up and left") << -1.0 << 1.0 << 135.0;
        QTest::newRow("left") << -1.0 << 0.0 << 180.0;
        // For example, going to (-2, -1) gives 180 + 26.57 = 206.57 degrees.
        QTest::newRow("down and left") << -2.0 << -1.0 << 180 + halfRise;
        QTest::newRow("down") << 0.0 << -3.0 << 270.0;
        QTest::newRow("down and right") << 1.0 << -1.0 << 315.0;
        QTest::newRow("right") << 4.0 << 0.0 << 0.0;
        // A zero-length line gives 0 rather than an error.
        QTest::newRow("no length") << 0.0 << 0.0 << 0.0;
    }
    void directions() {
        QFETCH(double, x2);
        QFETCH(double, y2);
        QFETCH(double, angle);
        // The tolerance of 1e-9 allows for floating rounding, not for an off-by-one-degree result.
        QVERIFY(std::abs(lineDirection({0, 0, x2, y2}) - angle) < 1e-9);
        // Moved away from the origin, the direction stays.
        QVERIFY(std::abs(lineDirection({5, -7, 5 + x2, -7 + y2}) - angle) < 1e-9);
    }

    // circleTip takes the number, radius, X and Y, and prints the diameter: a radius of 0.75 shows
    // as 1.5000. All values use the readOutText form, as in "-.5000".
    void tooltips() {
        QCOMPARE(circleTip(3, 0.75, 1, -0.5),
                 QStringLiteral("Circle  3  Diameter = 1.5000  X = 1.0000  Y = -.5000"));
        QCOMPARE(circleTip(12, 12.7, 25.4, 0),
                 QStringLiteral("Circle  12  Diameter = 25.4000  X = 25.4000  Y = .0000"));
        // Length root 5, angle atan(1/2) to 15 digits.
        QCOMPARE(lineTip(2, {0, 0, 2, 1}),
                 QStringLiteral("Line  2  Length= 2.2361 Start X= .0000, Start Y= .0000 - End X= "
                                "2.0000, End Y= 1.0000, Angle=  26.565051177078"));
        // Whole angles print without decimals: going straight down from (10, 20) shows 270 after
        // "Angle=" and two spaces.
        QCOMPARE(lineTip(7, {10, 20, 10, -5}),
                 QStringLiteral("Line  7  Length= 25.0000 Start X= 10.0000, Start Y= 20.0000 - End X= "
                                "10.0000, End Y= -5.0000, Angle=  270"));
        // A zero-length line shows length ".0000" and angle 0.
        QCOMPARE(lineTip(1, {1, 1, 1, 1}),
                 QStringLiteral("Line  1  Length= .0000 Start X= 1.0000, Start Y= 1.0000 - End X= "
                                "1.0000, End Y= 1.0000, Angle=  0"));
        // pointTip prints its coordinates in readOutText form, so 0 appears as ".0000".
        QCOMPARE(pointTip(4, -1.25, 0), QStringLiteral("Point  4  X = -1.2500 Y = .0000"));
    }

    // A window is given by two drag corners in either order. contains() is true only strictly
    // inside, so points on any edge are excluded.
    void selectionWindow() {
        const SelectionWindow w{1, -2, 3, -1};
        QVERIFY(w.open());
        QVERIFY(w.contains(2, -1.5));
        // The same window dragged the other way.
        const SelectionWindow back{3, -1, 1, -2};
        QVERIFY(back.contains(2, -1.5));
        // Strictly inside only.
        for (const SelectionWindow& s : {w, back}) {
            QVERIFY(!s.contains(1, -1.5));
            QVERIFY(!s.contains(3, -1.5));
            QVERIFY(!s.contains(2, -1));
            QVERIFY(!s.contains(2, -2));
            QVERIFY(!s.contains(4, -1.5));
        }
        // A corner on 0 in any coordinate: no window.
        QVERIFY(!SelectionWindow({0, -2, 3, -1}).open());
        QVERIFY(!SelectionWindow({1, 0, 3, -1}).open());
        QVERIFY(!SelectionWindow({1, -2, 0, -1}).open());
        QVERIFY(!SelectionWindow({1, -2, 3, 0}).open());
        // No width: nothing inside.
        QVERIFY(!SelectionWindow({2, -2, 2, -1}).contains(2, -1.5));
    }

    // Passing over slots never counts as catching. The line slots used are 0, 5, ..., 65: fourteen
    // distinct slots reached over 200 passes, each kept once.
    void caughtSetKeepsEachSlotOnceApartFromThePassedOver() {
        PassSelection s;
        QVERIFY(!s.anyCaught());
        for (int pass = 0; pass < 200; ++pass) {
            s.passed(EntityKind::Circle, 0);
            s.passed(EntityKind::Line, 5 * (pass % 14));
        }
        QVERIFY(!s.anyCaught());
        s.caught(EntityKind::Circle, 4);
        // Catching the same circle slot twice stores it once.
        s.caught(EntityKind::Circle, 4);
        s.caught(EntityKind::Point, 0);
        QCOMPARE(s.caughtSlots(EntityKind::Circle), QSet<int>{4});
        QCOMPARE(s.caughtSlots(EntityKind::Line), QSet<int>{});
        QCOMPARE(s.caughtSlots(EntityKind::Point), QSet<int>{0});
        QCOMPARE(s.passedSlots(EntityKind::Circle), QSet<int>{0});
        QCOMPARE(s.passedSlots(EntityKind::Line).size(), 14);
        QVERIFY(s.anyCaught());
        // clear() empties the passed slots as well as the caught ones.
        s.clear();
        QVERIFY(!s.anyCaught());
        QVERIFY(s.passedSlots(EntityKind::Line).isEmpty());
    }

    // Each row gives the pick step (0 first, 1 second), the kinds picked, and element counts, then
    // the refusal expected.
    void pickCapacity_data() {
        QTest::addColumn<EntityKind>("pickKind");
        QTest::addColumn<int>("pickStep");
        QTest::addColumn<EntityKind>("first");
        QTest::addColumn<EntityKind>("second");
        QTest::addColumn<int>("circleCount");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("pointCount");
        QTest::addColumn<QString>("message");
        const auto C = EntityKind::Circle, L = EntityKind::Line, P = EntityKind::Point,
                   N = EntityKind::None;
        const QString circles = QStringLiteral("Sorry. Only 12 Circles Can Be Created!");
        const QString lines = QStringLiteral("Sorry. Only 14 Lines Can Be Created!");
        const QString points = QStringLiteral("Sorry. Only 14 Points Can Be Created!");
        // The arrays never hold more than 48 circle and 42 point elements:
        // twelve circles or fourteen points are the full arrays.
        QTest::newRow("circle pick, eleven circles") << C << 0 << C << N << 44 << 0 << 0 << QString();
        QTest::newRow("circle pick, twelve circles") << C << 0 << C << N << 48 << 0 << 0 << circles;
        QTest::newRow("second circle pick, twelve circles") << C << 1 << L << C << 48 << 0 << 0 << circles;
        // Full circle and point arrays do not refuse a line pick.
        QTest::newRow("line pick, twelve circles") << L << 0 << L << N << 48 << 0 << 42 << QString();
        QTest::newRow("point pick, thirteen points") << P << 0 << P << N << 0 << 0 << 39 << QString();
        QTest::newRow("point pick, fourteen points") << P << 0 << P << N << 0 << 0 << 42 << points;
        // For a second pick, the line count decides. Point to point passes at 65 and is refused at
        // 70. A point or circle pick after a circle or point is refused at 65, while point to
        // circle passes at 60. Circle to circle passes at 50 and is refused at 55.
        QTest::newRow("point to point at 65") << P << 1 << P << P << 0 << 65 << 0 << QString();
        QTest::newRow("point to point at 70") << P << 1 << P << P << 0 << 70 << 0 << lines;
        QTest::newRow("point to circle at 60") << C << 1 << P << C << 0 << 60 << 0 << QString();
        QTest::newRow("point to circle at 65") << C << 1 << P << C << 0 << 65 << 0 << lines;
        QTest::newRow("circle to point at 65") << P << 1 << C << P << 0 << 65 << 0 << lines;
        QTest::newRow("circle to circle at 50") << C << 1 << C << C << 0 << 50 << 0 << QString();
        QTest::newRow("circle to circle at 55") << C << 1 << C << C << 0 << 55 << 0 << lines;
        // A second pick of a line is never refused for the line count, even at 70.
        QTest::newRow("line to line at 70") << L << 1 << L << L << 0 << 70 << 0 << QString();
        QTest::newRow("circle to line at 70") << L << 1 << C << L << 0 << 70 << 0 << QString();
        QTest::newRow("point to line at 70") << L << 1 << P << L << 0 << 70 << 0 << QString();
        // A first pick is never measured against the lines.
        QTest::newRow("first circle at 70 lines") << C << 0 << C << C << 0 << 70 << 0 << QString();
        // The circle guard comes before the lines'.
        QTest::newRow("circles and lines full") << C << 1 << C << C << 48 << 70 << 0 << circles;
        // The lines' before the points'.
        QTest::newRow("lines and points full") << P << 1 << P << P << 0 << 70 << 42 << lines;
    }
    // Sets only the three element counts and leaves the rest of EntityArrays at its defaults.
    void pickCapacity() {
        QFETCH(EntityKind, pickKind);
        QFETCH(int, pickStep);
        QFETCH(EntityKind, first);
        QFETCH(EntityKind, second);
        QFETCH(int, circleCount);
        QFETCH(int, lineCount);
        QFETCH(int, pointCount);
        QFETCH(QString, message);
        EntityArrays a;
        a.circleCount = circleCount;
        a.lineCount = lineCount;
        a.pointCount = pointCount;
        QCOMPARE(pickCapacityMessage(pickKind, pickStep, first, second, a), message);
    }

    // The expected count depends only on the two kinds, in either order. Any pair of circles or
    // lines gives 4, exactly one point gives 2, two points give 1, and None on either side gives
    // 0.
    void candidates_data() {
        QTest::addColumn<EntityKind>("first");
        QTest::addColumn<EntityKind>("second");
        QTest::addColumn<int>("count");
        const auto C = EntityKind::Circle, L = EntityKind::Line, P = EntityKind::Point,
                   N = EntityKind::None;
        QTest::newRow("circle, circle") << C << C << 4;
        QTest::newRow("circle, line") << C << L << 4;
        QTest::newRow("line, circle") << L << C << 4;
        QTest::newRow("line, line") << L << L << 4;
        QTest::newRow("point, circle") << P << C << 2;
        QTest::newRow("point, line") << P << L << 2;
        QTest::newRow("circle, point") << C << P << 2;
        QTest::newRow("line, point") << L << P << 2;
        QTest::newRow("point, point") << P << P << 1;
        QTest::newRow("no first") << N << C << 0;
        QTest::newRow("no second") << P << N << 0;
    }
    void candidates() {
        QFETCH(EntityKind, first);
        QFETCH(EntityKind, second);
        QFETCH(int, count);
        QCOMPARE(candidateCount(first, second), count);
    }
};

// Runs the picking checks without a QApplication, since nothing here needs widgets.
QTEST_APPLESS_MAIN(PickingTest)
#include "tst_picking.moc"

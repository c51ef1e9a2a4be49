// Tests of the geometry report text, against reports written out by hand for
// small drawings: every block, the tangent and crossing lines, the angle of
// each direction, a point's position, both units, and numbers of 100 and above.
#include <QtTest>
#include <cmath>

#include "geometry/model/geometryreport.h"
#include "goldenfiles.h"

using namespace mx::geometry;
using mx::LengthUnit;

namespace {

using golden::placed;

// Report lines joined with CR LF; every block ends with an empty line.
QString text(const QStringList& lines) { return lines.join("\r\n") + "\r\n"; }

// Every report with a unit opens with this heading and an empty line, even when no block follows.
const QString kScale = QStringLiteral("Scale: Inches\r\n\r\n");

// Angles are arctangents times 57.2957795130824 degrees per radian, a little
// more than 180 / pi: worked to 40 digits, 45 degrees comes out as
// 45.0000000000000621 (shown 45.0000000000001) and the direction of (3, 4) as
// 53.1301023541560521 (shown 53.1301023541561).

QString circleRecord(const QString& n, const QString& d, const QString& x, const QString& y,
                     const QString& kindAndTail = "Circle")
{
    // Circle fields: the number from column 1, the diameter at 15, centre X at 43, Y at 71, and
    // the kind word with any tail at 99.
    return placed({{1, n}, {15, d}, {43, x}, {71, y}, {99, kindAndTail}});
}
QString lineRecord(const QString& n, const QString& x1, const QString& y1, const QString& x2, const QString& y2)
{
    // Line fields: start X at 15, start Y at 43, end X at 71, end Y at 99, and the kind word at
    // 127.
    return placed({{1, n}, {15, x1}, {43, y1}, {71, x2}, {99, y2}, {127, "Line"}});
}
QString pointRecord(const QString& n, const QString& x, const QString& y)
{
    // Point fields: X at 15, Y at 43, and the kind word at 71.
    return placed({{1, n}, {15, x}, {43, y}, {71, "Point"}});
}
// A connecting line from (0, 0) to (1, 1) whose tail starts at column 141.
QString connectingLine(const QString& n, const QString& tail)
{
    // As the connecting rows show, the first number in the tail at 141 names what meets the line's
    // start, and the second, 14 columns on, names what meets its end.
    return placed({{1, n}, {15, " 0"}, {43, " 0"}, {71, " 1"}, {99, " 1"}, {127, "Line Tangent"}, {141, tail}});
}
// Shared by every connecting line: from (0, 0) to (1, 1) the length is the root of 2, which is
// 1.41421356237310 to 15 digits, printed without its trailing 0.
const QString kLineFront = QStringLiteral(
    "\r\n          Start: X  0,  Y  0\r\n          End: X  1,  Y  1\r\n          Length:  1.4142135623731\r\n"
    "          Angle:  45.0000000000001");
// A circle tangent to two lines, its tail placed from column 127 on.
QString tangentCircle(const QString& n, const QString& tail)
{
    // "Circle Tangent" at 99 ends in column 112, so 14 blanks bring the tail to column 127.
    return placed({{1, n}, {15, " .5"}, {43, " 1"}, {71, " 1"}, {99, "Circle Tangent"}}) + QString(127 - 113, ' ') +
           tail;
}
// A circle of diameter .5 centred at (1, 1): the area, pi times .25 squared, is .196349540849362,
// and the circumference, pi times .5, is 1.5707963267949 with its trailing 0 dropped. The number
// goes before " Circle:" with no blank, as in every circle header here.
const QString kTangentFront = QStringLiteral(
    " Circle:\r\n          Center X  1,  Y 1\r\n          Diameter:  .5\r\n          Radius:  .25\r\n"
    "          Area:  .196349540849362\r\n          Circumference:  1.5707963267949");

}  // namespace

class GeometryReportTest : public QObject {
    Q_OBJECT
private slots:
    void report_data();
    void report();
    void lineAngles_data();
    void lineAngles();
};

void GeometryReportTest::report_data()
{
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<int>("unit");  // 0 none, 1 inches, 2 millimetres
    QTest::addColumn<QStringList>("crossing");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty drawing, inches") << QStringList{} << 1 << QStringList{} << kScale;
    QTest::newRow("empty drawing, millimetres") << QStringList{} << 2 << QStringList{}
                                                << QStringLiteral("Scale: Millimeters\r\n\r\n");
    // With unit 0 the report is empty, without even the heading.
    QTest::newRow("no unit checked") << QStringList{} << 0 << QStringList{} << QString();
    // None of these lines has a kind word from column 14 on. In "Circle Line Point", column 14
    // holds the o of Point, so no kind is found.
    QTest::newRow("empty and unknown lines give nothing")
        << QStringList{"", "no entity", "Circle Line Point"} << 1 << QStringList{} << kScale;

    // Circle headers have no blank before the number, while line and point headers have one. The
    // centre's X is followed by a blank and then the number's text, but Y is followed by the text
    // directly, giving "Y .5" here and "Y-3" below. The area pi/4 is .785398163397448.
    QTest::newRow("circle") << QStringList{circleRecord(" 1", " 1", " 0", " .5")} << 1 << QStringList{}
                            << kScale + text({"1 Circle:", "          Center X  0,  Y .5", "          Diameter:  1",
                                              "          Radius:  .5", "          Area:  .785398163397448",
                                              "          Circumference:  3.14159265358979", ""});
    // Millimeters changes only the heading; the values print as stored, and a radius of 1 gives
    // the area pi.
    QTest::newRow("circle with typed negative centre")
        << QStringList{circleRecord(" 2", " 2", "-1.25", "-3")} << 2 << QStringList{}
        << "Scale: Millimeters\r\n\r\n" +
               text({"2 Circle:", "          Center X -1.25,  Y-3", "          Diameter:  2",
                     "          Radius:  1", "          Area:  3.14159265358979",
                     "          Circumference:  6.28318530717959", ""});
    // What cannot be computed is left out; the rest of the block stands.
    QTest::newRow("values beyond the range of numbers")
        << QStringList{circleRecord(" 5", " 1E200", " 0", " 0"), pointRecord(" 6", " 1E999", "-2.5")} << 1
        << QStringList{}
        << kScale + text({"5 Circle:", "          Center X  0,  Y 0", "          Diameter:  1E+200",
                          "          Radius:  5E+199", "          Area: ",
                          "          Circumference:  3.14159265358979E+200", "", " 6 Point:",
                          "          X ,  Y -2.5", ""});
    // The length is the root of 3² + 4² = 25, and the angle 53.1301023541561 is the arctangent of
    // 4/3 times the constant above.
    QTest::newRow("line") << QStringList{lineRecord(" 2", " 0", " 0", " 3", " 4")} << 1 << QStringList{}
                          << kScale + text({" 2 Line:", "          Start: X  0,  Y  0", "          End: X  3,  Y  4",
                                            "          Length:  5", "          Angle:  53.1301023541561", ""});
    // The squares of the differences overflow; the length is 2E+300 times the
    // root of 2. The angle is the arctangent of 1 times 57.2957795130824.
    QTest::newRow("line far out") << QStringList{lineRecord(" 7", "-1E+300", "-1E+300", " 1E+300", " 1E+300")} << 1
                                  << QStringList{}
                                  << kScale + text({" 7 Line:", "          Start: X -1E+300,  Y -1E+300",
                                                    "          End: X  1E+300,  Y  1E+300",
                                                    "          Length:  2.82842712474619E+300",
                                                    "          Angle:  45.0000000000001", ""});
    // Ends that coincide give length 0 and angle 0, not an undefined direction.
    QTest::newRow("zero-length line") << QStringList{lineRecord(" 4", " 1", "-2", " 1", "-2")} << 1 << QStringList{}
                                      << kScale + text({" 4 Line:", "          Start: X  1,  Y -2",
                                                        "          End: X  1,  Y -2", "          Length:  0",
                                                        "          Angle:  0", ""});
    // A point's position is given in full, each value as the number's text
    // (a blank or a minus sign before it, no 0 before the point), as a
    // line's ends are.
    QTest::newRow("point") << QStringList{pointRecord(" 3", " 2.6", " .3")} << 1 << QStringList{}
                           << kScale + text({" 3 Point:", "          X  2.6,  Y  .3", ""});
    // Point values use a blank and then the number's text for both X and Y, so -1.25 and .5 print
    // as "X -1.25" and "Y  .5"; only circle centres join Y directly to the text.
    QTest::newRow("point left of the origin")
        << QStringList{pointRecord(" 3", "-1.25", " .5")} << 1 << QStringList{}
        << kScale + text({" 3 Point:", "          X -1.25,  Y  .5", ""});
    QTest::newRow("point below the origin")
        << QStringList{pointRecord(" 3", " 2.6", "-.3")} << 1 << QStringList{}
        << kScale + text({" 3 Point:", "          X  2.6,  Y -.3", ""});
    QTest::newRow("whole-number point") << QStringList{pointRecord(" 3", " 4", "-2")} << 1 << QStringList{}
                                        << kScale + text({" 3 Point:", "          X  4,  Y -2", ""});
    // A line through those positions: 3.85 long, level, so its angle is 0.
    QTest::newRow("line through the same positions")
        << QStringList{lineRecord(" 4", "-1.25", " .5", " 2.6", " .5")} << 1 << QStringList{}
        << kScale + text({" 4 Line:", "          Start: X -1.25,  Y  .5", "          End: X  2.6,  Y  .5",
                          "          Length:  3.85", "          Angle:  0", ""});
    // Kind words for both Circle and Point give one block per kind, circle first. The circle reads
    // diameter 2 and centre (0, 0) from fields 1 to 3, and the point reads X 2 and Y 0 from fields
    // 1 and 2.
    QTest::newRow("blocks in file order, a record with two kind words twice")
        << QStringList{pointRecord(" 9", "-7.5", " 0"),
                       placed({{1, " 8"}, {15, " 2"}, {43, " 0"}, {71, " 0"}, {99, "Circle"}, {113, "Point"}})}
        << 1 << QStringList{}
        << kScale + text({" 9 Point:", "          X -7.5,  Y  0", "", "8 Circle:", "          Center X  0,  Y 0",
                          "          Diameter:  2", "          Radius:  1", "          Area:  3.14159265358979",
                          "          Circumference:  6.28318530717959", "", " 8 Point:", "          X  2,  Y  0",
                          ""});

    // Connecting lines: the connected circle and point at the line's ends;
    // lines and unknown numbers are not reported.
    const QStringList connected{circleRecord(" 3", " 1", " 0", " 0"), pointRecord(" 4", " 1", " 1"),
                                lineRecord(" 6", " 5", " 5", " 6", " 6")};
    const QString circle3 = text({"3 Circle:", "          Center X  0,  Y 0", "          Diameter:  1",
                                  "          Radius:  .5", "          Area:  .785398163397448",
                                  "          Circumference:  3.14159265358979", ""});
    const QString point4 = text({" 4 Point:", "          X  1,  Y  1", ""});
    const QString line6 = text({" 6 Line:", "          Start: X  5,  Y  5", "          End: X  6,  Y  6",
                                "          Length:  1.4142135623731", "          Angle:  45.0000000000001", ""});
    const QString tangentToCircle3 = QStringLiteral("\r\n          Tangent to Circle  3 at: X  0,  Y  0");
    const QString intersectsPoint4 = QStringLiteral("\r\n          Intersects Point  4 at: X  1,  Y  1");
    // Circle 3 is named first, so it is tangent at the start (0, 0), and point 4, named second,
    // meets the end (1, 1). Circles are told as "Tangent to" and points as "Intersects", each with
    // a colon after "at".
    QTest::newRow("line connecting circle 3 and point 4")
        << connected + QStringList{connectingLine(" 5", " 3" + QString(12, ' ') + " 4")} << 1 << QStringList{}
        << kScale + circle3 + point4 + line6 + " 5 Line:" + kLineFront + tangentToCircle3 + intersectsPoint4 +
               "\r\n\r\n";
    // Swapping the names swaps the ends: point 4 is now at (0, 0) and circle 3 at (1, 1).
    QTest::newRow("line connecting point 4 and circle 3")
        << connected + QStringList{connectingLine(" 5", " 4" + QString(12, ' ') + " 3")} << 1 << QStringList{}
        << kScale + circle3 + point4 + line6 + " 5 Line:" + kLineFront +
               "\r\n          Intersects Point  4 at: X  0,  Y  0" +
               "\r\n          Tangent to Circle  3 at: X  1,  Y  1" + "\r\n\r\n";
    // Connected lines add nothing, so the block ends after the angle.
    QTest::newRow("line connecting two lines")
        << connected + QStringList{connectingLine(" 5", " 6" + QString(12, ' ') + " 6")} << 1 << QStringList{}
        << kScale + circle3 + point4 + line6 + " 5 Line:" + kLineFront + "\r\n\r\n";
    // A blank before the comma stands for the removed first entity, so only point 4 at the end
    // remains.
    QTest::newRow("first connected entity deleted")
        << connected + QStringList{connectingLine(" 5", " , 4 ")} << 1 << QStringList{}
        << kScale + circle3 + point4 + line6 + " 5 Line:" + kLineFront + intersectsPoint4 + "\r\n\r\n";
    QTest::newRow("second connected entity deleted")
        << connected + QStringList{connectingLine(" 5", " 3  ,")} << 1 << QStringList{}
        << kScale + circle3 + point4 + line6 + " 5 Line:" + kLineFront + tangentToCircle3 + "\r\n\r\n";
    // Number 9 matches no record, so its line has no kind word, only blanks before the number. The
    // 0 in the second place adds no line.
    QTest::newRow("connected number that no record has")
        << QStringList{connectingLine(" 5", " 9" + QString(12, ' ') + " 0")} << 1 << QStringList{}
        << kScale + " 5 Line:" + kLineFront + "\r\n            9 at: X  0,  Y  0" + "\r\n\r\n";

    // Numbers of 100 and above are read from the whole number field.
    QTest::newRow("numbers of 100 and above")
        << QStringList{circleRecord(" 100", " 1", " 0", " 0"), pointRecord(" 101", " 1", " 1"),
                       connectingLine(" 1234", " 100" + QString(10, ' ') + " 101")}
        << 1 << QStringList{"1234 , 77                 / 2\\ 3"}
        << kScale +
               text({"100 Circle:", "          Center X  0,  Y 0", "          Diameter:  1", "          Radius:  .5",
                     "          Area:  .785398163397448", "          Circumference:  3.14159265358979", "",
                     " 101 Point:", "          X  1,  Y  1", ""}) +
               " 1234 Line:" + kLineFront + "\r\n          Tangent to Circle  100 at: X  0,  Y  0" +
               "\r\n          Intersects Point  101 at: X  1,  Y  1" +
               "\r\n          Intersects Line  77 at X  2,  Y  3" + "\r\n\r\n";

    // Circles tangent to the two lines of an angle: the tangent points as stored.
    const QStringList angleLines{lineRecord(" 1", " 0", " 0", " 4", " 0"), lineRecord(" 2", " 0", " 0", " 0", " 4")};
    const QString lines12 =
        text({" 1 Line:", "          Start: X  0,  Y  0", "          End: X  4,  Y  0", "          Length:  4",
              "          Angle:  0", "          Intersects Line  2 at X  0,  Y  0", "", " 2 Line:",
              "          Start: X  0,  Y  0", "          End: X  0,  Y  4", "          Length:  4",
              "          Angle:  90", "          Intersects Line  1 at X  0,  Y  0", ""});
    const QStringList crossing12{"  1 ,   2               / 0\\ 0"};
    // Tangent points take three report lines each, with X and Y on lines of their own, unlike the
    // one-line crossings.
    const QString onLine1 = QStringLiteral(
        "\r\n          Tangent to Line  1 at:\r\n                     X  1\r\n                     Y  0");
    const QString onLine2 = QStringLiteral(
        "\r\n          Tangent to Line  2 at:\r\n                     X  0\r\n                     Y -.5");
    QTest::newRow("circle tangent to lines 1 and 2")
        << angleLines + QStringList{tangentCircle(" 7", "  1 ,   2               / 0\\ 0" + QString(20, ' ') +
                                                            "# 1$ 0^ 0&-.5")}
        << 1 << crossing12 << kScale + lines12 + "7" + kTangentFront + onLine1 + onLine2 + "\r\n\r\n";
    QTest::newRow("second line deleted")
        << angleLines + QStringList{tangentCircle(" 7", " 1  ," + QString(23, ' ') + "# 1$ 0")} << 1 << crossing12
        << kScale + lines12 + "7" + kTangentFront + onLine1 + "\r\n\r\n";
    QTest::newRow("first line deleted")
        << angleLines + QStringList{tangentCircle(" 7", " , 2 " + QString(23, ' ') + "^ 0&-.5")} << 1 << crossing12
        << kScale + lines12 + "7" + kTangentFront + onLine2 + "\r\n\r\n";
    // A tail cut after the kind word names nothing, whatever the record
    // before it named.
    QTest::newRow("tail cut after a full tangent record")
        << angleLines +
               QStringList{tangentCircle(" 7", "  1 ,   2               / 0\\ 0" + QString(20, ' ') + "# 1$ 0^ 0&-.5"),
                           placed({{1, " 8"}, {15, " .5"}, {43, " 1"}, {71, " 1"}, {99, "Circle Tangent"}}),
                           circleRecord(" 9", " .5", " 1", " 1")}
        << 1 << crossing12
        << kScale + lines12 + "7" + kTangentFront + onLine1 + onLine2 + "\r\n\r\n" + "8" + kTangentFront +
               "\r\n\r\n" + "9" + kTangentFront + "\r\n\r\n";
    // With three-digit numbers, the tail's first number fills columns 127 to 129 with no leading
    // blank and is still read whole.
    QTest::newRow("tangent circle numbered 120 on lines 110 and 111")
        << QStringList{lineRecord(" 110", " 0", " 0", " 4", " 0"), lineRecord(" 111", " 0", " 0", " 0", " 4"),
                       tangentCircle(" 120", "110 , 111               / 0\\ 0" + QString(20, ' ') + "# 1$ 0^ 0&-.5")}
        << 1 << QStringList{"110 , 111               / 0\\ 0"}
        << kScale +
               text({" 110 Line:", "          Start: X  0,  Y  0", "          End: X  4,  Y  0",
                     "          Length:  4", "          Angle:  0", "          Intersects Line  111 at X  0,  Y  0",
                     "", " 111 Line:", "          Start: X  0,  Y  0", "          End: X  0,  Y  4",
                     "          Length:  4", "          Angle:  90",
                     "          Intersects Line  110 at X  0,  Y  0", ""}) +
               "120" + kTangentFront +
               "\r\n          Tangent to Line  110 at:\r\n                     X  1\r\n                     Y  0" +
               "\r\n          Tangent to Line  111 at:\r\n                     X  0\r\n                     Y -.5" +
               "\r\n\r\n";

    QTest::newRow("crossing pairs in list order, others ignored")
        << QStringList{lineRecord(" 1", " 0", " 0", " 1", " 0")} << 1
        << QStringList{"  2 ,   3               / 9\\ 9", "  3 ,   1               /-1.5\\ 2.25",
                       "  1 ,   4               / .5\\-2E-05", "not an item"}
        << kScale + text({" 1 Line:", "          Start: X  0,  Y  0", "          End: X  1,  Y  0",
                          "          Length:  1", "          Angle:  0",
                          "          Intersects Line  3 at X -1.5,  Y  2.25",
                          "          Intersects Line  4 at X  .5,  Y -2E-05", ""});
}

void GeometryReportTest::report()
{
    QFETCH(QStringList, records);
    QFETCH(int, unit);
    QFETCH(QStringList, crossing);
    QFETCH(QString, expected);
    GeometryReportInputs inputs;
    inputs.records = records;
    // Unit 0 leaves inputs.unit as GeometryReportInputs sets it, and the no-unit row expects that
    // to give an empty report.
    if (unit == 1)
        inputs.unit = LengthUnit::Inches;
    else if (unit == 2)
        inputs.unit = LengthUnit::Millimeters;
    inputs.crossingItems = crossing;
    QCOMPARE(geometryReport(inputs), expected);
}

void GeometryReportTest::lineAngles_data()
{
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    QTest::addColumn<double>("angle");
    // One row per sign case of the start minus the end.
    QTest::newRow("up and right") << 0.0 << 0.0 << 1.0 << 1.0 << 45.0;
    QTest::newRow("straight up") << 0.0 << 0.0 << 0.0 << 1.0 << 90.0;
    QTest::newRow("up and left") << 1.0 << 0.0 << 0.0 << 1.0 << 135.0;
    QTest::newRow("left") << 1.0 << 0.0 << 0.0 << 0.0 << 180.0;
    QTest::newRow("down and left") << 1.0 << 1.0 << 0.0 << 0.0 << 225.0;
    QTest::newRow("straight down") << 0.0 << 1.0 << 0.0 << 0.0 << 270.0;
    QTest::newRow("down and right") << 0.0 << 0.0 << 1.0 << -1.0 << 315.0;
    QTest::newRow("right") << 0.0 << 0.0 << 1.0 << 0.0 << 0.0;
    QTest::newRow("ends coincide") << 2.0 << 2.0 << 2.0 << 2.0 << 0.0;
    // The direction of (2, 1), by the sides of a 1-2 right triangle: 26.565...
    QTest::newRow("shallow") << 1.0 << 1.0 << 3.0 << 2.0 << 26.56505117707799;
    // Reversing the ends adds 180: 26.56505117707799 + 180.
    QTest::newRow("shallow reversed") << 3.0 << 2.0 << 1.0 << 1.0 << 206.56505117707799;
}

void GeometryReportTest::lineAngles()
{
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, x2);
    QFETCH(double, y2);
    QFETCH(double, angle);
    // The 1e-12 tolerance admits the constant's excess, such as 45.0000000000000621 for 45. A
    // failure prints the computed angle to 17 significant digits.
    QVERIFY2(std::fabs(reportLineAngle(x1, y1, x2, y2) - angle) < 1e-12,
             qPrintable(QString::number(reportLineAngle(x1, y1, x2, y2), 'g', 17)));
}

QTEST_APPLESS_MAIN(GeometryReportTest)
#include "tst_geometryreport.moc"

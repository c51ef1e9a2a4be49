// Tests of the bolt-circle calculation: whole reports worked out by hand in
// both modes, the decimal-places pattern, the rounding of the reported values,
// the degrees/minutes/seconds text, the refusals and the 16-bit limits, and
// every hole of random patterns against the direct formula.
#include <QtTest>

#include <cmath>
#include <numbers>
#include <random>

#include "base/numbertext.h"
#include "shop/boltcircle.h"

using mx::bolt::Outcome;

Q_DECLARE_METATYPE(Outcome)

namespace {

constexpr double kPi = std::numbers::pi;

// Report lines as the tests write them: "°" for the degree sign, joined with CR LF.
QByteArray lines(std::initializer_list<const char*> parts)
{
    QByteArray out;
    for (const char* p : parts)
        out += QByteArray(p).replace("°", "\xC2\xB0") + "\r\n";
    return out;
}

QByteArray bytes(const std::string& s) { return QByteArray::fromStdString(s); }

mx::bolt::Inputs inputs(const char* x, const char* y, const char* d, const char* n, const char* a)
{
    return {x, y, d, n, a};
}

QList<QByteArray> reportLines(const std::string& report)
{
    QList<QByteArray> out = bytes(report).split('\n');
    out.removeLast();  // after the last CR LF
    for (QByteArray& line : out)
        line.chop(1);
    return out;
}

}  // namespace

class TestBoltCircle : public QObject {
    Q_OBJECT

private slots:
    void reports_data();
    void reports();
    void roundingMask_data();
    void roundingMask();
    void dropZeros_data();
    void dropZeros();
    void toDegrees_data();
    void toDegrees();
    void failures_data();
    void failures();
    void holeLimit_data();
    void holeLimit();
    void figure();
    void randomPatterns();
};

void TestBoltCircle::reports_data()
{
    QTest::addColumn<QByteArray>("x");
    QTest::addColumn<QByteArray>("y");
    QTest::addColumn<QByteArray>("diameter");
    QTest::addColumn<QByteArray>("holes");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("anglesOnly");
    QTest::addColumn<QByteArray>("rounding");
    QTest::addColumn<QByteArray>("report");

    // 5 cos 45° = 3.53553; chord of a square in a circle of 10 = 10 / root 2.
    QTest::newRow("coordinates, start 45")
        << QByteArray("0") << QByteArray("0") << QByteArray("10") << QByteArray("4")
        << QByteArray("45") << false << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  7.0711", "Angle Spacing:  90°",
                  "Diameter Of Circle: 10", "Center at: X= 0 , Y= 0", "Start Angle: 45°",
                  "Hole 1: X=  3.5355 , Y=  3.5355", "Hole 2: X= -3.5355 , Y=  3.5355",
                  "Hole 3: X= -3.5355 , Y= -3.5355", "Hole 4: X=  3.5355 , Y= -3.5355"});
    // One place: the diameter 2.46 is reported and used as 2.5; hole 1 is half
    // of it added unrounded (1.25), hole 2 comes from the rounded radius
    // (-1.25 rounds away from zero to -1.3; from 1.23 it would be -1.2).
    // The empty start angle counts as "0" and the centre line has no blank
    // before its comma.
    QTest::newRow("coordinates, start empty, one place")
        << QByteArray("0") << QByteArray("0") << QByteArray("2.46") << QByteArray("2")
        << QByteArray("") << false << QByteArray("1")
        << lines({"Holes:  2", "Chordal Distance:  2.5", "Angle Spacing:  180°",
                  "Diameter Of Circle: 2.5", "Center at: X= 0, Y= 0", "Start Angle: 0°",
                  "Hole 1: X=  1.25 , Y=  0", "Hole 2: X= -1.3 , Y=  0"});
    // The start angle in the program's own degrees text is read as 12.5°:
    // 5 cos 12.5° = 4.88148, 5 sin 12.5° = 1.08224.
    QTest::newRow("coordinates, degrees text start")
        << QByteArray("0") << QByteArray("0") << QByteArray("10") << QByteArray("4")
        << QByteArray(" 12\xC2\xB0  30'") << false << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  7.0711", "Angle Spacing:  90°",
                  "Diameter Of Circle: 10", "Center at: X= 0 , Y= 0", "Start Angle:  12.5°",
                  "Hole 1: X=  4.8815 , Y=  1.0822", "Hole 2: X= -1.0822 , Y=  4.8815",
                  "Hole 3: X= -4.8815 , Y= -1.0822", "Hole 4: X=  1.0822 , Y= -4.8815"});
    // One hole: spacing 360, chord 0, only the head and hole 1:
    // 5 cos 30° + 1 = 5.33013, 5 sin 30° + 2 = 4.5.
    QTest::newRow("coordinates, one hole")
        << QByteArray("1") << QByteArray("2") << QByteArray("10") << QByteArray("1")
        << QByteArray("30") << false << QByteArray("3")
        << lines({"Holes:  1", "Chordal Distance:  0", "Angle Spacing:  360°",
                  "Diameter Of Circle: 10", "Center at: X= 1 , Y= 2", "Start Angle: 30°",
                  "Hole 1: X=  5.33 , Y=  4.5"});
    // A diameter written "0.0" passes the check on the text "0".
    QTest::newRow("coordinates, diameter 0.0")
        << QByteArray("-1.5") << QByteArray(".25") << QByteArray("0.0") << QByteArray("2")
        << QByteArray("0") << false << QByteArray("2")
        << lines({"Holes:  2", "Chordal Distance:  0", "Angle Spacing:  180°",
                  "Diameter Of Circle: 0", "Center at: X=-1.5, Y= .25", "Start Angle: 0°",
                  "Hole 1: X= -1.5 , Y=  .25", "Hole 2: X= -1.5 , Y=  .25"});
    // Angles only: spacing and chord masked (10 sin 15° = 2.58819), the
    // centre and diameter as given, no start line; hole 1 at 350° unreduced,
    // the others reduced by 360 once.
    QTest::newRow("angles only, start 350")
        << QByteArray("0") << QByteArray("0") << QByteArray("10") << QByteArray("12")
        << QByteArray("350") << true << QByteArray("4")
        << lines({"Holes:  12", "Chordal Distance:  2.5882", "Angle Spacing:  30.0000°",
                  "Diameter Of Circle: 10", "Center at: X=  0 , Y=  0", "Hole 1=  350°",
                  "Hole 2=  20°", "Hole 3=  50°", "Hole 4=  80°", "Hole 5=  110°",
                  "Hole 6=  140°", "Hole 7=  170°", "Hole 8=  200°", "Hole 9=  230°",
                  "Hole 10=  260°", "Hole 11=  290°", "Hole 12=  320°"});
    // Seven holes, two places: 360/7 = 51.428571° = 51° 25' 42.857"; the chord
    // is 4.123 sin(180°/7) = 1.78890. Nothing rounded but the masked parts.
    QTest::newRow("angles only, seven holes, start 0")
        << QByteArray("1.5") << QByteArray("-2") << QByteArray("4.123") << QByteArray("7")
        << QByteArray("0") << true << QByteArray("2")
        << lines({"Holes:  7", "Chordal Distance:  1.79", "Angle Spacing:  51.43°",
                  "Diameter Of Circle: 4.123", "Center at: X=  1.5 , Y= -2", "Hole 1= 0°",
                  "Hole 2=  51°  25'  42.86\"", "Hole 3=  102°  51'  25.71\"",
                  "Hole 4=  154°  17'  8.57\"", "Hole 5=  205°  42'  51.43\"",
                  "Hole 6=  257°  8'  34.29\"", "Hole 7=  308°  34'  17.14\""});
    // A negative start angle gives negative parts for hole 1 only.
    QTest::newRow("angles only, negative start")
        << QByteArray("0") << QByteArray("0") << QByteArray("3") << QByteArray("4")
        << QByteArray("-10.5") << true << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  2.1213", "Angle Spacing:  90.0000°",
                  "Diameter Of Circle: 3", "Center at: X=  0 , Y=  0", "Hole 1= -10° -30'",
                  "Hole 2=  79°  30'", "Hole 3=  169°  30'", "Hole 4=  259°  30'"});
    // Start angle equal to the spacing: the last hole comes round to 360°,
    // which is reduced to 0° (chord 10 sin 45° = 7.07107).
    QTest::newRow("angles only, start equal to the spacing")
        << QByteArray("0") << QByteArray("0") << QByteArray("10") << QByteArray("4")
        << QByteArray("90") << true << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  7.0711", "Angle Spacing:  90.0000°",
                  "Diameter Of Circle: 10", "Center at: X=  0 , Y=  0", "Hole 1=  90°",
                  "Hole 2=  180°", "Hole 3=  270°", "Hole 4=  0°"});
    // A start angle of a whole turn or more is worked as typed. 360 is not 0:
    // the centre line keeps its blank before the comma and hole 1 is worked
    // from the angle (cos 360° = 1, sin 360° = 0), the holes after it at 450°,
    // 540° and 630°, which are 90°, 180° and 270° (chord of a square in a
    // circle of 2 = root 2).
    QTest::newRow("coordinates, start 360")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("360") << false << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90°",
                  "Diameter Of Circle: 2", "Center at: X= 0 , Y= 0", "Start Angle: 360°",
                  "Hole 1: X=  1 , Y=  0", "Hole 2: X=  0 , Y=  1",
                  "Hole 3: X= -1 , Y=  0", "Hole 4: X=  0 , Y= -1"});
    // 370° lies where 10° does: cos 10° = .98481, sin 10° = .17365.
    QTest::newRow("coordinates, start 370")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("370") << false << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90°",
                  "Diameter Of Circle: 2", "Center at: X= 0 , Y= 0", "Start Angle: 370°",
                  "Hole 1: X=  .9848 , Y=  .1736", "Hole 2: X= -.1736 , Y=  .9848",
                  "Hole 3: X= -.9848 , Y= -.1736", "Hole 4: X=  .1736 , Y= -.9848"});
    QTest::newRow("coordinates, start 720")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("720") << false << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90°",
                  "Diameter Of Circle: 2", "Center at: X= 0 , Y= 0", "Start Angle: 720°",
                  "Hole 1: X=  1 , Y=  0", "Hole 2: X=  0 , Y=  1",
                  "Hole 3: X= -1 , Y=  0", "Hole 4: X=  0 , Y= -1"});
    // The holes after -360° lie at -270°, -180° and -90°.
    QTest::newRow("coordinates, start -360")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("-360") << false << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90°",
                  "Diameter Of Circle: 2", "Center at: X= 0 , Y= 0", "Start Angle: -360°",
                  "Hole 1: X=  1 , Y=  0", "Hole 2: X=  0 , Y=  1",
                  "Hole 3: X= -1 , Y=  0", "Hole 4: X=  0 , Y= -1"});
    // Angles only lists hole 1 as the start angle itself; each later hole
    // (start + 90°, + 180°, + 270°) loses 360° once when it reaches 360°, so
    // from 720° the holes list as 450°, 540° and 630°, and below 0 nothing
    // is taken off.
    QTest::newRow("angles only, start 360")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("360") << true << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90.0000°",
                  "Diameter Of Circle: 2", "Center at: X=  0 , Y=  0", "Hole 1=  360°",
                  "Hole 2=  90°", "Hole 3=  180°", "Hole 4=  270°"});
    QTest::newRow("angles only, start 370")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("370") << true << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90.0000°",
                  "Diameter Of Circle: 2", "Center at: X=  0 , Y=  0", "Hole 1=  370°",
                  "Hole 2=  100°", "Hole 3=  190°", "Hole 4=  280°"});
    QTest::newRow("angles only, start 720")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("720") << true << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90.0000°",
                  "Diameter Of Circle: 2", "Center at: X=  0 , Y=  0", "Hole 1=  720°",
                  "Hole 2=  450°", "Hole 3=  540°", "Hole 4=  630°"});
    QTest::newRow("angles only, start -360")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("-360") << true << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90.0000°",
                  "Diameter Of Circle: 2", "Center at: X=  0 , Y=  0", "Hole 1= -360°",
                  "Hole 2= -270°", "Hole 3= -180°", "Hole 4= -90°"});
    // The list's degrees are 16-bit: 32767° is listed as typed (hole 2 at
    // 32947° less 360°), from 32768° either way the whole turns come off
    // first (32768 = 91 x 360 + 8).
    QTest::newRow("angles only, start 32767")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("2")
        << QByteArray("32767") << true << QByteArray("4")
        << lines({"Holes:  2", "Chordal Distance:  1.0000", "Angle Spacing:  180.0000°",
                  "Diameter Of Circle: 1", "Center at: X=  0 , Y=  0", "Hole 1=  32767°",
                  "Hole 2=  32587°"});
    QTest::newRow("angles only, start 32768")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("2")
        << QByteArray("32768") << true << QByteArray("4")
        << lines({"Holes:  2", "Chordal Distance:  1.0000", "Angle Spacing:  180.0000°",
                  "Diameter Of Circle: 1", "Center at: X=  0 , Y=  0", "Hole 1=  8°",
                  "Hole 2=  188°"});
    QTest::newRow("angles only, start -32768")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("2")
        << QByteArray("-32768") << true << QByteArray("4")
        << lines({"Holes:  2", "Chordal Distance:  1.0000", "Angle Spacing:  180.0000°",
                  "Diameter Of Circle: 1", "Center at: X=  0 , Y=  0", "Hole 1= -8°",
                  "Hole 2=  172°"});
    // A start angle of 1E+20 typed as digits is 277777777777777777 turns and
    // 280°; every hole lies where that angle puts it: 280°, 10°, 100°, 190°
    // (cos 80° = .17365, sin 80° = .98481). The start line shows the box.
    QTest::newRow("coordinates, start 1E+20")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("100000000000000000000") << false << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90°",
                  "Diameter Of Circle: 2", "Center at: X= 0 , Y= 0", "Start Angle: 100000000000000000000°",
                  "Hole 1: X=  .1736 , Y= -.9848", "Hole 2: X=  .9848 , Y=  .1736",
                  "Hole 3: X= -.1736 , Y=  .9848", "Hole 4: X= -.9848 , Y= -.1736"});
    QTest::newRow("angles only, start 1E+20")
        << QByteArray("0") << QByteArray("0") << QByteArray("2") << QByteArray("4")
        << QByteArray("100000000000000000000") << true << QByteArray("4")
        << lines({"Holes:  4", "Chordal Distance:  1.4142", "Angle Spacing:  90.0000°",
                  "Diameter Of Circle: 2", "Center at: X=  0 , Y=  0", "Hole 1=  280°",
                  "Hole 2=  10°", "Hole 3=  100°", "Hole 4=  190°"});
    // 40000° is 111 turns and 40°.
    QTest::newRow("angles only, start 40000")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("2")
        << QByteArray("40000") << true << QByteArray("4")
        << lines({"Holes:  2", "Chordal Distance:  1.0000", "Angle Spacing:  180.0000°",
                  "Diameter Of Circle: 1", "Center at: X=  0 , Y=  0", "Hole 1=  40°",
                  "Hole 2=  220°"});
    // Angles only accepts the diameter "0": the chord is masked zero.
    QTest::newRow("angles only, diameter 0")
        << QByteArray("0") << QByteArray("0") << QByteArray("0") << QByteArray("2")
        << QByteArray("90") << true << QByteArray("3")
        << lines({"Holes:  2", "Chordal Distance:  .000", "Angle Spacing:  180.000°",
                  "Diameter Of Circle: 0", "Center at: X=  0 , Y=  0", "Hole 1=  90°",
                  "Hole 2=  270°"});
}

void TestBoltCircle::reports()
{
    QFETCH(QByteArray, x);
    QFETCH(QByteArray, y);
    QFETCH(QByteArray, diameter);
    QFETCH(QByteArray, holes);
    QFETCH(QByteArray, start);
    QFETCH(bool, anglesOnly);
    QFETCH(QByteArray, rounding);
    QFETCH(QByteArray, report);

    const mx::bolt::Solution s =
        mx::bolt::solve({x.toStdString(), y.toStdString(), diameter.toStdString(),
                         holes.toStdString(), start.toStdString()},
                        anglesOnly, mx::bolt::roundingMask(rounding.toStdString()));
    QCOMPARE(s.outcome, Outcome::Solved);
    QCOMPARE(bytes(s.report), report);
}

void TestBoltCircle::roundingMask_data()
{
    QTest::addColumn<QByteArray>("rounding");
    QTest::addColumn<QByteArray>("mask");
    QTest::newRow("4") << QByteArray("4") << QByteArray(".0000");
    QTest::newRow("1") << QByteArray("1") << QByteArray(".0");
    QTest::newRow("15") << QByteArray("15") << QByteArray(".000000000000000");
    QTest::newRow("2.5 halves to even") << QByteArray("2.5") << QByteArray(".00");
    QTest::newRow("3.5 halves to even") << QByteArray("3.5") << QByteArray(".0000");
    QTest::newRow("0") << QByteArray("0") << QByteArray(".");
    QTest::newRow("negative") << QByteArray("-3") << QByteArray(".");
    QTest::newRow("empty") << QByteArray("") << QByteArray(".");
    QTest::newRow("beyond 16 bits") << QByteArray("99999") << QByteArray(".");
}

void TestBoltCircle::roundingMask()
{
    QFETCH(QByteArray, rounding);
    QFETCH(QByteArray, mask);
    QCOMPARE(bytes(mx::bolt::roundingMask(rounding.toStdString())), mask);
}

void TestBoltCircle::dropZeros_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<double>("rounded");
    QTest::newRow("up") << 2.46 << QByteArray(".0") << 2.5;
    QTest::newRow("half away from zero") << -1.25 << QByteArray(".0") << -1.3;
    QTest::newRow("down") << 3.5355339 << QByteArray(".0000") << 3.5355;
    QTest::newRow("tiny to zero") << 1.5e-16 << QByteArray(".0000") << 0.0;
    QTest::newRow("no places") << 7.5 << QByteArray(".") << 8.0;
}

void TestBoltCircle::dropZeros()
{
    QFETCH(double, value);
    QFETCH(QByteArray, mask);
    QFETCH(double, rounded);
    QCOMPARE(mx::bolt::dropZeros(value, mask.toStdString()), rounded);
}

void TestBoltCircle::toDegrees_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("whole") << 45.0 << QByteArray(".0000") << true << QByteArray(" 45\xC2\xB0");
    QTest::newRow("minutes") << 12.5 << QByteArray(".0000") << true << QByteArray(" 12\xC2\xB0  30'");
    // 0.5125° = 30' 45".
    QTest::newRow("seconds") << 12.5125 << QByteArray(".0000") << true
                             << QByteArray(" 12\xC2\xB0  30'  45.0000\"");
    QTest::newRow("seconds, no minutes") << 1.0 + 7.5 / 3600 << QByteArray(".00") << true
                                         << QByteArray(" 1\xC2\xB0  0'  7.50\"");
    QTest::newRow("negative") << -10.5 << QByteArray(".0000") << true << QByteArray("-10\xC2\xB0 -30'");
    QTest::newRow("below one degree") << 0.25 << QByteArray(".00") << true << QByteArray(" 0\xC2\xB0  15'");
    // 59.99999" are not carried: they are compared before the mask rounds them.
    QTest::newRow("seconds that round to 60")
        << 10 + 59.0 / 60 + 59.99999 / 3600 << QByteArray(".0000") << true
        << QByteArray(" 10\xC2\xB0  59'  60.0000\"");
    QTest::newRow("largest 16-bit degrees") << 32767.5 << QByteArray(".0000") << true
                                            << QByteArray(" 32767\xC2\xB0  30'");
    QTest::newRow("smallest 16-bit degrees") << -32768.0 << QByteArray(".0000") << true
                                             << QByteArray("-32768\xC2\xB0");
    QTest::newRow("32768 degrees") << 32768.0 << QByteArray(".0000") << false << QByteArray();
    QTest::newRow("-32769 degrees") << -32769.0 << QByteArray(".0000") << false << QByteArray();
    QTest::newRow("not a number") << std::nan("") << QByteArray(".0000") << false << QByteArray();
}

void TestBoltCircle::toDegrees()
{
    QFETCH(double, degrees);
    QFETCH(QByteArray, mask);
    QFETCH(bool, fits);
    QFETCH(QByteArray, text);
    const std::optional<std::string> dms = mx::bolt::toDegrees(degrees, mask.toStdString());
    QCOMPARE(dms.has_value(), fits);
    if (dms)
        QCOMPARE(bytes(*dms), text);
}

void TestBoltCircle::failures_data()
{
    QTest::addColumn<QByteArray>("x");
    QTest::addColumn<QByteArray>("y");
    QTest::addColumn<QByteArray>("diameter");
    QTest::addColumn<QByteArray>("holes");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("anglesOnly");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("startDrawn");

    QTest::newRow("X empty") << QByteArray("") << QByteArray("0") << QByteArray("1")
                             << QByteArray("4") << QByteArray("") << false << Outcome::Incomplete << false;
    QTest::newRow("holes empty, angles only")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("") << QByteArray("")
        << true << Outcome::Incomplete << false;
    QTest::newRow("diameter 0") << QByteArray("0") << QByteArray("0") << QByteArray("0")
                                << QByteArray("4") << QByteArray("") << false
                                << Outcome::DiameterNotPositive << false;
    // The diameter is checked before the holes.
    QTest::newRow("diameter 0 and holes 0")
        << QByteArray("0") << QByteArray("0") << QByteArray("0") << QByteArray("0")
        << QByteArray("") << false << Outcome::DiameterNotPositive << false;
    QTest::newRow("holes 0") << QByteArray("0") << QByteArray("0") << QByteArray("1")
                             << QByteArray("0") << QByteArray("") << false
                             << Outcome::HolesNotPositive << false;
    QTest::newRow("holes 0, angles only, diameter 0")
        << QByteArray("0") << QByteArray("0") << QByteArray("0") << QByteArray("0")
        << QByteArray("") << true << Outcome::HolesNotPositive << false;
    // Zero holes written otherwise pass the text checks and divide by zero.
    QTest::newRow("holes 00") << QByteArray("0") << QByteArray("0") << QByteArray("1")
                              << QByteArray("00") << QByteArray("") << false
                              << Outcome::SilentEnd << false;
    QTest::newRow("holes 0.0, angles only")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("0.0")
        << QByteArray("5") << true << Outcome::SilentEnd << false;
    QTest::newRow("diameter beyond a double")
        << QByteArray("0") << QByteArray("0") << QByteArray("1E400") << QByteArray("4")
        << QByteArray("") << false << Outcome::TooLarge << false;
    QTest::newRow("diameter 1E308")
        << QByteArray("0") << QByteArray("0") << QByteArray("1E308") << QByteArray("4")
        << QByteArray("") << false << Outcome::TooLarge << false;
    QTest::newRow("centre beyond a double")
        << QByteArray("-1E400") << QByteArray("0") << QByteArray("1") << QByteArray("4")
        << QByteArray("") << false << Outcome::TooLarge << false;
    // The largest double, rounded to four places on its 15 digits, rounds up
    // past it; one hole, so only the head of the report could show it.
    QTest::newRow("centre rounded beyond a double")
        << QByteArray("0") << QByteArray("1.7976931348623157E308") << QByteArray("1") << QByteArray("1")
        << QByteArray("") << false << Outcome::TooLarge << true;
    // More holes than any count: the holes are blamed, not the values.
    QTest::newRow("holes beyond a double")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("1E400")
        << QByteArray("") << false << Outcome::Overflow << false;
    // r x r overflows inside the chord.
    QTest::newRow("chord beyond a double")
        << QByteArray("0") << QByteArray("0") << QByteArray("1E200") << QByteArray("4")
        << QByteArray("") << false << Outcome::TooLarge << false;
    // A start angle of 32768° or more either way loses its whole turns first,
    // so no start angle leaves the 16-bit degrees of the angles-only list.
    QTest::newRow("start angle beyond 16 bits, angles only")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("4")
        << QByteArray("40000") << true << Outcome::Solved << true;
    QTest::newRow("start angle 32768, angles only")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("2")
        << QByteArray("32768") << true << Outcome::Solved << true;
    QTest::newRow("start angle 32767.9, angles only")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("2")
        << QByteArray("32767.9") << true << Outcome::Solved << true;
    // Coordinates have no degrees text to overflow.
    QTest::newRow("start angle 40000, coordinates")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("2")
        << QByteArray("40000") << false << Outcome::Solved << true;
    QTest::newRow("negative holes beyond 16 bits")
        << QByteArray("0") << QByteArray("0") << QByteArray("1") << QByteArray("-40000")
        << QByteArray("") << false << Outcome::Overflow << true;
}

void TestBoltCircle::failures()
{
    QFETCH(QByteArray, x);
    QFETCH(QByteArray, y);
    QFETCH(QByteArray, diameter);
    QFETCH(QByteArray, holes);
    QFETCH(QByteArray, start);
    QFETCH(bool, anglesOnly);
    QFETCH(Outcome, outcome);
    QFETCH(bool, startDrawn);

    const mx::bolt::Inputs given{x.toStdString(), y.toStdString(), diameter.toStdString(),
                                 holes.toStdString(), start.toStdString()};
    const mx::bolt::Solution s = mx::bolt::solve(given, anglesOnly, ".0000");
    QCOMPARE(s.outcome, outcome);
    QCOMPARE(s.startDrawn, startDrawn);
    if (outcome != Outcome::Solved)
        QVERIFY(s.report.empty());
    // The checks leave the boxes as they are; from then on the empty start
    // angle has become "0".
    const bool checked = outcome == Outcome::Incomplete || outcome == Outcome::DiameterNotPositive ||
                         outcome == Outcome::HolesNotPositive;
    QCOMPARE(QByteArray::fromStdString(s.inputs.startAngle),
             start.isEmpty() && !checked ? QByteArray("0") : start);
}

void TestBoltCircle::holeLimit_data()
{
    QTest::addColumn<QByteArray>("holes");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("32767 holes") << QByteArray("32767") << Outcome::Solved;
    QTest::newRow("32768 holes") << QByteArray("32768") << Outcome::Overflow;
}

void TestBoltCircle::holeLimit()
{
    QFETCH(QByteArray, holes);
    QFETCH(Outcome, outcome);
    const mx::bolt::Solution s =
        mx::bolt::solve(inputs("0", "0", "2", holes.constData(), "0"), false, ".0000");
    QCOMPARE(s.outcome, outcome);
    if (outcome != Outcome::Solved) {
        QVERIFY(s.holeAngles.empty());
        return;
    }
    const QList<QByteArray> got = reportLines(s.report);
    QCOMPARE(got.size(), 6 + 32767);
    // 2 sin(180°/32767) = .00019175; 360/32767 = .0109867; the last hole lies
    // at -360/32767° (cos rounds to 1, sin to -.0002).
    QCOMPARE(got[1], QByteArray("Chordal Distance:  .0002"));
    QCOMPARE(got[2], QByteArray("Angle Spacing:  .011\xC2\xB0"));
    QCOMPARE(got.last(), QByteArray("Hole 32767: X=  1 , Y= -.0002"));
    QCOMPARE(s.holeAngles.size(), std::size_t(32766));
    QVERIFY(!s.numberHoles);
}

void TestBoltCircle::figure()
{
    // Hole 1 at the start angle, the others from it by the spacing; numbers
    // up to 40 holes.
    mx::bolt::Solution s = mx::bolt::solve(inputs("3", "4", "5", "40", "-30"), false, ".0000");
    QCOMPARE(s.outcome, Outcome::Solved);
    QVERIFY(s.startDrawn);
    QCOMPARE(s.startAngle, -30.0);
    QVERIFY(s.numberHoles);
    QCOMPARE(s.holeAngles.size(), std::size_t(39));
    QVERIFY(std::fabs(s.holeAngles.front() - (-30 + 9)) < 1e-12);
    QVERIFY(std::fabs(s.holeAngles.back() - (-30 + 39 * 9)) < 1e-9);

    // A start angle of 1E+20 is 280° (10^20 = 277777777777777777 x 360 + 280):
    // the marker there, the holes a quarter turn apart from it.
    s = mx::bolt::solve(inputs("0", "0", "2", "4", "100000000000000000000"), false, ".0000");
    QCOMPARE(s.outcome, Outcome::Solved);
    QCOMPARE(s.startAngle, 280.0);
    QCOMPARE(s.holeAngles, (std::vector<double>{370, 460, 550}));

    s = mx::bolt::solve(inputs("3", "4", "5", "41", "0"), true, ".0000");
    QCOMPARE(s.outcome, Outcome::Solved);
    QVERIFY(!s.numberHoles);
    QCOMPARE(s.holeAngles.size(), std::size_t(40));
    QCOMPARE(reportLines(s.report).size(), 5 + 41);
}

// Every hole of random patterns against r cos(a) + x computed directly from
// the hole's angle, within half a unit of the last place (plus the rounding of
// the centre and radius that holes 2 onward start from).
void TestBoltCircle::randomPatterns()
{
    std::mt19937 random(8);
    std::uniform_real_distribution<double> coordinate(-50, 50), size(0.1, 80), angle(-180, 360);
    std::uniform_int_distribution<int> holeCount(1, 60), places(1, 8);
    for (int trial = 0; trial < 200; ++trial) {
        const double x = coordinate(random), y = coordinate(random), d = size(random);
        const double a0 = angle(random);
        const int n = holeCount(random), p = places(random);
        const std::string mask = "." + std::string(static_cast<std::size_t>(p), '0');
        const mx::bolt::Solution s = mx::bolt::solve(
            {mx::plainNumberText(x), mx::plainNumberText(y), mx::plainNumberText(d),
             std::to_string(n), mx::plainNumberText(a0)},
            false, mask);
        QCOMPARE(s.outcome, Outcome::Solved);
        const QList<QByteArray> got = reportLines(s.report);
        QCOMPARE(got.size(), 6 + n);
        const double unit = std::pow(10.0, -p);
        const double chord = d * std::sin(kPi / n);
        QVERIFY2(std::fabs(mx::leadingNumber(got[1].mid(18).toStdString()) - chord) <= unit,
                 got[1].constData());
        for (int k = 1; k <= n; ++k) {
            const QByteArray& line = got[5 + k];
            const QByteArray head = "Hole " + QByteArray::number(k) + ": X= ";
            QVERIFY2(line.startsWith(head), line.constData());
            const int comma = line.indexOf(" , Y= ");
            const double hx = mx::leadingNumber(line.mid(head.size(), comma - head.size()).toStdString());
            const double hy = mx::leadingNumber(line.mid(comma + 6).toStdString());
            const double a = (a0 + (k - 1) * 360.0 / n) * kPi / 180;
            // Hole 1 at start 0 is the rounded centre plus half the rounded
            // diameter; holes from 2 on carry the rounding of the centre and
            // radius; all are rounded once more.
            const double slack = (k == 1 && a0 != 0 ? 0.5 : 2.0) * unit + 1e-9;
            QVERIFY2(std::fabs(hx - (x + d / 2 * std::cos(a))) <= slack, line.constData());
            QVERIFY2(std::fabs(hy - (y + d / 2 * std::sin(a))) <= slack, line.constData());
        }
    }
}

QTEST_APPLESS_MAIN(TestBoltCircle)
#include "tst_boltcircle.moc"

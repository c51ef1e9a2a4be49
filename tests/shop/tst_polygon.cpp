// Tests of the polygon solver: the worked examples, every kind and selection
// for 3 to 36 sides against a second set of formulas (the circumradius from the
// given dimension, the area from the corners' coordinates), the option flags
// and the checks.
#include <QtTest>

#include <cmath>
#include <numbers>
#include <string>

#include "shop/polygon.h"

using mx::polygon::Check;
using mx::polygon::Given;
using mx::polygon::Wanted;

// Registering the three enums lets QTest columns and QFETCH carry them as QVariant values; without
// this, addColumn<Check> and the other enum columns would not compile.
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(Given)
Q_DECLARE_METATYPE(Wanted)

namespace {

// The inputs as the window holds them: the given kind selected and Option2
// enabled for an odd number of sides only.
mx::polygon::Inputs inputs(int sides, Given given, const std::string& dimension, Wanted wanted)
{
    // Exactly one of the three given flags is set from the kind, and Given::None sets none of
    // them, so solve sees the same flag pattern a single checked radio button would give.
    mx::polygon::Inputs in;
    in.sides = std::to_string(sides);
    in.dimension = dimension;
    in.acrossFlats = given == Given::AcrossFlats;
    in.acrossFlatCorner = given == Given::AcrossFlatCorner;
    in.oneFlat = given == Given::OneFlat;
    // The flat-to-corner option is enabled only for odd counts, as in the window; givenKind shows
    // that across flats only counts while this flag is false.
    in.flatCornerEnabled = sides % 2 == 1;
    in.wanted = wanted;
    return in;
}

// The circumradius from the given dimension, by the polygon's right triangle
// centre, middle of a flat, corner.
double circumradius(int n, Given given, double D)
{
    // The half-angle is π/n, the angle at the centre between a corner and the middle of its flat.
    // For a hexagon it is 30°, with cos .86603; across flats 1 gives R = .5 / .86603 = .57735,
    // which is the worked diameter 1.1547.
    const double half = std::numbers::pi / n;
    switch (given) {
    case Given::AcrossFlats: return D / 2 / std::cos(half);
    // Flat to corner spans r + R = R cos(π/n) + R. A triangle of 1.5 has cos 60° = .5, so R = 1.5
    // / 1.5 = 1.
    case Given::AcrossFlatCorner: return D / (1 + std::cos(half));  // corner to centre to flat
    // A flat is the chord 2 R sin(π/n). A square with flat 1 has R = .5 / .70711 = .70711, a
    // diameter of 1.4142.
    case Given::OneFlat: return D / 2 / std::sin(half);
    case Given::None: break;
    }
    // Given::None has no formula; no data row reaches this 0.
    return 0;
}

// The shoelace area of the polygon through n corners on a circle of radius R.
double cornersArea(int n, double R)
{
    // The shoelace sum holds twice the signed area. The corners run counterclockwise from angle 0,
    // so the sum is positive. For n = 4 and R = 1, each term is sin 90° = 1, so twice = 4 and the
    // area is 2.
    double twice = 0;
    for (int k = 0; k < n; ++k) {
        // For the last k, a1 is 2π, which is corner 0 again, so the outline closes without a
        // modulo.
        const double a0 = 2 * std::numbers::pi * k / n, a1 = 2 * std::numbers::pi * (k + 1) / n;
        twice += R * std::cos(a0) * R * std::sin(a1) - R * std::cos(a1) * R * std::sin(a0);
    }
    return twice / 2;
}

// The tolerance is relative (1e-11 × expected) for values above 1 and absolute 1e-11 below, so
// zero areas still compare. For example, 10287.04707 may be off by about 1.03e-7.
bool near(double actual, double expected)
{
    return std::fabs(actual - expected) <= 1e-11 * std::max(1.0, std::fabs(expected));
}

}  // namespace

class TestPolygon : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void everyPolygon_data();
    void everyPolygon();
    void givenKind_data();
    void givenKind();
    void checks_data();
    void checks();
    void sidesOf_data();
    void sidesOf();
};

void TestPolygon::workedExamples_data()
{
    // The inscribed column is the diameter text expected with Wanted::Inscribed: the circle
    // through the corners, 2R, as everyPolygon checks. The circumscribed column is the circle on
    // the flats, 2r.
    QTest::addColumn<int>("sides");
    QTest::addColumn<Given>("given");
    QTest::addColumn<QString>("dimension");
    QTest::addColumn<QString>("inscribed");
    QTest::addColumn<QString>("circumscribed");
    QTest::addColumn<QString>("area");

    // Hexagon 1 across flats: corners 2 / sqrt 3 = 1.1547 apart; area 6 x (1/sqrt 3) / 2 x .5.
    QTest::newRow("hexagon across flats") << 6 << Given::AcrossFlats << "1" << "1.1547" << "1.0000" << "Area= .86603";
    // R = .5 / sin 45° = .70711, so 2R = 1.4142. The circle on the flats is the flat itself, 1,
    // and the area is 1 × 1.
    QTest::newRow("square one flat") << 4 << Given::OneFlat << "1" << "1.4142" << "1.0000" << "Area= 1.00000";
    // Triangle 1.5 from flat to corner: R = 1, r = .5; area 3 sqrt 3 / 4.
    QTest::newRow("triangle flat to corner") << 3 << Given::AcrossFlatCorner << "1.5" << "2.0000" << "1.0000"
                                             << "Area= 1.29904";
    // R = .5 / sin 60° = .57735, so 2R = 1.1547. r = R cos 60° = .28868, so 2r = .5774. The area
    // is √3 / 4 = .43301.
    QTest::newRow("triangle one flat") << 3 << Given::OneFlat << "1" << "1.1547" << ".5774" << "Area= .43301";
    // Pentagon 1 from flat to corner: R = 1 / (1 + cos 36) = .552786.
    QTest::newRow("pentagon flat to corner") << 5 << Given::AcrossFlatCorner << "1" << "1.1056" << ".8944"
                                             << "Area= .72654";
    // R = 10 / (2 sin 5) = 57.36857; r = 5 / tan 5 = 57.15026.
    QTest::newRow("36 sides one flat") << 36 << Given::OneFlat << "10" << "114.7371" << "114.3005"
                                       << "Area= 10287.04707";
    // A zero dimension passes the checks and formats with no digit before the point, as .0000 and
    // .00000.
    QTest::newRow("hexagon 0") << 6 << Given::AcrossFlats << "0" << ".0000" << ".0000" << "Area= .00000";
    // The across-flats size is the inscribed circle: the typed text, formatted.
    QTest::newRow("octagon typed with a point") << 8 << Given::AcrossFlats << "2." << "2.1648" << "2.0000"
                                                << "Area= 3.31371";
}

void TestPolygon::workedExamples()
{
    QFETCH(int, sides);
    QFETCH(Given, given);
    QFETCH(QString, dimension);
    QFETCH(QString, inscribed);
    QFETCH(QString, circumscribed);
    QFETCH(QString, area);

    // The same form is solved for both wanted circles. The polygon is unchanged, so both area
    // captions must match the one column.
    const auto in = mx::polygon::solve(inputs(sides, given, dimension.toStdString(), Wanted::Inscribed));
    QCOMPARE(in.check, Check::Passed);
    QCOMPARE(QString::fromStdString(in.diameterText), inscribed);
    QCOMPARE(QString::fromStdString(in.areaCaption), area);
    const auto out = mx::polygon::solve(inputs(sides, given, dimension.toStdString(), Wanted::Circumscribed));
    QCOMPARE(out.check, Check::Passed);
    QCOMPARE(QString::fromStdString(out.diameterText), circumscribed);
    QCOMPARE(QString::fromStdString(out.areaCaption), area);
}

void TestPolygon::everyPolygon_data()
{
    QTest::addColumn<int>("sides");
    QTest::addColumn<Given>("given");
    QTest::addColumn<double>("dimension");
    // Sides 3 to 36, each with three sizes. Even counts use across flats and odd counts use flat
    // to corner, the kind the window allows. One flat is tried for every count, giving 34 × 3 × 2
    // = 204 rows.
    for (int n = 3; n <= 36; ++n) {
        for (double D : {0.75, 3.0, 127.4}) {
            if (n % 2 == 0)
                QTest::addRow("%d across flats %g", n, D) << n << Given::AcrossFlats << D;
            else
                QTest::addRow("%d flat to corner %g", n, D) << n << Given::AcrossFlatCorner << D;
            QTest::addRow("%d one flat %g", n, D) << n << Given::OneFlat << D;
        }
    }
}

void TestPolygon::everyPolygon()
{
    QFETCH(int, sides);
    QFETCH(Given, given);
    QFETCH(double, dimension);

    // QByteArray::number uses 'g' with six significant digits, so .75, 3 and 127.4 reach solve as
    // exactly "0.75", "3" and "127.4".
    const std::string text = QByteArray::number(dimension).toStdString();
    const double R = circumradius(sides, given, dimension);
    // The inradius is R cos(π/n), the distance from the centre to the middle of a flat.
    const double r = R * std::cos(std::numbers::pi / sides);
    const double area = cornersArea(sides, R);

    const auto in = mx::polygon::solve(inputs(sides, given, text, Wanted::Inscribed));
    QCOMPARE(in.check, Check::Passed);
    QCOMPARE(in.sides, sides);
    // The failure text prints both values to 17 significant digits, so a difference in the last
    // bits is visible.
    QVERIFY2(near(in.diameter, 2 * R), qPrintable(QString("%1 vs %2").arg(in.diameter, 0, 'g', 17).arg(2 * R, 0, 'g', 17)));
    QVERIFY2(near(in.area, area), qPrintable(QString("%1 vs %2").arg(in.area, 0, 'g', 17).arg(area, 0, 'g', 17)));
    // The inscribed overlay is always drawn at 1200, whatever the dimension, because the figure
    // has a fixed size.
    QCOMPARE(in.overlayRadius, 1200.0);
    // The text is rounded to four decimals, so it may be off by half a unit in the last place
    // (.00005). The relative term covers the rounding of large values such as 127.4-based
    // diameters.
    QVERIFY(std::fabs(std::stod(in.diameterText) - 2 * R) <= 0.00005 + 1e-12 * R);

    const auto out = mx::polygon::solve(inputs(sides, given, text, Wanted::Circumscribed));
    QCOMPARE(out.check, Check::Passed);
    QVERIFY2(near(out.diameter, 2 * r), qPrintable(QString("%1 vs %2").arg(out.diameter, 0, 'g', 17).arg(2 * r, 0, 'g', 17)));
    QVERIFY(near(out.area, area));
    // The circle on the flats shrinks the 1200 overlay by cos(π/n); for a triangle that is 600.
    QVERIFY(std::fabs(out.overlayRadius - 1200 * std::cos(std::numbers::pi / sides)) < 1e-9);
    // substr(6) skips the six characters of "Area= " before parsing. The caption keeps five
    // decimals, hence .000005.
    QVERIFY(std::fabs(std::stod(out.areaCaption.substr(6)) - area) <= 0.000005 + 1e-12 * area);
    // The tooltip carries the area to full precision, so its tolerance is only 1e-13 relative.
    QVERIFY(std::fabs(std::stod(out.areaTooltip) - area) <= 1e-13 * std::max(1.0, area));
    QCOMPARE(out.areaTooltip.front(), ' ');
}

void TestPolygon::givenKind_data()
{
    QTest::addColumn<bool>("flats");
    QTest::addColumn<bool>("flatCorner");
    QTest::addColumn<bool>("oneFlat");
    QTest::addColumn<bool>("flatCornerEnabled");
    QTest::addColumn<Given>("given");
    QTest::newRow("flats, even") << true << false << false << false << Given::AcrossFlats;
    // Across flats is checked but Option2 is enabled, as for an odd count, so no kind applies.
    QTest::newRow("flats while Option2 enabled") << true << false << false << true << Given::None;
    QTest::newRow("flat to corner") << false << true << false << true << Given::AcrossFlatCorner;
    QTest::newRow("one flat, even") << false << false << true << false << Given::OneFlat;
    QTest::newRow("one flat, odd") << false << false << true << true << Given::OneFlat;
    QTest::newRow("none selected") << false << false << false << false << Given::None;
}

void TestPolygon::givenKind()
{
    QFETCH(bool, flats);
    QFETCH(bool, flatCorner);
    QFETCH(bool, oneFlat);
    QFETCH(bool, flatCornerEnabled);
    QFETCH(Given, given);

    mx::polygon::Inputs in;
    in.sides = "6";
    in.dimension = "1";
    in.acrossFlats = flats;
    in.acrossFlatCorner = flatCorner;
    in.oneFlat = oneFlat;
    in.flatCornerEnabled = flatCornerEnabled;
    in.wanted = Wanted::Inscribed;
    // givenKind reads only the flags; the sides and dimension are a valid hexagon, so any None
    // comes from the flag pattern alone.
    QCOMPARE(mx::polygon::givenKind(in), given);
    if (given == Given::None) {
        // No formula applies: nothing is worked out.
        const auto result = mx::polygon::solve(in);
        // With no kind, solve still returns zero-valued texts rather than empty ones.
        QCOMPARE(QString::fromStdString(result.diameterText), QString(".0000"));
        QCOMPARE(QString::fromStdString(result.areaCaption), QString("Area= .00000"));
    }
}

void TestPolygon::checks_data()
{
    QTest::addColumn<QString>("sides");
    QTest::addColumn<QString>("dimension");
    QTest::addColumn<Check>("check");
    // The sides must be 3 to 36 after rounding; an empty or zero count is too few.
    QTest::newRow("2 sides") << "2" << "1" << Check::TooFewSides;
    QTest::newRow("1 side") << "1" << "1" << Check::TooFewSides;
    QTest::newRow("0 sides") << "0" << "1" << Check::TooFewSides;
    QTest::newRow("no sides") << "" << "1" << Check::TooFewSides;
    // Both fields empty still reports the sides, so the sides are checked before the dimension.
    QTest::newRow("sides before the dimension") << "" << "" << Check::TooFewSides;
    // 2.6 rounds to 3 before the limit test.
    QTest::newRow("2.6 counts as 3") << "2.6" << "1" << Check::Passed;
    QTest::newRow("36 sides") << "36" << "1" << Check::Passed;
    QTest::newRow("37 sides") << "37" << "1" << Check::TooManySides;
    QTest::newRow("beyond a whole number") << "99999999" << "1" << Check::TooManySides;
    QTest::newRow("dimension empty") << "6" << "" << Check::DimensionMissing;
    // A 1 with 400 zeros exceeds the largest double, about 1.8e308, so the dimension cannot be
    // read.
    QTest::newRow("dimension beyond range")
        << "6" << QString("1") + QString(400, '0') << Check::OutOfRange;
    // Corners 1.15E+200 apart fit a double; the area, 8.7E+399, does not.
    QTest::newRow("area beyond range") << "6" << "1e200" << Check::OutOfRange;
    QTest::newRow("area of 1e308 beyond range") << "6" << "1e308" << Check::OutOfRange;
    // Area sqrt 3 / 2 x 1E+300: large, but a double holds it.
    QTest::newRow("large but in range") << "6" << "1e150" << Check::Passed;
}

void TestPolygon::checks()
{
    QFETCH(QString, sides);
    QFETCH(QString, dimension);
    QFETCH(Check, check);
    // Every check must hold for both wanted circles. Any failed check must leave both texts empty,
    // not zero.
    for (Wanted wanted : {Wanted::Inscribed, Wanted::Circumscribed}) {
        mx::polygon::Inputs in;
        in.sides = sides.toStdString();
        in.dimension = dimension.toStdString();
        in.acrossFlats = true;
        in.wanted = wanted;
        const auto result = mx::polygon::solve(in);
        QCOMPARE(result.check, check);
        if (check != Check::Passed) {
            QVERIFY(result.diameterText.empty());
            QVERIFY(result.areaCaption.empty());
        }
    }
}

void TestPolygon::sidesOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sides");
    QTest::newRow("6") << "6" << 6;
    // Halves round to the even neighbour: 3.5 gives 4 and 4.5 gives 4.
    QTest::newRow("3.5 to even") << "3.5" << 4;
    QTest::newRow("4.5 to even") << "4.5" << 4;
    // Empty text yields 0 sides, not an empty optional, since value_or(-1) would give -1
    // otherwise; the checks then refuse it as too few.
    QTest::newRow("empty") << "" << 0;
}

void TestPolygon::sidesOf()
{
    QFETCH(QString, text);
    QFETCH(int, sides);
    QCOMPARE(mx::polygon::sidesOf(text.toStdString()).value_or(-1), sides);
}

// The solver needs no application object, so the tests run without a QApplication.
QTEST_APPLESS_MAIN(TestPolygon)
#include "tst_polygon.moc"

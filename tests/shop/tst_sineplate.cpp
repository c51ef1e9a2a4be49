// Tests of the sine-plate solver: buildups worked out by hand and by a second
// formula for the compound plate, the checks in their order, the places and
// the millimetre factor.
#include <QtTest>

#include <cmath>
#include <numbers>

#include "shop/sineplate.h"

using mx::sine::Check;

// Registers Check with Qt's meta-type system so it can serve as a column type in addColumn and be
// read back by QFETCH in the checks and overflow tables.
Q_DECLARE_METATYPE(Check)

namespace {

// The compound bottom buildup without the arctangent: sin C from
// tan C = tan B cos T, as L sin B cos T / sqrt(cos^2 B + sin^2 B cos^2 T).
double compoundBottom(double spacing, double bottom, double top)
{
    // Degrees are turned into radians before the trigonometry; for L 5, B 30, T 20 this gives sb
    // .5, cb .8660 and ct .9397.
    const double sb = std::sin(bottom * std::numbers::pi / 180), cb = std::cos(bottom * std::numbers::pi / 180);
    const double ct = std::cos(top * std::numbers::pi / 180);
    // Dividing tan C = tan B cos T by sqrt(1 + tan^2 C) and clearing cb gives sin C with no
    // division by cos B, so B 90 still yields L. For 5/30/20: 5 x .5 x .9397 / sqrt(.75 + .25 x
    // .8830) = 2.3492 / .98527 = 2.3844.
    return spacing * sb * ct / std::sqrt(cb * cb + sb * sb * ct * ct);
}

}  // namespace

// Each slot ending in _data fills the rows that QtTest then runs through the slot of the same name
// without the suffix.
class TestSinePlate : public QObject {
    Q_OBJECT

private slots:
    void buildups_data();
    void buildups();
    void compoundAgainstSecondFormula_data();
    void compoundAgainstSecondFormula();
    void checks_data();
    void checks();
    void notFiniteIsTooLarge_data();
    void notFiniteIsTooLarge();
    void angleValue_data();
    void angleValue();
    void decimalsPattern_data();
    void decimalsPattern();
};

// Spacing and angles are the box texts; factor 1.0 leaves inches and 25.4 gives millimetres;
// buildup and top are the exact strings expected, with places decimals and no digit before the
// point when below one.
void TestSinePlate::buildups_data()
{
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("angle1");
    QTest::addColumn<QString>("angle2");
    QTest::addColumn<bool>("compound");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("buildup");
    QTest::addColumn<QString>("top");

    // 5 x sin 30 = 2.5 exactly; times 25.4 = 63.5.
    QTest::newRow("start spacing, 30, inches") << "5\"" << "30" << "" << false << 4 << 1.0 << "2.5000" << "";
    // 2.5 x 25.4 = 63.5.
    QTest::newRow("start spacing, 30, millimetres") << "5\"" << "30" << "" << false << 4 << 25.4 << "63.5000" << "";
    QTest::newRow("list item spacing") << " 5\" " << "30" << "" << false << 4 << 1.0 << "2.5000" << "";
    // sin 90 is 1, so the buildup is the whole spacing.
    QTest::newRow("90 gives the spacing") << "5\"" << "90" << "" << false << 4 << 1.0 << "5.0000" << "";
    // 7.5 x sin 12.5 = 7.5 x .21643961 = 1.62329710.
    QTest::newRow("typed 7.5, two places") << "7.5" << "12.5" << "" << false << 2 << 1.0 << "1.62" << "";
    // 1.62329710 to six places is 1.623297.
    QTest::newRow("typed 7.5, six places") << "7.5" << "12.5" << "" << false << 6 << 1.0 << "1.623297" << "";
    // 10 x sin 45 x 25.4 = 254 / sqrt 2 = 179.6051224.
    QTest::newRow("10 at 45, millimetres") << " 10\" " << "45" << "" << false << 4 << 25.4 << "179.6051" << "";
    // 3 x sin 1 = 3 x .017452406 = .052357: no digit before the point.
    QTest::newRow("below one") << " 3\" " << "1" << "" << false << 4 << 1.0 << ".0524" << "";
    // 20 x sin 45 = 14.142135623730950: fifteen significant digits, then fifteen places.
    QTest::newRow("fifteen places") << " 20\" " << "45" << "" << false << 15 << 1.0
                                    << "14.142135623730900" << "";
    // 2.5 has few significant digits, so all fifteen places are zeros; in the row above, every
    // digit after the fifteenth significant one is written as 0.
    QTest::newRow("fifteen places, half") << "5\"" << "30" << "" << false << 15 << 1.0
                                          << "2.500000000000000" << "";
    // 30 15' 10" = 30.252777...: 5 x sin = 2.51907928.
    QTest::newRow("degrees, minutes, seconds") << "5\"" << " 30\xC2\xB0  15'  10\"" << "" << false << 4 << 1.0
                                              << "2.5191" << "";
    // Only the exact text "0" counts as missing, so "0.0" passes, and sin 0 gives .0000.
    QTest::newRow("zero as 0.0 passes") << "5\"" << "0.0" << "" << false << 4 << 1.0 << ".0000" << "";
    // A negative angle is not refused by the checks and gives a negative buildup.
    QTest::newRow("pasted negative angle") << "5\"" << "-30" << "" << false << 4 << 1.0 << "-2.5000" << "";
    // Without compound, angle2 is not read: 95 is not refused and the top result stays empty.
    QTest::newRow("regular ignores the hidden box") << "5\"" << "30" << "95" << false << 4 << 1.0 << "2.5000" << "";

    // Compound 5, B 30, T 20: top 5 sin 20 = 1.710101; C = 28.4812, bottom 2.384355.
    QTest::newRow("compound 30/20") << "5\"" << "30" << "20" << true << 4 << 1.0 << "2.3844" << "1.7101";
    // 2.384355 x 25.4 = 60.5626 and 1.710101 x 25.4 = 43.4366.
    QTest::newRow("compound 30/20, millimetres") << "5\"" << "30" << "20" << true << 4 << 25.4
                                                 << "60.5626" << "43.4366";
    // B = T = 45: tan C = cos 45 = .7071, sin C = 1 / sqrt 3; 10 / sqrt 3 = 5.773503.
    QTest::newRow("compound 45/45") << " 10\" " << "45" << "45" << true << 4 << 1.0 << "5.7735" << "7.0711";
    // 2 x 25.4 x sin 10 = 8.821327; bottom C = 59.6187, 43.824102.
    QTest::newRow("compound 60/10, mm, three places") << " 2\" " << "60" << "10" << true << 3 << 25.4
                                                      << "43.824" << "8.821";
    // With B 90, tan B is unbounded, C is 90 and the bottom buildup is the spacing; the top is 5 x
    // sin 30 = 2.5.
    QTest::newRow("compound, bottom 90") << "5\"" << "90" << "30" << true << 4 << 1.0 << "5.0000" << "2.5000";
    // With T 90, cos T is 0, so C is 0 and the bottom buildup is .0000 while the top is the full
    // spacing.
    QTest::newRow("compound, top 90") << "5\"" << "30" << "90" << true << 4 << 1.0 << ".0000" << "5.0000";
    // Bottom 30 15' 10", top 20 alone: C = 28.725984, bottom 2.403106.
    QTest::newRow("compound, both as degree texts") << "5\"" << " 30\xC2\xB0  15'  10\"" << " 20\xC2\xB0" << true
                                                    << 4 << 1.0 << "2.4031" << "1.7101";
}

// The inputs must pass checkInputs before solve; the result must report Passed and not too large,
// and both strings must match character for character.
void TestSinePlate::buildups()
{
    QFETCH(QString, spacing);
    QFETCH(QString, angle1);
    QFETCH(QString, angle2);
    QFETCH(bool, compound);
    QFETCH(int, places);
    QFETCH(double, factor);
    QFETCH(QString, buildup);
    QFETCH(QString, top);

    // The four columns fill Inputs in order: spacing, first angle, second angle, compound.
    const mx::sine::Inputs in{spacing.toStdString(), angle1.toStdString(), angle2.toStdString(), compound};
    QCOMPARE(mx::sine::checkInputs(in), Check::Passed);
    const auto result = mx::sine::solve(in, places, factor);
    QCOMPARE(result.check, Check::Passed);
    QVERIFY(!result.tooLarge);
    QCOMPARE(QString::fromStdString(result.buildup), buildup);
    QCOMPARE(QString::fromStdString(result.topBuildup), top);
}

// A grid of 4 x 5 x 5 = 100 rows. Every angle stays below 90, so cos B and cos T stay positive in
// both reference formulas.
void TestSinePlate::compoundAgainstSecondFormula_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("top");
    // Row names come from %g, e.g. "L7.25 B33.3 T75.25".
    for (double spacing : {1.0, 5.0, 7.25, 20.0})
        for (double bottom : {0.5, 10.0, 33.3, 60.0, 89.5})
            for (double top : {0.5, 15.0, 45.0, 75.25, 89.0})
                QTest::addRow("L%g B%g T%g", spacing, bottom, top) << spacing << bottom << top;
}

// QByteArray::number writes up to six significant digits, which holds each grid value exactly, so
// solve sees the same numbers as the reference formula.
void TestSinePlate::compoundAgainstSecondFormula()
{
    QFETCH(double, spacing);
    QFETCH(double, bottom);
    QFETCH(double, top);

    const mx::sine::Inputs in{QByteArray::number(spacing).toStdString(), QByteArray::number(bottom).toStdString(),
                              QByteArray::number(top).toStdString(), true};
    // Ten places limits rounding error to 5e-11, inside the 1.5e-10 allowed below.
    const auto result = mx::sine::solve(in, 10, 1.0);
    QCOMPARE(result.check, Check::Passed);
    const double expectedBottom = compoundBottom(spacing, bottom, top);
    const double expectedTop = spacing * std::sin(top * std::numbers::pi / 180);
    // std::stod reads the result text, including a form such as ".5000" with no leading digit.
    QVERIFY2(std::fabs(std::stod(result.buildup) - expectedBottom) <= 1.5e-10,
             qPrintable(QString("%1 vs %2").arg(result.buildup.c_str()).arg(expectedBottom, 0, 'g', 17)));
    QVERIFY(std::fabs(std::stod(result.topBuildup) - expectedTop) <= 1.5e-10);
    // The bottom plate's angle, from the same tangent relation.
    const double expectedC =
        std::atan2(std::sin(bottom * std::numbers::pi / 180) * std::cos(top * std::numbers::pi / 180),
                   std::cos(bottom * std::numbers::pi / 180)) * 180 / std::numbers::pi;
    // atan2(sin B cos T, cos B) equals arctan(tan B cos T) while cos B > 0, converted back to
    // degrees.
    QVERIFY(std::fabs(result.resultingAngle - expectedC) < 1e-9);
}

// The expected order of the checks: first angle missing, then second angle missing (compound
// only), spacing missing, first angle over 90, second angle over 90. "Missing" means empty or
// exactly "0".
void TestSinePlate::checks_data()
{
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("angle1");
    QTest::addColumn<QString>("angle2");
    QTest::addColumn<bool>("compound");
    QTest::addColumn<Check>("check");

    QTest::newRow("first angle empty") << "5\"" << "" << "" << false << Check::Angle1Missing;
    QTest::newRow("first angle 0") << "5\"" << "0" << "" << false << Check::Angle1Missing;
    // " 0" and "00" are not the text "0" and so pass.
    QTest::newRow("0 with a blank is a text other than 0") << "5\"" << " 0" << "" << false << Check::Passed;
    QTest::newRow("00 is a text other than 0") << "5\"" << "00" << "" << false << Check::Passed;
    QTest::newRow("first before the spacing") << "" << "" << "" << false << Check::Angle1Missing;
    QTest::newRow("top empty in compound") << "5\"" << "30" << "" << true << Check::Angle2Missing;
    QTest::newRow("top 0 in compound") << "5\"" << "30" << "0" << true << Check::Angle2Missing;
    QTest::newRow("hidden top 0 in regular") << "5\"" << "30" << "0" << false << Check::Passed;
    QTest::newRow("top missing before the spacing") << "" << "30" << "" << true << Check::Angle2Missing;
    QTest::newRow("spacing empty") << "" << "30" << "20" << true << Check::SpacingMissing;
    // A missing spacing is reported before an angle of 95.
    QTest::newRow("spacing before the range") << "" << "95" << "" << false << Check::SpacingMissing;
    QTest::newRow("exactly 90") << "5\"" << "90" << "" << false << Check::Passed;
    QTest::newRow("just above 90") << "5\"" << "90.0001" << "" << false << Check::Angle1Over90;
    // 90 30' is 90.5 and is over 90; 89 59' 59" is 89.99972 and passes.
    QTest::newRow("90 30' as a degree text") << "5\"" << " 90\xC2\xB0  30'" << "" << false << Check::Angle1Over90;
    QTest::newRow("89 59' 59\" passes") << "5\"" << " 89\xC2\xB0  59'  59\"" << "" << false << Check::Passed;
    QTest::newRow("first over 90 before the top") << "5\"" << "91" << "91" << true << Check::Angle1Over90;
    QTest::newRow("top over 90") << "5\"" << "30" << "91" << true << Check::Angle2Over90;
    QTest::newRow("hidden top over 90 in regular") << "5\"" << "30" << "91" << false << Check::Passed;
    // In compound, a missing top is reported before a first angle of 95.
    QTest::newRow("top missing before first over 90") << "5\"" << "95" << "" << true << Check::Angle2Missing;
}

// Only checkInputs is called here; nothing is solved.
void TestSinePlate::checks()
{
    QFETCH(QString, spacing);
    QFETCH(QString, angle1);
    QFETCH(QString, angle2);
    QFETCH(bool, compound);
    QFETCH(Check, check);
    QCOMPARE(mx::sine::checkInputs({spacing.toStdString(), angle1.toStdString(), angle2.toStdString(), compound}),
             check);
}

// Every row passes checkInputs, yet solve gives a non-finite value; check names the box it comes
// from.
void TestSinePlate::notFiniteIsTooLarge_data()
{
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<QString>("angle1");
    QTest::addColumn<QString>("angle2");
    QTest::addColumn<bool>("compound");
    QTest::addColumn<double>("factor");
    QTest::addColumn<Check>("check");

    // 9E+307 x 25.4 overflows the double.
    QTest::newRow("spacing overflows in millimetres") << "9E+307" << "90" << "" << false << 25.4
                                                      << Check::SpacingMissing;
    // -1E+400 passes checkInputs but reads as an infinite value once solved.
    QTest::newRow("a pasted angle beyond range") << "5\"" << "-1E+400" << "" << false << 1.0
                                                 << Check::Angle1Missing;
    QTest::newRow("a pasted top beyond range") << "5\"" << "30" << "-1E+400" << true << 1.0
                                               << Check::Angle2Missing;
    // 9E+307 x 25.4 = 2.29E+309, above the largest double of about 1.8E+308.
    QTest::newRow("compound spacing overflows") << "9E+307" << "60" << "60" << true << 25.4
                                                << Check::SpacingMissing;
}

// A too-large result must leave both buildup strings empty.
void TestSinePlate::notFiniteIsTooLarge()
{
    QFETCH(QString, spacing);
    QFETCH(QString, angle1);
    QFETCH(QString, angle2);
    QFETCH(bool, compound);
    QFETCH(double, factor);
    QFETCH(Check, check);

    const mx::sine::Inputs in{spacing.toStdString(), angle1.toStdString(), angle2.toStdString(), compound};
    QCOMPARE(mx::sine::checkInputs(in), Check::Passed);
    const auto result = mx::sine::solve(in, 4, factor);
    QCOMPARE(result.check, check);
    QVERIFY(result.tooLarge);
    QVERIFY(result.buildup.empty());
    QVERIFY(result.topBuildup.empty());
}

// Degree texts are summed as degrees + minutes / 60 + seconds / 3600; 30 15' 10" is 30.252777...
void TestSinePlate::angleValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("degrees");
    QTest::newRow("decimal") << "30.5" << 30.5;
    QTest::newRow("the program's own text") << " 30\xC2\xB0  15'  10\"" << 30 + 15 / 60.0 + 10 / 3600.0;
    QTest::newRow("degrees alone") << " 20\xC2\xB0" << 20.0;
    QTest::newRow("degrees and minutes") << "45\xC2\xB0 30'" << 45.5;
    QTest::newRow("empty") << "" << 0.0;
}

// The 1e-12 margin covers the fifteen significant digits kept.
void TestSinePlate::angleValue()
{
    QFETCH(QString, text);
    QFETCH(double, degrees);
    // The rewrite keeps fifteen significant digits.
    QVERIFY(std::fabs(mx::sine::angleValue(text.toStdString()) - degrees) < 1e-12);
}

// The pattern is a point followed by places zeros, with nothing before the point, as in the
// ".0000" buildups.
void TestSinePlate::decimalsPattern_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("1") << 1 << ".0";
    QTest::newRow("4") << 4 << ".0000";
    QTest::newRow("15") << 15 << ".000000000000000";
}

void TestSinePlate::decimalsPattern()
{
    QFETCH(int, places);
    QFETCH(QString, pattern);
    QCOMPARE(QString::fromStdString(mx::sine::decimalsPattern(places)), pattern);
}

// QTEST_APPLESS_MAIN makes a main without an application object; the .moc include is needed for a
// Q_OBJECT class declared in a .cpp file.
QTEST_APPLESS_MAIN(TestSinePlate)
#include "tst_sineplate.moc"

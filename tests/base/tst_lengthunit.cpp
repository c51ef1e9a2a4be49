// Tests of the one length-unit conversion every window shares: which way the
// factor goes, and where a value is too large to convert.
#include <QtTest>

#include <cmath>

#include "base/lengthunit.h"
#include "base/numbertext.h"

using mx::LengthUnit;

Q_DECLARE_METATYPE(LengthUnit)

class TestLengthUnit : public QObject {
    Q_OBJECT
private slots:
    void convertLengthGoesTheRightWay_data();
    void convertLengthGoesTheRightWay();
    void convertLengthToFifteenDecimals_data();
    void convertLengthToFifteenDecimals();
    void tooLargeToConvertIntoMillimetres();
    void unitNames();
};

void TestLengthUnit::convertLengthGoesTheRightWay_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<LengthUnit>("target");
    QTest::addColumn<double>("expected");
    // Halving and doubling are exact in binary, so these hold to the last bit.
    QTest::newRow("1 in is 25.4 mm") << 1.0 << LengthUnit::Millimeters << 25.4;
    QTest::newRow("2 in is 50.8 mm") << 2.0 << LengthUnit::Millimeters << 50.8;
    QTest::newRow("-1 in is -25.4 mm") << -1.0 << LengthUnit::Millimeters << -25.4;
    QTest::newRow("25.4 mm is 1 in") << 25.4 << LengthUnit::Inches << 1.0;
    QTest::newRow("12.7 mm is .5 in") << 12.7 << LengthUnit::Inches << 0.5;
    QTest::newRow("0 stays 0 into mm") << 0.0 << LengthUnit::Millimeters << 0.0;
    QTest::newRow("0 stays 0 into in") << 0.0 << LengthUnit::Inches << 0.0;
}

void TestLengthUnit::convertLengthGoesTheRightWay() {
    QFETCH(double, value);
    QFETCH(LengthUnit, target);
    QFETCH(double, expected);
    // Compared bit for bit: QCOMPARE on doubles allows a relative difference
    // of about 1E-12, which would let a wrongly rounded conversion pass.
    const double converted = mx::convertLength(value, target);
    QVERIFY2(converted == expected, qPrintable(QString::number(converted, 'g', 17)));
}

void TestLengthUnit::convertLengthToFifteenDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<LengthUnit>("target");
    QTest::addColumn<QString>("text");
    // Worked out by long division; the windows show 15 significant digits,
    // then 15 decimals, halves away from zero.
    // 3.61 / 25.4 = .14212598425196850393...: the quotient rounds up to 969,
    // where 3.61 times the double nearest 1 / 25.4 rounds down to 968.
    QTest::newRow("3.61 mm") << 3.61 << LengthUnit::Inches << ".142125984251969";
    // 1 / 25.4 = .039370078740157480...: 15 digits .0393700787401575.
    QTest::newRow("1 mm") << 1.0 << LengthUnit::Inches << ".039370078740158";
    // 100 / 25.4 = 3.9370078740157480...: 15 digits 3.93700787401575.
    QTest::newRow("100 mm") << 100.0 << LengthUnit::Inches << "3.937007874015750";
    // 50 / 25.4 = 1.9685039370078740...: 15 digits 1.96850393700787.
    QTest::newRow("50 mm") << 50.0 << LengthUnit::Inches << "1.968503937007870";
    QTest::newRow("-7.62 mm") << -7.62 << LengthUnit::Inches << "-.300000000000000";
    // 3.61 x 25.4 = 91.694 exactly.
    QTest::newRow("3.61 in") << 3.61 << LengthUnit::Millimeters << "91.694000000000000";
    QTest::newRow(".0001 in") << 0.0001 << LengthUnit::Millimeters << ".002540000000000";
}

void TestLengthUnit::convertLengthToFifteenDecimals() {
    QFETCH(double, value);
    QFETCH(LengthUnit, target);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(mx::patternText(mx::convertLength(value, target), ".000000000000000")), text);
}

void TestLengthUnit::tooLargeToConvertIntoMillimetres() {
    // 1E308 x 25.4 is past the largest double (about 1.8E308); divided it is not.
    QVERIFY(std::isinf(mx::convertLength(1E308, LengthUnit::Millimeters)));
    QVERIFY(std::isfinite(mx::convertLength(1E308, LengthUnit::Inches)));
    static_assert(mx::convertLength(1, LengthUnit::Millimeters) == mx::kMillimetersPerInch);
}

void TestLengthUnit::unitNames() {
    QCOMPARE(mx::lengthUnitName(LengthUnit::Inches), QStringLiteral("Inches"));
    QCOMPARE(mx::lengthUnitName(LengthUnit::Millimeters), QStringLiteral("Millimeters"));
}

QTEST_APPLESS_MAIN(TestLengthUnit)
#include "tst_lengthunit.moc"

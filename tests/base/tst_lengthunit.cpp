// Tests of the one length-unit conversion every window shares: which way the
// factor goes, and where a value is too large to convert.
#include <QtTest>

#include <cmath>

#include "base/lengthunit.h"

using mx::LengthUnit;

Q_DECLARE_METATYPE(LengthUnit)

class TestLengthUnit : public QObject {
    Q_OBJECT
private slots:
    void convertLengthGoesTheRightWay_data();
    void convertLengthGoesTheRightWay();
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
    QCOMPARE(mx::convertLength(value, target), expected);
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

// Tests of the right-triangle solver: the nine pairs against triangles worked
// out by hand, the limits, the refusals and random triangles.
#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

#include "base/numbertext.h"
#include "triangles/right/rightsolver.h"

using mx::right::Pair;

Q_DECLARE_METATYPE(Pair)

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kRoot3 = std::sqrt(3.0);

double degrees(double radians) { return radians * 180 / kPi; }

bool near(double actual, double expected, double relative = 1e-12)
{
    return std::fabs(actual - expected) <= relative * std::max(1.0, std::fabs(expected));
}

// A triangle known independently of the solver.
struct Known {
    double a, b, c, B, C;
};

// The two inputs the window passes for a pair: the side first, then the
// second side or the angle.
std::pair<double, double> inputsFor(Pair pair, const Known& k)
{
    switch (pair) {
    case Pair::SideASideB: return {k.a, k.b};
    case Pair::SideASideC: return {k.a, k.c};
    case Pair::SideBSideC: return {k.b, k.c};
    case Pair::AngleBSideA: return {k.a, k.B};
    case Pair::AngleBSideB: return {k.b, k.B};
    case Pair::AngleBSideC: return {k.c, k.B};
    case Pair::AngleCSideA: return {k.a, k.C};
    case Pair::AngleCSideB: return {k.b, k.C};
    case Pair::AngleCSideC: return {k.c, k.C};
    }
    return {0, 0};
}

QString describe(const mx::right::Triangle& t)
{
    return QString("a=%1 b=%2 c=%3 B=%4 C=%5").arg(t.sideA, 0, 'g', 17).arg(t.sideB, 0, 'g', 17)
        .arg(t.sideC, 0, 'g', 17).arg(t.angleB, 0, 'g', 17).arg(t.angleC, 0, 'g', 17);
}

}  // namespace

class TestRightSolver : public QObject {
    Q_OBJECT

private slots:
    void pairTable();
    void pairFromName_data();
    void pairFromName();
    void ninePairs_data();
    void ninePairs();
    void refusals_data();
    void refusals();
    void angleLimit_data();
    void angleLimit();
    void halfDegreeFromAngleText();
    void randomTriangles();
};

void TestRightSolver::pairTable()
{
    struct Row {
        const char* name;
        const char* firstCaption;
        const char* secondCaption;
        bool angle;
    };
    const Row rows[] = {
        {"Side a and side b", "Length of side a", "Length of side b", false},
        {"Side a and side c", "Length of side a", "Length of side c", false},
        {"Side b and side c", "Length of side b", "Length of side c", false},
        {"Angle B and side a", "Length of side a", "Angle B", true},
        {"Angle B and side b", "Length of side b", "Angle B", true},
        {"Angle B and side c", "Length of side c", "Angle B", true},
        {"Angle C and side a", "Length of side a", "Angle C", true},
        {"Angle C and side b", "Length of side b", "Angle C", true},
        {"Angle C and side c", "Length of side c", "Angle C", true},
    };
    const auto& list = mx::right::pairs();
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(static_cast<int>(list[i].pair), i + 1);
        QCOMPARE(QByteArray(list[i].name.data(), list[i].name.size()), QByteArray(rows[i].name));
        QCOMPARE(QByteArray(list[i].firstCaption.data(), list[i].firstCaption.size()), QByteArray(rows[i].firstCaption));
        QCOMPARE(QByteArray(list[i].secondCaption.data(), list[i].secondCaption.size()), QByteArray(rows[i].secondCaption));
        QCOMPARE(list[i].angleInput, rows[i].angle);
        QCOMPARE(&mx::right::pairInfo(list[i].pair), &list[i]);
    }
}

void TestRightSolver::pairFromName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("pair");  // 0: none
    QTest::newRow("first") << QByteArray("Side a and side b") << 1;
    QTest::newRow("middle") << QByteArray("Angle B and side b") << 5;
    QTest::newRow("last") << QByteArray("Angle C and side c") << 9;
    // A name that is not an item is refused, never matched loosely.
    QTest::newRow("letter case") << QByteArray("side a and side b") << 0;
    QTest::newRow("trailing blank") << QByteArray("Side a and side b ") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("other window's item") << QByteArray("Angle A, Angle B, side a") << 0;
}

void TestRightSolver::pairFromName()
{
    QFETCH(QByteArray, name);
    QFETCH(int, pair);
    const std::optional<Pair> found = mx::right::pairFromName(name.toStdString());
    QCOMPARE(found.has_value(), pair != 0);
    if (found)
        QCOMPARE(static_cast<int>(*found), pair);
}

void TestRightSolver::ninePairs_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("B");
    QTest::addColumn<double>("C");

    // 3-4-5: B is the angle whose sine is 3/5.
    const Known k345{5, 3, 4, degrees(std::asin(0.6)), degrees(std::asin(0.8))};
    // 30-60-90 with hypotenuse 2: sides 1 and root 3.
    const Known k3060{2, 1, kRoot3, 30, 60};
    // 45-45-90 with legs 1.
    const Known k45{std::sqrt(2.0), 1, 1, 45, 45};
    // A long thin one: legs 1 and 1000.
    const Known kThin{std::sqrt(1000001.0), 1, 1000, degrees(std::atan2(1, 1000)), degrees(std::atan2(1000, 1))};

    const std::pair<const char*, Known> triangles[] = {
        {"3-4-5", k345}, {"30-60-90", k3060}, {"45-45-90", k45}, {"thin", kThin}};
    for (const auto& [label, k] : triangles) {
        for (const auto& info : mx::right::pairs()) {
            const QByteArray row = QByteArray(label) + " " + QByteArray(info.name.data(), info.name.size());
            QTest::newRow(row.constData()) << info.pair << k.a << k.b << k.c << k.B << k.C;
        }
    }
}

void TestRightSolver::ninePairs()
{
    QFETCH(Pair, pair);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(double, B);
    QFETCH(double, C);
    const Known k{a, b, c, B, C};
    const auto [in1, in2] = inputsFor(pair, k);
    const mx::right::Solution s = mx::right::solve(pair, in1, in2);
    QVERIFY(s.solved());
    const mx::right::Triangle& t = s.triangle;
    // The solver's fixed degrees-per-radian factor differs from 180/pi in the
    // 15th digit; the slack leaves room for that and for a short leg found from
    // two long sides (which loses digits in a*a - c*c), on the triangle's scale.
    const double slack = 1e-12 * a;
    QVERIFY2(std::fabs(t.sideA - a) <= slack && std::fabs(t.sideB - b) <= slack &&
                 std::fabs(t.sideC - c) <= slack,
             qPrintable(describe(t)));
    QVERIFY2(std::fabs(t.angleB - B) <= 1e-10 && std::fabs(t.angleC - C) <= 1e-10, qPrintable(describe(t)));
}

void TestRightSolver::refusals_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::addColumn<double>("input1");
    QTest::addColumn<double>("input2");
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Hypotenuse not longer than the given leg.
    QTest::newRow("a equals b") << Pair::SideASideB << 3.0 << 3.0;
    QTest::newRow("a shorter than b") << Pair::SideASideB << 3.0 << 5.0;
    QTest::newRow("a equals c") << Pair::SideASideC << 3.0 << 3.0;
    QTest::newRow("a shorter than c") << Pair::SideASideC << 3.0 << 5.0;
    // Zero values, whichever pair.
    QTest::newRow("zero side") << Pair::SideBSideC << 0.0 << 4.0;
    QTest::newRow("zero second side") << Pair::SideBSideC << 3.0 << 0.0;
    QTest::newRow("zero angle") << Pair::AngleBSideA << 1.0 << 0.0;
    QTest::newRow("zero side with angle") << Pair::AngleCSideC << 0.0 << 30.0;
    // Negative values are refused like zero (they used to run through
    // the formulas: -3 and 4 gave a hypotenuse of 5 and a negative angle).
    QTest::newRow("negative leg") << Pair::SideBSideC << -3.0 << 4.0;
    QTest::newRow("negative second leg") << Pair::SideBSideC << 3.0 << -4.0;
    QTest::newRow("negative hypotenuse") << Pair::SideASideB << -5.0 << -6.0;
    QTest::newRow("negative angle B") << Pair::AngleBSideA << 1.0 << -30.0;
    QTest::newRow("negative angle C") << Pair::AngleCSideB << 1.0 << -30.0;
    QTest::newRow("negative side with angle") << Pair::AngleBSideC << -2.0 << 30.0;
    // Results that are not finite numbers are refused.
    QTest::newRow("legs overflow") << Pair::SideBSideC << 1e200 << 1e200;
    QTest::newRow("hypotenuse overflow") << Pair::SideASideB << 1e200 << 1e199;
    QTest::newRow("tiny angle, infinite hypotenuse") << Pair::AngleBSideB << 1.0 << 1e-320;
    QTest::newRow("infinite side") << Pair::AngleBSideA << inf << 30.0;
    QTest::newRow("not a number") << Pair::SideBSideC << nan << 4.0;
    QTest::newRow("angle not a number") << Pair::AngleCSideA << 1.0 << nan;
    // A side so small that a computed leg underflows to zero.
    QTest::newRow("leg underflows") << Pair::AngleBSideA << 1e-320 << 1e-5;
}

void TestRightSolver::refusals()
{
    QFETCH(Pair, pair);
    QFETCH(double, input1);
    QFETCH(double, input2);
    QVERIFY2(!mx::right::solve(pair, input1, input2).solved(),
             qPrintable(describe(mx::right::solve(pair, input1, input2).triangle)));
}

void TestRightSolver::angleLimit_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("solved");
    QTest::newRow("89.99999 accepted") << 89.99999 << true;
    QTest::newRow("just above refused") << 89.999991 << false;
    QTest::newRow("90 refused") << 90.0 << false;
    QTest::newRow("100 refused") << 100.0 << false;
    QTest::newRow("small angle accepted") << 1e-6 << true;
}

// The same limit holds for all six angle pairs.
void TestRightSolver::angleLimit()
{
    QFETCH(double, angle);
    QFETCH(bool, solved);
    for (const auto& info : mx::right::pairs()) {
        if (!info.angleInput)
            continue;
        const mx::right::Solution s = mx::right::solve(info.pair, 1.0, angle);
        QVERIFY2(s.solved() == solved, info.name.data());
        if (solved) {
            const mx::right::Triangle& t = s.triangle;
            QVERIFY(near(t.angleB + t.angleC, 90));
            QVERIFY(near(t.sideA * t.sideA, t.sideB * t.sideB + t.sideC * t.sideC, 1e-9));
        }
    }
    // With side a 1 and B 89.99999: b = sin, c = cos of the angle.
    if (solved && angle > 1) {
        const mx::right::Solution s = mx::right::solve(Pair::AngleBSideA, 1.0, angle);
        QVERIFY(near(s.triangle.sideB, std::sin(angle * kPi / 180)));
        QVERIFY(near(s.triangle.sideC, std::cos(angle * kPi / 180), 1e-9));
        QVERIFY(near(s.triangle.angleC, 90 - angle));
    }
}

// The zero test sees the value after the angle-text rewrite, so
// 0 degrees 30 minutes is half a degree, not a zero input.
void TestRightSolver::halfDegreeFromAngleText()
{
    const std::string text = " 0" + std::string(mx::kDegreeSign) + "  30'  0\"";
    const std::optional<std::string> decimal = mx::dmsToDecimal(text);
    QVERIFY(decimal.has_value());
    const double angle = mx::leadingNumber(*decimal);
    QCOMPARE(angle, 0.5);
    const mx::right::Solution s = mx::right::solve(Pair::AngleBSideA, 2.0, angle);
    QVERIFY(s.solved());
    QVERIFY(near(s.triangle.sideB, 2 * std::sin(kPi / 360)));
    QVERIFY(near(s.triangle.angleC, 89.5));
}

// Random right triangles fed through every pair come back whole: the angles
// sum to 90, Pythagoras and the law of sines hold, and the triangle is the
// one the inputs were taken from.
void TestRightSolver::randomTriangles()
{
    std::mt19937_64 random(314159);
    std::uniform_real_distribution<double> logLength(-3.0, 3.0);
    for (int i = 0; i < 3000; ++i) {
        const double b = std::pow(10.0, logLength(random));
        const double c = std::pow(10.0, logLength(random));
        const Known k{std::hypot(b, c), b, c, degrees(std::atan2(b, c)), degrees(std::atan2(c, b))};
        if (k.B > 89.99999 || k.C > 89.99999)
            continue;
        for (const auto& info : mx::right::pairs()) {
            const auto [in1, in2] = inputsFor(info.pair, k);
            const mx::right::Solution s = mx::right::solve(info.pair, in1, in2);
            QVERIFY2(s.solved(), info.name.data());
            const mx::right::Triangle& t = s.triangle;
            const QString where = QString::fromUtf8(info.name.data(), info.name.size()) + ": " + describe(t);
            QVERIFY2(near(t.angleB + t.angleC, 90, 1e-12), qPrintable(where));
            QVERIFY2(near(t.sideA * t.sideA, t.sideB * t.sideB + t.sideC * t.sideC, 1e-9), qPrintable(where));
            const double sineB = std::sin(t.angleB * kPi / 180), sineC = std::sin(t.angleC * kPi / 180);
            QVERIFY2(near(t.sideB / sineB, t.sideA, 1e-9) && near(t.sideC / sineC, t.sideA, 1e-9),
                     qPrintable(where));
            // A short leg found from the hypotenuse and the long one loses digits
            // in a*a - b*b, so sides are compared on the scale of the triangle.
            const double slack = 1e-9 * k.a;
            QVERIFY2(std::fabs(t.sideA - k.a) <= slack && std::fabs(t.sideB - k.b) <= slack &&
                         std::fabs(t.sideC - k.c) <= slack,
                     qPrintable(where));
            QVERIFY2(std::fabs(t.angleB - k.B) < 1e-6, qPrintable(where));
        }
    }
}

QTEST_APPLESS_MAIN(TestRightSolver)
#include "tst_rightsolver.moc"

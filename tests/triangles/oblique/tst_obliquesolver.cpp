// Tests of the oblique-triangle solver: all nineteen combinations on triangles
// known by hand, the ambiguous case, the error kinds, refusals, random triangles.
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "triangles/oblique/obliquesolver.h"

using mx::oblique::Outcome;

Q_DECLARE_METATYPE(Outcome)

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kRoot3 = std::sqrt(3.0);

double degrees(double radians) { return radians * 180 / kPi; }
double sinDeg(double x) { return std::sin(x * kPi / 180); }

// The six parts in one array: a, b, c, A, B, C.
using Parts = std::array<double, 6>;
enum Part { a, b, c, A, B, C };

Parts partsOf(const mx::oblique::Triangle& t) { return {t.a, t.b, t.c, t.A, t.B, t.C}; }

// A triangle from its three sides, the angles by the arccosine of the law of
// cosines (the solver uses an arctangent form instead).
Parts fromSides(double sa, double sb, double sc)
{
    auto angle = [](double opposite, double p, double q) {
        return degrees(std::acos((p * p + q * q - opposite * opposite) / (2 * p * q)));
    };
    return {sa, sb, sc, angle(sa, sb, sc), angle(sb, sc, sa), angle(sc, sa, sb)};
}

// A caption of the combination list as the part it names.
Part partNamed(std::string_view label)
{
    static const std::pair<std::string_view, Part> names[] = {
        {"Side a", a}, {"Side b", b}, {"Side c", c}, {"Angle A", A}, {"Angle B", B}, {"Angle C", C}};
    for (const auto& [name, part] : names)
        if (name == label)
            return part;
    qFatal("unknown caption");
    return a;
}

// The part that the arcsine step finds in each ambiguous combination.
Part arcsinePart(int combination)
{
    switch (combination) {
    case 10: return B;
    case 11: return C;
    case 13: return A;
    case 15: return C;
    case 17: return A;
    case 18: return B;
    default: return a;
    }
}

struct Inputs {
    double t1, t2, t3;
    bool second;
};

// The window's inputs for a combination taken from a known triangle; the
// second solution is asked for where the known angle is the obtuse one.
Inputs inputsFor(const mx::oblique::CombinationInfo& info, const Parts& known)
{
    const bool second = info.ambiguous && known[arcsinePart(info.number)] > 90;
    return {known[partNamed(info.firstCaption)], known[partNamed(info.secondCaption)], known[partNamed(info.thirdCaption)],
            second};
}

QString describe(const Parts& p)
{
    return QString("a=%1 b=%2 c=%3 A=%4 B=%5 C=%6").arg(p[a], 0, 'g', 17).arg(p[b], 0, 'g', 17)
        .arg(p[c], 0, 'g', 17).arg(p[A], 0, 'g', 17).arg(p[B], 0, 'g', 17).arg(p[C], 0, 'g', 17);
}

// Sides relative to the triangle's longest side, angles in degrees.
bool sameTriangle(const Parts& actual, const Parts& expected, double sideTolerance, double angleTolerance)
{
    const double scale = std::max({expected[a], expected[b], expected[c]});
    for (int i : {a, b, c})
        if (!(std::fabs(actual[i] - expected[i]) <= sideTolerance * scale))
            return false;
    for (int i : {A, B, C})
        if (!(std::fabs(actual[i] - expected[i]) <= angleTolerance))
            return false;
    return true;
}

}  // namespace

Q_DECLARE_METATYPE(Parts)

class TestObliqueSolver : public QObject {
    Q_OBJECT

private slots:
    void combinationTable();
    void combinationFromName_data();
    void combinationFromName();
    void errorNames();
    void allCombinations_data();
    void allCombinations();
    void ambiguousCase_data();
    void ambiguousCase();
    void refusedAsNotPositive_data();
    void refusedAsNotPositive();
    void errorKinds_data();
    void errorKinds();
    void valuesSoFarOnError();
    void unknownCombinationNumber();
    void randomTriangles();
};

void TestObliqueSolver::combinationTable()
{
    const auto& list = mx::oblique::combinations();
    const std::array<int, 6> ambiguous = {10, 11, 13, 15, 17, 18};
    for (int i = 0; i < 19; ++i) {
        const auto& info = list[i];
        QCOMPARE(info.number, i + 1);
        const bool expectAmbiguous = std::find(ambiguous.begin(), ambiguous.end(), info.number) != ambiguous.end();
        QCOMPARE(info.ambiguous, expectAmbiguous);
        // The item text is the three captions, the sides' letters in lower case.
        auto lower = [](std::string_view label) {
            std::string s(label);
            if (s.rfind("Side ", 0) == 0)
                s[0] = 's';
            return s;
        };
        QCOMPARE(QByteArray::fromStdString(std::string(info.name)),
                 QByteArray::fromStdString(std::string(info.firstCaption) + ", " + lower(info.secondCaption) + ", " + lower(info.thirdCaption)));
    }
    QCOMPARE(QByteArray(list[0].name.data(), list[0].name.size()), QByteArray("Angle A, Angle B, side a"));
    QCOMPARE(QByteArray(list[18].name.data(), list[18].name.size()), QByteArray("Side a, side b, side c"));
    QCOMPARE(QByteArray(list[11].firstCaption.data()), QByteArray("Angle A"));
    QCOMPARE(QByteArray(list[11].thirdCaption.data()), QByteArray("Side c"));
}

void TestObliqueSolver::combinationFromName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("number");  // 0: none
    QTest::newRow("first") << QByteArray("Angle A, Angle B, side a") << 1;
    QTest::newRow("ambiguous") << QByteArray("Angle B, side b, side c") << 15;
    QTest::newRow("last") << QByteArray("Side a, side b, side c") << 19;
    // Anything else is refused, never taken loosely.
    QTest::newRow("letter case") << QByteArray("angle A, Angle B, side a") << 0;
    QTest::newRow("no blanks") << QByteArray("Angle A,Angle B,side a") << 0;
    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("right-triangle item") << QByteArray("Side a and side b") << 0;
}

void TestObliqueSolver::combinationFromName()
{
    QFETCH(QByteArray, name);
    QFETCH(int, number);
    const std::optional<int> found = mx::oblique::combinationFromName(name.toStdString());
    QCOMPARE(found.has_value(), number != 0);
    if (found)
        QCOMPARE(*found, number);
}

void TestObliqueSolver::errorNames()
{
    QCOMPARE(QByteArray(mx::oblique::errorName(Outcome::Overflow).data()), QByteArray("OVERFLOW"));
    QCOMPARE(QByteArray(mx::oblique::errorName(Outcome::IllegalFunctionCall).data()),
             QByteArray("ILLEGAL FUNCTION CALL"));
    QCOMPARE(QByteArray(mx::oblique::errorName(Outcome::DivisionByZero).data()), QByteArray("DIVISION BY ZERO"));
    QVERIFY(mx::oblique::errorName(Outcome::Solved).empty());
    QVERIFY(mx::oblique::errorName(Outcome::NotPositive).empty());
    QVERIFY(mx::oblique::errorName(Outcome::Unknown).empty());
}

void TestObliqueSolver::allCombinations_data()
{
    QTest::addColumn<int>("combination");
    QTest::addColumn<Parts>("known");

    // Sides 4, 5, 6: all acute (cosines 3/4, 9/16, 1/8).
    const Parts acute = fromSides(4, 5, 6);
    // Sides 3, 5, 7 have a 120-degree angle opposite 7 (cosine -1/2); each
    // arrangement makes a different angle the obtuse one.
    const Parts obtuseA = fromSides(7, 3, 5);
    const Parts obtuseB = fromSides(5, 7, 3);
    const Parts obtuseC = fromSides(3, 5, 7);
    // 30-30-120 by hand.
    const Parts isosceles = {kRoot3, 1, 1, 120, 30, 30};

    QCOMPARE(obtuseC[C], 120.0);  // the independent reference itself
    const std::pair<const char*, Parts> triangles[] = {
        {"4-5-6", acute}, {"obtuse A", obtuseA}, {"obtuse B", obtuseB}, {"obtuse C", obtuseC},
        {"30-30-120", isosceles}};
    for (const auto& [label, parts] : triangles)
        for (const auto& info : mx::oblique::combinations())
            QTest::newRow(qPrintable(QString("%1 #%2").arg(label).arg(info.number))) << info.number << parts;
}

void TestObliqueSolver::allCombinations()
{
    QFETCH(int, combination);
    QFETCH(Parts, known);
    const auto& info = mx::oblique::combinations()[combination - 1];
    const Inputs in = inputsFor(info, known);
    const mx::oblique::Solution s = mx::oblique::solve(combination, in.t1, in.t2, in.t3, in.second);
    QCOMPARE(s.outcome, Outcome::Solved);
    QVERIFY2(sameTriangle(partsOf(s.triangle), known, 1e-12, 1e-10), qPrintable(describe(partsOf(s.triangle))));
}

void TestObliqueSolver::ambiguousCase_data()
{
    QTest::addColumn<int>("combination");
    QTest::addColumn<bool>("second");
    QTest::addColumn<Parts>("expected");

    // Given angle 30, its opposite side 6 and the other side 10: the ratio is
    // 10 sin 30 / 6 = 5/6; the angle opposite 10 is asin(5/6) or its
    // supplement, and the third side 5 root 3 plus or minus root 11 (the roots
    // of the law of cosines 36 = 100 + x^2 - 10 root 3 x).
    const double found = degrees(std::asin(5.0 / 6));
    const double longSide = 5 * kRoot3 + std::sqrt(11.0);
    const double shortSide = 5 * kRoot3 - std::sqrt(11.0);
    struct Roles {
        int combination;
        Part given, opposite, other, foundAngle, thirdAngle, thirdSide;
    };
    const Roles roles[] = {
        {10, A, a, b, B, C, c}, {11, A, a, c, C, B, b}, {13, B, b, a, A, C, c},
        {15, B, b, c, C, A, a}, {17, C, c, a, A, B, b}, {18, C, c, b, B, A, a},
    };
    for (const Roles& r : roles) {
        for (bool second : {false, true}) {
            Parts p{};
            p[r.given] = 30;
            p[r.opposite] = 6;
            p[r.other] = 10;
            p[r.foundAngle] = second ? 180 - found : found;
            p[r.thirdAngle] = second ? found - 30 : 150 - found;
            p[r.thirdSide] = second ? shortSide : longSide;
            QTest::newRow(qPrintable(QString("#%1 %2").arg(r.combination).arg(second ? "second" : "first")))
                << r.combination << second << p;
        }
    }
}

void TestObliqueSolver::ambiguousCase()
{
    QFETCH(int, combination);
    QFETCH(bool, second);
    QFETCH(Parts, expected);
    const auto& info = mx::oblique::combinations()[combination - 1];
    QVERIFY(info.ambiguous);
    const Inputs in = inputsFor(info, expected);
    const mx::oblique::Solution s = mx::oblique::solve(combination, in.t1, in.t2, in.t3, second);
    QCOMPARE(s.outcome, Outcome::Solved);
    QVERIFY2(sameTriangle(partsOf(s.triangle), expected, 1e-12, 1e-10), qPrintable(describe(partsOf(s.triangle))));
}

void TestObliqueSolver::refusedAsNotPositive_data()
{
    QTest::addColumn<int>("combination");
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<double>("t3");
    QTest::addColumn<bool>("second");

    // No triangle: the ratio 10 sin 30 / 3 is 5/3.
    QTest::newRow("no triangle") << 10 << 30.0 << 3.0 << 10.0 << false;
    QTest::newRow("no triangle, second asked") << 10 << 30.0 << 3.0 << 10.0 << true;
    QTest::newRow("no triangle #15") << 15 << 30.0 << 3.0 << 10.0 << false;
    // Only one triangle: a longer than b, so the supplement leaves no room.
    QTest::newRow("no second triangle") << 10 << 30.0 << 12.0 << 10.0 << true;
    QTest::newRow("no second triangle #17") << 17 << 30.0 << 10.0 << 12.0 << true;
    // Ratio exactly 1: B is 90 and C and c are 0.
    QTest::newRow("ratio one") << 10 << 90.0 << 10.0 << 10.0 << false;
    // Two angles that leave nothing for the third.
    QTest::newRow("two right angles") << 1 << 90.0 << 90.0 << 5.0 << false;
    QTest::newRow("angles sum to 180") << 4 << 100.0 << 80.0 << 1.0 << false;
    QTest::newRow("angles above 180") << 3 << 100.0 << 100.0 << 1.0 << false;
    // A zero that is no divisor.
    QTest::newRow("zero side") << 1 << 30.0 << 60.0 << 0.0 << false;
    // Negative inputs.
    QTest::newRow("negative side") << 19 << -3.0 << 4.0 << 5.0 << false;
    QTest::newRow("negative angle") << 1 << -30.0 << 60.0 << 1.0 << false;
    QTest::newRow("negative side, angles fine") << 6 << 40.0 << 60.0 << -2.0 << false;
}

void TestObliqueSolver::refusedAsNotPositive()
{
    QFETCH(int, combination);
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(double, t3);
    QFETCH(bool, second);
    const mx::oblique::Solution s = mx::oblique::solve(combination, t1, t2, t3, second);
    QCOMPARE(s.outcome, Outcome::NotPositive);
    const Parts p = partsOf(s.triangle);
    QVERIFY(std::all_of(p.begin(), p.end(), [](double x) { return std::isfinite(x); }));
}

void TestObliqueSolver::errorKinds_data()
{
    QTest::addColumn<int>("combination");
    QTest::addColumn<double>("t1");
    QTest::addColumn<double>("t2");
    QTest::addColumn<double>("t3");
    QTest::addColumn<Outcome>("outcome");
    const double inf = std::numeric_limits<double>::infinity();

    // 1 + 2 = 3: the cosine of B is exactly 1, its sine root 0 is a divisor.
    QTest::newRow("sides 1 2 3") << 19 << 1.0 << 2.0 << 3.0 << Outcome::DivisionByZero;
    // 4 > 1 + 2: a cosine beyond 1 takes the root of a negative number.
    QTest::newRow("sides 1 2 4") << 19 << 1.0 << 2.0 << 4.0 << Outcome::IllegalFunctionCall;
    QTest::newRow("sides 1 2 3.5") << 19 << 1.0 << 2.0 << 3.5 << Outcome::IllegalFunctionCall;
    QTest::newRow("sides 1 5 2") << 19 << 1.0 << 5.0 << 2.0 << Outcome::IllegalFunctionCall;
    // A zero angle under the law of sines.
    QTest::newRow("angle A zero") << 1 << 0.0 << 30.0 << 5.0 << Outcome::DivisionByZero;
    QTest::newRow("angle B zero as divisor") << 4 << 30.0 << 0.0 << 5.0 << Outcome::DivisionByZero;
    QTest::newRow("side a zero in ratio") << 10 << 30.0 << 0.0 << 10.0 << Outcome::DivisionByZero;
    QTest::newRow("zero side makes cosine 1") << 12 << 60.0 << 0.0 << 5.0 << Outcome::DivisionByZero;
    // Zero divided by zero is undefined: reported as an overflow.
    QTest::newRow("both angles zero") << 1 << 0.0 << 0.0 << 5.0 << Outcome::Overflow;
    QTest::newRow("zero side, cosine 0/0") << 12 << 60.0 << 5.0 << 0.0 << Outcome::Overflow;
    QTest::newRow("all sides zero") << 19 << 0.0 << 0.0 << 0.0 << Outcome::Overflow;
    // Beyond the range of a double.
    QTest::newRow("squares overflow") << 19 << 1e200 << 1e200 << 1e200 << Outcome::Overflow;
    QTest::newRow("side overflows") << 1 << 1.0 << 89.0 << 1e308 << Outcome::Overflow;
    QTest::newRow("infinite input") << 19 << inf << 1.0 << 1.0 << Outcome::Overflow;
    QTest::newRow("infinite angle") << 1 << 30.0 << -inf << 1.0 << Outcome::Overflow;
}

void TestObliqueSolver::errorKinds()
{
    QFETCH(int, combination);
    QFETCH(double, t1);
    QFETCH(double, t2);
    QFETCH(double, t3);
    QFETCH(Outcome, outcome);
    for (bool second : {false, true})
        QCOMPARE(mx::oblique::solve(combination, t1, t2, t3, second).outcome, outcome);
}

// The window keeps what the calculation assigned before it failed.
void TestObliqueSolver::valuesSoFarOnError()
{
    const mx::oblique::Solution s = mx::oblique::solve(1, 0, 30, 5, false);
    QCOMPARE(s.outcome, Outcome::DivisionByZero);
    QCOMPARE(s.triangle.A, 0.0);
    QCOMPARE(s.triangle.B, 30.0);
    QCOMPARE(s.triangle.a, 5.0);
    QCOMPARE(s.triangle.C, 150.0);
    QCOMPARE(s.triangle.b, 0.0);  // the failing step assigned nothing
    QCOMPARE(s.triangle.c, 0.0);

    const mx::oblique::Solution t = mx::oblique::solve(19, 1, 2, 4, false);
    QCOMPARE(t.outcome, Outcome::IllegalFunctionCall);
    QCOMPARE(t.triangle.a, 1.0);
    QCOMPARE(t.triangle.b, 2.0);
    QCOMPARE(t.triangle.c, 4.0);
}

// A combination outside the list solves nothing and is refused; it
// never shows values of an earlier calculation.
void TestObliqueSolver::unknownCombinationNumber()
{
    for (int number : {0, 20, -1}) {
        const mx::oblique::Solution s = mx::oblique::solve(number, 30, 60, 1, false);
        QCOMPARE(s.outcome, Outcome::NotPositive);
        QCOMPARE(partsOf(s.triangle), Parts{});
    }
}

// Random triangles through all nineteen combinations: the law of sines and the
// law of cosines hold, the angles sum to 180, and the triangle is the one the
// inputs came from.
void TestObliqueSolver::randomTriangles()
{
    std::mt19937_64 random(271828);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 2000; ++i) {
        const double angleA = 2 + 174 * unit(random);
        const double angleB = 2 + (176 - angleA - 2) * unit(random);
        const double angleC = 180 - angleA - angleB;
        const double sideA = std::pow(10.0, -2 + 5 * unit(random));
        const Parts known = {sideA, sideA * sinDeg(angleB) / sinDeg(angleA), sideA * sinDeg(angleC) / sinDeg(angleA),
                             angleA, angleB, angleC};
        for (const auto& info : mx::oblique::combinations()) {
            const Inputs in = inputsFor(info, known);
            const mx::oblique::Solution s = mx::oblique::solve(info.number, in.t1, in.t2, in.t3, in.second);
            const Parts p = partsOf(s.triangle);
            const QString where = QString("#%1 known %2 got %3").arg(info.number).arg(describe(known), describe(p));
            QVERIFY2(s.outcome == Outcome::Solved, qPrintable(where));
            QVERIFY2(std::fabs(p[A] + p[B] + p[C] - 180) < 1e-9, qPrintable(where));
            const double ratio = p[a] / sinDeg(p[A]);
            for (int side : {b, c})
                QVERIFY2(std::fabs(p[side] / sinDeg(p[side + 3]) - ratio) <= 1e-9 * ratio, qPrintable(where));
            const double longest = std::max({p[a], p[b], p[c]});
            for (int side : {a, b, c}) {
                const double q = p[(side + 1) % 3], r = p[(side + 2) % 3];
                const double cosines = q * q + r * r - 2 * q * r * std::cos(p[side + 3] * kPi / 180);
                QVERIFY2(std::fabs(p[side] * p[side] - cosines) <= 1e-9 * longest * longest, qPrintable(where));
            }
            QVERIFY2(sameTriangle(p, known, 1e-9, 1e-7), qPrintable(where));
        }
    }
}

QTEST_APPLESS_MAIN(TestObliqueSolver)
#include "tst_obliquesolver.moc"

// The oblique-triangle solver: all six parts of a triangle from one of nineteen
// combinations of three known values, by the laws of sines and cosines.
#include "triangles/oblique/obliquesolver.h"

#include <cmath>
#include <numbers>

namespace mx::oblique {

namespace {

// Degrees from radians in the arcsine step, the program's fixed factor.
constexpr double kDegreesPerRadian = 57.2957795130824;

const std::array<CombinationInfo, 19> kCombinations = {{
    {1, "Angle A, Angle B, side a", "Angle A", "Angle B", "Side a", false},
    {2, "Angle A, Angle C, side a", "Angle A", "Angle C", "Side a", false},
    {3, "Angle B, Angle C, side a", "Angle B", "Angle C", "Side a", false},
    {4, "Angle A, Angle B, side b", "Angle A", "Angle B", "Side b", false},
    {5, "Angle A, Angle C, side b", "Angle A", "Angle C", "Side b", false},
    {6, "Angle B, Angle C, side b", "Angle B", "Angle C", "Side b", false},
    {7, "Angle A, Angle B, side c", "Angle A", "Angle B", "Side c", false},
    {8, "Angle A, Angle C, side c", "Angle A", "Angle C", "Side c", false},
    {9, "Angle B, Angle C, side c", "Angle B", "Angle C", "Side c", false},
    {10, "Angle A, side a, side b", "Angle A", "Side a", "Side b", true},
    {11, "Angle A, side a, side c", "Angle A", "Side a", "Side c", true},
    {12, "Angle A, side b, side c", "Angle A", "Side b", "Side c", false},
    {13, "Angle B, side a, side b", "Angle B", "Side a", "Side b", true},
    {14, "Angle B, side a, side c", "Angle B", "Side a", "Side c", false},
    {15, "Angle B, side b, side c", "Angle B", "Side b", "Side c", true},
    {16, "Angle C, side a, side b", "Angle C", "Side a", "Side b", false},
    {17, "Angle C, side a, side c", "Angle C", "Side a", "Side c", true},
    {18, "Angle C, side b, side c", "Angle C", "Side b", "Side c", true},
    {19, "Side a, side b, side c", "Side a", "Side b", "Side c", false},
}};

// Thrown by a checked operation and caught in solve(): the outcome it names
// ends the calculation with the values computed so far.
struct CalculationFailure {
    Outcome outcome;
};

// Arithmetic that reports what double precision would otherwise pass over in
// silence: an infinite or undefined result, a root of a negative number, a
// division by zero.
class Checked {
public:
    explicit Checked(bool secondSolution) : second_(secondSolution) {}

    static double finite(double x)
    {
        if (!std::isfinite(x))
            throw CalculationFailure{Outcome::Overflow};
        return x;
    }
    static double add(double x, double y) { return finite(x + y); }
    static double sub(double x, double y) { return finite(x - y); }
    static double mul(double x, double y) { return finite(x * y); }
    static double div(double x, double y)
    {
        if (y == 0)
            throw CalculationFailure{x == 0 ? Outcome::Overflow : Outcome::DivisionByZero};
        return finite(x / y);
    }
    static double sqrt(double x)
    {
        if (x < 0)
            throw CalculationFailure{Outcome::IllegalFunctionCall};
        return finite(std::sqrt(x));
    }

    double sinDeg(double degrees) const { return finite(std::sin(mul(degrees, degToRad_))); }
    double cosDeg(double degrees) const { return finite(std::cos(mul(degrees, degToRad_))); }

    // The angle opposite h from the ratio x = h sin G / g: the acute solution,
    // 90 at a ratio of exactly 1, and for a ratio beyond 1 a negative number that
    // the all-positive test refuses; its supplement when the second solution is asked.
    double arcsineStep(double x) const
    {
        const double d = sub(1, mul(x, x));
        double angle;
        if (d == 0)
            angle = 90;
        else if (d < 0)
            angle = std::atan(-sqrt(-d));
        else
            angle = mul(std::atan(div(x, sqrt(d))), kDegreesPerRadian);
        return second_ ? sub(180, angle) : angle;
    }

    // The angle of cosine t; no triangle (|t| >= 1) fails in the root or the division.
    double arccosineStep(double t) const
    {
        const double root = sqrt(sub(1, mul(t, t)));
        return mul(add(-std::atan(div(t, root)), pi_ / 2), radToDeg_);
    }

private:
    bool second_;
    double pi_ = std::numbers::pi;
    double degToRad_ = pi_ / 180;
    double radToDeg_ = 180 / pi_;
};

// Law of sines: the side opposite `angle` from a known side and its opposite angle.
double sideBySines(const Checked& k, double knownSide, double angle, double knownAngle)
{
    return Checked::div(Checked::mul(knownSide, k.sinDeg(angle)), k.sinDeg(knownAngle));
}

// Law of cosines: the side opposite the angle between sides p and q.
double sideByCosines(const Checked& k, double p, double q, double between)
{
    using C = Checked;
    const double squares = C::add(C::mul(p, p), C::mul(q, q));
    return C::sqrt(C::sub(squares, C::mul(C::mul(C::mul(2, p), q), k.cosDeg(between))));
}

// The cosine of the angle between sides p and q, opposite side r.
double cosineBetween(double p, double q, double r)
{
    using C = Checked;
    const double numerator = C::sub(C::add(C::mul(p, p), C::mul(q, q)), C::mul(r, r));
    return C::div(numerator, C::mul(C::mul(2, p), q));
}

double remainingAngle(double x, double y) { return Checked::sub(180, Checked::add(x, y)); }

void compute(int combination, double first, double second, double third, const Checked& k, Triangle& t)
{
    using C = Checked;
    auto& [a, b, c, A, B, Cangle] = t;
    switch (combination) {
    case 1: A = first; B = second; a = third;
        Cangle = remainingAngle(A, B); b = sideBySines(k, a, B, A); c = sideBySines(k, a, Cangle, A); break;
    case 2: A = first; Cangle = second; a = third;
        B = remainingAngle(A, Cangle); b = sideBySines(k, a, B, A); c = sideBySines(k, a, Cangle, A); break;
    case 3: B = first; Cangle = second; a = third;
        A = remainingAngle(B, Cangle); b = sideBySines(k, a, B, A); c = sideBySines(k, a, Cangle, A); break;
    case 4: A = first; B = second; b = third;
        Cangle = remainingAngle(A, B); a = sideBySines(k, b, A, B); c = sideBySines(k, b, Cangle, B); break;
    case 5: A = first; Cangle = second; b = third;
        B = remainingAngle(A, Cangle); c = sideBySines(k, b, Cangle, B); a = sideBySines(k, b, A, B); break;
    case 6: B = first; Cangle = second; b = third;
        A = remainingAngle(B, Cangle); a = sideBySines(k, b, A, B); c = sideBySines(k, b, Cangle, B); break;
    case 7: A = first; B = second; c = third;
        Cangle = remainingAngle(A, B); a = sideBySines(k, c, A, Cangle); b = sideBySines(k, c, B, Cangle); break;
    case 8: A = first; Cangle = second; c = third;
        B = remainingAngle(A, Cangle); a = sideBySines(k, c, A, Cangle); b = sideBySines(k, c, B, Cangle); break;
    case 9: B = first; Cangle = second; c = third;
        A = remainingAngle(B, Cangle); a = sideBySines(k, c, A, Cangle); b = sideBySines(k, c, B, Cangle); break;
    case 10: A = first; a = second; b = third;
        B = k.arcsineStep(C::div(C::mul(b, k.sinDeg(A)), a));
        Cangle = remainingAngle(A, B); c = sideBySines(k, a, Cangle, A); break;
    case 11: A = first; a = second; c = third;
        Cangle = k.arcsineStep(C::div(C::mul(c, k.sinDeg(A)), a));
        B = remainingAngle(A, Cangle); b = sideBySines(k, a, B, A); break;
    case 12: A = first; b = second; c = third;
        a = sideByCosines(k, b, c, A); B = k.arccosineStep(cosineBetween(c, a, b));
        Cangle = remainingAngle(A, B); break;
    case 13: B = first; a = second; b = third;
        A = k.arcsineStep(C::div(C::mul(a, k.sinDeg(B)), b));
        Cangle = remainingAngle(A, B); c = sideBySines(k, b, Cangle, B); break;
    case 14: B = first; a = second; c = third;
        b = sideByCosines(k, c, a, B); Cangle = k.arccosineStep(cosineBetween(a, b, c));
        A = remainingAngle(Cangle, B); break;
    case 15: B = first; b = second; c = third;
        Cangle = k.arcsineStep(C::div(C::mul(c, k.sinDeg(B)), b));
        A = remainingAngle(Cangle, B); a = sideBySines(k, b, A, B); break;
    case 16: Cangle = first; a = second; b = third;
        c = sideByCosines(k, a, b, Cangle); A = k.arccosineStep(cosineBetween(b, c, a));
        B = remainingAngle(A, Cangle); break;
    case 17: Cangle = first; a = second; c = third;
        A = k.arcsineStep(C::div(C::mul(a, k.sinDeg(Cangle)), c));
        B = remainingAngle(Cangle, A); b = sideBySines(k, c, B, Cangle); break;
    case 18: Cangle = first; b = second; c = third;
        B = k.arcsineStep(C::div(C::mul(b, k.sinDeg(Cangle)), c));
        A = remainingAngle(Cangle, B); a = sideBySines(k, c, A, Cangle); break;
    case 19: a = first; b = second; c = third;
        B = k.arccosineStep(cosineBetween(c, a, b)); Cangle = k.arccosineStep(cosineBetween(a, b, c));
        A = remainingAngle(B, Cangle); break;
    default:
        break;
    }
}

}  // namespace

const std::array<CombinationInfo, 19>& combinations() { return kCombinations; }

std::optional<int> combinationFromName(std::string_view name)
{
    for (const CombinationInfo& info : kCombinations)
        if (info.name == name)
            return info.number;
    return std::nullopt;
}

std::string_view errorName(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Overflow: return "OVERFLOW";
    case Outcome::IllegalFunctionCall: return "ILLEGAL FUNCTION CALL";
    case Outcome::DivisionByZero: return "DIVISION BY ZERO";
    default: return {};
    }
}

Solution solve(int combination, double first, double second, double third, bool secondSolution)
{
    Solution result;
    // No combination of that number: nothing to solve, refused as not positive.
    if (combination < 1 || combination > static_cast<int>(kCombinations.size()))
        return result;
    try {
        // An input beyond the range of a double (a pasted "1E400") is an overflow.
        Checked::finite(first);
        Checked::finite(second);
        Checked::finite(third);
        compute(combination, first, second, third, Checked(secondSolution), result.triangle);
    } catch (const CalculationFailure& failure) {
        result.outcome = failure.outcome;
        return result;
    }
    const Triangle& t = result.triangle;
    const bool allPositive = t.a > 0 && t.b > 0 && t.c > 0 && t.A > 0 && t.B > 0 && t.C > 0;
    result.outcome = allPositive ? Outcome::Solved : Outcome::NotPositive;
    return result;
}

}  // namespace mx::oblique

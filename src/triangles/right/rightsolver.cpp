// The right-triangle solver: the missing sides and acute angles from one of the
// nine pairs of known values, or a refusal when they make no right triangle.
#include "triangles/right/rightsolver.h"

#include <cmath>
#include <numbers>

namespace mx::right {

namespace {

// Degrees from radians by the program's fixed factor (not 180 / pi), so results
// match the figures it has always shown.
constexpr double kDegreesPerRadian = 57.2957795130824;
// The largest acute angle accepted: 90 itself leaves no triangle.
constexpr double kLargestAngle = 89.99999;

const std::array<PairInfo, 9> kPairs = {{
    {Pair::SideASideB, "Side a and side b", "Length of side a", "Length of side b", false},
    {Pair::SideASideC, "Side a and side c", "Length of side a", "Length of side c", false},
    {Pair::SideBSideC, "Side b and side c", "Length of side b", "Length of side c", false},
    {Pair::AngleBSideA, "Angle B and side a", "Length of side a", "Angle B", true},
    {Pair::AngleBSideB, "Angle B and side b", "Length of side b", "Angle B", true},
    {Pair::AngleBSideC, "Angle B and side c", "Length of side c", "Angle B", true},
    {Pair::AngleCSideA, "Angle C and side a", "Length of side a", "Angle C", true},
    {Pair::AngleCSideB, "Angle C and side b", "Length of side b", "Angle C", true},
    {Pair::AngleCSideC, "Angle C and side c", "Length of side c", "Angle C", true},
}};

bool positiveAndFinite(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

const std::array<PairInfo, 9>& pairs() { return kPairs; }

std::optional<Pair> pairFromName(std::string_view name)
{
    for (const PairInfo& info : kPairs)
        if (info.name == name)
            return info.pair;
    return std::nullopt;
}

const PairInfo& pairInfo(Pair pair)
{
    for (const PairInfo& info : kPairs)
        if (info.pair == pair)
            return info;
    return kPairs.front();
}

Solution solve(Pair pair, double firstInput, double secondInput)
{
    const double degToRad = std::numbers::pi / 180;
    const double K = kDegreesPerRadian;
    Solution result;
    Triangle& t = result.triangle;

    // A zero or negative length or angle makes no triangle, whichever the pair.
    if (!positiveAndFinite(firstInput) || !positiveAndFinite(secondInput))
        return result;

    switch (pair) {
    case Pair::SideASideB:
        t.sideA = firstInput;
        t.sideB = secondInput;
        if (t.sideA <= t.sideB)
            return result;
        t.sideC = std::sqrt(t.sideA * t.sideA - t.sideB * t.sideB);
        t.angleB = std::atan(t.sideB / t.sideC) * K;
        t.angleC = std::atan(t.sideC / t.sideB) * K;
        break;
    case Pair::SideASideC:
        t.sideA = firstInput;
        t.sideC = secondInput;
        if (t.sideA <= t.sideC)
            return result;
        t.sideB = std::sqrt(t.sideA * t.sideA - t.sideC * t.sideC);
        t.angleB = std::atan(t.sideB / t.sideC) * K;
        t.angleC = std::atan(t.sideC / t.sideB) * K;
        break;
    case Pair::SideBSideC:
        t.sideB = firstInput;
        t.sideC = secondInput;
        t.sideA = std::sqrt(t.sideB * t.sideB + t.sideC * t.sideC);
        t.angleB = std::atan(t.sideB / t.sideC) * K;
        t.angleC = std::atan(t.sideC / t.sideB) * K;
        break;
    case Pair::AngleBSideA:
    case Pair::AngleBSideB:
    case Pair::AngleBSideC: {
        t.angleB = secondInput;
        if (t.angleB > kLargestAngle)
            return result;
        const double B = t.angleB * degToRad;
        if (pair == Pair::AngleBSideA) {
            t.sideA = firstInput;
            t.sideB = t.sideA * std::sin(B);
            t.sideC = t.sideA * std::cos(B);
        } else if (pair == Pair::AngleBSideB) {
            t.sideB = firstInput;
            t.sideA = t.sideB / std::sin(B);
            t.sideC = t.sideB / std::tan(B);
        } else {
            t.sideC = firstInput;
            t.sideA = t.sideC / std::cos(B);
            t.sideB = t.sideC * std::tan(B);
        }
        t.angleC = 90 - t.angleB;
        break;
    }
    case Pair::AngleCSideA:
    case Pair::AngleCSideB:
    case Pair::AngleCSideC: {
        t.angleC = secondInput;
        if (t.angleC > kLargestAngle)
            return result;
        const double C = t.angleC * degToRad;
        if (pair == Pair::AngleCSideA) {
            t.sideA = firstInput;
            t.sideB = t.sideA * std::cos(C);
            t.sideC = t.sideA * std::sin(C);
        } else if (pair == Pair::AngleCSideB) {
            t.sideB = firstInput;
            t.sideA = t.sideB / std::cos(C);
            t.sideC = t.sideB * std::tan(C);
        } else {
            t.sideC = firstInput;
            t.sideA = t.sideC / std::sin(C);
            t.sideB = t.sideC / std::tan(C);
        }
        t.angleB = 90 - t.angleC;
        break;
    }
    default:
        return result;
    }

    // Overflow, underflow to zero or a tiny angle can still leave a part that
    // is no usable length or angle; such a result is refused, not shown.
    const bool usable = positiveAndFinite(t.sideA) && positiveAndFinite(t.sideB) &&
                    positiveAndFinite(t.sideC) && positiveAndFinite(t.angleB) &&
                    positiveAndFinite(t.angleC);
    result.outcome = usable ? Outcome::Solved : Outcome::NotValid;
    return result;
}

}  // namespace mx::right

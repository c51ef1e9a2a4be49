// The polygon solver.
#include "shop/polygon.h"

#include <cmath>
#include <numbers>
#include <limits>

#include "base/numbertext.h"

namespace mx::polygon {

// The checks run in this order, so Across Flats selected while flat to corner is offered, with
// neither other option set, gives None.
Given givenKind(const Inputs& inputs)
{
    if (inputs.acrossFlats && !inputs.flatCornerEnabled)
        return Given::AcrossFlats;
    if (inputs.acrossFlatCorner)
        return Given::AcrossFlatCorner;
    if (inputs.oneFlat)
        return Given::OneFlat;
    return Given::None;
}

std::optional<int> sidesOf(std::string_view sidesText)
{
    return wholeNumber(leadingNumber(sidesText));
}

Check checkSides(std::string_view sidesText)
{
    const double value = leadingNumber(sidesText);
    if (value <= 2)
        return Check::TooFewSides;
    const auto sides = sidesOf(sidesText);
    // The raw number is checked as well as the rounded one, so "36.4" is refused even though it
    // rounds to 36.
    if (value > kMaxSides || !sides || *sides > kMaxSides)
        return Check::TooManySides;
    return Check::Passed;
}

Result solve(const Inputs& inputs)
{
    Result result;
    result.check = checkSides(inputs.sides);
    if (result.check != Check::Passed)
        return result;
    if (inputs.dimension.empty()) {
        result.check = Check::DimensionMissing;
        return result;
    }

    // Worked for a hexagon: alpha = 30, beta = 60, gamma = 60, the angles of the triangle from the
    // centre to one side, which the law-of-sines steps below use.
    const double rad = std::numbers::pi / 180;
    const int sides = *sidesOf(inputs.sides);
    const double alpha = 360.0 / sides / 2;   // half the central angle of one side
    const double beta = (180 - 2 * alpha) / 2;
    const double gamma = 2 * alpha;       // the central angle of one side
    const double dimension = leadingNumber(inputs.dimension);
    const double halfDimension = dimension / 2;
    const Given given = givenKind(inputs);
    result.sides = sides;

    // With Wanted::None neither branch runs: diameter stays 0, diameterText stays empty and
    // overlayRadius stays 0.
    if (inputs.wanted == Wanted::Inscribed) {
        double diameter = 0;
        switch (given) {
        case Given::AcrossFlats:
            // Across flats is twice the inradius, so the circumradius is half of it over
            // cos(alpha); for a hexagon, 1.0 gives 1.1547.
            diameter = 2 * (halfDimension / std::cos(alpha * rad));
            break;
        case Given::AcrossFlatCorner:
            // A triangle's flat-to-corner height is three inradii, so its circumdiameter is 4/3 of
            // that height.
            if (sides == 3) {
                diameter = dimension / 3 + dimension;
            } else {
                // Flat to corner is R(1 + cos alpha), so the side is 2 * dimension * tan(alpha/2),
                // and R follows by the law of sines.
                const double halfSide = 2 * halfDimension * std::tan(alpha / 2 * rad);
                const double side = 2 * halfSide;
                diameter = 2 * (side * std::sin(beta * rad) / std::sin(gamma * rad));
            }
            break;
        case Given::OneFlat:
            diameter = 2 * (std::sin(beta * rad) * dimension / std::sin(gamma * rad));
            break;
        case Given::None:
            break;
        }
        result.diameter = diameter;
        result.diameterText = patternText(diameter, ".0000");
        result.overlayRadius = kOutlineRadius;
    } else if (inputs.wanted == Wanted::Circumscribed) {
        double diameter = 0;
        switch (given) {
        case Given::AcrossFlats:
            // The across-flats size is the inscribed circle itself: the typed text, formatted.
            diameter = dimension;
            break;
        case Given::AcrossFlatCorner:
            if (sides == 3) {
                // Two thirds of the triangle's height, the diameter of the circle touching its
                // flats.
                diameter = (dimension / 3 + dimension) / 2;
            } else {
                const double halfSide = 2 * halfDimension * std::tan(alpha / 2 * rad);
                diameter = 2 * (halfSide / std::tan(alpha * rad));
            }
            break;
        case Given::OneFlat:
            diameter = 2 * (halfDimension / std::tan(alpha * rad));
            break;
        case Given::None:
            break;
        }
        result.diameter = diameter;
        result.diameterText = patternText(diameter, ".0000");
        // The outline is always drawn at circumradius 1200, so the inscribed circle is 1200 *
        // cos(alpha); for a hexagon that is about 1039.2.
        result.overlayRadius = kOutlineRadius * std::cos(alpha * rad);
    }

    double side = 0;
    switch (given) {
    // From across flats the side is dimension * tan(alpha): 1.0 gives 0.577 for a hexagon.
    case Given::AcrossFlats: side = 2 * (std::tan(alpha * rad) / 2 * dimension); break;
    case Given::AcrossFlatCorner: side = 4 * (std::tan(alpha / 2 * rad) / 2 * dimension); break;
    case Given::OneFlat: side = dimension; break;
    case Given::None: break;
    }
    if (given != Given::None) {
        // The area is n triangles of base side and height the apothem, sqrt(R² - side²/4): a
        // hexagon of side 1 gives 6 * 0.5 * 0.866 = 2.598.
        const double R = std::sin(beta * rad) * side / std::sin(gamma * rad);
        // Squares that overflow leave Inf - Inf, which is no number: it must
        // not pass for an apothem of 0 (max() would make it one).
        const double apothemSquared = R * R - side * side / 4;
        result.area = std::isfinite(apothemSquared) ? sides * side / 2 * std::sqrt(std::max(0.0, apothemSquared))
                                                    : std::numeric_limits<double>::quiet_NaN();
    }

    // The refusal is a fresh Result that keeps only the check and the sides, so no diameter or
    // texts of the overflowing case reach the window.
    if (!std::isfinite(result.diameter) || !std::isfinite(result.area)) {
        Result refused;
        refused.check = Check::OutOfRange;
        refused.sides = sides;
        return refused;
    }
    result.areaCaption = "Area= " + patternText(result.area, ".00000");
    result.areaTooltip = signedNumberText(result.area);
    return result;
}

}  // namespace mx::polygon
